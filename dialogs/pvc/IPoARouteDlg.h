#pragma once
// The device's IPoA routes, one row per route with its VLAN and gateway; read only. Routes of
// VLAN 0 are not listed.

#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QPushButton;
class QTreeWidget;

// The entry of the IPoA route table, ending with a dot; column 4 is the gateway (IpAddress) and
// the index begins with the VLAN.
extern const std::string IpoaRouteEntryOid;

// The list and the walk that fills it.
const screen::TableSpec& IpoaRouteTable();

class TIPoARouteDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TIPoARouteDialog(QWidget* parent = nullptr);

    QTreeWidget* RouteListView;
    QPushButton* RefreshButton;
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
};

extern TIPoARouteDialog* IPoARouteDialog;
