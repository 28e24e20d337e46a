// The community, manager host and trap host dialogs against the simulated device: each
// table's walk, add and delete, their index forms, the limits and the device's refusals.

#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "dialogs/system/AddCommunityDlg.h"
#include "dialogs/system/AddHostIPAddressDlg.h"
#include "dialogs/system/AddTrapHostIPAddressDlg.h"
#include "dialogs/system/SNMPCommunityConfigurationDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "dialogs/system/SNMPTrapConfigurationDlg.h"
#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ProgramTimer.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/system/AccessTableTest.h"

namespace {

using snmp::AsnValue;

// Entry paths of the three tables under the private root; a column is picked by appending ".2",
// ".3" and so on, and Row or Private then puts the index after it.
const std::string Communities = ".7.11.1";
const std::string Hosts = ".7.10.1";
const std::string TrapHosts = ".7.12.1";

// Owns the three list dialogs and their add dialogs through GlobalDialog; the Add helpers script
// the modal add dialog first, then press the list's Add, which opens that modal and runs the
// script inside it.
class SnmpAccessTablesTest : public AccessTableTest {
protected:
    // The Add button of the community list with the add dialog driven as the user would.
    void AddCommunity(const QString& name, bool readWrite)
    {
        // ScriptModal has to be set up before AddBtnClick opens the modal; the script's return
        // value, the add dialog's result, is what the modal reports, and the by-reference captures
        // stay valid because the modal runs within this call.
        user.ScriptModal([&](QDialog&) {
            addCommunity->FormShow();
            addCommunity->AddCommunityEdit->setText(name);
            (readWrite ? addCommunity->RadioButton2 : addCommunity->RadioButton1)->setChecked(true);
            addCommunity->AddBtnClick();
            return addCommunity->result();
        });
        communities->AddBtnClick();
    }

    void AddHost(const QString& address, const QString& community)
    {
        user.ScriptModal([&](QDialog&) {
            addHost->FormShow();
            addHost->AddHostIPAddressEdit->setText(address);
            addHost->AddHostIPAddressComboBox->setCurrentText(community);
            // The combo's change handler is called directly after setting the text, so the access
            // field follows the chosen community; the host test later reads "Read & write" from
            // it.
            addHost->AddHostIPAddressComboBoxChange();
            addHost->AddBtnClick();
            return addHost->result();
        });
        hosts->AddBtnClick();
    }

    void AddTrapHost(const QString& address, const QString& port)
    {
        user.ScriptModal([&](QDialog&) {
            addTrap->FormShow();
            addTrap->AddTrapHostIPAddressEdit1->setText(address);
            addTrap->AddTrapHostIPAddressEdit2->setText(port);
            addTrap->AddBtnClick();
            return addTrap->result();
        });
        traps->AddBtnClick();
    }

    GlobalDialog<TSNMPCommunityConfigurationDialog> communities{SNMPCommunityConfigurationDialog};
    GlobalDialog<TAddCommunityDialog> addCommunity{AddCommunityDialog};
    GlobalDialog<TSNMPHostConfigurationDialog> hosts{SNMPHostConfigurationDialog};
    GlobalDialog<TAddHostIPAddressDialog> addHost{AddHostIPAddressDialog};
    GlobalDialog<TSNMPTrapConfigurationDialog> traps{SNMPTrapConfigurationDialog};
    GlobalDialog<TAddTrapHostIPAddressDialog> addTrap{AddTrapHostIPAddressDialog};
};

// ---- Communities -------------------------------------------------------------------------------

TEST_F(SnmpAccessTablesTest, CommunityWalkDecodesTheLengthPrefixedIndexAndTheAccess)
{
    // A row with access value 3 and a row status, indexed by the name "odd": the expected listing
    // below shows it without any access text, while the device's two own communities show theirs.
    agent->Mib().Set(Row(Communities + ".2", {}, "odd"), AsnValue::MakeInteger(3));
    agent->Mib().Set(Row(Communities + ".3", {}, "odd"), AsnValue::MakeInteger(1));
    communities->FormShow();
    EXPECT_EQ(Rows(*communities->SNMPCommunityListView),
              QStringList({"odd", "public|Read only", "private|Read & write"}));
    // -1 means no row is selected once the list has been shown.
    EXPECT_EQ(communities->RowSelected, -1);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(SnmpAccessTablesTest, ACommunityTableThatNeverEndsIsListedNoFurtherThanTheDevicesEightRowsAndFails)
{
    devicesim::Faults faults;
    // The community entry never ends, so the walk keeps finding rows; the list stops at eight, the
    // device's limit.
    faults.endlessEntry = devicesim::PrivateOid(Communities);
    agent->SetFaults(faults);
    agent->ClearLog();
    communities->FormShow();  // returns: the window answers again
    EXPECT_EQ(communities->SNMPCommunityListView->topLevelItemCount(), 8);
    int steps = 0;
    for (const devicesim::ReceivedRequest& request : agent->Log())
        steps += request.pduType == snmp::pdu::GetNextRequest ? 1 : 0;
    // Each listed row takes one GET-NEXT, and the ninth one, which reaches beyond the eighth row,
    // is the request after which the listing gives up and reports the failure.
    EXPECT_EQ(steps, 9);  // eight rows and the one beyond them
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
}

// A row index that claims more characters than it holds fails the read that meets it, with the
// read's failure; the rows before it stay.
TEST_F(SnmpAccessTablesTest, AnIndexThatHoldsNoWholeNameFailsTheReadThatMeetsIt)
{
    agent->Mib().Set(Row(Hosts + ".3", {10, 1, 1, 6}, "private"), AsnValue::MakeInteger(1));
    // Length 9 is claimed for a name that holds one character, so this index cannot be read as
    // address plus community.
    agent->Mib().Set(Row(Hosts + ".3", {10, 1, 1, 7, 9, 'p'}), AsnValue::MakeInteger(1));
    // The community table gets the same kind of broken index; it comes after the two good
    // community rows, which is why those stay in the list and in the host dialog's combo.
    agent->Mib().Set(Row(Communities + ".2", {9, 'x'}), AsnValue::MakeInteger(1));
    const struct {
        const char* read;
        std::function<void()> run;
        std::function<QStringList()> shown;
        QStringList expected;
    } cases[] = {
        {"community list", [this] { communities->FormShow(); },
         [this] { return Rows(*communities->SNMPCommunityListView); },
         {"public|Read only", "private|Read & write"}},
        {"host list", [this] { hosts->FormShow(); }, [this] { return Rows(*hosts->SNMPHostListView); },
         {"10.1.1.6|private"}},
        {"the communities a host is added with", [this] { addHost->FormShow(); },
         [this] {
             QStringList names;
             for (int i = 0; i < addHost->AddHostIPAddressComboBox->count(); ++i)
                 names << addHost->AddHostIPAddressComboBox->itemText(i);
             return names;
         },
         {"public", "private"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        user.Clear();
        // Each read runs inside RunHandler, the way the UI calls it, and each must report the
        // read's own failure exactly once.
        platform::ui::RunHandler(c.run);
        EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
        EXPECT_EQ(c.shown(), c.expected);
    }
}

TEST_F(SnmpAccessTablesTest, AddCommunitySendsAccessThenCreateAndGoUnderTheNameIndex)
{
    communities->FormShow();
    agent->ClearLog();
    AddCommunity("abc", true);

    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    // One SET holds both columns under the name index: the length 3 first, then the three
    // character codes of "abc".
    EXPECT_EQ(Names(sets[0]), (std::vector<snmp::Oid>{Row(Communities + ".2", {3, 97, 98, 99}),
                                                      Row(Communities + ".3", {3, 97, 98, 99})}));
    // Access is sent first with 2, which this test pairs with read-write; the row status follows
    // with 4, createAndGo in SNMP RowStatus.
    EXPECT_EQ(FirstOf(FirstOf(sets).bindings).value.number, 2);
    EXPECT_EQ(ElementOf(FirstOf(sets).bindings, 1).value.number, 4);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add SNMP community success."}));
    // The add dialog closes accepted once the device has taken the row.
    EXPECT_EQ(addCommunity->result(), QDialog::Accepted);
    EXPECT_TRUE(Rows(*communities->SNMPCommunityListView).contains("abc|Read & write"));
}

TEST_F(SnmpAccessTablesTest, EmptyCommunityNameIsRefusedBeforeAnyRequest)
{
    agent->ClearLog();
    addCommunity->FormShow();
    addCommunity->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add community failed. Community name is empty."}));
    EXPECT_TRUE(agent->Log().empty());
    // The empty-name check runs before any request, so the agent's log stays empty and the dialog
    // is not accepted.
    EXPECT_NE(addCommunity->result(), QDialog::Accepted);
}

TEST_F(SnmpAccessTablesTest, DuplicateOrNinthCommunityShowsTheFailureAndCloses)
{
    const QString failure = "Add SNMP community failed.\n\nMaybe you add an existed community with the same name.Or "
                            "over 8 communities totally.";
    AddCommunity("public", false);
    EXPECT_EQ(user.MessageTexts(), QStringList({failure}));
    // Even when the device refuses a duplicate, the add dialog closes accepted and only the
    // message reports the failure.
    EXPECT_EQ(addCommunity->result(), QDialog::Accepted);

    // Six adds, c3 to c8, on top of the device's two communities make the eight rows the device
    // allows; the ninth add is refused and the list keeps eight rows.
    for (int i = 3; i <= 8; ++i)
        AddCommunity(QString("c%1").arg(i), false);
    EXPECT_EQ(communities->SNMPCommunityListView->topLevelItemCount(), 8);
    user.Clear();
    AddCommunity("ninth", false);
    EXPECT_EQ(user.MessageTexts(), QStringList({failure}));
    EXPECT_EQ(communities->SNMPCommunityListView->topLevelItemCount(), 8);
}

TEST_F(SnmpAccessTablesTest, CommunityDeleteNeedsASelectionAndNamesTheRowByItsIndex)
{
    communities->FormShow();
    agent->ClearLog();
    communities->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a community first."}));
    EXPECT_TRUE(Sets().empty());

    user.Clear();
    Select(*communities->SNMPCommunityListView, "private");
    // "private" is the second row, so RowSelected becomes 1 (the position in the list, counted
    // from 0).
    EXPECT_EQ(communities->RowSelected, 1);
    communities->DeleteBtnClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Names(Sets()[0]), (std::vector<snmp::Oid>{Row(Communities + ".3", {}, "private")}));
    // The delete is a single binding, row status 6, destroy in SNMP RowStatus, under the selected
    // row's name index; after it the selection goes back to -1.
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).value.number, 6);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Rows(*communities->SNMPCommunityListView), QStringList({"public|Read only"}));
    EXPECT_EQ(communities->RowSelected, -1);
}

TEST_F(SnmpAccessTablesTest, ACommunityInUseIsNotDeletedAndStaysListed)
{
    communities->FormShow();
    Select(*communities->SNMPCommunityListView, "public");  // the trap host's community
    communities->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Delete community failed!Maybe you seleced a used community."}));
    EXPECT_TRUE(Rows(*communities->SNMPCommunityListView).contains("public|Read only"));
}

TEST_F(SnmpAccessTablesTest, SilentDeviceLeavesAnEmptyListAndFailsTheAdd)
{
    // With the device silent, the listing ends empty and says "Connection lost!"; the add, pressed
    // without showing the list first, then gives two messages, the last being the add failure.
    SilenceDevice();
    communities->FormShow();
    EXPECT_EQ(communities->SNMPCommunityListView->topLevelItemCount(), 0);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!"}));
    user.Clear();
    addCommunity->AddCommunityEdit->setText("x");
    addCommunity->AddBtnClick();
    EXPECT_EQ(user.MessageTexts().size(), 2);
    EXPECT_TRUE(user.MessageTexts().last().startsWith("Add SNMP community failed."));
}

// ---- Manager hosts -----------------------------------------------------------------------------

TEST_F(SnmpAccessTablesTest, HostAddUsesAddressThenCommunityIndexAndIsListed)
{
    hosts->FormShow();
    agent->ClearLog();
    AddHost("10.1.1.7", "private");
    ASSERT_EQ(Sets().size(), 1u);
    // The host row index is the four address parts followed by the length-prefixed community name,
    // and the only binding is the row status 4.
    EXPECT_EQ(Names(Sets()[0]), (std::vector<snmp::Oid>{Row(Hosts + ".3", {10, 1, 1, 7}, "private")}));
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).value.number, 4);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add SNMP Host IP Address success."}));
    EXPECT_EQ(Rows(*hosts->SNMPHostListView), QStringList({"10.1.1.7|private"}));

    // The add dialog offered the device's communities with their access.
    EXPECT_EQ(addHost->AddHostIPAddressComboBox->count(), 2);
    // "private" was picked in the add dialog, so the access field shows that community's
    // read-write access.
    EXPECT_EQ(addHost->AddHostIPAddressEdit2->text(), "Read & write");

    user.Clear();
    agent->ClearLog();
    Select(*hosts->SNMPHostListView, "10.1.1.7");
    hosts->DeleteBtnClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Names(Sets()[0]), (std::vector<snmp::Oid>{Row(Hosts + ".3", {10, 1, 1, 7}, "private")}));
    EXPECT_TRUE(Rows(*hosts->SNMPHostListView).isEmpty());
}

// The timer's one tick, 100 ms of program time later, walks once more and leaves it stopped.
TEST_F(SnmpAccessTablesTest, HostRefreshWalksTwiceAndTheTimerEndsStopped)
{
    // The test clock drives program time, so the timer's tick comes only when the clock is
    // advanced by hand.
    platform::TestClock clock;
    agent->ClearLog();
    hosts->RefreshBtnClick();
    EXPECT_TRUE(hosts->Timer1->isActive());
    clock.Advance(std::chrono::milliseconds(99));
    QCoreApplication::processEvents();
    // At 99 ms the tick has not come yet, so only the refresh's own walk has run.
    EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), 1u);
    clock.Advance(std::chrono::milliseconds(1));
    QCoreApplication::processEvents();
    EXPECT_FALSE(hosts->Timer1->isActive());
    // Each walk: the connection check's GET, then one GET-NEXT that leaves the empty table.
    EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), 2u);
    // Two walks of an empty table: each one is a connection-check GET followed by a single
    // GET-NEXT that leaves the table.
    EXPECT_EQ(Requests(snmp::pdu::GetRequest), 2u);
}

TEST_F(SnmpAccessTablesTest, NinthHostAndHostOfAnUnknownCommunityAreRefused)
{
    const QString failure = "Add SNMP Host IP Address failed.\n\nMaybe you add an existed host IP.Or over 8 host IP "
                            "totally.";
    // Eight hosts fill the table, so the device refuses the ninth and the list still shows eight
    // rows.
    for (uint32_t i = 1; i <= 8; ++i)
        agent->Mib().Set(Row(Hosts + ".3", {10, 0, 0, i}, "public"), AsnValue::MakeInteger(1));
    AddHost("10.0.0.9", "public");
    EXPECT_EQ(user.MessageTexts(), QStringList({failure}));
    EXPECT_EQ(hosts->SNMPHostListView->topLevelItemCount(), 8);

    // One host row goes, leaving room for another, and the "private" community goes too, so the
    // next add can fail only on the community.
    agent->Mib().Remove(Row(Hosts + ".3", {10, 0, 0, 8}, "public"));
    agent->Mib().Remove(Row(Communities + ".3", {}, "private"));
    user.Clear();
    user.ScriptModal([&](QDialog&) {
        addHost->FormShow();  // the device no longer offers it
        // The device no longer lists "private", so the script puts it in the combo by hand, with
        // its name as the item data, and selects it.
        addHost->AddHostIPAddressComboBox->addItem("private", QByteArray("private"));
        addHost->AddHostIPAddressComboBox->setCurrentIndex(addHost->AddHostIPAddressComboBox->count() - 1);
        addHost->AddHostIPAddressEdit->setText("10.0.0.9");
        addHost->AddBtnClick();
        return addHost->result();
    });
    hosts->AddBtnClick();
    // The device refuses a host whose community it lacks, and the message is the same one as for a
    // full table.
    EXPECT_EQ(user.MessageTexts(), QStringList({failure}));
}

TEST_F(SnmpAccessTablesTest, BadHostAddressStaysInTheDialogAndSendsNothing)
{
    addHost->FormShow();
    agent->ClearLog();
    addHost->AddHostIPAddressEdit->setText("0.0.0.0");
    addHost->AddBtnClick();
    addHost->AddHostIPAddressEdit->setText("1.22.333");
    addHost->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Failed. IP Address is wrong", "IP Address is wrong"}));
    EXPECT_TRUE(agent->Log().empty());
    EXPECT_NE(addHost->result(), QDialog::Accepted);
}

// ---- Trap hosts --------------------------------------------------------------------------------

TEST_F(SnmpAccessTablesTest, TrapHostWalkShowsAddressCommunityPortAndSeverity)
{
    agent->Mib().Set(Row(TrapHosts + ".3", {10, 1, 1, 7, 1162}), AsnValue::MakeOctets("private"));
    agent->Mib().Set(Row(TrapHosts + ".5", {10, 1, 1, 7, 1162}), AsnValue::MakeOctets(std::string("\x50", 1)));
    agent->Mib().Set(Row(TrapHosts + ".6", {10, 1, 1, 7, 1162}), AsnValue::MakeInteger(1));
    agent->Mib().Set(Row(TrapHosts + ".3", {10, 1, 1, 8, 162}), AsnValue::MakeOctets("public"));
    // Empty severity octets give a row with no severity text, as the second expected row shows.
    agent->Mib().Set(Row(TrapHosts + ".5", {10, 1, 1, 8, 162}), AsnValue::MakeOctets(""));
    agent->Mib().Set(Row(TrapHosts + ".6", {10, 1, 1, 8, 162}), AsnValue::MakeInteger(1));
    traps->FormShow();
    EXPECT_EQ(Rows(*traps->SNMPTrapListView),
              QStringList({"10.1.1.7|private|1162|major , info", "10.1.1.8|public|162",
                           "192.168.1.10|public|162|critical , major , minor , info"}));
}

TEST_F(SnmpAccessTablesTest, TrapHostAddSendsFourItemsUnderAddressAndPort)
{
    traps->FormShow();
    agent->ClearLog();
    // The port is typed with leading zeros, and the index below carries it as the number 163.
    AddTrapHost("192.168.1.10", "00163");
    ASSERT_EQ(Sets().size(), 1u);
    const snmp::Oid index{192, 168, 1, 10, 163};
    auto row = [&](const char* column) {
        snmp::Oid oid = Private(TrapHosts + column);
        oid.insert(oid.end(), index.begin(), index.end());
        return oid;
    };
    EXPECT_EQ(Names(Sets()[0]), (std::vector<snmp::Oid>{row(".3"), row(".4"), row(".5"), row(".6")}));
    // The four bindings are the community, column 4 with 1, the severity octets and the row status
    // 4, all under address and port.
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).value.bytes, "public");
    EXPECT_EQ(ElementOf(FirstOf(Sets()).bindings, 1).value.number, 1);
    EXPECT_EQ(ElementOf(FirstOf(Sets()).bindings, 2).value.bytes, std::string("\xF0\0\0\0", 4));
    EXPECT_EQ(ElementOf(FirstOf(Sets()).bindings, 3).value.number, 4);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add trap host IP Address success."}));
    EXPECT_EQ(traps->SNMPTrapListView->topLevelItemCount(), 2);

    // Two receivers on one address: the delete names its own port.
    user.Clear();
    agent->ClearLog();
    // Row 1 is the new 163 receiver, which sits after the 162 one on the same address; the delete
    // sends only its row status, under its own port.
    traps->SNMPTrapListView->setCurrentItem(traps->SNMPTrapListView->topLevelItem(1));
    ASSERT_EQ(traps->SNMPTrapListView->topLevelItem(1)->text(2), "163");
    traps->DeleteBtnClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Names(Sets()[0]), (std::vector<snmp::Oid>{row(".6")}));
    EXPECT_EQ(Rows(*traps->SNMPTrapListView),
              QStringList({"192.168.1.10|public|162|critical , major , minor , info"}));
}

TEST_F(SnmpAccessTablesTest, TrapPortIsSentAsTypedAndTheDeviceDecides)
{
    const QString failure =
        "Add trap host IP Address failed.\n\nMaybe you add an existed trap host IP.Or over 8 host IP totally.";
    struct Case {
        const char* port;
        std::vector<snmp::Oid> rowStatuses;  // the row status OID of each SET the device received
        QString message;
    };
    // The port goes into the index as typed: 0 and 65536 reach the device and are refused, an
    // empty port leaves no port arc in the index, "16a" gives no index at all and so sends
    // nothing, and 65535 is taken.
    const std::vector<Case> cases = {
        {"0", {Row(TrapHosts + ".6", {10, 1, 1, 7, 0})}, failure},
        {"65536", {Row(TrapHosts + ".6", {10, 1, 1, 7, 65536})}, failure},
        {"", {Row(TrapHosts + ".6", {10, 1, 1, 7})}, failure},
        {"16a", {}, failure},  // no OID: nothing reaches the device
        {"65535", {Row(TrapHosts + ".6", {10, 1, 1, 7, 65535})}, "Add trap host IP Address success."},
    };
    for (const Case& c : cases) {
        traps->FormShow();
        agent->ClearLog();
        user.Clear();
        AddTrapHost("10.1.1.7", c.port);
        std::vector<snmp::Oid> rowStatuses;
        for (const auto& set : Sets()) {
            // Every SET carries four bindings, and the fourth names the row status, so its OID
            // shows which index was sent.
            ASSERT_EQ(set.bindings.size(), 4u) << c.port;
            rowStatuses.push_back(set.bindings[3].name);
        }
        EXPECT_EQ(rowStatuses, c.rowStatuses) << c.port;
        EXPECT_EQ(user.MessageTexts(), QStringList({c.message})) << c.port;
        // Whatever the port, the add dialog closes accepted; only the message tells success from
        // failure.
        EXPECT_EQ(addTrap->result(), QDialog::Accepted) << c.port;
    }
}

TEST_F(SnmpAccessTablesTest, DuplicateTrapHostIsRefusedAndTheDialogCloses)
{
    AddTrapHost("192.168.1.10", "162");
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add trap host IP Address failed.\n\nMaybe you add an existed trap "
                                                "host IP.Or over 8 host IP totally."}));
    EXPECT_EQ(addTrap->result(), QDialog::Accepted);

    user.Clear();
    // No row was selected after the refused add, so Delete asks for a selection and sends nothing.
    traps->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a trap host IP Address first."}));
}

}  // namespace
