#pragma once
// The device's DHCP relay switch (status, option 82, server and agent address, circuit ID), the
// control rule 301 kept while the relay is on, and the remote ID of each PVC. Its menu item
// stays hidden: the dialog is made at start-up and reached by its class.

#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/ReadFills.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

extern const std::string DhcpRelayScalarOid;
extern const std::string DhcpRelayRemoteIdOid;  // + bridge port

inline constexpr const char* DhcpRelayReadFailed = "Get DHCP Relay information failed.";

// Rule 301 "dhcp": UDP destination port 67 to the control plane, on all EOA interfaces.
void CreateDhcpRelayRule();
void RemoveDhcpRelayRule();

class TDHCPRelayConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TDHCPRelayConfigurationDialog(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QRadioButton* RadioButton2;  // relay off
    QRadioButton* RadioButton1;  // relay on
    QCheckBox* CheckBox1;        // option 82
    QCheckBox* CheckBox2;        // server address included
    QLineEdit* ServerIPAddress;
    QCheckBox* CheckBox3;        // agent address included
    QLineEdit* AgentIPAddress;
    QLineEdit* CircuitIDEdit;
    QPushButton* RefreshBtn;
    QPushButton* ApplyBtn;
    QComboBox* RemoteIDComboBox;
    QLineEdit* RemoteIDEdit;
    QPushButton* RefreshBtn2;
    QPushButton* ApplyBtn2;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshBtnClick() { FormShow(); }
    void ApplyBtnClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void TabSheet2Show();
    void RefreshBtn2Click();
    void ApplyBtn2Click();
    void RemoteIDComboBoxChange() { RefreshBtn2Click(); }

private:
    // The remote ID object of the PVC chosen in the list, or "" when none is.
    std::string ChosenRemoteIdOid() const;
    // The PVC list of the remote ID page from the port/PVC cache; false when the cache cannot be
    // read (said).
    bool ListRemoteIdPvcs();

    // Which read filled which control, on the relay page (shown with the dialog) and on the
    // remote ID page (shown when it is chosen): a write sends no value that its page's showing
    // left and no read filled since, unless the operator set it.
    std::unique_ptr<screen::ReadFills> relayFills_;
    std::unique_ptr<screen::ReadFills> remoteIdFills_;
};

extern TDHCPRelayConfigurationDialog* DHCPRelayConfigurationDialog;
