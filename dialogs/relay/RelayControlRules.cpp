/*
 * Builds and removes the filter rules that hand relay packets to the control plane, and finds them
 * again by walking the filter rule table. DataOf gives each kind its values: the sub-rule table,
 * the match column and value, the operator column and the interface group. CreateRelayControlRule
 * and RemoveRelayControlRule send single SNMP set lists in a fixed order and drop each result.
 * FindRelayControlRules reads the rule IDs that those two calls take.
 */
#include "dialogs/relay/RelayControlRules.h"

#include <algorithm>

#include "platform/ClassLibrary.h"
#include "snmp/RowStatus.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/TableBounds.h"

namespace relay_control_rules {

// The filter tables the control rules live in, as the filter layer names them.
using filter::EthernetSubRuleEntryOid;
using filter::FilterRuleEntryOid;
using filter::UdpSubRuleEntryOid;
const std::string& RuleActionOid = filter::FilterRuleActionOid;
const std::string& RuleDescriptionOid = filter::FilterRuleDescriptionOid;
const std::string& RuleAdminStatusOid = filter::FilterRuleAdminStatusOid;
const std::string& RuleStatisticsOid = filter::FilterRuleStatisticsStatusOid;
// Column 11 of the rule entry; a function, as the entry text is another unit's constant.
std::string RuleColumn11Oid() { return FilterRuleEntryOid + "11."; }
const std::string& RuleRowStatusOid = filter::FilterRuleRowStatusOid;
const std::string& RuleMapRowStatusOid = filter::RuleInterfaceMapRowStatusOid;

constexpr int32_t SendToControl = 4;
constexpr int32_t Enabled = 1;
constexpr int32_t Disabled = 2;
constexpr int32_t Equal = 1;

// Per-kind values for the create and remove calls; the three OID texts are column prefixes that
// take the rule or sub-rule index appended.
struct KindData {
    const char* description;
    std::string subRuleRowStatus;
    std::string match;
    int32_t matchValue;
    std::string matchOperator;
    const char* group;
};

// Both DHCP kinds share one description, so a search by DhcpRelayRuleDescription returns client
// and server rules alike; a value outside the enum falls to the PPPoE data.
KindData DataOf(RelayControlRuleKind kind)
{
    switch (kind) {
    case RelayControlRuleKind::DhcpClient:
        return {DhcpRelayRuleDescription, UdpSubRuleEntryOid + "11.", UdpSubRuleEntryOid + "3.", 68,
                UdpSubRuleEntryOid + "7.", "4294967294"};
    case RelayControlRuleKind::DhcpServer:
        return {DhcpRelayRuleDescription, UdpSubRuleEntryOid + "11.", UdpSubRuleEntryOid + "3.", 67,
                UdpSubRuleEntryOid + "7.", "4294967293"};
    case RelayControlRuleKind::Pppoe:
    default:
        return {PppoeRuleDescription, EthernetSubRuleEntryOid + "31.", EthernetSubRuleEntryOid + "7.", 0x8863,
                EthernetSubRuleEntryOid + "19.", "4294967294"};
    }
}

// The list is taken by value and the set's result is dropped, so the caller goes on to its next
// request whatever the device answered.
void SetIgnoringResult(std::vector<SSnmpOidTypeValue> items) { (void)SnmpSetList(items); }

}  // namespace relay_control_rules

FoundRelayRules FindRelayControlRules(const std::string& description, int wanted)
{
    FoundRelayRules found;
    // A negative `wanted` gives an empty list; each slot starts at 0, meaning no rule.
    found.ids.assign(static_cast<size_t>(std::max(wanted, 0)), 0);
    std::vector<int64_t> seen;
    bool matched = false;
    SNMPTable walk(relay_control_rules::FilterRuleEntryOid, {1, 3}, tablemax::Rules);
    const std::string prefix = relay_control_rules::FilterRuleEntryOid + "3.";
    for (;;) {
        // Any result but Ok records how the walk ended; only the end of the table marks it as read
        // whole, and every other failure leaves wholeTable false.
        const SnmpResult result = walk.Next();
        if (result != SnmpResultOk)
            found.walk = screen::EndOf(walk);
        if (result == SnmpResultEndOfTable) {
            found.wholeTable = true;
            break;
        }
        if (result != SnmpResultOk)
            break;
        const std::string oid = walk.Oid(0);
        const std::string index = oid.size() > prefix.size() ? oid.substr(prefix.size()) : std::string();
        // The ID is the OID text after the column-3 prefix; an index that is not a number gives 0.
        const int64_t id = platform::StrToIntDef(index, 0);
        // Every ID read is kept, whatever its description, so the free-ID search never picks an ID
        // a rule already holds.
        seen.push_back(id);
        if (walk.Value(0) == description) {
            matched = true;
            // Matches beyond `wanted` are read but not stored.
            auto free = std::find(found.ids.begin(), found.ids.end(), 0);
            if (free != found.ids.end())
                *free = static_cast<int32_t>(id);
        }
    }
    if (!found.wholeTable) {
        // What a broken walk read is no ground for choosing IDs, nor for the rules it found.
        std::fill(found.ids.begin(), found.ids.end(), 0);
        return found;
    }
    // One match is enough to skip the free-ID search, so with fewer matches than wanted the
    // remaining slots stay 0.
    if (matched)
        return found;
    // Fills the free slots with the lowest unused IDs: with rules 1, 2 and 5 and wanted 2, the
    // slots become 3 and 4. Slots still free after 300 stay 0.
    for (int32_t candidate = 1; candidate <= MaxChosenRuleId; ++candidate) {
        auto free = std::find(found.ids.begin(), found.ids.end(), 0);
        if (free == found.ids.end())
            break;
        if (std::find(seen.begin(), seen.end(), candidate) == seen.end())
            *free = candidate;
    }
    return found;
}

void CreateRelayControlRule(RelayControlRuleKind kind, int32_t ruleId)
{
    using namespace relay_control_rules;
    const KindData data = DataOf(kind);
    const std::string rule = std::to_string(ruleId);
    const std::string subRule = rule + ".1";
    // The rule row is created in one set with its action, description, statistics and column 11;
    // then sub-rule 1 with its match; then the admin status; then the interface map row indexed
    // group + ".1." + rule.
    SetIgnoringResult({screen::IntegerItem(RuleActionOid + rule, SendToControl),
                       screen::OctetStringItem(RuleDescriptionOid + rule, data.description),
                       screen::IntegerItem(RuleStatisticsOid + rule, Enabled), screen::IntegerItem(RuleColumn11Oid() + rule, 2),
                       screen::IntegerItem(RuleRowStatusOid + rule, RowStatusCreateAndGo)});
    // For PPPoE, rule 7 gives sub-rule index "7.1", matching Ethernet type 0x8863 with the
    // operator Equal.
    SetIgnoringResult({screen::IntegerItem(data.subRuleRowStatus + subRule, RowStatusCreateAndGo),
                       screen::IntegerItem(data.match + subRule, data.matchValue), screen::IntegerItem(data.matchOperator + subRule, Equal)});
    SetIgnoringResult({screen::IntegerItem(RuleAdminStatusOid + rule, Enabled)});
    SetIgnoringResult({screen::IntegerItem(RuleMapRowStatusOid + data.group + ".1." + rule, RowStatusCreateAndGo)});
}

void RemoveRelayControlRule(RelayControlRuleKind kind, int32_t ruleId)
{
    using namespace relay_control_rules;
    const KindData data = DataOf(kind);
    const std::string rule = std::to_string(ruleId);
    // Undoes creation in reverse order: the map row, the admin status, sub-rule 1, then the rule
    // row.
    SetIgnoringResult({screen::IntegerItem(RuleMapRowStatusOid + data.group + ".1." + rule, RowStatusDestroy)});
    SetIgnoringResult({screen::IntegerItem(RuleAdminStatusOid + rule, Disabled)});
    SetIgnoringResult({screen::IntegerItem(data.subRuleRowStatus + rule + ".1", RowStatusDestroy)});
    SetIgnoringResult({screen::IntegerItem(RuleRowStatusOid + rule, RowStatusDestroy)});
}
