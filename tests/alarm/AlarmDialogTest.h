#pragma once
// An alarm dialog test: the simulated device as the selected agent, and the device's active
// alarm table replaced by rows a test gives.

#include <cstdint>
#include <string>

#include <QStringList>
#include <QTreeWidget>

#include "dialogs/alarm/AlarmObjects.h"
#include "tests/snmp_ui/DeviceDialogTest.h"

class AlarmDialogTest : public DeviceDialogTest {
protected:
    // An entry's OID text without its closing dot.
    static snmp::Oid Entry(const std::string& entryOid) { return devicesim::ParseOid(entryOid.substr(0, entryOid.size() - 1)); }

    void ClearActiveAlarms() { agent->Mib().RemoveSubtree(Entry(ActiveAlarmEntryOid)); }

    void SetActiveAlarm(int32_t module, int32_t item, uint32_t mask, int32_t seconds, int32_t severity)
    {
        const std::string index = "." + std::to_string(module) + "." + std::to_string(item);
        const auto cell = [&](int column) { return devicesim::ParseOid(ActiveAlarmEntryOid + std::to_string(column) + index); };
        agent->Mib().Set(cell(3), snmp::AsnValue::MakeInteger(static_cast<int32_t>(mask)));
        agent->Mib().Set(cell(4), snmp::AsnValue::MakeInteger(seconds));
        agent->Mib().Set(cell(5), snmp::AsnValue::MakeInteger(severity));
    }

    // Every cell of every row, the cells of a row joined by "|".
    static QStringList Rows(const QTreeWidget& list)
    {
        QStringList rows;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list.columnCount(); ++column)
                cells << list.topLevelItem(row)->text(column);
            rows << cells.join('|');
        }
        return rows;
    }
};
