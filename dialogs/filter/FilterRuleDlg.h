#pragma once
// The device's filter rules, one row per rule with its hit counter, and the buttons to add,
// delete, enable, disable and view a rule. The list is read once per showing, shortly after
// the dialog appears.

#include <cstdint>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/TableScreen.h"

class QLabel;
class QPushButton;
class QTreeWidget;
namespace platform::ui {
class ProgramTimer;
}

class TFilterRuleDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TFilterRuleDialog(QWidget* parent = nullptr);

    QTreeWidget* FilterRuleListView;
    QPushButton* RefreshBtn;
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* DisableBtn;
    QPushButton* EnableBtn;
    QPushButton* ViewBtn;
    QPushButton* ModifyBtn;
    QPushButton* CancelBtn;
    platform::ui::ProgramTimer* FilterRuleTimer;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

    // The selected row's rule ID; 0 for none.
    int32_t SelectedRuleId = 0;

public slots:
    void FormShow() override;
    void FilterRuleTimerTimer();
    void RefreshBtnClick();
    void AddBtnClick();
    void ModifyBtnClick();
    void DeleteBtnClick();
    void DisableBtnClick();
    void EnableBtnClick();
    void ViewBtnClick();

private:
    void SetSelectedAdminStatus(int32_t status);

    // The listed rules' read of this showing: a Delete stands on it.
    screen::ListedRead rulesRead_;
};

extern TFilterRuleDialog* FilterRuleDialog;
