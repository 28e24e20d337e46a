#pragma once
// The device's SNMP communities: the names under which a manager may read, or read and write,
// the device. Listed on every showing; a row is deleted at once, without a question.

#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/system/AccessTables.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/TableScreen.h"

class QPushButton;
class QTreeWidget;

class TSNMPCommunityConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TSNMPCommunityConfigurationDialog(QWidget* parent = nullptr);

    QTreeWidget* SNMPCommunityListView;
    QPushButton* RefreshBtn;
    QPushButton* DeleteBtn;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

    // 1 while the list reports a selected row; -1 after a deselection and at every walk.
    int32_t RowSelected = -1;
    // The walk the list's rows come from, begun at every showing.
    screen::ListedRead CommunitiesRead;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void AddBtnClick();
    void DeleteBtnClick();
};

extern TSNMPCommunityConfigurationDialog* SNMPCommunityConfigurationDialog;
