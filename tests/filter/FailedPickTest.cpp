// The filter forms whose rule or view list reads when an item is picked: after a pick whose read
// failed, a write untouched sends nothing of the item read before and says that read's failure;
// after a whole pick each write does what it always did.

#include <chrono>
#include <string>

#include <QComboBox>

#include "dialogs/filter/FilterSubRuleDlg.h"
#include "dialogs/filter/InterfaceMappingToRuleDlg.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/FailedPick.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tests/snmp_ui/ProgramClock.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/FilterModule.h"

namespace filter_failed_pick {

using operator_acts::Choose;

const QString ReadFailed = "Get snmp information failed.";

class FilterFailedPickTest : public FailedPickTest<PvcCacheDialogTest> {
protected:
    void SetUp() override
    {
        FailedPickTest<PvcCacheDialogTest>::SetUp();
        SubRuleSortColumn = 0;
    }
    void TearDown() override
    {
        SubRuleSortColumn = 0;
        FailedPickTest<PvcCacheDialogTest>::TearDown();
    }

    static std::string T(const snmp::Oid& oid) { return OidToText(oid); }
    // The mapping row of `rule` on `interface`, set to `status`.
    static std::string Mapping(uint32_t interface, uint32_t rule, int status)
    {
        return T(Private(".10.10.1.5." + std::to_string(interface) + ".1." + std::to_string(rule))) + "=" +
               std::to_string(status);
    }
    // The cache of this device read afresh by the showing: a PVC on the first port and one on
    // the model's last (EOA interfaces 582 and 583).
    void PvcsOnFirstAndLastPort()
    {
        PortPvcCache = TPortPvcCache{};
        PortPvcCache.CachedAgentIP = "127.0.0.1";
        GivePvcs({{1, 0, 35}, {PortCount(), 0, 35}});
    }

    GlobalDialog<TInterfaceMappingToRuleDialog> mapping{InterfaceMappingToRuleDialog};
    GlobalDialog<TFilterSubRuleDialog> subRules{FilterSubRuleDialog};
};

TEST_F(FilterFailedPickTest, AWriteAfterAPickWhoseReadFailedSendsNothingOfTheItemReadBefore)
{
    std::vector<FailedPickCase> cases;
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"}) {
        // Rule 1, shown first, is mapped to uplink 1 and the last port's PVC; rule 5 to uplink 2.
        cases.push_back({"interface mapping Apply", model, [this]() -> QDialog& { return *mapping; },
                         [this] {
                             PvcsOnFirstAndLastPort();
                             devicesim::AddFilterRule(agent->Mib(), {.id = 5, .description = "five"});
                             devicesim::AddRuleMapping(agent->Mib(), 1, 1);
                             devicesim::AddRuleMapping(agent->Mib(), 583, 1);
                             devicesim::AddRuleMapping(agent->Mib(), 2, 5);
                         },
                         [this] {
                             QComboBox& rules = *mapping->MappingInterfaceComboBox;
                             Choose(rules, rules.findText("Rule-5"));
                         },
                         [this] { mapping->ApplyBtnClick(); }, ReadFailed,
                         [] {
                             // The rule enabled, then every row and group: made when marked, else destroyed.
                             return SetTexts{{T(Private(".10.1.1.5.5")) + "=1"},
                                             {Mapping(1, 5, 6)},
                                             {Mapping(2, 5, 5)},
                                             {Mapping(2, 5, 1)},
                                             {Mapping(582, 5, 6)},
                                             {Mapping(583, 5, 6)},
                                             {Mapping(4294967295u, 5, 6)},
                                             {Mapping(4294967294u, 5, 6)},
                                             {Mapping(4294967293u, 5, 6)}};
                         },
                         {"Modify success"}});
    }
    // The list of every kind, shown and read 100 ms later; then the Ethernet view. A view change
    // selects no row: Delete asks for one after a whole read.
    cases.push_back({"filter sub-rule Delete", "KWO_L_DC", [this]() -> QDialog& { return *subRules; },
                     [this] {
                         devicesim::AddFilterRule(agent->Mib(), {.id = 5, .description = "five"});
                         devicesim::AddSubRule(agent->Mib(), 2, 5, 1);
                         devicesim::AddSubRule(agent->Mib(), 3, 5, 2);
                         Choose(*subRules->FilterSubRuleComboBox, 0);
                         ProgramClock clock;
                         subRules->show();
                         clock.Advance(std::chrono::milliseconds(100));
                     },
                     [this] { Choose(*subRules->FilterSubRuleComboBox, 1); },
                     [this] { subRules->DeleteSubRuleBtnClick(); },
                     ReadFailed, [] { return SetTexts{}; }, {"Please select a Sub Rule"}});
    for (const FailedPickCase& c : cases)
        Check(c);
}

}  // namespace filter_failed_pick
