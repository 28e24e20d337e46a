#pragma once
// ADSL2/ADSL2+ power management of one DSL port: the state the line is in, the low-power states
// it may enter by itself with the L2 thresholds, and a forced state transition. Apply holds the
// line down around its write.

#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/ScalarScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The line's power state now (0 L0, 2 L2, 3 L3, 4 none), read only, by line ifIndex.
inline const std::string DslLinePowerStateOid = screen::PrivateOid(".2.9.1.32.");
// A forced power state transition, by line ifIndex.
inline const std::string DslLineForcePowerStateOid = screen::PrivateOid(".2.10.1.9.");

inline constexpr const char* PowerManagementReadFailed = "Get Power Management Information failed";

class TPowerManagementDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TPowerManagementDialog(QWidget* parent = nullptr);
    ~TPowerManagementDialog() override;

    QLabel* Label1;
    QComboBox* PowerManagementComboBox1;
    QLabel* Label2;
    QComboBox* PowerManagementComboBox2;
    QPushButton* ForceStateBtn;
    QLabel* Label3;
    QLineEdit* PowerManagementEdit1;
    QLabel* Label4;
    QComboBox* PowerManagementComboBox3;
    QLabel* Label5;
    QLineEdit* PowerManagementEdit6;
    QLabel* Label6;
    QLineEdit* PowerManagementEdit8;
    QLabel* Label7;
    QLineEdit* PowerManagementEdit7;
    QLabel* Label8;
    QLineEdit* PowerManagementEdit9;
    QPushButton* ApplyBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

    screen::FieldScreen& Screen() { return *screen_; }
    // The chosen port's configuration row and line.
    screen::RowIndex Row() const;

public slots:
    void FormShow() override;
    void PowerManagementComboBox1Change() { RefreshBtnClick(); }
    void RefreshBtnClick();
    void ApplyBtnClick();
    void ForceStateBtnClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TPowerManagementDialog* PowerManagementDialog;
