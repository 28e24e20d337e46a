#include <algorithm>

#include "platform/ClassLibrary.h"
#include "snmp/Snmpunit.h"

SNMPTable::SNMPTable(const std::string& base, const std::vector<int32_t>& columnList) : Base(base)
{
    // {n, c1, ..., cn}: never take more columns than the list holds.
    if (!columnList.empty()) {
        const size_t given = columnList.size() - 1;
        const size_t count = columnList[0] > 0 ? std::min(static_cast<size_t>(columnList[0]), given) : 0;
        Columns.assign(columnList.begin() + 1, columnList.begin() + 1 + static_cast<std::ptrdiff_t>(count));
    }
    ColumnCount = static_cast<int32_t>(Columns.size());
    // Base ends with a dot, so these texts hold an empty component, which the conversion skips.
    for (const int32_t column : Columns)
        OidList.push_back(Base + "." + std::to_string(column));
}

SnmpResult SNMPTable::Next()
{
    ValueList.clear();
    FreeRawCopies(RawValues);

    SnmpResult result;
    try {
        result = SnmpGetNextList(OidList, ValueList, RawValues);
    } catch (const platform::ClassLibraryError&) {
        result = SnmpResultException;
    }
    if (result != SnmpResultOk)
        return result;

    // Only the first column decides whether the walk is still inside the table.
    if (Columns.empty())
        return SnmpResultEndOfTable;
    const std::string prefix = Base + std::to_string(Columns[0]) + ".";
    return Oid(0).starts_with(prefix) ? SnmpResultOk : SnmpResultEndOfTable;
}

std::string SNMPTable::Value(int position) const { return TextAt(ValueList, position); }

std::string SNMPTable::Oid(int position) const { return TextAt(OidList, position); }

const std::string* SNMPTable::RawValue(int position) const
{ return RawCopyAt(RawValues, position); }
