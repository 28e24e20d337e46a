#pragma once
// The device's PPPoE intermediate agent: its status with its control rule, the role of each
// PVC (client, VSA option, remote ID) and the uplinks' role, which it shares with the DHCP relay
// agent.

#include <string>

#include "dialogs/relay/RelayPortDialog.h"

extern const std::string PiaStatusOid;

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

public slots:
    void RefreshButtonClick() override;
    void ApplyButtonClick() override;
    void ApplyPIAStatusButtonClick();
    void PIAListViewSelectItem(QTreeWidgetItem* item, bool selected) { ListViewSelectItem(item, selected); }
};

extern TPPPoEIntermediateAgentDialog* PPPoEIntermediateAgentDialog;
