#pragma once
// Every PVC on the DSL ports of the current agent, one row each with its port, VPI, VCI,
// priority and encapsulation, reloaded from the device on every showing; the PVCs are added
// (PortAddDlg.h), deleted and handed to the priority dialog (ModifyPriorityDlg.h) from here.

#include <cstdint>

#include "dialogs/common/DeviceDialog.h"

class QPushButton;
class QTreeWidget;

class TPVCManagementDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TPVCManagementDialog(QWidget* parent = nullptr);

    QTreeWidget* PortPVCListView;
    QPushButton* ModifyPriorityBtn;
    QPushButton* RefreshBtn;
    QPushButton* DeleteBtn;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;
    QPushButton* Button1;  // never shown: lists the cache's slots, one message per entry

    // Rebuilds the list from the port/PVC cache as it stands, with each PVC's priority read.
    void FillPvcList();

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void AddBtnClick();
    void DeleteBtnClick();
    void ModifyPriorityBtnClick();
    void Button1Click();
};

extern TPVCManagementDialog* PVCManagementDialog;
