#pragma once
// The device's static VLANs: the list, delete, and the doors to the set dialog (add, modify)
// and the view dialog. The list's walk is the VLAN state the other two work from
// (dialogs/bridge/VlanMembers.h); it also fills their VLAN choice boxes.

#include "dialogs/bridge/VlanMembers.h"
#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The list and the walk that fills it: VLAN ID (the index), name, and the three status columns.
const screen::TableSpec& VlanListTable();

class TVLANManagementDialog : public TDeviceDialog, public VlanList {
    Q_OBJECT

public:
    explicit TVLANManagementDialog(QWidget* parent = nullptr);
    ~TVLANManagementDialog() override;

    QTreeWidget* VLANListView;
    QPushButton* ViewBtn;
    QPushButton* RefreshBtn;
    QPushButton* ModifyBtn;
    QPushButton* DeleteBtn;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshBtnClick() override;
    void VLANListViewSelectItem(QTreeWidgetItem* item, bool selected);
    void DeleteBtnClick();
    void ModifyBtnClick();
    void AddBtnClick();
    void ViewBtnClick();
};

extern TVLANManagementDialog* VLANManagementDialog;
