#pragma once
// A device table whose rows the manager creates and destroys through a row status column, as
// the simulated device's access and proxy tables do: createAndGo (4) and createAndWait (5)
// of a row that does not exist yet, active (1), notInService (2) and destroy (6) of one that
// does, with the table's limit and its own refusals. Columns set in the same request before
// the row status are kept until the row is created and then become its values.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"
#include "snmp/RowStatus.h"

namespace devicesim {

// RowStatus values as every simulated table takes them: the one definition the program writes.
namespace row_status {
inline constexpr int32_t Active = RowStatusActive;
inline constexpr int32_t NotInService = RowStatusNotInService;
inline constexpr int32_t CreateAndGo = RowStatusCreateAndGo;
inline constexpr int32_t CreateAndWait = RowStatusCreateAndWait;
inline constexpr int32_t Destroy = RowStatusDestroy;
}  // namespace row_status

class MibStore;

struct RowTableSpec {
    snmp::Oid entry;             // the entry OID; a row's object is entry.column.index
    uint32_t rowStatusColumn = 0;
    size_t limit = 0;            // rows the device keeps at most
    // Writable columns with their value check; the type must match the default's.
    struct Column {
        snmp::AsnValue initial;  // value of a row created without it
        std::function<bool(const snmp::AsnValue&)> accepts;  // none: any value of the type
        bool writable = true;
    };
    std::map<uint32_t, Column> columns;
    // An SNMPv1 error status for an index that the table cannot hold; 0 when it can.
    std::function<int32_t(const snmp::Oid& index)> checkIndex;
    // Further refusals of a create or a destroy (a community in use, a missing community).
    std::function<int32_t(MibStore&, const snmp::Oid& index)> checkCreate;
    std::function<int32_t(MibStore&, const snmp::Oid& index)> checkDestroy;
    // Told after a row was created or destroyed.
    std::function<void(MibStore&, const snmp::Oid& index)> created;
    std::function<void(MibStore&, const snmp::Oid& index)> destroyed;
};

// Installs the SET handler of the table under its entry.
void InstallRowTable(MibStore& mib, RowTableSpec spec);

// Creates a row with its columns' values (the initial ones where `values` names none).
void AddRow(MibStore& mib, const RowTableSpec& spec, const snmp::Oid& index,
            const std::map<uint32_t, snmp::AsnValue>& values = {});

// The indexes of the table's rows, in OID order.
std::vector<snmp::Oid> RowIndexes(const MibStore& mib, const snmp::Oid& entry, uint32_t rowStatusColumn);

bool RowExists(const MibStore& mib, const snmp::Oid& entry, uint32_t rowStatusColumn, const snmp::Oid& index);

// Helpers of the tables' indexes: the octets of a string index (length first) and back.
snmp::Oid StringIndex(const std::string& text);
// The text of a string index starting at `from`; false when it is not one (a length past the
// end, a code above 255). `next` is the position after it.
bool ParseStringIndex(const snmp::Oid& index, size_t from, std::string& text, size_t& next);

// The index check of a table whose index is one name (a string index) of 1 to `maxLength` octets.
std::function<int32_t(const snmp::Oid& index)> NameIndexCheck(size_t maxLength);
// The name a string index starts with; "" when it starts with none.
std::string IndexName(const snmp::Oid& index);

snmp::Oid JoinOid(snmp::Oid head, const snmp::Oid& tail);

}  // namespace devicesim
