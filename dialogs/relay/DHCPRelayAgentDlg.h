#pragma once
// The device's DHCP relay agent: its status with the server, VLAN and agent settings and its two
// control rules, and the relay role of each uplink and PVC.

#include <string>

#include "dialogs/relay/RelayPortDialog.h"
#include "snmp/ui/FieldTable.h"

extern const std::string DraStatusOid;
extern const std::string DraServerIpOid;
extern const std::string DraServerPortOid;
extern const std::string DraServerMacValidOid;
extern const std::string DraServerMacOid;
extern const std::string DraServerVlanOid;
extern const std::string DraAgentIpOid;
extern const std::string DraVlanTranslationOid;

// The port table and the list it fills.
const screen::TableSpec& DraPortTable();

inline constexpr const char* DraStatusReadFailed = "Get DSLAM DRA status failed.";

class TDHCPRelayAgentDialog : public TRelayPortDialog {
    Q_OBJECT

public:
    explicit TDHCPRelayAgentDialog(QWidget* parent = nullptr);

    QComboBox* DRAStatusComboBox;
    QLineEdit* ServerIPAddress;
    QLineEdit* MACAddressRead;
    QLineEdit* VLANIDEdit1;
    QLineEdit* AgentIpAddress;
    QComboBox* VlanTranslationStatusComboBox;
    QComboBox* EthernetPortComboBox;
    QPushButton* ApplyDRAStatusButton;
    QTreeWidget* DRAListView;
    QComboBox* Option82ComboBox;

    // The control rules of the last status Apply.
    int32_t ClientRuleId = 0;
    int32_t ServerRuleId = 0;

    // The walk of the port table into the list.
    void ListPortRows();

public slots:
    void RefreshButtonClick() override;
    void ApplyButtonClick() override;
    void ApplyDRAStatusButtonClick();
    void DRAListViewSelectItem(QTreeWidgetItem* item, bool selected) { ListViewSelectItem(item, selected); }
};

extern TDHCPRelayAgentDialog* DHCPRelayAgentDialog;
