// A list whose walk the device breaks off inside the table (a refused step, or no answer once
// rows have come) keeps the rows it read and says that the read failed, so that part of a table
// never passes for the whole of it; noSuchName, where the device's view ends, ends the list
// without a word.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QStringList>
#include <QTreeWidget>

#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/ConfigTables.h"

// Named, as its helpers bear the names of the neighbouring table-end test's in one batch.
namespace walk_break_off {

const QString TableReadFailed = "Get snmp information failed.";

QStringList Captions(const QTreeWidget& list)
{
    QStringList captions;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        captions << list.topLevelItem(i)->text(0);
    return captions;
}

// Five manager hosts, 10.0.0.1 to 10.0.0.5 with the community "public"; the list's captions.
void FiveHosts(devicesim::MibStore& mib)
{
    for (uint32_t n = 1; n <= 5; ++n) {
        snmp::Oid row = devicesim::PrivateOid(".7.10.1.3");
        row.insert(row.end(), {10, 0, 0, n, 6, 'p', 'u', 'b', 'l', 'i', 'c'});
        mib.Set(row, snmp::AsnValue::MakeInteger(1));
    }
}
QStringList ListHosts()
{
    GlobalDialog<TSNMPHostConfigurationDialog> dialog{SNMPHostConfigurationDialog};
    dialog->FormShow();
    return Captions(*dialog->SNMPHostListView);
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

const QStringList AllHosts{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"};
const QStringList ThreeHosts{"10.0.0.1", "10.0.0.2", "10.0.0.3"};
const QStringList ThreeVlans{"1", "2", "3"};
constexpr int32_t NoAnswer = snmp::error::NoError;

class WalkBreakOffTest : public DeviceDialogTest {};

TEST_F(WalkBreakOffTest, AWalkTheDeviceBreaksOffKeepsItsRowsAndSaysTheReadFailed)
{
    const struct {
        const char* name;
        std::function<void(devicesim::MibStore&)> fill;
        std::string entry;   // the table whose walk breaks ...
        int rowsAnswered;    // ... after this many rows ...
        int32_t status;      // ... with this status, or no answer
        std::function<QStringList()> list;
        QStringList rows;
        QStringList messages;
    } cases[] = {
        {"manager hosts, genErr from the fourth of five", FiveHosts, ".7.10.1", 3, snmp::error::GenErr, ListHosts,
         ThreeHosts, {TableReadFailed}},
        {"manager hosts, genErr at the first step", FiveHosts, ".7.10.1", 0, snmp::error::GenErr, ListHosts, {},
         {TableReadFailed}},
        {"manager hosts, readOnly from the fourth", FiveHosts, ".7.10.1", 3, snmp::error::ReadOnly, ListHosts,
         ThreeHosts, {TableReadFailed}},
        {"manager hosts, no answer after three rows", FiveHosts, ".7.10.1", 3, NoAnswer, ListHosts, ThreeHosts,
         {TableReadFailed}},
        {"manager hosts, noSuchName after three rows: the end of the device's view", FiveHosts, ".7.10.1", 3,
         snmp::error::NoSuchName, ListHosts, ThreeHosts, {}},
        {"manager hosts, genErr at the step after the fifth: no end was seen", FiveHosts, ".7.10.1", 5,
         snmp::error::GenErr, ListHosts, AllHosts, {TableReadFailed}},
        {"manager hosts, nothing refused up to the table's end", FiveHosts, ".7.10.1", 6, snmp::error::GenErr,
         ListHosts, AllHosts, {}},
        {"VLANs, genErr from the fourth of eight", EightVlans, ".3.8.1", 3, snmp::error::GenErr, ListVlans,
         ThreeVlans, {TableReadFailed}},
        {"VLANs, badValue from the fourth", EightVlans, ".3.8.1", 3, snmp::error::BadValue, ListVlans, ThreeVlans,
         {TableReadFailed}},
        {"VLANs, tooBig from the fourth", EightVlans, ".3.8.1", 3, snmp::error::TooBig, ListVlans, ThreeVlans,
         {TableReadFailed}},
        {"VLANs, no answer after three rows", EightVlans, ".3.8.1", 3, NoAnswer, ListVlans, ThreeVlans,
         {TableReadFailed}},
        {"VLANs, noSuchName after three rows", EightVlans, ".3.8.1", 3, snmp::error::NoSuchName, ListVlans,
         ThreeVlans, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice("KWO_L_DC");
        c.fill(agent->Mib());
        devicesim::Faults faults;
        faults.walkBreak = devicesim::WalkBreak{devicesim::PrivateOid(c.entry), c.rowsAnswered, c.status};
        agent->SetFaults(faults);
        if (c.status == NoAnswer)
            ExpectSilentAgent();
        Forget();
        const QStringList rows = c.list();
        EXPECT_EQ(user.MessageTexts(), c.messages);
        EXPECT_EQ(rows, c.rows);
    }
}

}  // namespace walk_break_off
