#pragma once
// The device's multicast forwarding entries: first the Q-BRIDGE-MIB static multicast table,
// one row per member port of each group, then the private multicast forwarding table, one row
// per entry. Read only; the rows stay in walk order.

#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QPushButton;
class QTreeWidget;

// dot1qStaticMulticastEntry, ending with a dot; index VLAN . six MAC octets . receive port,
// column 3 the egress ports (a port list), column 5 the status (1 other).
extern const std::string Dot1qStaticMulticastEntryOid;
// The private multicast forwarding entry, ending with a dot; index VLAN . six MAC octets .
// bridge port, column 9 the entry's kind (1 static).
extern const std::string MulticastForwardingEntryOid;

// The list and the first of its two walks.
const screen::TableSpec& StaticMulticastTable();

class TMulticastForwardingTableDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TMulticastForwardingTableDialog(QWidget* parent = nullptr);

    QTreeWidget* MulticastForwardingTableListView;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    static std::string MacIndexToText(const std::string& index);

public slots:
    void FormShow() override;
    void RefreshButtonClick();
};

extern TMulticastForwardingTableDialog* MulticastForwardingTableDialog;
