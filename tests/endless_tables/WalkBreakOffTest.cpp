// A list whose walk the device breaks off inside the table (a refused step, or a step without an
// answer, the first one included) keeps the rows it read and says that the read failed, so that
// part of a table, or none of it, never passes for the whole of it; noSuchName, where the
// device's view ends, ends the list without a word.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QStringList>
#include <QTreeWidget>

#include <QComboBox>

#include "dialogs/acl_qos/Downstream1pToTrafficClassDlg.h"
#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/line/DSLProfileConfigurationDlg.h"
#include "dialogs/line/DSLProfileMappingDlg.h"
#include "dialogs/multicast/MVRChannelConfigurationDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "dialogs/system/SNMPTrapConfigurationDlg.h"
#include "dialogs/system/UserPasswordDlg.h"
#include "tests/endless_tables/ListCaptions.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/MulticastModule.h"

// Named, as its helpers bear the names of the neighbouring table-end test's in one batch.
namespace walk_break_off {

using list_captions::Captions;
using list_captions::TableReadFailed;

// Five manager hosts, 10.0.0.1 to 10.0.0.5 with the community "public"; the list's captions.
void FiveHosts(devicesim::MibStore& mib)
{
    // The row index is the four address parts, then the community as its length 6 followed by its
    // six characters.
    for (uint32_t n = 1; n <= 5; ++n) {
        snmp::Oid row = devicesim::PrivateOid(".7.10.1.3");
        row.insert(row.end(), {10, 0, 0, n, 6, 'p', 'u', 'b', 'l', 'i', 'c'});
        // Setting one column per row is enough for the walk to see the row.
        mib.Set(row, snmp::AsnValue::MakeInteger(1));
    }
}
// The host list is filled by FormShow, not by a refresh button.
QStringList ListHosts()
{
    GlobalDialog<TSNMPHostConfigurationDialog> dialog{SNMPHostConfigurationDialog};
    dialog->FormShow();
    return Captions(*dialog->SNMPHostListView);
}

// Four trap hosts 10.0.1.1 to 10.0.1.4 on port 162 before the device's own 192.168.1.10; the
// list's captions.
void FourTrapHosts(devicesim::MibStore& mib)
{
    for (uint32_t n = 1; n <= 4; ++n) {
        auto cell = [n](uint32_t column) {
            snmp::Oid oid = devicesim::PrivateOid(".7.12.1");
            // The index is the column, the address 10.0.1.n and then the port 162, so cell(3) of n
            // = 2 ends .3.10.0.1.2.162.
            oid.insert(oid.end(), {column, 10, 0, 1, n, 162});
            return oid;
        };
        // Columns 3, 5 and 6 are all set so each row looks complete to the dialog.
        mib.Set(cell(3), snmp::AsnValue::MakeOctets("public"));
        mib.Set(cell(5), snmp::AsnValue::MakeOctets(""));
        mib.Set(cell(6), snmp::AsnValue::MakeInteger(1));
    }
}
QStringList ListTrapHosts()
{
    GlobalDialog<TSNMPTrapConfigurationDialog> dialog{SNMPTrapConfigurationDialog};
    dialog->FormShow();
    return Captions(*dialog->SNMPTrapListView);
}

// Eight VLANs, the default VLAN 1 and 2 to 8; the list's captions.
void EightVlans(devicesim::MibStore& mib)
{
    for (uint32_t id = 2; id <= 8; ++id)
        devicesim::SetVlan(mib, {id, "v" + std::to_string(id), {}, {}});
}
QStringList ListVlans()
{
    GlobalDialog<TVLANManagementDialog> dialog{VLANManagementDialog};
    dialog->RefreshBtnClick();
    return Captions(*dialog->VLANListView);
}

// Four multicast VLAN channels, 225.0.0.1 to 225.0.0.4 on the VLANs 11 to 14; the list's
// captions (the VLANs).
void FourChannels(devicesim::MibStore& mib)
{
    // Channel n goes on VLAN 10 + n, so the captions run "11" to "14".
    for (uint32_t n = 1; n <= 4; ++n)
        devicesim::AddMvrChannel(mib, "225.0.0." + std::to_string(n), 10 + n);
}
QStringList ListChannels()
{
    GlobalDialog<TMVRChannelConfigurationDialog> dialog{MVRChannelConfigurationDialog};
    dialog->RefreshButtonClick();
    return Captions(*dialog->MVRChannelListView);
}

// The two accounts "alpha" and "beta" alone; the names the form offers.
void TwoAccounts(devicesim::MibStore& mib)
{
    // The device's own accounts are removed first, so the combo box offers exactly "alpha" and
    // "beta".
    const snmp::Oid entry = devicesim::PrivateOid(".7.1.1");
    mib.RemoveSubtree(entry);
    for (const std::string name : {"alpha", "beta"}) {
        auto cell = [&](uint32_t column) {
            snmp::Oid oid = entry;
            oid.push_back(column);
            // Unlike the host index, the name's characters follow the column with no length before
            // them.
            oid.insert(oid.end(), name.begin(), name.end());
            return oid;
        };
        mib.Set(cell(2), snmp::AsnValue::MakeOctets("secret"));
        mib.Set(cell(3), snmp::AsnValue::MakeInteger(1));
        mib.Set(cell(4), snmp::AsnValue::MakeInteger(1));
    }
}
QStringList ListAccounts()
{
    GlobalDialog<TUserPasswordDialog> dialog{UserPasswordDialog};
    dialog->FormShow();
    QStringList names;
    for (int i = 0; i < dialog->UserNameComboBox->count(); ++i)
        names << dialog->UserNameComboBox->itemText(i);
    return names;
}

// The device's own port map, a row for each of its 48 ports; the list's captions.
void FactoryMap(devicesim::MibStore&) {}
QStringList ListPortMap()
{
    GlobalDialog<TDSLProfileMappingDialog> dialog{DSLProfileMappingDialog};
    dialog->RefreshButtonClick();
    return Captions(*dialog->DSLProfileMappingListView);
}

// Port 1's eight 802.1p priorities in the traffic classes 0 to 7; the class each box shows
// (-1 for none).
const snmp::Oid TrafficClasses = devicesim::ParseOid(".1.3.6.1.2.1.17.6.1.2.3.1.2");
void EightClasses(devicesim::MibStore& mib)
{
    for (uint32_t priority = 0; priority < 8; ++priority) {
        snmp::Oid cell = TrafficClasses;
        // The index is port 1 then the priority, and the value equals the priority, so priority p
        // lands in class p.
        cell.insert(cell.end(), {1, priority});
        mib.Set(cell, snmp::AsnValue::MakeInteger(priority));
    }
}
QStringList ShowClasses()
{
    GlobalDialog<TDownstream1pToTrafficClassDialog> dialog{Downstream1pToTrafficClassDialog};
    dialog->RefreshButtonClick();
    QStringList classes;
    for (const QComboBox* box : dialog->PriorityComboBoxes)
        classes << QString::number(box->currentIndex());
    return classes;
}

// The table entries whose walk the fault breaks; the port map sits under a different base from the
// others.
const snmp::Oid Hosts = devicesim::PrivateOid(".7.10.1");
const snmp::Oid TrapHosts = devicesim::PrivateOid(".7.12.1");
const snmp::Oid Vlans = devicesim::PrivateOid(".3.8.1");
const snmp::Oid Channels = devicesim::PrivateOid(".8.5.1");
const snmp::Oid Accounts = devicesim::PrivateOid(".7.1.1");
const snmp::Oid PortMap = devicesim::PrivateOid2(".7.2.1");

const QStringList AllHosts{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"};
const QStringList ThreeHosts{"10.0.0.1", "10.0.0.2", "10.0.0.3"};
const QStringList ThreeVlans{"1", "2", "3"};
const QStringList AllTrapHosts{"10.0.1.1", "10.0.1.2", "10.0.1.3", "10.0.1.4", "192.168.1.10"};
// A break with NoError as its status is the one that leaves the step unanswered, so NoAnswer
// shares that value.
constexpr int32_t NoAnswer = snmp::error::NoError;

class WalkBreakOffTest : public DeviceDialogTest {};

TEST_F(WalkBreakOffTest, AWalkTheDeviceBreaksOffKeepsItsRowsAndSaysTheReadFailed)
{
    const struct {
        const char* name;
        std::function<void(devicesim::MibStore&)> fill;
        snmp::Oid entry;     // the table whose walk breaks ...
        int rowsAnswered;    // ... after this many rows ...
        int32_t status;      // ... with this status, or no answer
        std::function<QStringList()> list;
        QStringList rows;
        QStringList messages;
        // Only the traffic-class cases name another model.
        const char* model = "KWO_L_DC";
    } cases[] = {
        {"manager hosts, genErr from the fourth of five", FiveHosts, Hosts, 3, snmp::error::GenErr, ListHosts,
         ThreeHosts, {TableReadFailed}},
        {"manager hosts, genErr at the first step", FiveHosts, Hosts, 0, snmp::error::GenErr, ListHosts, {},
         {TableReadFailed}},
        {"manager hosts, no answer at the first step", FiveHosts, Hosts, 0, NoAnswer, ListHosts, {},
         {TableReadFailed}},
        {"manager hosts, no answer after exactly one row", FiveHosts, Hosts, 1, NoAnswer, ListHosts, {"10.0.0.1"},
         {TableReadFailed}},
        {"manager hosts, no answer after two rows", FiveHosts, Hosts, 2, NoAnswer, ListHosts,
         {"10.0.0.1", "10.0.0.2"}, {TableReadFailed}},
        {"manager hosts, readOnly from the fourth", FiveHosts, Hosts, 3, snmp::error::ReadOnly, ListHosts,
         ThreeHosts, {TableReadFailed}},
        {"manager hosts, no answer after three rows", FiveHosts, Hosts, 3, NoAnswer, ListHosts, ThreeHosts,
         {TableReadFailed}},
        {"manager hosts, noSuchName after three rows: the end of the device's view", FiveHosts, Hosts, 3,
         snmp::error::NoSuchName, ListHosts, ThreeHosts, {}},
        {"manager hosts, genErr at the step after the fifth: no end was seen", FiveHosts, Hosts, 5,
         snmp::error::GenErr, ListHosts, AllHosts, {TableReadFailed}},
        {"manager hosts, nothing refused up to the table's end", FiveHosts, Hosts, 6, snmp::error::GenErr,
         ListHosts, AllHosts, {}},
        {"trap hosts, no answer at the first step", FourTrapHosts, TrapHosts, 0, NoAnswer, ListTrapHosts, {},
         {TableReadFailed}},
        {"trap hosts, genErr at the first step", FourTrapHosts, TrapHosts, 0, snmp::error::GenErr, ListTrapHosts,
         {}, {TableReadFailed}},
        {"trap hosts, no answer after exactly one row", FourTrapHosts, TrapHosts, 1, NoAnswer, ListTrapHosts,
         {"10.0.1.1"}, {TableReadFailed}},
        {"trap hosts, no answer after two rows", FourTrapHosts, TrapHosts, 2, NoAnswer, ListTrapHosts,
         {"10.0.1.1", "10.0.1.2"}, {TableReadFailed}},
        {"trap hosts, noSuchName at the first step", FourTrapHosts, TrapHosts, 0, snmp::error::NoSuchName,
         ListTrapHosts, {}, {}},
        {"trap hosts, nothing refused up to the table's end", FourTrapHosts, TrapHosts, 6, snmp::error::GenErr,
         ListTrapHosts, AllTrapHosts, {}},
        {"VLANs, no answer at the first step", EightVlans, Vlans, 0, NoAnswer, ListVlans, {}, {TableReadFailed}},
        {"VLANs, genErr at the first step", EightVlans, Vlans, 0, snmp::error::GenErr, ListVlans, {},
         {TableReadFailed}},
        {"VLANs, no answer after exactly one row", EightVlans, Vlans, 1, NoAnswer, ListVlans, {"1"},
         {TableReadFailed}},
        {"VLANs, no answer after two rows", EightVlans, Vlans, 2, NoAnswer, ListVlans, {"1", "2"},
         {TableReadFailed}},
        {"VLANs, genErr from the fourth of eight", EightVlans, Vlans, 3, snmp::error::GenErr, ListVlans,
         ThreeVlans, {TableReadFailed}},
        {"VLANs, badValue from the fourth", EightVlans, Vlans, 3, snmp::error::BadValue, ListVlans, ThreeVlans,
         {TableReadFailed}},
        {"VLANs, tooBig from the fourth", EightVlans, Vlans, 3, snmp::error::TooBig, ListVlans, ThreeVlans,
         {TableReadFailed}},
        {"VLANs, no answer after three rows", EightVlans, Vlans, 3, NoAnswer, ListVlans, ThreeVlans,
         {TableReadFailed}},
        {"VLANs, noSuchName after three rows", EightVlans, Vlans, 3, snmp::error::NoSuchName, ListVlans,
         ThreeVlans, {}},
        {"multicast VLAN channels, no answer at the first step", FourChannels, Channels, 0, NoAnswer, ListChannels,
         {}, {TableReadFailed}},
        {"multicast VLAN channels, genErr at the first step", FourChannels, Channels, 0, snmp::error::GenErr,
         ListChannels, {}, {TableReadFailed}},
        {"multicast VLAN channels, no answer after exactly one row", FourChannels, Channels, 1, NoAnswer,
         ListChannels, {"11"}, {TableReadFailed}},
        {"multicast VLAN channels, no answer after two rows", FourChannels, Channels, 2, NoAnswer, ListChannels,
         {"11", "12"}, {TableReadFailed}},
        {"multicast VLAN channels, genErr from the third of four", FourChannels, Channels, 2, snmp::error::GenErr,
         ListChannels, {"11", "12"}, {TableReadFailed}},
        {"multicast VLAN channels, noSuchName after two", FourChannels, Channels, 2, snmp::error::NoSuchName,
         ListChannels, {"11", "12"}, {}},
        {"accounts, no answer at the first step", TwoAccounts, Accounts, 0, NoAnswer, ListAccounts, {},
         {TableReadFailed}},
        {"accounts, genErr at the second of two", TwoAccounts, Accounts, 1, snmp::error::GenErr, ListAccounts,
         {"alpha"}, {TableReadFailed}},
        {"accounts, noSuchName after the first", TwoAccounts, Accounts, 1, snmp::error::NoSuchName, ListAccounts,
         {"alpha"}, {}},
        {"DSL port map, no answer at the first step", FactoryMap, PortMap, 0, NoAnswer, ListPortMap, {},
         {TableReadFailed}},
        {"DSL port map, no answer after three ports", FactoryMap, PortMap, 3, NoAnswer, ListPortMap,
         {"Port-1", "Port-2", "Port-3"}, {TableReadFailed}},
        {"DSL port map, noSuchName after three ports", FactoryMap, PortMap, 3, snmp::error::NoSuchName,
         ListPortMap, {"Port-1", "Port-2", "Port-3"}, {}},
        {"802.1p traffic classes, no answer at the first step", EightClasses, TrafficClasses, 0, NoAnswer,
         ShowClasses, {"-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"}, {TableReadFailed}, "KWO_VOVE_L_DC"},
        {"802.1p traffic classes, genErr from the third priority", EightClasses, TrafficClasses, 2,
         snmp::error::GenErr, ShowClasses, {"0", "1", "-1", "-1", "-1", "-1", "-1", "-1"}, {TableReadFailed},
         "KWO_VOVE_L_DC"},
        {"802.1p traffic classes, all eight", EightClasses, TrafficClasses, 8, snmp::error::GenErr, ShowClasses,
         {"0", "1", "2", "3", "4", "5", "6", "7"}, {}, "KWO_VOVE_L_DC"},
    };
    // Per case: model, rows, fault, then the read; the fault must be set after fill so that
    // filling the store is not subject to it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice(c.model);
        c.fill(agent->Mib());
        devicesim::Faults faults;
        // The agent answers `rowsAnswered` steps inside `entry`, then gives `status` for the next
        // one, or stays silent when it is NoAnswer.
        faults.walkBreak = devicesim::WalkBreak{c.entry, c.rowsAnswered, c.status};
        agent->SetFaults(faults);
        // Only the silent cases warn the fixture that the agent will not answer.
        if (c.status == NoAnswer)
            ExpectSilentAgent();
        // Forget comes before the dialog, after all setup, as in every case.
        Forget();
        const QStringList rows = c.list();
        // noSuchName cases expect no message; every other status, and silence, expects
        // TableReadFailed exactly once.
        EXPECT_EQ(user.MessageTexts(), c.messages);
        EXPECT_EQ(rows, c.rows);
    }
}

// A profile's Apply parks every port on it before it destroys it: a map read only in part would
// leave ports on a profile about to go, so nothing is written.
TEST_F(WalkBreakOffTest, ADslProfileApplyWhoseMapReadBreaksOffWritesNothing)
{
    // This test keeps the fixture's device as it is and runs no UseDevice.
    GlobalDialog<TDSLProfileConfigurationDialog> dialog{DSLProfileConfigurationDialog};
    dialog->RefreshButtonClick();
    // The dialog must offer more than one profile before the fault is set, so the refresh itself
    // reads without a break.
    ASSERT_GT(dialog->ProfileNameComboBox->count(), 1);
    devicesim::Faults faults;
    // The map's walk is refused after three of its ports, so Apply sees only part of the map.
    faults.walkBreak = devicesim::WalkBreak{PortMap, 3, snmp::error::GenErr};
    agent->SetFaults(faults);
    // Forget comes after the refresh, so Sets() below counts only what Apply writes.
    Forget();
    dialog->ApplyButtonClick();
    // Apply reports its own text, not TableReadFailed.
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get DSL profile information failed."});
    EXPECT_EQ(Sets().size(), 0u);
}

}  // namespace walk_break_off
