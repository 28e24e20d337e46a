#pragma once
// The device's PPPoE intermediate agent: its status with its control rule, the role of each
// PVC (client, VSA option, remote ID) and the uplinks' role, which it shares with the DHCP relay
// agent.

#include <string>

#include "dialogs/relay/RelayPortDialog.h"
#include "snmp/ui/FieldTable.h"

extern const std::string PiaStatusOid;

// The PVC rows' table and the list it fills (after the uplinks' rows).
const screen::TableSpec& PiaPortTable();

inline constexpr const char* PiaStatusReadFailed = "Get DSLAM PIA status failed.";

class TPPPoEIntermediateAgentDialog : public TRelayPortDialog {
    Q_OBJECT

public:
    explicit TPPPoEIntermediateAgentDialog(QWidget* parent = nullptr);

    QComboBox* PIAStatusComboBox;
    QPushButton* ApplyPIAStatusButton;
    QTreeWidget* PIAListView;
    QComboBox* VSAOptionComboBox;

    // The control rule of the last status Apply.
    int32_t ControlRuleId = 0;

    // The walks of the uplinks' rows and of the PVC rows into the list.
    void ListPortRows();
    // The walk of the PVC rows, added to the list.
    void ListPvcRows();

public slots:
    void RefreshButtonClick() override;
    void ApplyButtonClick() override;
    void ApplyPIAStatusButtonClick();
    void PIAListViewSelectItem(QTreeWidgetItem* item, bool selected) { ListViewSelectItem(item, selected); }
};

extern TPPPoEIntermediateAgentDialog* PPPoEIntermediateAgentDialog;
