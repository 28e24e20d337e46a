#pragma once
// A bridging dialog test: a PVC test (the device's PVCs in the port/PVC cache) with the
// device's bridge objects at hand.

#include <string>

#include <QTreeWidget>

#include "tests/pvc/PvcDialogTest.h"
#include "tools/devicesim/BridgeForwardingModule.h"
#include "tools/devicesim/ConfigTables.h"

class BridgeDialogTest : public PvcDialogTest {
protected:
    static snmp::Oid PortVlan(uint32_t column, uint32_t bridgePort)
    {
        return devicesim::Cell(devicesim::Dot1qPortVlanEntry(), column, {bridgePort});
    }

    // Each row of a list as its cells joined by "|".
    static std::vector<std::string> Rows(const QTreeWidget& list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QString row;
            for (int column = 0; column < list.columnCount(); ++column)
                row += (column == 0 ? "" : "|") + list.topLevelItem(i)->text(column);
            rows.push_back(row.toStdString());
        }
        return rows;
    }
};
