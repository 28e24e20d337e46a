/*
 * Implements the SET side of tables that the manager fills through a row status column.
 * InstallRowTable registers one handler under the table's entry. The handler splits each name into
 * column and index, sends row status writes to SetRowStatus, and checks and stores writes to other
 * columns. A value written to a row that does not exist yet waits in a shared Pending map until a
 * create hands it to AddRow; destroy removes the row's columns. `apply` is passed through
 * unchanged, so with `apply` false a call only reports the status the write would get. String
 * indexes are a length followed by one sub-identifier per octet.
 */
#include "tools/devicesim/RowTable.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "tools/devicesim/DeviceSim.h"

namespace devicesim {

namespace {

using namespace row_status;

using snmp::AsnValue;
using snmp::Oid;

// Cap on rows with waiting column values; once this many are waiting, the handler clears the whole
// map.
constexpr size_t MaxPendingRows = 64;

// Builds entry.column.index; for example entry 1.3.6, column 2 and index 2.97.98 give
// 1.3.6.2.2.97.98.
Oid Object(const Oid& entry, uint32_t column, const Oid& index)
{
    Oid name = entry;
    name.push_back(column);
    name.insert(name.end(), index.begin(), index.end());
    return name;
}

// Column values set before their row's createAndGo, until the row is created.
struct Pending {
    // Serialises every read and write of `rows` from the handler and from creates.
    std::mutex mutex;
    // Keyed by row index, then by column number; a later write to the same column replaces the
    // earlier one.
    std::map<Oid, std::map<uint32_t, AsnValue>> rows;
};

// Deletes the row status object and each column the spec declares for this index.
void RemoveRow(MibStore& mib, const RowTableSpec& spec, const Oid& index)
{
    mib.Remove(Object(spec.entry, spec.rowStatusColumn, index));
    for (const auto& [column, unused] : spec.columns)
        mib.Remove(Object(spec.entry, column, index));
}

// Returns an SNMPv1 error status, or NoError when the row status write is allowed; with `apply`
// false it runs the checks but changes neither the store nor the pending values.
int32_t SetRowStatus(MibStore& mib, const RowTableSpec& spec, Pending& pending, const Oid& index,
                     const AsnValue& value, bool apply)
{
    if (value.type != snmp::asn::Integer)
        return snmp::error::BadValue;
    const bool exists = RowExists(mib, spec.entry, spec.rowStatusColumn, index);
    switch (value.number) {
    case CreateAndGo:
    case CreateAndWait: {
        if (exists)
            return snmp::error::BadValue;
        if (spec.checkIndex)
            if (int32_t status = spec.checkIndex(index))
                return status;
        // The limit counts existing rows: with limit 2 and two rows, a third create gets genErr,
        // and a limit of 0 refuses every create.
        if (RowIndexes(mib, spec.entry, spec.rowStatusColumn).size() >= spec.limit)
            return snmp::error::GenErr;
        if (spec.checkCreate)
            if (int32_t status = spec.checkCreate(mib, index))
                return status;
        if (!apply)
            return snmp::error::NoError;
        // Pending values are moved out under the lock and applied after it is released; columns
        // with no pending value get their spec's initial value.
        std::map<uint32_t, AsnValue> values;
        {
            std::lock_guard lock(pending.mutex);
            if (auto it = pending.rows.find(index); it != pending.rows.end()) {
                values = std::move(it->second);
                pending.rows.erase(it);
            }
        }
        AddRow(mib, spec, index, values);
        // AddRow always writes Active, so createAndWait must overwrite it afterwards.
        if (value.number == CreateAndWait)
            mib.Set(Object(spec.entry, spec.rowStatusColumn, index), AsnValue::MakeInteger(NotInService));
        if (spec.created)
            spec.created(mib, index);
        return snmp::error::NoError;
    }
    case Active:
    case NotInService:
        if (!exists)
            return snmp::error::NoSuchName;
        // The value is stored as given; no other column is checked first.
        if (apply)
            mib.Set(Object(spec.entry, spec.rowStatusColumn, index), AsnValue::MakeInteger(static_cast<int32_t>(value.number)));
        return snmp::error::NoError;
    case Destroy:
        if (!exists)
            return snmp::error::NoSuchName;
        if (spec.checkDestroy)
            if (int32_t status = spec.checkDestroy(mib, index))
                return status;
        if (apply) {
            RemoveRow(mib, spec, index);
            if (spec.destroyed)
                spec.destroyed(mib, index);
        }
        return snmp::error::NoError;
    // Any other row status number is refused.
    default:
        return snmp::error::BadValue;
    }
}

}  // namespace

std::function<int32_t(const Oid& index)> NameIndexCheck(size_t maxLength)
{
    return [maxLength](const Oid& index) {
        std::string name;
        size_t next = 0;
        if (!ParseStringIndex(index, 0, name, next) || next != index.size() || name.empty() || name.size() > maxLength)
            return snmp::error::BadValue;
        return snmp::error::NoError;
    };
}

std::string IndexName(const Oid& index)
{
    std::string name;
    size_t next = 0;
    ParseStringIndex(index, 0, name, next);
    return name;
}

Oid JoinOid(Oid head, const Oid& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The length comes first: "ab" becomes 2.97.98.
Oid StringIndex(const std::string& text)
{
    Oid index{static_cast<uint32_t>(text.size())};
    for (unsigned char c : text)
        index.push_back(c);
    return index;
}

bool ParseStringIndex(const Oid& index, size_t from, std::string& text, size_t& next)
{
    if (from >= index.size())
        return false;
    const uint32_t length = index[from];
    if (length > index.size() - from - 1)
        return false;
    text.clear();
    for (size_t i = 0; i < length; ++i) {
        const uint32_t code = index[from + 1 + i];
        if (code > 255)
            return false;
        text.push_back(static_cast<char>(code));
    }
    next = from + 1 + length;
    return true;
}

bool RowExists(const MibStore& mib, const Oid& entry, uint32_t rowStatusColumn, const Oid& index)
{
    return mib.Get(Object(entry, rowStatusColumn, index)).has_value();
}

// Walks the row status column's subtree and keeps what follows entry.column in each name; an
// object named exactly entry.column is skipped.
std::vector<Oid> RowIndexes(const MibStore& mib, const Oid& entry, uint32_t rowStatusColumn)
{
    Oid column = entry;
    column.push_back(rowStatusColumn);
    std::vector<Oid> indexes;
    for (const auto& object : mib.Subtree(column))
        if (object.name.size() > column.size())
            indexes.emplace_back(object.name.begin() + static_cast<std::ptrdiff_t>(column.size()), object.name.end());
    return indexes;
}

// Each column gets the access its spec gives it. Values for columns the spec lacks are ignored,
// and the row status is written last.
void AddRow(MibStore& mib, const RowTableSpec& spec, const Oid& index, const std::map<uint32_t, AsnValue>& values)
{
    for (const auto& [column, definition] : spec.columns) {
        auto given = values.find(column);
        mib.Set(Object(spec.entry, column, index), given != values.end() ? given->second : definition.initial,
                definition.writable ? Access::ReadWrite : Access::ReadOnly);
    }
    mib.Set(Object(spec.entry, spec.rowStatusColumn, index), AsnValue::MakeInteger(Active));
}

// The spec and the pending map sit behind shared pointers, so every copy of the handler sees the
// same spec and the same pending rows.
void InstallRowTable(MibStore& mib, RowTableSpec spec)
{
    auto pending = std::make_shared<Pending>();
    auto table = std::make_shared<const RowTableSpec>(std::move(spec));
    mib.OnSet(table->entry, [table, pending](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        const RowTableSpec& spec = *table;
        // A name must carry a column and at least one index sub-identifier past the entry.
        if (name.size() <= spec.entry.size() + 1)
            return snmp::error::NoSuchName;
        const uint32_t column = name[spec.entry.size()];
        const Oid index(name.begin() + static_cast<std::ptrdiff_t>(spec.entry.size() + 1), name.end());
        if (column == spec.rowStatusColumn)
            return SetRowStatus(store, spec, *pending, index, value, apply);

        auto definition = spec.columns.find(column);
        if (definition == spec.columns.end())
            return snmp::error::NoSuchName;
        // Not writable: outside the SET's view, as SNMPv1 has it.
        if (!definition->second.writable)
            return snmp::error::NoSuchName;
        // The value's ASN type must equal the type of the column's initial value.
        if (value.type != definition->second.initial.type)
            return snmp::error::BadValue;
        if (definition->second.accepts && !definition->second.accepts(value))
            return snmp::error::BadValue;
        if (!apply)
            return snmp::error::NoError;
        // An existing row takes the value at once; otherwise the value waits in Pending for a
        // create of that index.
        if (RowExists(store, spec.entry, spec.rowStatusColumn, index)) {
            store.Set(name, value);
        } else {
            std::lock_guard lock(pending->mutex);
            // Columns of rows that never came are dropped rather than kept without end.
            if (pending->rows.size() >= MaxPendingRows)
                pending->rows.clear();
            pending->rows[index][column] = value;
        }
        return snmp::error::NoError;
    });
}

}  // namespace devicesim
