#pragma once
// The device's packet filter tables, once for every area that reads or writes them (filter
// rules, relay, QoS): the rule table with its codes and texts and its hit counter, the
// rule-to-interface mapping table with the interface groups, the seven sub-rule tables with
// the columns that are walked, and the texts a sub-rule row is shown with.
//
// Every OID text ends with a dot; the index follows. An index is appended only through
// RuleIndexText and friends, which refuse an empty or non-numeric text: "a.b..c" converts
// (empty steps are skipped), so an empty rule ID would address another object.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"

namespace screen {
struct TableRow;
}

namespace filter {

// ---- The rule table ----------------------------------------------------------------------------

using ::FilterRuleEntryOid;
extern const std::string FilterRuleActionOid;            // column 2, RuleAction code
extern const std::string FilterRuleDescriptionOid;       // column 3, 1 to 100 octets
extern const std::string FilterRulePriorityOid;          // column 4, 0 to 7
extern const std::string FilterRuleAdminStatusOid;       // column 5, 1 enable 2 disable
extern const std::string FilterRuleStatisticsStatusOid;  // column 6, 1 enable 2 disable
extern const std::string FilterRuleDirectionOid;         // column 8, 1 in 2 out
extern const std::string FilterRulePacketTypeOid;        // column 10, one raw octet
extern const std::string FilterRuleTosValueOid;          // column 13, 0 to 255
extern const std::string FilterRuleTosMaskOid;           // column 14, 0 to 255
extern const std::string FilterRuleRowStatusOid;         // column 15
extern const std::string RuleHitCounterOid;

// The columns that the rule list and the rule view walk, in this order.
inline const std::vector<int32_t> RuleListColumns{2, 3, 4, 5, 6, 8, 10, 13, 14};
enum RuleListPosition { PosAction, PosDescription, PosPriority, PosAdmin, PosStatistics, PosDirection,
                        PosPacketType, PosTosValue, PosTosMask };

// The rules the rule dialogs create, and the device's own.
inline constexpr int32_t LowestRuleId = 3;
inline constexpr int32_t HighestRuleId = 300;
inline constexpr int32_t IgmpSnoopingRuleId = 1;
inline constexpr int32_t DefaultRuleId = 2;

struct CodeText {
    int32_t code;
    const char* text;
};

// Codes 7 and 10 have no text and are never written.
inline constexpr std::array<CodeText, 9> RuleActions{{{1, "drop"},
                                                       {2, "allow"},
                                                       {3, "set priority"},
                                                       {4, "send to control"},
                                                       {5, "retag priority"},
                                                       {6, "copy to control"},
                                                       {8, "go to next rule"},
                                                       {9, "forward exit"},
                                                       {11, "modify tos"}}};
// The actions offered for an outgoing rule, in this order.
inline constexpr std::array<CodeText, 4> OutActions{{{1, "drop"}, {2, "allow"}, {8, "go to next rule"}, {9, "forward exit"}}};

// Packet type octets in list order.
inline constexpr std::array<CodeText, 7> PacketTypes{{{0x80, "MultiCast"},
                                                       {0x40, "BroadCast"},
                                                       {0x20, "UniCast"},
                                                       {0xC0, "MultiCast & BroadCast"},
                                                       {0x60, "BroadCast & UniCast"},
                                                       {0xA0, "MultiCast & UniCast"},
                                                       {0xE0, "MultiCast & BroadCast & UniCast"}}};

// The text of a code given as a value text (compared as decimal), or none.
std::optional<std::string> TextOfCode(std::span<const CodeText> table, const std::string& valueText);
// The code of a text, or none.
std::optional<int32_t> CodeOfText(std::span<const CodeText> table, const std::string& text);
// "enable" for 1, "disable" for 2; "in" for 1, "out" for 2.
std::optional<std::string> EnableText(const std::string& valueText);
std::optional<std::string> DirectionText(const std::string& valueText);
// The packet type of the first octet of a raw value; none for an empty value or another octet.
std::optional<std::string> PacketTypeText(const std::string* raw);
// "184 (0xB8)": the value text, then its two upper-case hexadecimal digits. A value outside
// 0 to 255 (or no number) is shown as it came.
std::string TosText(const std::string& valueText);

// Whether `description` marks a rule of the QoS dialogs on `model`: the three-uplink models
// only, and only the two whole beginnings.
bool IsQosRule(const std::string& model, const std::string& description);

// The rule list's and the rule view's row texts of one walked rule (RuleListColumns), its hit
// counter fetched through `hitCounter` when statistics are enabled; the eleven cells in order.
// A code outside the lists gives an empty cell, so that every cell stays under its caption.
std::vector<std::string> RuleRowTexts(const std::string& ruleId, const TextList& values, const std::string* packetRaw,
                                      const std::function<std::string(const std::string& ruleId)>& hitCounter);
// The hit counter's value text from the device; "" when the GET failed.
std::string ReadHitCounter(const std::string& ruleId);

// ---- Index texts -------------------------------------------------------------------------------

// `text` when it is a decimal number without sign (one OID sub-identifier), else none.
std::optional<std::string> IndexText(const std::string& text);
// A rule ID as the index of its objects, from a number.
std::string RuleIndex(int32_t ruleId);

// ---- The rule-to-interface mapping table -------------------------------------------------------

using ::RuleInterfaceMapEntryOid;
extern const std::string RuleInterfaceMapRuleIdOid;     // column 4
extern const std::string RuleInterfaceMapRowStatusOid;  // column 5

// The interface groups as written in OID texts; answers print them as -1 to -5.
inline constexpr uint32_t AllInterfaces = 4294967295u;
inline constexpr uint32_t AllEoaInterfaces = 4294967294u;
inline constexpr uint32_t AllEthernetInterfaces = 4294967293u;
inline constexpr uint32_t AllPppoeInterfaces = 4294967292u;
inline constexpr uint32_t AllCpeInterfaces = 4294967291u;

// The row status object of `rule` mapped to interface `interfaceIndex` (unsigned decimal).
std::string MappingRowStatusOid(uint32_t interfaceIndex, int32_t rule);

// A walked row of column 4: the interface as printed ("1", "583", "-2") and the rule ID text.
struct MappingIndex {
    std::string interfaceText;
    std::string ruleText;
};
// From the index after the entry, "4" and "." (I.1.R); none when it is not of that form.
std::optional<MappingIndex> ParseMappingIndex(const std::string& index);

// ---- The sub-rule tables -----------------------------------------------------------------------

enum class SubRuleKind { Ethernet, Ip, Icmp, Igmp, Tcp, Udp, Ppp };
inline constexpr std::array<SubRuleKind, 7> SubRuleKinds{SubRuleKind::Ethernet, SubRuleKind::Ip,  SubRuleKind::Icmp,
                                                         SubRuleKind::Igmp,     SubRuleKind::Tcp, SubRuleKind::Udp,
                                                         SubRuleKind::Ppp};

struct SubRuleTable {
    const char* kindText;          // "Ethernet", "IP", ...
    int32_t table;                 // T of ".10." + T + ".1."
    int32_t rowStatusColumn;
    std::vector<int32_t> columns;  // walked, in this order
};
const SubRuleTable& SubRuleTableOf(SubRuleKind kind);
// ".1.3.6.1.4.1." + PrivateMibRoot + ".10." + T + ".1."
std::string SubRuleEntryOid(SubRuleKind kind);
std::string SubRuleRowStatusOid(SubRuleKind kind);

extern const std::string EthernetSubRuleEntryOid;
extern const std::string IpSubRuleEntryOid;
extern const std::string IcmpSubRuleEntryOid;
extern const std::string IgmpSubRuleEntryOid;
extern const std::string TcpSubRuleEntryOid;
extern const std::string UdpSubRuleEntryOid;
extern const std::string PppSubRuleEntryOid;

extern const std::string EthernetSubRuleSourceMacStartOid;
extern const std::string EthernetSubRuleSourceMacEndOid;
extern const std::string EthernetSubRuleDestMacStartOid;
extern const std::string EthernetSubRuleDestMacEndOid;
extern const std::string EthernetSubRuleVlanIdStartOid;
extern const std::string EthernetSubRuleVlanIdEndOid;
extern const std::string EthernetSubRulePriorityStartOid;
extern const std::string EthernetSubRulePriorityEndOid;
extern const std::string EthernetSubRuleSourceMacOperatorOid;
extern const std::string EthernetSubRuleDestMacOperatorOid;
extern const std::string EthernetSubRuleVlanIdOperatorOid;
extern const std::string EthernetSubRulePriorityOperatorOid;
extern const std::string EthernetSubRuleRowStatusOid;

// MatchOperator codes 1 to 9 with their words; 7 is "any".
inline constexpr std::array<CodeText, 9> MatchOperators{{{1, "equal"},
                                                          {2, "unequal"},
                                                          {3, "less than"},
                                                          {4, "less than and equal"},
                                                          {5, "greater than"},
                                                          {6, "greater than and equal"},
                                                          {7, "any"},
                                                          {8, "in range"},
                                                          {9, "out range"}}};

// The transport header word's four octets: 80 00 00 00 ethernet, 40 00 00 00 pppoe.
std::string TransportHeaderOctets(const std::string& choice);

// One walked sub-rule row: the value texts and raw copies by walk position.
struct SubRuleRow {
    TextList values;
    std::vector<RawCopy> raws;
};

// A walked row of `columns` columns as the texts below take it.
SubRuleRow SubRuleRowOf(const screen::TableRow& row, size_t columns);

std::string SubRuleKindText(SubRuleKind kind);
// The one-line text naming every field that takes part; "None" when none does.
// `ipProtocolLabel` replaces the IP kind's "Protocol type" (the rule view says it otherwise).
std::string SubRuleDescription(SubRuleKind kind, const SubRuleRow& row, const char* ipProtocolLabel = nullptr);
// One cell per field, then the transport header cell for the kinds that have one.
// `directionOut`: the sub-rule's rule is outgoing (VLAN ID and priority tag then show "--").
std::vector<std::string> SubRuleFieldText(SubRuleKind kind, const SubRuleRow& row, bool directionOut);

}  // namespace filter
