// Where a list's walk ends: a table holding as many rows as the device can hold is listed whole
// and without a word; a walk whose agent answers a GET-NEXT with an object that does not move
// forward has not reached the table's end, and the user is told with the dialog's failure.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QStringList>
#include <QTreeWidget>

#include "dialogs/acl_qos/DownstreamDSCPTo1pDlg.h"
#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "tests/endless_tables/ListCaptions.h"
#include "tests/snmp/BrokenWalk.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/FilterModule.h"

namespace {

using list_captions::Captions;
using list_captions::TableReadFailed;

// A manager host row of the device: address 10.0.0.n with the community "public".
snmp::Oid HostRow(uint32_t n)
{
    snmp::Oid oid = devicesim::PrivateOid(".7.10.1.3");
    oid.insert(oid.end(), {10, 0, 0, n, 6, 'p', 'u', 'b', 'l', 'i', 'c'});
    return oid;
}

snmp::Oid VlanNameCell(uint32_t vlan)
{
    snmp::Oid oid = devicesim::PrivateOid(".3.8.1.2");
    oid.push_back(vlan);
    return oid;
}

class TableEndTest : public DeviceDialogTest {};

TEST_F(TableEndTest, ATableHoldingAsManyRowsAsTheDeviceCanIsListedWhole)
{
    // The eight names whose boxes must end up ticked; each becomes a rule described
    // "[QoS]DownStream" plus the name, the last rules of the table.
    const char* downstream[] = {"CS2", "CS3", "CS4", "CS5", "CS6", "CS7", "EF", "none"};
    // The 21 names of the upstream rules, which sit between the relay rule and the downstream
    // ones.
    const char* dscps[] = {"AF11", "AF12", "AF13", "AF21", "AF22", "AF23", "AF31", "AF32", "AF33", "AF41", "AF42",
                           "AF43", "CS1",  "CS2",  "CS3",  "CS4",  "CS5",  "CS6",  "CS7",  "EF",   "none"};
    const struct {
        const char* name;
        const char* model;
        std::function<void(devicesim::MibStore&)> fill;
        std::function<void()> check;  // runs the dialog and looks at what it shows
    } cases[] = {
        {"every VLAN ID, 1 to 4095", "KWO_L_DC",
         [](devicesim::MibStore& mib) {
             // Starts at 2 because the check expects 4095 rows beginning with "1", so VLAN 1 is
             // already on the device.
             for (uint32_t id = 2; id <= 4095; ++id)
                 devicesim::SetVlan(mib, {id, "v" + std::to_string(id), {}, {}});
         },
         [] {
             GlobalDialog<TVLANManagementDialog> dialog{VLANManagementDialog};
             dialog->RefreshBtnClick();
             const QStringList ids = Captions(*dialog->VLANListView);
             ASSERT_EQ(ids.size(), 4095);
             EXPECT_EQ(ids.first(), "1");
             EXPECT_EQ(ids.last(), "4095");
         }},
        {"rules 1 to 300, the DHCP relay's rule 301 and the QoS rules above it", "KWO_VOVE_L_DC",
         [&](devicesim::MibStore& mib) {
             // Rules 1 and 2 are the device's own.
             uint32_t id = 3;
             for (; id <= 300; ++id)
                 devicesim::AddFilterRule(mib, {.id = id, .description = "rule " + std::to_string(id)});
             // The post-increment gives this rule the id 301 and leaves 302 for the first upstream
             // rule.
             devicesim::AddFilterRule(mib, {.id = id++, .description = "dhcp", .action = 4});
             for (const char* dscp : dscps)
                 devicesim::AddFilterRule(mib, {.id = id++, .description = std::string("[QoS]UpStream") + dscp, .action = 11});
             for (const char* dscp : downstream)
                 devicesim::AddFilterRule(mib, {.id = id++, .description = std::string("[QoS]DownStream") + dscp,
                                                .action = 3, .priority = 5});
             // 298 rules (3 to 300), then 301, then 21 upstream rules (302 to 322) and 8
             // downstream rules (323 to 330) leave id at 331; any other value means the lists
             // above changed.
             ASSERT_EQ(id, 331u);
         },
         [&] {
             GlobalDialog<TDownstreamDSCPTo1pDialog> dialog{DownstreamDSCPTo1pDialog};
             dialog->RefreshButtonClick();
             QStringList ticked;
             // The downstream boxes can only be ticked from rules 323 to 330, so a walk that stops
             // early leaves them out and the comparison fails.
             for (const QCheckBox* box : dialog->DscpCheckBoxes)
                 if (box->isChecked())
                     ticked << box->text();
             EXPECT_EQ(ticked, QStringList(std::begin(downstream), std::end(downstream)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own model and a fresh start before its rows are added.
        UseDevice(c.model);
        c.fill(agent->Mib());
        Forget();
        c.check();
        // A table read to its end must raise no message at all, however many rows it holds.
        EXPECT_EQ(user.MessageTexts(), QStringList{});
    }
}

TEST_F(TableEndTest, AWalkWhoseAgentGoesBackEndsWithTheDialogsFailure)
{
    const struct {
        const char* name;
        std::function<void(devicesim::MibStore&)> fill;
        snmp::Oid asked;   // the GET-NEXT answered with an object before it ...
        snmp::Oid answer;  // ... this one
        std::function<QStringList()> run;  // runs the dialog; the rows it lists
        QStringList rows;
    } cases[] = {
        {"manager hosts, 5 on the device",
         [](devicesim::MibStore& mib) {
             // With the fault below, the agent answers the step after row 3 with row 1, so rows 4
             // and 5 are never reached.
             for (uint32_t n = 1; n <= 5; ++n)
                 mib.Set(HostRow(n), snmp::AsnValue::MakeInteger(1));
         },
         HostRow(3), HostRow(1),
         [] {
             GlobalDialog<TSNMPHostConfigurationDialog> dialog{SNMPHostConfigurationDialog};
             dialog->FormShow();
             return Captions(*dialog->SNMPHostListView);
         },
         {"10.0.0.1", "10.0.0.2", "10.0.0.3"}},
        {"VLANs, 7 on the device",
         [](devicesim::MibStore& mib) {
             // VLAN 1 is already on the device, which makes seven in all; the break sends the step
             // after VLAN 3 back to VLAN 2.
             for (uint32_t id = 2; id <= 7; ++id)
                 devicesim::SetVlan(mib, {id, "v" + std::to_string(id), {}, {}});
         },
         VlanNameCell(3), VlanNameCell(2),
         [] {
             GlobalDialog<TVLANManagementDialog> dialog{VLANManagementDialog};
             dialog->RefreshBtnClick();
             return Captions(*dialog->VLANListView);
         },
         {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice("KWO_L_DC");
        c.fill(agent->Mib());
        // BreakWalk must come after fill, so the rows it names already exist when the agent is
        // told to answer `asked` with the earlier `answer`.
        BreakWalk(*agent, c.asked, c.answer);
        Forget();
        const QStringList rows = c.run();
        EXPECT_EQ(user.MessageTexts(), QStringList{TableReadFailed});
        // The rows read before the backward answer are kept, and nothing after it is listed.
        EXPECT_EQ(rows, c.rows);
    }
}

}  // namespace
