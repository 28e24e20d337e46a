/*
 * Wraps a TableWalk over chosen columns of one table, so that each Next call exposes one row's
 * values, OIDs and raw copies through the same positional accessors as SNMPGet. Overran and
 * Unanswered pass on the walk's own record of how it stopped, which the caller reads after Next
 * stops returning ok.
 */
#include <algorithm>

#include "snmp/Snmpunit.h"
#include "snmp/TableWalk.h"

SNMPTable::SNMPTable(const std::string& base, const std::vector<int32_t>& columnList, int maxRows) : Base(base)
{
    // {n, c1, ..., cn}: never take more columns than the list holds.
    if (!columnList.empty()) {
        const size_t given = columnList.size() - 1;
        // For {3, 2, 5} only two columns follow the count, so two are taken; a count of 0 or less
        // takes none.
        const size_t count = columnList[0] > 0 ? std::min(static_cast<size_t>(columnList[0]), given) : 0;
        Columns.assign(columnList.begin() + 1, columnList.begin() + 1 + static_cast<std::ptrdiff_t>(count));
    }
    ColumnCount = static_cast<int32_t>(Columns.size());
    // Base ends with a dot, so these texts hold an empty component, which the conversion skips.
    for (const int32_t column : Columns)
        OidList.push_back(Base + "." + std::to_string(column));
    walk_ = std::make_unique<TableWalk>(Base, Columns, maxRows);
}

SNMPTable::~SNMPTable() = default;
SNMPTable::SNMPTable(SNMPTable&&) noexcept = default;
SNMPTable& SNMPTable::operator=(SNMPTable&&) noexcept = default;

SnmpResult SNMPTable::Next()
{
    // The previous row's values and raw copies are cleared before the step, so none of them remain
    // after a result other than ok; OidList keeps the last row's OIDs until a step succeeds.
    ValueList.clear();
    FreeRawCopies(RawValues);
    const SnmpResult result = walk_->Next();
    if (result != SnmpResultOk)
        return result;
    ValueList = walk_->Values();
    OidList = walk_->Oids();
    // Only the first RawSlotCount slots are taken from the walk.
    for (size_t i = 0; i < RawSlotCount; ++i)
        RawValues[i] = walk_->Raws()[i];
    return SnmpResultOk;
}

std::string SNMPTable::Value(int position) const { return TextAt(ValueList, position); }

std::string SNMPTable::Oid(int position) const { return TextAt(OidList, position); }

const std::string* SNMPTable::RawValue(int position) const
{ return RawCopyAt(RawValues, position); }

bool SNMPTable::Overran() const { return walk_->Overran(); }

bool SNMPTable::Unanswered() const { return walk_->Unanswered(); }
