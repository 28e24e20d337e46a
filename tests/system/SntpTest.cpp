// The SNTP dialog against the simulated device: status and server list, the add sequence
// (disable, add, enable) with a refusal at each step, the table limit and the delete.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/system/AddSNTPServerIPDlg.h"
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tests/system/AccessTableTest.h"

namespace {

using snmp::AsnValue;

// Servers is the SNTP server table's suffix. Row appends a column and the server's four address
// octets: the tests treat ".3" as the shown Enable/Disable column and ".4" as the column the
// dialog SETs (4 on add, 6 on delete).
const std::string Servers = ".11.3.1";

// Each test gets a fresh configuration dialog and add dialog. The globals are pointed at them so
// code that reaches the dialogs through those globals works on these instances.
class SntpTest : public AccessTableTest {
protected:
    void SetUp() override
    {
        AccessTableTest::SetUp();
        dialog = std::make_unique<TSNTPProtocolConfigurationDialog>();
        add = std::make_unique<TAddSNTPServerIPDialog>();
        SNTPProtocolConfigurationDialog = dialog.get();
        AddSNTPServerIPDialog = add.get();
        // Reset so a server count or list read from an earlier test cannot leak into the
        // assertions on SntpServerCount.
        SntpServerCount = 0;
        SntpServerListRead = {};
    }
    void TearDown() override
    {
        // Nulled before the fixture's unique_ptrs destroy the dialogs, so no global is left
        // pointing at a freed dialog.
        SNTPProtocolConfigurationDialog = nullptr;
        AddSNTPServerIPDialog = nullptr;
        AccessTableTest::TearDown();
    }

    void AddServerRow(std::initializer_list<uint32_t> address, int32_t status = 1)
    {
        agent->Mib().Set(Row(Servers + ".3", address), AsnValue::MakeInteger(status), devicesim::Access::ReadOnly);
        agent->Mib().Set(Row(Servers + ".4", address), AsnValue::MakeInteger(1));
    }
    // The status scalar uses 1 for enabled; the tests below read 2 as disabled.
    void Enable() { agent->Mib().Set(Status(), AsnValue::MakeInteger(1)); }
    static snmp::Oid Status() { return Private(".11.1.1.0"); }

    // The add dialog's Add with `address` typed, after a showing of the list.
    void AddServer(const QString& address)
    {
        // Showing first gives the dialog the current status and server count the add depends on.
        // Clearing the log and messages leaves only the add's traffic for the assertions.
        dialog->FormShow();
        agent->ClearLog();
        user.Clear();
        add->SNTPServerIPEdit->setText(address);
        add->AddButtonClick();
    }

    // (OID, value) of each SET's items, in order.
    std::vector<std::pair<snmp::Oid, int64_t>> SetSequence() const
    {
        // Flattens every binding of every logged SET into one ordered list. The enabled add, for
        // example, yields three pairs across its SETs.
        std::vector<std::pair<snmp::Oid, int64_t>> sequence;
        for (const auto& set : Sets())
            for (const auto& binding : set.bindings)
                sequence.emplace_back(binding.name, binding.value.number);
        return sequence;
    }

    std::unique_ptr<TSNTPProtocolConfigurationDialog> dialog;
    std::unique_ptr<TAddSNTPServerIPDialog> add;
};

// Index 1 is chosen before the showing so the check proves the combo text comes from the device
// read, not from the widget. The disabled row still counts toward the two servers.
TEST_F(SntpTest, RefreshShowsStatusAndServers)
{
    AddServerRow({10, 0, 0, 1});
    AddServerRow({10, 0, 0, 2}, 2);
    Enable();
    dialog->SNTPStatusComboBox->setCurrentIndex(1);
    dialog->FormShow();
    EXPECT_EQ(dialog->SNTPStatusComboBox->currentText(), "Enable");
    EXPECT_EQ(Rows(*dialog->SNTPProtocolConfigurationListView), QStringList({"10.0.0.1|Enable", "10.0.0.2|Disable"}));
    EXPECT_EQ(SntpServerCount, 2);
}

// Both the status and the row's ".4" column vanish after the first showing. The refresh stops at
// the status read, so the earlier one-row list and count of 1 survive.
TEST_F(SntpTest, FailedStatusReadLeavesListAndCount)
{
    AddServerRow({10, 0, 0, 1});
    dialog->FormShow();
    agent->Mib().Remove(Status());
    agent->Mib().Remove(Row(Servers + ".4", {10, 0, 0, 1}));
    dialog->RefreshButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get SNTP protocol status failed."}));
    EXPECT_EQ(dialog->SNTPProtocolConfigurationListView->topLevelItemCount(), 1);
    EXPECT_EQ(SntpServerCount, 1);
}

// The table is empty, so the device refuses the status SET, and the combo then shows the device's
// own "Disable".
TEST_F(SntpTest, EnableWithoutAServerIsRefusedAndTheRefreshShowsTheRealStatus)
{
    dialog->FormShow();
    dialog->SNTPStatusComboBox->setCurrentIndex(0);
    dialog->ApplyButtonClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Set DSLAM SNTP status failed maybe because no server has been configured!"}));
    EXPECT_EQ(dialog->SNTPStatusComboBox->currentText(), "Disable");
}

// The status was never enabled, so no disable/enable pair surrounds the row SET of 4. The add
// dialog closes accepted, and the list shows the new row.
TEST_F(SntpTest, AddWhileDisabledSendsOnlyTheRow)
{
    AddServer("10.0.0.7");
    EXPECT_EQ(SetSequence(), (std::vector<std::pair<snmp::Oid, int64_t>>{{Row(Servers + ".4", {10, 0, 0, 7}), 4}}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add SNTP server IP success!"}));
    EXPECT_EQ(add->result(), QDialog::Accepted);
    EXPECT_EQ(Rows(*dialog->SNTPProtocolConfigurationListView), QStringList({"10.0.0.7|Enable"}));
}

// Status 1 makes the add wrap its row SET between a SET to 2 and a SET back to 1. The device ends
// enabled with two rows listed.
TEST_F(SntpTest, AddWhileEnabledDisablesAddsAndEnables)
{
    AddServerRow({10, 0, 0, 1});
    Enable();
    AddServer("0.0.0.0");  // accepted by this dialog's check
    EXPECT_EQ(SetSequence(), (std::vector<std::pair<snmp::Oid, int64_t>>{
                                 {Status(), 2}, {Row(Servers + ".4", {0, 0, 0, 0}), 4}, {Status(), 1}}));
    EXPECT_EQ(Number(Status()), 1);
    EXPECT_EQ(dialog->SNTPProtocolConfigurationListView->topLevelItemCount(), 2);
}

// The row already exists, so the device refuses it. The sequence stops after the row SET, with no
// re-enable, and leaves the device at 2. The dialog stays open with the address kept for
// correction.
TEST_F(SntpTest, RefusedAddLeavesTheStatusDisabled)
{
    AddServerRow({10, 0, 0, 1});
    Enable();
    AddServer("10.0.0.1");  // exists
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add SNTP server IP failed!"}));
    EXPECT_EQ(SetSequence(), (std::vector<std::pair<snmp::Oid, int64_t>>{
                                 {Status(), 2}, {Row(Servers + ".4", {10, 0, 0, 1}), 4}}));
    EXPECT_EQ(Number(Status()), 2);
    EXPECT_NE(add->result(), QDialog::Accepted);
    EXPECT_EQ(add->SNTPServerIPEdit->text(), "10.0.0.1");
}

// Refusing the status SET means the disable is the only SET logged; the row is never sent.
TEST_F(SntpTest, RefusedDisableStopsBeforeTheRow)
{
    AddServerRow({10, 0, 0, 1});
    Enable();
    RefuseSets(Status());
    AddServer("10.0.0.2");
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set DSLAM SNTP status to disabled failed!"}));
    EXPECT_EQ(SetSequence().size(), 1u);
}

TEST_F(SntpTest, RefusedEnableAfterTheAddKeepsTheDialogOpen)
{
    AddServerRow({10, 0, 0, 1});
    Enable();
    // This handler refuses only the value 1 with GenErr and stores other values on the apply pass
    // alone. The disable and the row SET succeed, while the final enable fails.
    agent->Mib().OnSet(Status(), [](devicesim::MibStore& store, const snmp::Oid& name, const AsnValue& value,
                                    bool apply) {
        if (value.number == 1)
            return snmp::error::GenErr;
        if (apply)
            store.Set(name, value);
        return snmp::error::NoError;
    });
    AddServer("10.0.0.2");
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Add SNTP server IP success!", "Set DSLAM SNTP status to enabled failed!"}));
    // The success message for the row comes before the enable failure. The dialog still stays
    // open.
    EXPECT_NE(add->result(), QDialog::Accepted);
}

// Removing the status after the showing makes the add's status read fail before any SET is built.
TEST_F(SntpTest, FailedStatusReadStopsTheAdd)
{
    dialog->FormShow();
    agent->Mib().Remove(Status());
    agent->ClearLog();
    add->SNTPServerIPEdit->setText("10.0.0.2");
    add->AddButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get SNTP protocol status failed."}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(SntpTest, FullTableIsRefusedBeforeTheAddressIsChecked)
{
    // Five rows fill the table. "bad" would fail the address check, but the full-table refusal
    // comes first and sends nothing.
    for (uint32_t i = 1; i <= 5; ++i)
        AddServerRow({10, 0, 0, i});
    AddServer("bad");
    EXPECT_EQ(user.MessageTexts(), QStringList({"SNTP Server IP Table is full."}));
    EXPECT_TRUE(Sets().empty());
}

// A full table that an earlier showing listed is no ground for "full" once this showing's status
// read has failed (the list is not read again): another manager may have removed servers since.
// The add sends nothing and says the list's read failed.
TEST_F(SntpTest, AFailedShowingSaysNoFullTableOfAnEarlierOne)
{
    ExpectSilentAgent();
    for (const auto& [modeName, mode] : read_failure::Modes) {
        // Modes that give no faults for the status OID are skipped. Each remaining mode rebuilds
        // the five rows, because the previous pass removed rows 1 to 3.
        const auto faults = read_failure::GetFaultsFor(mode, Status());
        if (!faults)
            continue;
        SCOPED_TRACE(modeName);
        for (uint32_t i = 1; i <= 5; ++i)
            AddServerRow({10, 0, 0, i});
        Enable();
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        // The first showing must see a full table, or the case below tests nothing.
        ASSERT_EQ(SntpServerCount, 5);
        // The device now holds only two rows, while the dialog still lists five.
        for (uint32_t i = 1; i <= 3; ++i) {
            agent->Mib().Remove(Row(Servers + ".3", {10, 0, 0, i}));
            agent->Mib().Remove(Row(Servers + ".4", {10, 0, 0, i}));
        }
        agent->SetFaults(*faults);
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        agent->SetFaults({});  // the device answers again
        agent->ClearLog();
        user.Clear();
        add->SNTPServerIPEdit->setText("10.0.0.9");
        // The device answers normally here, so the lack of SETs comes from the failed second
        // showing, not from a fault during the add.
        platform::ui::RunHandler([&] { add->AddButtonClick(); });
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
    }
}

// Without a selection only the prompt is shown. After selecting, the row's ".4" column gets 6, and
// both the list and the count drop to empty.
TEST_F(SntpTest, DeleteNeedsASelectionThenDestroysTheRow)
{
    AddServerRow({10, 0, 0, 1});
    dialog->FormShow();
    dialog->DeleteButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a SNTP server first."}));

    agent->ClearLog();
    Select(*dialog->SNTPProtocolConfigurationListView, "10.0.0.1");
    dialog->DeleteButtonClick();
    EXPECT_EQ(SetSequence(), (std::vector<std::pair<snmp::Oid, int64_t>>{{Row(Servers + ".4", {10, 0, 0, 1}), 6}}));
    EXPECT_TRUE(Rows(*dialog->SNTPProtocolConfigurationListView).isEmpty());
    EXPECT_EQ(SntpServerCount, 0);
}

}  // namespace
