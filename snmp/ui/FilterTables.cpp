/*
 * Builds the OID texts of the filter rule, rule-to-interface mapping and sub-rule tables, and
 * turns walked values into the texts the screens show. Number parses a whole decimal text, and the
 * code-to-text helpers and RuleRowTexts are built on it; the hit counter is fetched through a
 * callback only when a rule's statistics are on. For sub-rules, SubRuleTableOf gives each kind's
 * table number and walked columns, and FieldsOf lays out its fields by walk position. SubRuleRowOf
 * copies a walked row, and SubRuleDescription and SubRuleFieldText run each field through
 * FieldCondition and Formatted, then add the transport header read from its first raw octet. Both
 * per-kind arrays are indexed by the SubRuleKind value, so their order must follow that enum.
 */
#include "snmp/ui/FilterTables.h"

#include <charconv>
#include <cstdio>

#include "snmp/PortIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"

namespace filter {

const std::string FilterRuleActionOid = FilterRuleEntryOid + "2.";
const std::string FilterRuleDescriptionOid = FilterRuleEntryOid + "3.";
const std::string FilterRulePriorityOid = FilterRuleEntryOid + "4.";
const std::string FilterRuleAdminStatusOid = FilterRuleEntryOid + "5.";
const std::string FilterRuleStatisticsStatusOid = FilterRuleEntryOid + "6.";
const std::string FilterRuleDirectionOid = FilterRuleEntryOid + "8.";
const std::string FilterRulePacketTypeOid = FilterRuleEntryOid + "10.";
const std::string FilterRuleTosValueOid = FilterRuleEntryOid + "13.";
const std::string FilterRuleTosMaskOid = FilterRuleEntryOid + "14.";
const std::string FilterRuleRowStatusOid = FilterRuleEntryOid + "15.";
// The hit counter lives under its own private table, not the rule entry; ReadHitCounter appends
// the rule ID to it.
const std::string RuleHitCounterOid = screen::PrivateOid(".10.9.1.2.");

const std::string RuleInterfaceMapRuleIdOid = RuleInterfaceMapEntryOid + "4.";
const std::string RuleInterfaceMapRowStatusOid = RuleInterfaceMapEntryOid + "5.";

namespace {

// Accepts only a text that from_chars consumes whole as a base-10 int64_t: "12" gives 12 and "-5"
// gives -5, while "", " 12", "+5", "12a" and values past the int64_t range give none.
std::optional<int64_t> Number(const std::string& text)
{
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end)
        return std::nullopt;
    return value;
}

// The entry prefix of private table T, to which a column and a dot are appended; table 3 gives
// PrivateOid(".10.3.1.").
std::string Entry(int32_t table) { return screen::PrivateOid(".10." + std::to_string(table) + ".1."); }

}  // namespace

// A non-numeric text gives none before the table is searched; otherwise the first entry with an
// equal code wins.
std::optional<std::string> TextOfCode(std::span<const CodeText> table, const std::string& valueText)
{
    const auto number = Number(valueText);
    if (!number)
        return std::nullopt;
    for (const CodeText& entry : table)
        if (entry.code == *number)
            return std::string(entry.text);
    return std::nullopt;
}

// Exact, case-sensitive comparison with each text in turn; the first match wins.
std::optional<int32_t> CodeOfText(std::span<const CodeText> table, const std::string& text)
{
    for (const CodeText& entry : table)
        if (text == entry.text)
            return entry.code;
    return std::nullopt;
}

std::optional<std::string> EnableText(const std::string& valueText)
{
    static constexpr CodeText texts[] = {{1, "enable"}, {2, "disable"}};
    return TextOfCode(texts, valueText);
}

std::optional<std::string> DirectionText(const std::string& valueText)
{
    static constexpr CodeText texts[] = {{1, "in"}, {2, "out"}};
    return TextOfCode(texts, valueText);
}

// Only the first octet counts, and it must equal an entry whole: 0xC0 gives "MultiCast &
// BroadCast", but 0x81 matches no entry.
std::optional<std::string> PacketTypeText(const std::string* raw)
{
    if (raw == nullptr || raw->empty())
        return std::nullopt;
    const int32_t octet = static_cast<unsigned char>((*raw)[0]);
    for (const CodeText& entry : PacketTypes)
        if (entry.code == octet)
            return std::string(entry.text);
    return std::nullopt;
}

std::string TosText(const std::string& valueText)
{
    const auto value = Number(valueText);
    // The range check keeps both digit indexes within 0 to 15; "15" gives "15 (0x0F)".
    if (!value || *value < 0 || *value > 255)
        return valueText;
    static constexpr char digits[] = "0123456789ABCDEF";
    return valueText + " (0x" + digits[*value / 16] + digits[*value % 16] + ")";
}

bool IsQosRule(const std::string& model, const std::string& description)
{
    // The prefixes are compared case-sensitively, and only when the model is a three-uplink model.
    return IsThreeUplinkModel(model) &&
           (description.starts_with("[QoS]UpStream") || description.starts_with("[QoS]DownStream"));
}

std::vector<std::string> RuleRowTexts(const std::string& ruleId, const TextList& values, const std::string* packetRaw,
                                      const std::function<std::string(const std::string& ruleId)>& hitCounter)
{
    const auto at = [&values](int position) { return TextAt(values, position); };
    // Unknown codes become empty texts here, so the comparisons below treat them as matching no
    // action, direction or state.
    const std::string action = TextOfCode(RuleActions, at(PosAction)).value_or("");
    const std::string direction = DirectionText(at(PosDirection)).value_or("");
    const std::string statistics = EnableText(at(PosStatistics)).value_or("");
    const bool modifiesTos = action == "modify tos";

    // The priority value shows only for "set priority" when the direction is not "out"; every
    // other case shows "--".
    std::string priority = action == "set priority" ? at(PosPriority) : "--";
    std::string packetType = PacketTypeText(packetRaw).value_or("");
    if (direction == "out")
        priority = "--";
    // An incoming rule shows "UniCast" whatever octet the device gave for the packet type.
    if (direction == "in") {
        packetType = "UniCast";
        if (action != "set priority" && action != "retag priority")
            priority = "--";
    }
    // A rule whose statistics are off costs no request.
    const std::string hits = statistics == "disable" ? "--" : hitCounter(ruleId);
    // The cells follow the caption order; the two TOS cells carry values only for the "modify tos"
    // action.
    return {ruleId,
            at(PosDescription),
            action,
            priority,
            modifiesTos ? TosText(at(PosTosValue)) : "--",
            modifiesTos ? TosText(at(PosTosMask)) : "--",
            EnableText(at(PosAdmin)).value_or(""),
            direction,
            packetType,
            statistics,
            hits};
}

std::string ReadHitCounter(const std::string& ruleId)
{
    // One GET per call, so each rule row with statistics on costs a request; the answer's first
    // value is returned.
    SNMPGet get;
    get.AddOid(RuleHitCounterOid + ruleId);
    get.Get();
    return get.Value(0);
}

std::optional<std::string> IndexText(const std::string& text)
{
    // The digit check runs before Number, so a sign is refused; ten digits bound the text, and the
    // value must fit an unsigned 32-bit sub-identifier: "4294967295" passes, "4294967296" does
    // not. Leading zeros pass and are returned unchanged.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    const auto value = Number(text);
    if (!value || *value > 4294967295LL)
        return std::nullopt;
    return text;
}

std::string RuleIndex(int32_t ruleId) { return std::to_string(ruleId); }

std::string MappingRowStatusOid(uint32_t interfaceIndex, int32_t rule)
{
    // Interface 583 and rule 5 give the row status prefix followed by "583.1.5"; the interface
    // groups appear as their unsigned values, such as "4294967295".
    return RuleInterfaceMapRowStatusOid + std::to_string(interfaceIndex) + ".1." + RuleIndex(rule);
}

// The text before the first dot is the interface and everything after the second dot is the rule;
// the middle step is not checked. "-2.1.12" gives "-2" and "12"; a leading dot, a missing second
// dot or nothing after it gives none.
std::optional<MappingIndex> ParseMappingIndex(const std::string& index)
{
    const size_t first = index.find('.');
    if (first == std::string::npos || first == 0)
        return std::nullopt;
    const size_t second = index.find('.', first + 1);
    if (second == std::string::npos || second + 1 >= index.size())
        return std::nullopt;
    return MappingIndex{index.substr(0, first), index.substr(second + 1)};
}

// ---- Sub-rules ---------------------------------------------------------------------------------

const SubRuleTable& SubRuleTableOf(SubRuleKind kind)
{
    // Each row gives the kind text, table number, row status column and walked columns; a field's
    // walk position indexes the columns list, so for IP position 6 is column 9.
    static const SubRuleTable tables[] = {
        {"Ethernet", 2, 31, {3, 4, 5, 6, 9, 10, 11, 12, 17, 18, 20, 21, 7, 8, 19}},
        {"IP", 3, 20, {3, 4, 5, 6, 7, 8, 9, 10, 11, 15}},
        {"ICMP", 4, 9, {3, 4, 5, 6, 8}},
        {"IGMP", 5, 12, {3, 4, 5, 6, 7, 8, 9, 11}},
        {"TCP", 6, 11, {3, 4, 5, 6, 7, 8, 10}},
        {"UDP", 7, 11, {3, 4, 5, 6, 7, 8, 10}},
        {"PPP", 15, 7, {3, 4, 5}},
    };
    return tables[static_cast<int>(kind)];
}

std::string SubRuleEntryOid(SubRuleKind kind) { return Entry(SubRuleTableOf(kind).table); }

std::string SubRuleRowStatusOid(SubRuleKind kind)
{
    // For IP this is Entry(3) followed by "20.".
    return SubRuleEntryOid(kind) + std::to_string(SubRuleTableOf(kind).rowStatusColumn) + ".";
}

SubRuleRow SubRuleRowOf(const screen::TableRow& row, size_t columns)
{
    // Each position up to `columns` gets a copy of its raw value or a default RawCopy; RawAt
    // returns null for a copy that tests false.
    SubRuleRow values{row.values, {}};
    for (size_t position = 0; position < columns; ++position) {
        const std::string* raw = row.Raw(static_cast<int>(position));
        values.raws.push_back(raw != nullptr ? RawCopy(*raw) : RawCopy());
    }
    return values;
}

// These repeat the table numbers in SubRuleTableOf, so the two must change together.
const std::string EthernetSubRuleEntryOid = Entry(2);
const std::string IpSubRuleEntryOid = Entry(3);
const std::string IcmpSubRuleEntryOid = Entry(4);
const std::string IgmpSubRuleEntryOid = Entry(5);
const std::string TcpSubRuleEntryOid = Entry(6);
const std::string UdpSubRuleEntryOid = Entry(7);
const std::string PppSubRuleEntryOid = Entry(15);

const std::string EthernetSubRuleSourceMacStartOid = EthernetSubRuleEntryOid + "3.";
const std::string EthernetSubRuleSourceMacEndOid = EthernetSubRuleEntryOid + "4.";
const std::string EthernetSubRuleDestMacStartOid = EthernetSubRuleEntryOid + "5.";
const std::string EthernetSubRuleDestMacEndOid = EthernetSubRuleEntryOid + "6.";
const std::string EthernetSubRuleVlanIdStartOid = EthernetSubRuleEntryOid + "9.";
const std::string EthernetSubRuleVlanIdEndOid = EthernetSubRuleEntryOid + "10.";
const std::string EthernetSubRulePriorityStartOid = EthernetSubRuleEntryOid + "11.";
const std::string EthernetSubRulePriorityEndOid = EthernetSubRuleEntryOid + "12.";
const std::string EthernetSubRuleSourceMacOperatorOid = EthernetSubRuleEntryOid + "17.";
const std::string EthernetSubRuleDestMacOperatorOid = EthernetSubRuleEntryOid + "18.";
const std::string EthernetSubRuleVlanIdOperatorOid = EthernetSubRuleEntryOid + "20.";
const std::string EthernetSubRulePriorityOperatorOid = EthernetSubRuleEntryOid + "21.";
const std::string EthernetSubRuleRowStatusOid = EthernetSubRuleEntryOid + "31.";

// Any choice other than "ethernet" or "pppoe" gives four zero octets; HeaderText reads back only
// the top two bits of the first octet.
std::string TransportHeaderOctets(const std::string& choice)
{
    const char first = choice == "ethernet" ? '\x80' : choice == "pppoe" ? '\x40' : '\x00';
    return std::string{first, '\0', '\0', '\0'};
}

namespace {

enum class Form { Text, Mac, HexWord };

// Start, end and op are walk positions into a SubRuleRow, not column numbers; Ethernet "SA" at
// position 0 is column 3.
struct SubRuleField {
    const char* label;
    int start;
    int end;  // -1: the field has no end column
    int op;
    Form form = Form::Text;
    bool equalityOnly = false;  // codes 1, 2 and 7 only
};

struct KindFields {
    std::vector<SubRuleField> fields;
    // The header is also a walk position.
    int header;  // position of the transport header, -1 for none
};

const KindFields& FieldsOf(SubRuleKind kind)
{
    // The order must follow SubRuleKind, as the array is indexed by its value.
    static const KindFields kinds[] = {
        {{{"SA", 0, 1, 8, Form::Mac},
          {"DA", 2, 3, 9, Form::Mac},
          {"VLAN ID", 4, 5, 10},
          {"Priority Tag", 6, 7, 11},
          {"Ethernet type", 12, 13, 14, Form::HexWord}},
         -1},
        {{{"SA", 0, 1, 6}, {"DA", 2, 3, 7}, {"Protocol type", 4, 5, 8}}, 9},
        {{{"Type", 0, -1, 2, Form::Text, true}, {"Code", 1, -1, 3, Form::Text, true}}, 4},
        {{{"Type", 0, -1, 4, Form::Text, true}, {"Code", 1, -1, 5, Form::Text, true}, {"Group Address", 2, 3, 6}}, 7},
        {{{"Source port", 0, 1, 4}, {"Destination port", 2, 3, 5}}, 6},
        {{{"Source port", 0, 1, 4}, {"Destination port", 2, 3, 5}}, 6},
        {{{"Protocol type", 0, 1, 2}}, -1},
    };
    return kinds[static_cast<int>(kind)];
}

const std::string* RawAt(const SubRuleRow& row, int position)
{
    // Negative positions, including an end of -1, and positions past the copies give null.
    if (position < 0 || static_cast<size_t>(position) >= row.raws.size() || !row.raws[position])
        return nullptr;
    return &*row.raws[position];
}

std::string Formatted(const SubRuleRow& row, int position, Form form)
{
    switch (form) {
    case Form::Mac: {
        // The octets the device gave, never more than six and never beyond their length.
        const std::string* raw = RawAt(row, position);
        std::string text;
        // Octets print as two lower-case hex digits joined by colons: 0a ff gives "0a:ff"; a
        // missing raw value gives "".
        for (size_t i = 0; raw != nullptr && i < raw->size() && i < 6; ++i) {
            char octet[4];
            std::snprintf(octet, sizeof octet, "%02x", static_cast<unsigned char>((*raw)[i]));
            text += (i == 0 ? "" : ":") + std::string(octet);
        }
        return text;
    }
    case Form::HexWord: {
        const std::string text = TextAt(row.values, position);
        const auto value = Number(text);
        if (!value || *value < 0)
            return text;
        char hex[24];
        // At least four lower-case digits: 2048 gives "0x0800"; negative or non-numeric texts are
        // shown as they came.
        std::snprintf(hex, sizeof hex, "0x%04llx", static_cast<unsigned long long>(*value));
        return hex;
    }
    case Form::Text:
        break;
    }
    return TextAt(row.values, position);
}

// The operator word and value of a field, or none for "any" and codes the field does not take.
std::optional<std::string> FieldCondition(const SubRuleRow& row, const SubRuleField& field, bool& isAny)
{
    const auto code = Number(TextAt(row.values, field.op));
    // Set before the checks so that callers can tell "any" (code 7) from a code that is missing or
    // refused.
    isAny = code && *code == 7;
    if (!code || *code < 1 || *code > 9 || *code == 7)
        return std::nullopt;
    if (field.equalityOnly && *code != 1 && *code != 2)
        return std::nullopt;
    // MatchOperators is in code order, so code N is at N-1; code 8 with values 10 and 20 gives "in
    // range: 10~20".
    std::string text = std::string(MatchOperators[*code - 1].text) + ": " + Formatted(row, field.start, field.form);
    if ((*code == 8 || *code == 9) && field.end >= 0)
        text += "~" + Formatted(row, field.end, field.form);
    return text;
}

std::string HeaderText(const SubRuleRow& row, int position)
{
    const std::string* raw = RawAt(row, position);
    if (raw == nullptr || raw->empty())
        return "";
    const auto first = static_cast<unsigned char>((*raw)[0]);
    // The 0x80 bit is tested first, so an octet with both bits set reads "ethernet".
    if (first & 0x80)
        return "ethernet";
    if (first & 0x40)
        return "pppoe";
    return "";
}

}  // namespace

std::string SubRuleKindText(SubRuleKind kind) { return SubRuleTableOf(kind).kindText; }

std::string SubRuleDescription(SubRuleKind kind, const SubRuleRow& row, const char* ipProtocolLabel)
{
    const KindFields& kindFields = FieldsOf(kind);
    std::string text;
    const auto append = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    // Fields with no condition, "any" included, are left out; a result might be "VLAN ID equal:
    // 10, Transport header: pppoe".
    for (const SubRuleField& field : kindFields.fields) {
        bool isAny = false;
        const auto condition = FieldCondition(row, field, isAny);
        if (!condition)
            continue;
        const char* label = field.label;
        // The label is replaced only for the IP kind's "Protocol type" field.
        if (kind == SubRuleKind::Ip && ipProtocolLabel != nullptr && std::string(label) == "Protocol type")
            label = ipProtocolLabel;
        append(std::string(label) + " " + *condition);
    }
    if (kindFields.header >= 0)
        if (const std::string header = HeaderText(row, kindFields.header); !header.empty())
            append("Transport header: " + header);
    return text.empty() ? "None" : text;
}

std::vector<std::string> SubRuleFieldText(SubRuleKind kind, const SubRuleRow& row, bool directionOut)
{
    const KindFields& kindFields = FieldsOf(kind);
    std::vector<std::string> cells;
    for (const SubRuleField& field : kindFields.fields) {
        bool isAny = false;
        const auto condition = FieldCondition(row, field, isAny);
        // Every field gets a cell so that cells stay under their captions: the condition, "--" for
        // "any", or "" for a missing or refused code.
        std::string cell = condition ? *condition : isAny ? "--" : "";
        if (kind == SubRuleKind::Ethernet && directionOut &&
            (std::string(field.label) == "VLAN ID" || std::string(field.label) == "Priority Tag"))
            cell = "--";
        cells.push_back(cell);
    }
    if (kindFields.header >= 0)
        cells.push_back(HeaderText(row, kindFields.header));
    return cells;
}

}  // namespace filter
