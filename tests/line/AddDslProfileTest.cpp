// The add dialog against the simulated device: the one SET of the whole row, the name index,
// the checks in their order, and the device's refusal.

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "dialogs/line/AddDSLProfileDlg.h"
#include "dialogs/line/DslProfileValues.h"
#include "platform/ClassLibrary.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using namespace dslprofile;

// Fixture that gives each test a new add dialog on the simulated device and counts how often the
// dialog reports a profile added.
class AddDslProfileTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        // The base SetUp runs first, so the device exists before the dialog is built. The
        // ProfileAdded hook only counts calls, and a test reads that count to see whether the
        // dialog reported a new row.
        dialog = std::make_unique<GlobalDialog<TAddDSLProfileDialog>>(AddDSLProfileDialog);
        (*dialog)->ProfileAdded = [this] { ++refreshes; };
        // Clearing the log here means Sets() later holds only what the test's own clicks send.
        agent->ClearLog();
    }
    void TearDown() override
    {
        // The dialog is destroyed while the base fixture's state still exists. Only after that is
        // the base torn down.
        dialog.reset();
        DeviceDialogTest::TearDown();
    }
    TAddDSLProfileDialog& Dialog() { return **dialog; }
    // Looks up a line edit by its object name. The parameterised checks use it to reach fields by
    // the names given in CheckCase.
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(*dialog->get(), name); }

    std::unique_ptr<GlobalDialog<TAddDSLProfileDialog>> dialog;
    // Stays 0 whenever the dialog does not report an added profile: after a refusal, a silent
    // agent or a failed check.
    int refreshes = 0;
};

TEST_F(AddDslProfileTest, TheStartingValuesGoAsOneSetOfTheWholeRowUnderTheNameIndex)
{
    Dialog().ProfileNameEdit->setText("abc");
    Dialog().AddButtonClick();

    EXPECT_EQ(user.MessageTexts(), QStringList({"Add a DSL profile success!"}));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    const auto& items = sets[0].bindings;
    // Columns 2 to 23 inclusive give 23 - 2 + 1 = 22 bindings. The name index is the length
    // followed by the octets, so "abc" becomes 3.97.98.99.
    ASSERT_EQ(items.size(), 22u);
    const std::string root = ".1.3.6.1.4.1." + PrivateMibRoot2 + ".7.1.1.";
    // Columns 2 to 23 in order, each under "abc" as 3.97.98.99.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(OidToText(items[i].name), root + std::to_string(i + 2) + ".3.97.98.99") << i;
    EXPECT_EQ(items[0].value.type, snmp::asn::OctetString);
    EXPECT_EQ(items[0].value.bytes, std::string("\x08\0\0\0", 4));
    const int64_t values[] = {0, 1, 0, 60, 0, 310, 64, 28000, 16, 60, 0, 310, 64, 1088, 16, 0, 256, 1800, 512, 1024, 4};
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(items[i + 1].value.type, snmp::asn::Integer) << i;
        EXPECT_EQ(items[i + 1].value.number, values[i]) << "column " << i + 3;
    }
    // Reads the device's stored cell, which proves the SET was applied and not only sent.
    EXPECT_EQ(Number(Private2(".7.1.1.16.3.97.98.99")), 1088);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Dialog().result(), QDialog::Accepted);
}

TEST_F(AddDslProfileTest, ANameWithOctetsAbove127IsIndexedByThoseOctets)
{
    // "é" goes to the device as its two UTF-8 octets, 195 and 169.
    Dialog().ProfileNameEdit->setText(QString::fromUtf8("\xC3\xA9"));
    Dialog().AddButtonClick();
    // The index is again the length followed by the octets: 2.195.169, taken from the last
    // binding, column 23.
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(OidToText(LastOf(FirstOf(Sets()).bindings).name),
              ".1.3.6.1.4.1." + PrivateMibRoot2 + ".7.1.1.23.2.195.169");
    const auto names = ListProfiles();
    ASSERT_TRUE(names);
    EXPECT_NE(std::find(names->begin(), names->end(), "\xC3\xA9"), names->end());
}

// ElementOf(items, k) is column k + 2. So 1, 2 and 3 are columns 3 to 5, and 16 is column 18.
TEST_F(AddDslProfileTest, TheBoxesAndListsChooseTheirCodes)
{
    Dialog().ProfileNameEdit->setText("p");
    Dialog().Adsl2PlusStandTypeCheckBox->setChecked(false);
    Dialog().GdmtStandTypeCheckBox->setChecked(true);
    Dialog().Readsl2StandTypeCheckBox->setChecked(true);
    Dialog().AnnexMComboBox->setCurrentText("on");
    Dialog().RateModeComboBox->setCurrentText("adaptAtRuntime");
    Dialog().LineTypeComboBox->setCurrentText("fast");
    Dialog().PMModeComboBox->setCurrentText("L2 enable");
    Dialog().AddButtonClick();
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    const auto& items = sets[0].bindings;
    EXPECT_EQ(FirstOf(items).value.bytes, std::string("\x84\0\0\0", 4));
    EXPECT_EQ(ElementOf(items, 1).value.number, 1);   // Annex M on
    EXPECT_EQ(ElementOf(items, 2).value.number, 2);   // adaptAtRuntime
    EXPECT_EQ(ElementOf(items, 3).value.number, 1);   // fast
    EXPECT_EQ(ElementOf(items, 16).value.number, 1);  // L2 enable
}

TEST_F(AddDslProfileTest, AnIntervalDelayNoCheckCoversIsConvertedBeforeAnythingIsSent)
{
    Dialog().ProfileNameEdit->setText("p");
    // "$40" is accepted and arrives as 64 in column 11 (binding 9). "16ms" throws EConvertError,
    // and it does so before any SET, so the device is left as it was.
    Dialog().ATUCMaxInterleaveDelayEdit->setText("$40");
    Dialog().AddButtonClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(ElementOf(FirstOf(Sets()).bindings, 9).value.number, 64);

    // Clearing the log and the messages keeps the second half from seeing the first half's
    // requests.
    agent->ClearLog();
    user.Clear();
    Dialog().ProfileNameEdit->setText("q");
    Dialog().ATUCMaxInterleaveDelayEdit->setText("16ms");
    EXPECT_THROW(Dialog().AddButtonClick(), platform::EConvertError);
    EXPECT_TRUE(Sets().empty());
}

// label names the instance through PrintTo and the name generator. edits pairs an object name with
// its text. A null message means the checks pass and one SET goes out.
struct CheckCase {
    const char* label;
    std::vector<std::pair<const char*, const char*>> edits;
    const char* message;  // nullptr: the checks pass
};
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.label; }

class AddDslProfileCheckTest : public AddDslProfileTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(AddDslProfileCheckTest, TheFirstFailingCheckAloneIsShownAndNothingIsSent)
{
    Dialog().ProfileNameEdit->setText("p");
    for (const auto& [edit, text] : GetParam().edits)
        Edit(edit)->setText(text);
    Dialog().AddButtonClick();
    if (GetParam().message == nullptr) {
        EXPECT_EQ(user.MessageTexts(), QStringList({"Add a DSL profile success!"}));
        EXPECT_EQ(Sets().size(), 1u);
        return;
    }
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().message}));
    EXPECT_TRUE(Sets().empty());
}

// The cases fix the order of the checks. In the first case three fields are bad, but only the
// ATU-C minimum rate is reported. The ATU-R target 311 is hidden behind the ATU-C target -1. Min
// SNR equal to max passes, so that comparison is strict. The entry time range 900 to 65535 is
// inclusive at both ends. The L2 cases set a field to the value its partner starts with, 512 or
// 1024, so equality alone is refused. The ATU-C interleave delay has no range check, unlike the
// ATU-R one.
INSTANTIATE_TEST_SUITE_P(
    Checks, AddDslProfileCheckTest,
    testing::Values(
        CheckCase{"SeveralBadFieldsShowTheFirst",
                  {{"L2ExitRateEdit", "2000"}, {"ATURMaxInterleaveDelayEdit", "17"}, {"ATUCMinRateEdit", "63"}},
                  "ATUC minimum TX rate's value isn't between the range : 64~28000."},
        CheckCase{"TargetSnrBeforeEverything", {{"ATURTargetSNREdit", "311"}, {"ATUCTargetSNREdit", "-1"}},
                  "ATUC target SNR margin's value isn't between the range : 0~310."},
        CheckCase{"MinSnrEqualToMaxPasses", {{"ATUCMinSNREdit", "200"}, {"ATUCMaxSNREdit", "200"}}, nullptr},
        CheckCase{"MinSnrAboveMax", {{"ATUCMinSNREdit", "201"}, {"ATUCMaxSNREdit", "200"}},
                  "ATUC minimum SNR margin's value is bigger than maximum SNR margin."},
        CheckCase{"AturMinRateAboveMax", {{"ATURMinRateEdit", "2000"}},
                  "ATUR minimum TX rate's value is bigger than maximum TX rate."},
        CheckCase{"AturDelay", {{"ATURMaxInterleaveDelayEdit", "0"}},
                  "ATUR interleave delay's value isn't between the range : 1~16."},
        CheckCase{"EntryTime65535Passes", {{"L2EntryTimeEdit", "65535"}}, nullptr},
        CheckCase{"EntryTime65536", {{"L2EntryTimeEdit", "65536"}},
                  "L2 entry time's value isn't between the range : 900~65535."},
        CheckCase{"EntryTime899", {{"L2EntryTimeEdit", "899"}},
                  "L2 entry time's value isn't between the range : 900~65535."},
        CheckCase{"EntryRateEqualToExitRate", {{"L2EntryRateEdit", "512"}},
                  "L2 entry rate's value should be smaller than L2 exit rate."},
        CheckCase{"ExitRateEqualToMinimumRate", {{"L2ExitRateEdit", "1024"}},
                  "L2 exit rate's value should be smaller than L2 minimum rate."},
        CheckCase{"InterleaveDelayUncheckedPasses", {{"ATUCMaxInterleaveDelayEdit", "100"}}, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AddDslProfileTest, AnEmptyNameIsRefusedBeforeTheValuesAreChecked)
{
    // 999 is an out-of-range target, yet only the empty name is reported.
    Edit("ATUCTargetSNREdit")->setText("999");
    Dialog().AddButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Profile name is empty."}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(AddDslProfileTest, ANameTheDeviceHasIsReportedAndTheDialogStaysOpen)
{
    // DEFVAL already exists on the simulated device, so its single SET is refused.
    Dialog().ProfileNameEdit->setText("DEFVAL");
    Dialog().setResult(QDialog::Rejected);
    Dialog().AddButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add a DSL profile failed!\n\n Maybe the profile name existed!"}));
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(Dialog().result(), QDialog::Rejected);
}

TEST_F(AddDslProfileTest, ASilentAgentIsReportedThenTheAddFails)
{
    Dialog().ProfileNameEdit->setText("abc");
    // With no answer, the dialog reports the lost connection and then the same failure text as a
    // refusal, and no refresh follows.
    SilenceDevice();
    Dialog().AddButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!",
                                                "Add a DSL profile failed!\n\n Maybe the profile name existed!"}));
    EXPECT_EQ(refreshes, 0);
}

}  // namespace
