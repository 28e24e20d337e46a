#pragma once
// The creations that the add-rule dialog, the sub-rule add dialogs, the mapping dialog and the
// filter wizard's pages share. A rule, a sub-rule and a rule's interface mapping are each made
// in two SETs: the row status createAndWait with the row's columns, then active. A row that the
// device will not make active is destroyed again, so that its ID is free for the next try and no
// half-made row counts as the rule's, unless the caller keeps it for the next try to find.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "snmp/Snmpunit.h"

class QRadioButton;

namespace filter {

enum class RowCreation {
    Active,
    CreateRefused,       // nothing was made
    NotActivated,        // made, refused active, destroyed again
    NotActivatedKept,    // made, refused active, and the destroy was refused too
};

// What follows a refused activation: the row destroyed again, or left as the device holds it.
enum class AfterRefusedActive { Destroy, Keep };

// `items` begin with the row status createAndWait of `rowStatusOid`.
RowCreation CreateThenActivate(const std::vector<SSnmpOidTypeValue>& items, const std::string& rowStatusOid,
                               AfterRefusedActive refused = AfterRefusedActive::Destroy);

// A new rule's columns as the operator chose them.
struct NewRule {
    std::string index;  // RuleIndex of the rule ID
    std::string description;
    std::optional<int32_t> priority;  // when the action sets one
    std::string action;               // the action's text
    int statisticsItem = 0;           // the position in "enable", "disable"
    int directionItem = 0;            // the position in "In", "Out"
    std::optional<int> packetTypeItem;  // the position in PacketTypes, for an outgoing rule
    std::optional<std::pair<int32_t, int32_t>> tos;  // value and mask, for "modify tos"
};
// The create SET of a rule: createAndWait, description, priority, action, statistics,
// direction, packet type, TOS value and mask, each when the rule has it.
std::vector<SSnmpOidTypeValue> NewRuleItems(const NewRule& rule);

// The interface group of the checked one of the buttons "All interfaces", "All EOA
// interfaces", "All Ethernet interfaces", "All PPPoE interfaces", "All CPE interfaces";
// none when none is checked.
std::optional<uint32_t> CheckedInterfaceGroup(const QRadioButton* all, const QRadioButton* eoa,
                                              const QRadioButton* ethernet, const QRadioButton* pppoe,
                                              const QRadioButton* cpe);

// What follows a refused create of a mapping: nothing, or the activation all the same.
enum class AfterRefusedCreate { Stop, Activate };
// Maps the rule `ruleIndex` to the interface group; says "Create Rule Mapping to Interface
// failed" or "active Rule Mapping to Interface failed" when a step is refused. True when the
// mapping is active.
bool CreateRuleMapping(uint32_t interfaceGroup, const std::string& ruleIndex,
                       AfterRefusedCreate after = AfterRefusedCreate::Stop,
                       AfterRefusedActive refused = AfterRefusedActive::Destroy);

}  // namespace filter
