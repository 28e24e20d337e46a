#pragma once
// The device's unicast MAC forwarding entries, one row each: the MAC address, the uplink or
// PVC behind it, the VLAN and the entry's status. Read only; the rows stay in walk order.

#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QPushButton;
class QTreeWidget;

// The private unicast forwarding entry, ending with a dot; index bridge port . VLAN . six MAC
// octets, column 4 the status (1 other, 3 learned, 5 management).
extern const std::string UnicastForwardingEntryOid;

// The list and the walk that fills it.
const screen::TableSpec& UnicastForwardingTable();

class TUnicastForwardingTableDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TUnicastForwardingTableDialog(QWidget* parent = nullptr);

    QTreeWidget* UnicastForwardingTableListView;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    static std::string MacIndexToText(const std::string& index);

public slots:
    void FormShow() override;
    void RefreshButtonClick();
};

extern TUnicastForwardingTableDialog* UnicastForwardingTableDialog;
