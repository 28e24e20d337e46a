/*
 * Installs the filter rule table, the rule-to-interface mapping table and seven sub-rule tables as
 * row-status tables built from RowTableSpecs, then adds the device's rules 1 and 2. Each spec
 * gives column defaults and validators, an index check and create and destroy hooks. Rules that
 * span tables are checked by reading the store: a rule cannot be destroyed while a sub-rule or
 * mapping names it, and sub-rules and mappings need their rule to exist. Every rule has a live hit
 * counter. Each sub-rule table's set handler is wrapped so that activating a sub-rule that
 * conflicts with an active sibling is refused.
 */
#include "tools/devicesim/FilterModule.h"

#include <atomic>
#include <map>
#include <memory>

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;


constexpr uint32_t RuleRowStatusColumn = 15;
constexpr uint32_t MappingRowStatusColumn = 5;
constexpr uint32_t MappingRuleIdColumn = 4;
// Mapping creation accepts interface indexes from this value up to 4294967295 as groups, five
// values in all.
constexpr uint32_t LowestGroup = 4294967291u;
constexpr uint32_t MaxRuleId = 65535;
constexpr uint32_t MaxSubRuleId = 1000000;
constexpr size_t MaxRules = 512;
constexpr size_t MaxRows = 1024;
// The RowStatus value active; only sub-rules with this status take part in conflict checks.
constexpr int32_t Active = 1;
// Each read of a hit counter finds this many more hits.
constexpr uint32_t HitsPerRead = 3;

const Oid& RuleEntry()
{
    static const Oid oid = PrivateOid(".10.1.1");
    return oid;
}
const Oid& HitCounterColumn()
{
    static const Oid oid = PrivateOid(".10.9.1.2");
    return oid;
}
const Oid& MappingEntry()
{
    static const Oid oid = PrivateOid(".10.10.1");
    return oid;
}
const Oid& EoaRowStatusColumn()
{
    static const Oid oid = PrivateOid(".4.1.1.8");
    return oid;
}

// One sub-rule table: its number under .10, its row status column, and its columns sorted by kind.
// SubRuleSpec gives each kind its default and validator.
struct SubRuleLayout {
    uint32_t table;
    uint32_t rowStatus;
    std::vector<uint32_t> macColumns;
    std::vector<uint32_t> integerColumns;
    std::vector<uint32_t> operatorColumns;
    std::vector<uint32_t> addressColumns;
    uint32_t header;  // 0: none
    // Integer columns narrower than 0 to 65535, and operator columns that take only
    // equal (1), unequal (2) and any (7).
    std::map<uint32_t, int64_t> highest = {};
    std::vector<uint32_t> equalityOperators = {};
};

const std::vector<SubRuleLayout>& SubRuleLayouts()
{
    // Fields in declaration order: table, rowStatus, macColumns, integerColumns, operatorColumns,
    // addressColumns, header, highest, equalityOperators. For example, ICMP (table 4) has row
    // status 9, header column 8, integers 3 and 4 up to 255, and operator columns 5 and 6 limited
    // to 1, 2 and 7.
    static const std::vector<SubRuleLayout> layouts{
        {2, 31, {3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {17, 18, 19, 20, 21}, {}, 0,
         {{9, 4095}, {10, 4095}, {11, 7}, {12, 7}}},
        {3, 20, {}, {7, 8, 16}, {9, 10, 11, 19}, {3, 4, 5, 6}, 15, {{7, 255}, {8, 255}}},
        {4, 9, {}, {3, 4}, {5, 6}, {}, 8, {{3, 255}, {4, 255}}, {5, 6}},
        {5, 12, {}, {3, 4}, {7, 8, 9}, {5, 6}, 11, {{3, 255}, {4, 255}}, {7, 8}},
        {6, 11, {}, {3, 4, 5, 6}, {7, 8}, {}, 10},
        {7, 11, {}, {3, 4, 5, 6}, {7, 8}, {}, 10},
        {15, 7, {}, {3, 4}, {5}, {}, 0},
    };
    return layouts;
}

// Table 3, for example, gives PrivateOid(".10.3.1").
Oid SubRuleEntry(uint32_t table) { return PrivateOid(".10." + std::to_string(table) + ".1"); }

// Entry E, column 5 and index {7,1} give E.5.7.1.
Oid Object(const Oid& entry, uint32_t column, const Oid& index)
{
    Oid name = entry;
    name.push_back(column);
    name.insert(name.end(), index.begin(), index.end());
    return name;
}

bool RuleExists(const MibStore& mib, uint32_t rule) { return RowExists(mib, RuleEntry(), RuleRowStatusColumn, {rule}); }

// Scans every row of every sub-rule table for a first index component equal to the rule, and every
// mapping for a third component equal to it, so the cost grows with all rows.
bool HasSubRulesOrMappings(const MibStore& mib, uint32_t rule)
{
    for (const SubRuleLayout& layout : SubRuleLayouts())
        for (const Oid& index : RowIndexes(mib, SubRuleEntry(layout.table), layout.rowStatus))
            if (!index.empty() && index[0] == rule)
                return true;
    for (const Oid& index : RowIndexes(mib, MappingEntry(), MappingRowStatusColumn))
        if (index.size() == 3 && index[2] == rule)
            return true;
    return false;
}

// The shared atomic lives as long as the getter that captures it. fetch_add returns the old count,
// so successive reads give 3, 6, 9, and the count wraps at 2^32 as a Counter32 does.
void AddHitCounter(MibStore& mib, uint32_t rule)
{
    auto hits = std::make_shared<std::atomic<uint32_t>>(0);
    mib.SetLive(JoinOid(HitCounterColumn(), {rule}), snmp::asn::Counter32,
                [hits] { return AsnValue::MakeUnsigned(snmp::asn::Counter32, hits->fetch_add(HitsPerRead) + HitsPerRead); });
}

// Both bounds are inclusive.
bool InRange(const AsnValue& value, int64_t low, int64_t high) { return value.number >= low && value.number <= high; }

RowTableSpec RuleSpec()
{
    RowTableSpec spec;
    spec.entry = RuleEntry();
    spec.rowStatusColumn = RuleRowStatusColumn;
    spec.limit = MaxRules;
    const auto integer = [](int32_t initial, int64_t low, int64_t high) {
        return RowTableSpec::Column{AsnValue::MakeInteger(initial),
                                    [low, high](const AsnValue& v) { return InRange(v, low, high); }};
    };
    // Action 1 to 11, except 7 and 10.
    spec.columns[2] = {AsnValue::MakeInteger(1), [](const AsnValue& v) {
                           return InRange(v, 1, 11) && v.number != 7 && v.number != 10;
                       }};
    spec.columns[3] = {AsnValue::MakeOctets(""), [](const AsnValue& v) { return v.bytes.size() <= 100; }};
    spec.columns[4] = integer(0, 0, 7);
    spec.columns[5] = integer(2, 1, 2);
    spec.columns[6] = integer(1, 1, 2);
    spec.columns[8] = integer(1, 1, 2);
    // Packet type is exactly one octet and starts as 0x20.
    spec.columns[10] = {AsnValue::MakeOctets(std::string(1, '\x20')), [](const AsnValue& v) { return v.bytes.size() == 1; }};
    spec.columns[11] = integer(1, 1, 2);
    spec.columns[13] = integer(0, 0, 255);
    spec.columns[14] = integer(0, 0, 255);
    // A rule index is one component from 1 to 65535; anything else answers noSuchName.
    spec.checkIndex = [](const Oid& index) {
        return index.size() == 1 && index[0] >= 1 && index[0] <= MaxRuleId ? snmp::error::NoError : snmp::error::NoSuchName;
    };
    // Rules 1 and 2, and any rule still named by a sub-rule or mapping, answer genErr on destroy.
    spec.checkDestroy = [](MibStore& mib, const Oid& index) {
        if (index[0] == 1 || index[0] == 2 || HasSubRulesOrMappings(mib, index[0]))
            return snmp::error::GenErr;
        return snmp::error::NoError;
    };
    // The hit counter is made and removed together with its rule row.
    spec.created = [](MibStore& mib, const Oid& index) { AddHitCounter(mib, index[0]); };
    spec.destroyed = [](MibStore& mib, const Oid& index) { mib.Remove(JoinOid(HitCounterColumn(), index)); };
    return spec;
}

RowTableSpec MappingSpec()
{
    RowTableSpec spec;
    spec.entry = MappingEntry();
    spec.rowStatusColumn = MappingRowStatusColumn;
    spec.limit = MaxRows;
    spec.columns[MappingRuleIdColumn] = {AsnValue::MakeInteger(0), {}};
    // A mapping index is {interface, 1, rule}; the rule part must lie from 1 to 65535.
    spec.checkIndex = [](const Oid& index) {
        return index.size() == 3 && index[1] == 1 && index[2] >= 1 && index[2] <= MaxRuleId ? snmp::error::NoError
                                                                                             : snmp::error::NoSuchName;
    };
    // The interface is known when it is 1 or 2, a group, or an index with an EOA row status
    // object. An unknown interface or a missing rule answers badValue.
    spec.checkCreate = [](MibStore& mib, const Oid& index) {
        const uint32_t interface = index[0];
        const bool known = interface == 1 || interface == 2 || interface >= LowestGroup ||
                           mib.Get(JoinOid(EoaRowStatusColumn(), {interface})).has_value();
        return known && RuleExists(mib, index[2]) ? snmp::error::NoError : snmp::error::BadValue;
    };
    // The device fills in the rule ID of a row that was made by row status alone.
    spec.created = [](MibStore& mib, const Oid& index) {
        const Oid column4 = Object(MappingEntry(), MappingRuleIdColumn, index);
        // Only a rule ID of 0 is filled in; a nonzero value already in column 4 stays. For
        // example, index {2,1,5} with column 4 at 0 becomes 5.
        if (mib.Get(column4) && mib.Get(column4)->number == 0)
            mib.Set(column4, AsnValue::MakeInteger(static_cast<int32_t>(index[2])));
    };
    return spec;
}

// A sub-rule index is {rule, sub-rule} with the sub-rule from 1 to 1000000. A later loop
// overwrites an earlier one for the same column, so equalityOperators narrows columns already
// listed as operators.
RowTableSpec SubRuleSpec(const SubRuleLayout& layout)
{
    RowTableSpec spec;
    spec.entry = SubRuleEntry(layout.table);
    spec.rowStatusColumn = layout.rowStatus;
    spec.limit = MaxRows;
    for (uint32_t column : layout.macColumns)
        spec.columns[column] = {AsnValue::MakeOctets(std::string(6, '\0')), [](const AsnValue& v) { return v.bytes.size() == 6; }};
    for (uint32_t column : layout.integerColumns) {
        const auto narrower = layout.highest.find(column);
        // In the Ethernet table, column 9 takes up to 4095, while column 7, with no entry in
        // `highest`, takes up to 65535.
        const int64_t highest = narrower != layout.highest.end() ? narrower->second : 65535;
        spec.columns[column] = {AsnValue::MakeInteger(0), [highest](const AsnValue& v) { return InRange(v, 0, highest); }};
    }
    for (uint32_t column : layout.operatorColumns)
        spec.columns[column] = {AsnValue::MakeInteger(7), [](const AsnValue& v) { return InRange(v, 1, 9); }};
    for (uint32_t column : layout.equalityOperators)
        spec.columns[column] = {AsnValue::MakeInteger(7), [](const AsnValue& v) {
                                    return v.number == 1 || v.number == 2 || v.number == 7;
                                }};
    for (uint32_t column : layout.addressColumns)
        spec.columns[column] = {AsnValue::MakeOctets(std::string(4, '\0'), snmp::asn::IpAddress), {}};
    // A header is one of the two words: 80 00 00 00 ethernet, 40 00 00 00 pppoe.
    if (layout.header != 0)
        spec.columns[layout.header] = {AsnValue::MakeOctets(std::string(4, '\0')), [](const AsnValue& v) {
                                           return v.bytes == std::string("\x80\0\0\0", 4) ||
                                                  v.bytes == std::string("\x40\0\0\0", 4);
                                       }};
    spec.checkIndex = [](const Oid& index) {
        return index.size() == 2 && index[1] >= 1 && index[1] <= MaxSubRuleId ? snmp::error::NoError : snmp::error::NoSuchName;
    };
    spec.checkCreate = [](MibStore& mib, const Oid& index) {
        return RuleExists(mib, index[0]) ? snmp::error::NoError : snmp::error::BadValue;
    };
    return spec;
}

// The first octet of a sub-rule's transport header; 0 for none or a table without one.
uint8_t HeaderOf(const MibStore& mib, const SubRuleLayout& layout, const Oid& index)
{
    if (layout.header == 0)
        return 0;
    const auto value = mib.Get(Object(SubRuleEntry(layout.table), layout.header, index));
    // A missing or empty header counts as 0, the same as no header.
    return value && !value->bytes.empty() ? static_cast<uint8_t>(value->bytes[0]) : 0;
}

// Compares the sub-rule with every active sub-rule of the same rule in all tables, itself
// excluded. Headers 80 and 40 conflict. A PPP sub-rule (table 15) conflicts with any header whose
// first octet has bit 0x80. PPP has no header column, so only the second test can apply to it.
bool Conflicts(const MibStore& mib, const SubRuleLayout& layout, const Oid& index)
{
    const uint8_t header = HeaderOf(mib, layout, index);
    const bool isPpp = layout.table == 15;
    for (const SubRuleLayout& other : SubRuleLayouts()) {
        const Oid entry = SubRuleEntry(other.table);
        for (const Oid& otherIndex : RowIndexes(mib, entry, other.rowStatus)) {
            if (otherIndex[0] != index[0] || (other.table == layout.table && otherIndex == index))
                continue;
            const auto status = mib.Get(Object(entry, other.rowStatus, otherIndex));
            if (!status || status->number != Active)
                continue;
            const uint8_t otherHeader = HeaderOf(mib, other, otherIndex);
            if (header != 0 && otherHeader != 0 && header != otherHeader)
                return true;
            if ((isPpp && (otherHeader & 0x80)) || (other.table == 15 && (header & 0x80)))
                return true;
        }
    }
    return false;
}

// The handler is fetched after InstallRowTable so that the wrapper can pass every set, after its
// own check, on to the row table's handler.
void InstallSubRuleTable(MibStore& mib, const SubRuleLayout& layout)
{
    const Oid entry = SubRuleEntry(layout.table);
    InstallRowTable(mib, SubRuleSpec(layout));
    auto rows = mib.HandlerFor(entry);
    mib.OnSet(entry, [rows, layout, entry](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        // The name is the entry, the row status column and a two-part index, and the value is
        // Integer 1 (active).
        const bool activates = name.size() == entry.size() + 3 && name[entry.size()] == layout.rowStatus &&
                               value.type == snmp::asn::Integer && value.number == Active;
        if (activates) {
            const Oid index(name.begin() + static_cast<std::ptrdiff_t>(entry.size() + 1), name.end());
            const auto status = store.Get(name);
            // Only a stored row that is not yet active is checked. A row without a status, or one
            // already active, goes straight to the row handler. The check runs whatever `apply`
            // is.
            if (status && status->number != Active && Conflicts(store, layout, index))
                return snmp::error::GenErr;
        }
        return rows(store, name, value, apply);
    });
}

}  // namespace

void InstallFilterModule(MibStore& mib, const ModelInfo& model)
{
    (void)model;
    // The tables are installed before rules 1 and 2 are added; checkDestroy later keeps those two
    // rules from being removed.
    InstallRowTable(mib, RuleSpec());
    InstallRowTable(mib, MappingSpec());
    for (const SubRuleLayout& layout : SubRuleLayouts())
        InstallSubRuleTable(mib, layout);
    AddFilterRule(mib, {.id = 1, .description = "IGMP Snooping", .action = 4});
    AddFilterRule(mib, {.id = 2, .description = "default", .action = 2, .statistics = 2});
}

void AddFilterRule(MibStore& mib, const SimulatedRule& rule)
{
    // The packet type goes in as a single octet. The rule's hit counter is added after the row.
    AddRow(mib, RuleSpec(), {rule.id},
           {{2, AsnValue::MakeInteger(rule.action)},
            {3, AsnValue::MakeOctets(rule.description)},
            {4, AsnValue::MakeInteger(rule.priority)},
            {5, AsnValue::MakeInteger(rule.admin)},
            {6, AsnValue::MakeInteger(rule.statistics)},
            {8, AsnValue::MakeInteger(rule.direction)},
            {10, AsnValue::MakeOctets(std::string(1, static_cast<char>(rule.packetType)))},
            {13, AsnValue::MakeInteger(rule.tosValue)},
            {14, AsnValue::MakeInteger(rule.tosMask)}});
    AddHitCounter(mib, rule.id);
}

void AddRuleMapping(MibStore& mib, uint32_t interfaceIndex, uint32_t rule)
{
    // The index is {interface, 1, rule}, and column 4 is given the rule ID.
    AddRow(mib, MappingSpec(), {interfaceIndex, 1, rule},
           {{MappingRuleIdColumn, AsnValue::MakeInteger(static_cast<int32_t>(rule))}});
}

bool HasRuleMapping(const MibStore& mib, uint32_t interfaceIndex, uint32_t rule)
{
    return RowExists(mib, MappingEntry(), MappingRowStatusColumn, {interfaceIndex, 1, rule});
}

// A table number with no layout adds nothing. When a column number appears more than once in
// `columns`, the map keeps its first value.
void AddSubRule(MibStore& mib, uint32_t table, uint32_t rule, uint32_t subRule,
                const std::vector<std::pair<uint32_t, AsnValue>>& columns)
{
    for (const SubRuleLayout& layout : SubRuleLayouts())
        if (layout.table == table)
            AddRow(mib, SubRuleSpec(layout), {rule, subRule}, std::map<uint32_t, AsnValue>(columns.begin(), columns.end()));
}

}  // namespace devicesim
