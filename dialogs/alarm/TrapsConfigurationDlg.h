#pragma once
// Per-port trap enables: for every DSL port whether the device sends its link up/down, ADSL
// initialisation failure, operate state change and power management traps, and one of them
// switched on or off for a range of ports, each port held down for its write and brought back
// up when it was up. A second set of controls (one group per trap with its own port range and
// status line, and the device-wide authentication failure and bridge binding traps) is built
// but not shown.

#include <optional>
#include <string>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

extern const std::string IfLinkUpDownTrapEnableOid;
extern const std::string AtucInitFailureTrapEnableOid;
extern const std::string OperateStateTrapEnableOid;
extern const std::string PowerManagementTrapEnableOid;
extern const std::string BridgeBindingTrapEnableOid;
extern const std::string SnmpEnableAuthenTrapsOid;

// Ports read in one GET per trap kind: `blocks` blocks of `size` ports, by model text.
struct TrapBlockLayout {
    int blocks;
    int size;
};
TrapBlockLayout TrapBlocksOf(const std::string& model);

class TTrapsConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TTrapsConfigurationDialog(QWidget* parent = nullptr);

    QComboBox* TrapKindComboBox;
    QComboBox* FromPortComboBox;
    QComboBox* ToPortComboBox;
    QComboBox* TrapStatusComboBox;
    QPushButton* ModifyBtn;
    QTreeWidget* TrapConfigurationListView;
    QPushButton* RefreshBtn2;
    QPushButton* CancelBtn;
    QProgressBar* TrapConfigurationProgressBar;

    // Built hidden.
    QWidget* HiddenGroups;
    QPushButton* RefreshBtn;
    QPushButton* NextBtn;
    QComboBox* TrapConfigurationComboBox5;  // LinkUp/LinkDown: from, to, value
    QComboBox* ComboBox1;
    QComboBox* TrapConfigurationComboBox1;
    QLineEdit* TrapConfigurationEdit1;
    QComboBox* TrapConfigurationComboBox6;  // Initial failure
    QComboBox* ComboBox2;
    QComboBox* TrapConfigurationComboBox2;
    QLineEdit* TrapConfigurationEdit2;
    QComboBox* TrapConfiguration2ComboBox1;  // Operate state change
    QComboBox* ComboBox3;
    QComboBox* TrapConfiguration2ComboBox2;
    QLineEdit* TrapConfiguration2Edit1;
    QComboBox* TrapConfiguration2ComboBox3;  // Power management
    QComboBox* ComboBox4;
    QComboBox* TrapConfiguration2ComboBox4;
    QLineEdit* TrapConfiguration2Edit2;
    QComboBox* TrapConfigurationComboBox3;  // Authentication failure
    QLineEdit* TrapConfigurationEdit3;
    QComboBox* TrapConfigurationComboBox4;  // Bridge binding status changed
    QLineEdit* TrapConfigurationEdit4;

public slots:
    void FormShow() override;
    void RefreshBtn2Click();
    void ModifyBtnClick();
    void FromPortComboBoxChange();
    void RefreshBtnClick();
    void TrapConfigurationButton1Click();
    void TrapConfigurationButton2Click();
    void TrapConfiguration2Apply1BtnClick();
    void TrapConfiguration2Apply2BtnClick();
    void TrapConfigurationButton3Click();
    void TrapConfigurationButton4Click();
    void TrapConfigurationComboBox5Change();
    void TrapConfigurationComboBox6Change();
    void TrapConfiguration2ComboBox1Change();
    void TrapConfiguration2ComboBox3Change();

private:
    // What a range write does with each port's admin status: nothing; hold it down and bring it
    // back when it was up; or take it down and set it up afterwards whatever it was.
    enum class PortAdmin { Keep, HeldDown, DownThenUp };
    // Writes `value` to the object `kind` (0 to 3) of ports `from` to `to` (from 0), each port's
    // admin status handled as `admin` says. Answers the failed ports as "3,7", or nullopt when
    // the range is reversed (its message shown, nothing sent).
    std::optional<std::string> WriteRange(int kind, int from, int to, int value, PortAdmin admin);
    void GroupWrite(int kind, QComboBox* from, QComboBox* to, QComboBox* value, PortAdmin admin,
                    const QString& success, const QString& heading);
    void DeviceWideWrite(const std::string& oid, QComboBox* value, const QString& failure);
    void RefillPorts();
};

extern TTrapsConfigurationDialog* TrapsConfigurationDialog;
