// The alarm inputs and output: what a read shows, the one SET of every Apply with its three
// values, and that a failed read never reaches the device.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "dialogs/alarm/AlarmIOControlDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/alarm/AlarmDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/AlarmModule.h"

namespace {

using snmp::AsnValue;

// Runs every test against KWO_VOVE_L_DC, the model whose alarm input and output objects are used
// here.
class AlarmIOControlTest : public AlarmDialogTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because UseDevice works on the agent it creates.
        AlarmDialogTest::SetUp();
        UseDevice("KWO_VOVE_L_DC");
    }
    // Writes an integer straight into the simulated device's MIB, bypassing the dialog.
    void SetDevice(const std::string& oid, int32_t value)
    {
        agent->Mib().Set(devicesim::ParseOid(oid), AsnValue::MakeInteger(value));
    }
    // Per input: "Open", "Close" or "Disable" as its buttons stand, then its value and status.
    QStringList Shown() const
    {
        // For each input, the result is built as "profile/current/status", for example
        // "Disable/Close/Clean". Checked buttons are joined with "+", so two buttons checked at
        // once would show as "Open+Close" instead of passing unnoticed.
        const TAlarmIOControlDialog& d = *dialog;
        const QRadioButton* opens[] = {d.Input1ProfileOpen, d.Input2ProfileOpen, d.Input3ProfileOpen, d.Input4ProfileOpen};
        const QRadioButton* closes[] = {d.Input1ProfileClose, d.Input2ProfileClose, d.Input3ProfileClose,
                                        d.Input4ProfileClose};
        const QRadioButton* masks[] = {d.Input1Mask, d.Input2Mask, d.Input3Mask, d.Input4Mask};
        const QLineEdit* currents[] = {d.Input1Curr, d.Input2Curr, d.Input3Curr, d.Input4Curr};
        const QLineEdit* statuses[] = {d.Input1Status, d.Input2Status, d.Input3Status, d.Input4Status};
        QStringList shown;
        for (int n = 0; n < AlarmInputCount; ++n) {
            QStringList checked;
            if (opens[n]->isChecked())
                checked << "Open";
            if (closes[n]->isChecked())
                checked << "Close";
            if (masks[n]->isChecked())
                checked << "Disable";
            shown << checked.join('+') + "/" + currents[n]->text() + "/" + statuses[n]->text();
        }
        return shown;
    }
    // Returns 0 to 3 for Output1 to Output4, or −1 if none is checked. If several are checked, the
    // last one wins.
    int CheckedOutput() const
    {
        int checked = -1;
        int code = 0;
        for (const QRadioButton* output : {dialog->Output1, dialog->Output2, dialog->Output3, dialog->Output4}) {
            if (output->isChecked())
                checked = code;
            ++code;
        }
        return checked;
    }
    // Returns each binding of the set-th SET as its OID text and number, and flags any binding
    // that is not an Integer.
    std::vector<std::pair<std::string, int64_t>> SentItems(size_t set) const
    {
        std::vector<std::pair<std::string, int64_t>> items;
        // at() throws if fewer SETs were logged than set + 1.
        const auto sets = Sets();
        for (const auto& binding : sets.at(set).bindings) {
            EXPECT_EQ(binding.value.type, snmp::asn::Integer);
            items.emplace_back(OidToText(binding.name), binding.value.number);
        }
        return items;
    }
    // Parsing and then printing puts the constant into the same text form that SentItems produces
    // from the log.
    static std::string Resolved(const std::string& oid) { return OidToText(devicesim::ParseOid(oid)); }

    GlobalDialog<TAlarmIOControlDialog> dialog{AlarmIOControlDialog};
};

TEST_F(AlarmIOControlTest, ARefreshShowsEachInputsProfileValueAndStatus)
{
    SetDevice(AlarmInputEnableOid, 0x5);
    SetDevice(AlarmInputProfileOid, 0x4);
    // Value 0x9 has bits 0 and 3 set, which the expected strings show as "Close" for inputs 1 and
    // 4 and "Open" for inputs 2 and 3. Status 0x1 shows "Set" only on input 4.
    SetDevice(AlarmInputValueOid, 0x9);
    agent->Mib().Set(devicesim::ParseOid(AlarmInputStatusOid), AsnValue::MakeInteger(0x1));
    SetDevice(AlarmOutputModeOid, 3);
    dialog->RefreshBtnClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Shown(), QStringList({"Disable/Close/Clean", "Close/Open/Clean", "Disable/Open/Clean", "Open/Close/Set"}));
    // Mode 3 checks Output4.
    EXPECT_EQ(CheckedOutput(), 3);
}

TEST_F(AlarmIOControlTest, ApplySendsModeProfilesAndEnablesInOneSet)
{
    dialog->RefreshBtnClick();  // the device's factory settings
    dialog->Input1ProfileClose->setChecked(true);
    dialog->Input3Mask->setChecked(true);  // a disabled input goes with its profile bit set
    dialog->Output4->setChecked(true);
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    // Mode, profiles and enables all travel in this one SET, in the order expected below.
    ASSERT_EQ(Sets().size(), 1u);
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {Resolved(AlarmOutputModeOid), 3}, {Resolved(AlarmInputProfileOid), 0xF}, {Resolved(AlarmInputEnableOid), 0xC}};
    EXPECT_EQ(SentItems(0), expected);
    // Read back: input 1 now matches its value, input 2 still differs from its profile.
    EXPECT_EQ(Shown(), QStringList({"Close/Close/Clean", "Close/Open/Set", "Disable/Open/Clean", "Disable/Close/Clean"}));
}

// Apply does not compare with what was read: the same three values are written again and no
// "Nothing changed." appears.
TEST_F(AlarmIOControlTest, ApplyUnchangedSendsEverythingAgain)
{
    dialog->RefreshBtnClick();
    dialog->ApplyBtnClick();
    ASSERT_EQ(Sets().size(), 1u);
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {Resolved(AlarmOutputModeOid), devicesim::FactoryAlarmOutputMode},
        {Resolved(AlarmInputProfileOid), 0x4 | 0x1},  // input 4 is disabled at the factory
        {Resolved(AlarmInputEnableOid), devicesim::FactoryAlarmInputEnable}};
    EXPECT_EQ(SentItems(0), expected);
    EXPECT_EQ(user.MessageTexts().count("Nothing changed."), 0);
}

TEST_F(AlarmIOControlTest, AnUnknownOutputModeChecksNoButtonAndApplyWritesModeZero)
{
    // 4 is outside the device's mode range, so no output button matches it.
    SetDevice(AlarmOutputModeOid, 4);
    dialog->RefreshBtnClick();
    EXPECT_EQ(CheckedOutput(), -1);
    dialog->ApplyBtnClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(SentItems(0).at(0), std::make_pair(Resolved(AlarmOutputModeOid), int64_t{0}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    // The device now holds mode 0, so the write that followed the unmatched read was accepted.
    EXPECT_EQ(Number(devicesim::ParseOid(AlarmOutputModeOid)), 0);
}

TEST_F(AlarmIOControlTest, AfterAFailedReadApplySendsNothing)
{
    dialog->RefreshBtnClick();
    SilenceDevice();
    dialog->RefreshBtnClick();
    // A failed read resets every input to "Disable/Open/Clean" and unchecks all outputs, rather
    // than keeping the values from the first read.
    EXPECT_EQ(Shown(), QStringList(4, "Disable/Open/Clean"));
    EXPECT_EQ(CheckedOutput(), -1);
    // The device answers again, so the empty SET log below comes from the dialog refusing to send
    // after a failed read.
    agent->SetFaults({});
    user.Clear();
    platform::ui::RunHandler([&] { dialog->ApplyBtnClick(); });
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Alarm I/O Control failed!"}));
    // The device's enable value is still its factory value.
    EXPECT_EQ(Number(devicesim::ParseOid(AlarmInputEnableOid)), devicesim::FactoryAlarmInputEnable);
}

TEST_F(AlarmIOControlTest, ARefusedSetSaysSoAndReadsBack)
{
    dialog->RefreshBtnClick();
    // Only the enable OID is refused, but all three values share one SET, so the whole Apply
    // fails.
    RefuseSets(devicesim::ParseOid(AlarmInputEnableOid));
    dialog->Input1ProfileClose->setChecked(true);
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!"}));
    // The read-back shows input 1's profile still Open, so the profile from that refused SET did
    // not take effect either.
    EXPECT_EQ(FirstOf(Shown()), "Open/Close/Set");
}

}  // namespace
