/*
 * Runs the two-step row creation that the filter dialogs share and builds a new rule's create SET.
 * CreateThenActivate sends the createAndWait SET, then a separate active SET. When the activation
 * is refused, it destroys the row unless told to keep it, and it reports which outcome happened.
 * NewRuleItems turns the operator's choices into that first SET. CreateRuleMapping runs the same
 * two steps for a rule's interface mapping row. That row's index starts with an interface group,
 * such as the one CheckedInterfaceGroup reads from the radio buttons.
 */
#include "dialogs/filter/RuleRows.h"

#include <algorithm>

#include <QRadioButton>

#include "platform/ui/UserDialogs.h"
#include "snmp/ReadLedger.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"

namespace filter {

RowCreation CreateThenActivate(const std::vector<SSnmpOidTypeValue>& items, const std::string& rowStatusOid,
                               AfterRefusedActive refused)
{
    // A refused first SET leaves nothing to take back, so it returns before any undo guard is set
    // up.
    if (SnmpSetList(items) != SnmpResultOk)
        return RowCreation::CreateRefused;
    {
        // An error raised by the activation takes the row back too, unless the caller keeps it.
        screen::RowUndo undo;
        // The guard learns of the row only in Destroy mode; under Keep, an error raised by the
        // activation leaves the row in place as well.
        if (refused == AfterRefusedActive::Destroy)
            undo.Created(rowStatusOid);
        const bool active =
            SnmpSetList(std::vector{screen::IntegerItem(rowStatusOid, std::to_string(RowStatusActive))}) == SnmpResultOk;
        // This is reached only when the SET returned, so the guard covers only an error raised
        // inside the activation. A refusal that merely returns is handled after the block.
        undo.Keep();
        if (active)
            return RowCreation::Active;
    }
    // Keep skips the destroy and reports the row as still there.
    if (refused == AfterRefusedActive::Keep)
        return RowCreation::NotActivatedKept;
    bool destroyed = false;
    // The row this creation made is taken back, whatever the reads before it left.
    const readledger::RestoringWrites restoring;
    // A refused destroy and a throwing destroy both end as NotActivatedKept, so the caller learns
    // that the row remains.
    try {
        destroyed = screen::Destroy(rowStatusOid) == SnmpResultOk;
    } catch (...) {
        // The row stays as the device left it; the caller tells the operator of the activation.
    }
    return destroyed ? RowCreation::NotActivated : RowCreation::NotActivatedKept;
}

std::vector<SSnmpOidTypeValue> NewRuleItems(const NewRule& rule)
{
    const std::string& r = rule.index;
    // createAndWait comes first because CreateThenActivate expects the row status at the head of
    // its items. Every OID is a column prefix followed by the rule's index string.
    std::vector<SSnmpOidTypeValue> items{
        screen::IntegerItem(FilterRuleRowStatusOid + r, std::to_string(RowStatusCreateAndWait)),
        screen::OctetStringItem(FilterRuleDescriptionOid + r, rule.description)};
    if (rule.priority)
        items.push_back(screen::IntegerItem(FilterRulePriorityOid + r, std::to_string(*rule.priority)));
    // An action text that RuleActions does not hold is sent as code 1.
    items.push_back(screen::IntegerItem(FilterRuleActionOid + r,
                                        std::to_string(CodeOfText(RuleActions, rule.action).value_or(1))));
    // Positions are sent one higher: "disable" at position 1 goes out as 2, and "Out" likewise
    // goes out as 2.
    items.push_back(screen::IntegerItem(FilterRuleStatisticsStatusOid + r, std::to_string(rule.statisticsItem + 1)));
    items.push_back(screen::IntegerItem(FilterRuleDirectionOid + r, std::to_string(rule.directionItem + 1)));
    if (rule.packetTypeItem) {
        // A negative position, such as -1 from a combo with nothing selected, is taken as the
        // first packet type. Its code is sent as a one-octet string.
        const int position = std::max(0, *rule.packetTypeItem);
        items.push_back(screen::OctetStringItem(FilterRulePacketTypeOid + r,
                                                std::string(1, static_cast<char>(PacketTypes[position].code))));
    }
    if (rule.tos) {
        items.push_back(screen::IntegerItem(FilterRuleTosValueOid + r, std::to_string(rule.tos->first)));
        items.push_back(screen::IntegerItem(FilterRuleTosMaskOid + r, std::to_string(rule.tos->second)));
    }
    return items;
}

std::optional<uint32_t> CheckedInterfaceGroup(const QRadioButton* all, const QRadioButton* eoa,
                                              const QRadioButton* ethernet, const QRadioButton* pppoe,
                                              const QRadioButton* cpe)
{
    // The table's order decides the winner when several buttons are checked. All five pointers are
    // dereferenced, so none may be null.
    const std::pair<const QRadioButton*, uint32_t> groups[] = {{all, AllInterfaces},
                                                               {eoa, AllEoaInterfaces},
                                                               {ethernet, AllEthernetInterfaces},
                                                               {pppoe, AllPppoeInterfaces},
                                                               {cpe, AllCpeInterfaces}};
    for (const auto& [button, group] : groups)
        if (button->isChecked())
            return group;
    return std::nullopt;
}

bool CreateRuleMapping(uint32_t interfaceGroup, const std::string& ruleIndex, AfterRefusedCreate after,
                       AfterRefusedActive refused)
{
    // Interface group 5 and rule "12" give the prefix followed by "5.1.12".
    const std::string row = RuleInterfaceMapRowStatusOid + std::to_string(interfaceGroup) + ".1." + ruleIndex;
    // The create SET holds only the row status, and the caller's choice for a refused activation
    // is passed straight through.
    switch (CreateThenActivate({screen::IntegerItem(row, std::to_string(RowStatusCreateAndWait))}, row, refused)) {
    case RowCreation::Active:
        return true;
    case RowCreation::CreateRefused:
        platform::ui::ShowMessage("Create Rule Mapping to Interface failed");
        if (after == AfterRefusedCreate::Stop)
            return false;
        // The row may be there already: it is made active all the same.
        if (SnmpSetList(std::vector{screen::IntegerItem(row, std::to_string(RowStatusActive))}) == SnmpResultOk)
            return true;
        // A refused late activation falls through to the second message, so the operator sees both
        // messages.
        break;
    // Whether the refused row was destroyed or kept, the caller gets false after the message.
    case RowCreation::NotActivated:
    case RowCreation::NotActivatedKept:
        break;
    }
    platform::ui::ShowMessage("active Rule Mapping to Interface failed");
    return false;
}

}  // namespace filter
