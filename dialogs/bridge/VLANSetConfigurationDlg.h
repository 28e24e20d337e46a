#pragma once
// Creates a static VLAN with its name and members, or changes the members of one: the operator
// moves rows between the non-member and the member list, marks non-members forbidden ("V") and
// members untagged ("U"); the lists become the VLAN's three port lists. The management dialog
// puts it into add or modify mode before it shows it; modify mode is the one whose Apply shows.

#include "dialogs/bridge/VlanMembers.h"
#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TVLANSetConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TVLANSetConfigurationDialog(QWidget* parent = nullptr);

    QLabel* Label9;
    QLineEdit* VLANSetEdit1;
    QLabel* Label2;
    QLineEdit* VLANSetEdit2;
    QLabel* Label1;
    QComboBox* VLANSetComboBox1;
    QLabel* Label7;
    QTreeWidget* VLANSetListView1;
    QLabel* Label10;
    QTreeWidget* VLANSetListView2;
    QPushButton* JoinBtn;
    QPushButton* LeaveBtn;
    QPushButton* AddBtn;
    QPushButton* ApplyBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;
    QLabel* Label4;
    QComboBox* VLANSetComboBox2;
    QLabel* Label5;
    QComboBox* VLANSetComboBox3;
    QLabel* Label6;
    QComboBox* VLANSetComboBox4;
    QPushButton* Button1;

    // What the management dialog's Add and Modify do before they show the dialog.
    void SetAddMode();
    void SetModifyMode();
    bool InModifyMode() const;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void VLANSetComboBox1Change();
    void JoinBtnClick();
    void LeaveBtnClick();
    // A click on a row's flag column toggles the flag of every selected row of that list.
    void VLANSetListView1Click(int column);
    void VLANSetListView2Click(int column);
    void AddBtnClick();
    void ApplyBtnClick();
    void Button1Click();

private:
    VlanPortLists ListsToWrite() const;
    // Shows why the lists may not be written, if they may not.
    bool RefusedAfterFailedRead();

    // The chosen VLAN's lists as the last read gave them (modify mode), empty in add mode.
    VlanPortLists read_;
    // Why the lists do not stand for the device (the read that failed), empty when they do: Add
    // and Apply write the lists whole, over the VLAN's members.
    QString readFailure_;
};

extern TVLANSetConfigurationDialog* VLANSetConfigurationDialog;
