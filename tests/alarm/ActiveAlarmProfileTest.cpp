// The active alarm profile against the simulated device: the suppressed-by text and its
// continuation rows, masks with bit 31 both ways, which tab reads when, a change of agent, a
// silent agent and the one SET of each Apply.

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "dialogs/alarm/ActiveAlarmProfileDlg.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/alarm/AlarmTestSupport.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReadFailureModes.h"

namespace {

using snmp::AsnValue;
using Tab = TActiveAlarmProfileDialog::Tab;

// Fixture for the active alarm profile dialog; rows of the profile table are addressed by a
// two-part index, and the tests below show the table and alarm position through it: cached entry 4
// of the DSL tab is row "2.5", entry 2 is "2.3" (LPWR), and the DSL PM tab's first alarm is "3.1".
class ActiveAlarmProfileTest : public AlarmSettingTest {
protected:
    // Builds the agent's OID for one column of one row by appending the column number and the row
    // index to the entry OID, so column 7 of "2.5" is the entry OID followed by "7.2.5".
    snmp::Oid Cell(int column, const std::string& index) const
    {
        return devicesim::ParseOid(ActiveAlarmProfileEntryOid + std::to_string(column) + "." + index);
    }
    // Stores the suppression mask in column 7 as an unsigned Gauge32, so a mask with bit 31 set
    // such as 0x80000000 is held as 2147483648 rather than as a negative integer.
    void SetMask(const std::string& index, uint32_t mask)
    {
        agent->Mib().Set(Cell(7, index), AsnValue::MakeUnsigned(snmp::asn::Gauge32, mask));
    }
    // Collects one column's text from every top-level row in display order, continuation rows
    // included as empty or partial cells.
    static std::vector<std::string> Rows(const QTreeWidget& list, int column)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows.push_back(list.topLevelItem(i)->text(column).toStdString());
        return rows;
    }
    // Turns lines into their character counts, so a wrap can be checked by length without spelling
    // out each suppressed-by text.
    std::vector<size_t> Lengths(const std::vector<std::string>& lines)
    {
        std::vector<size_t> lengths;
        for (const auto& line : lines)
            lengths.push_back(line.size());
        return lengths;
    }

    // The dialog under test, reached through the program's global instance.
    GlobalDialog<TActiveAlarmProfileDialog> dialog{ActiveAlarmProfileDialog};
};

TEST_F(ActiveAlarmProfileTest, LongSuppressedTextsContinueOnRowsOnceALineHoldsMoreThan80Characters)
{
    // Each tab keeps its own list of alarms; the suppressed-by text is built from one tab's list
    // and a mask.
    auto& dsl = dialog->TabOf(TActiveAlarmProfileDialog::DslTab).alarms;
    auto& pm = dialog->TabOf(TActiveAlarmProfileDialog::DslPmTab).alarms;
    auto& ge = dialog->TabOf(TActiveAlarmProfileDialog::GeTab).alarms;
    // Every DSL bit: eight names (95 characters, ending ", "), then seven.
    const auto dslLines = SuppressedLines(dsl, 0x80007FFE, true);
    // 0x80007FFE is bits 1 to 14 and bit 31, which is fifteen names: the first line breaks after
    // eight of them at 95 characters.
    EXPECT_EQ(Lengths(dslLines), (std::vector<size_t>{95, 87}));
    EXPECT_TRUE(FirstOf(dslLines).ends_with("PROTOCOL_INIT_FAIL, "));
    EXPECT_TRUE(ElementOf(dslLines, 1).starts_with("NO_PEER_DETECTED,   OTHER_FAIL"));
    EXPECT_TRUE(ElementOf(dslLines, 1).ends_with("MAC_SPOOFED,   DISABLED"));
    // Every DSL PM bit: a line of exactly 80 characters still takes the next name.
    EXPECT_EQ(Lengths(SuppressedLines(pm, 0x87FFFFFE, true)), (std::vector<size_t>{86, 86, 82, 79, 80, 24}));
    // Mask 6 is bits 1 and 2 only, which fit on one line with no trailing separator.
    EXPECT_EQ(SuppressedLines(pm, 6, true), (std::vector<std::string>{"LOFS_NE_15_MIN,   LOSS_NE_15_MIN"}));
    // Bit 31 alone names only the DISABLED entry.
    EXPECT_EQ(SuppressedLines(pm, 0x80000000, true), (std::vector<std::string>{"DISABLED"}));
    // Bits of no alarm of the list show nothing; GE keeps everything in one cell.
    EXPECT_TRUE(SuppressedLines(dsl, 0x7FFF8001, true).empty());
    // With the wrap flag false the whole text stays in one cell, even with all 32 bits set.
    EXPECT_EQ(SuppressedLines(ge, 0xFFFFFFFF, false),
              (std::vector<std::string>{"SFP_LOS,   COPPER_LINKDOWN,   DISABLED"}));
}

TEST_F(ActiveAlarmProfileTest, AMaskReadsAsItsThirtyTwoBitsWhetherSignedOrUnsigned)
{
    // "-2147483648" and "2147483648" are the same 32 bits, 0x80000000, read signed and unsigned.
    EXPECT_EQ(MaskOfText("-2147483648"), 0x80000000u);
    EXPECT_EQ(MaskOfText("2147483648"), 0x80000000u);
    // 0x80007FFE is 2147516414 unsigned, which as a signed 32-bit value is -2147450882.
    EXPECT_EQ(MaskOfText("-2147450882"), 0x80007FFEu);
    // 4294967296 is 2 to the 32nd, one past the largest 32-bit mask, so it is refused rather than
    // wrapped to 0.
    EXPECT_THROW(MaskOfText("4294967296"), platform::EConvertError);
    EXPECT_THROW(MaskOfText("7x"), platform::EConvertError);
}

TEST_F(ActiveAlarmProfileTest, TheFirstShowingReadsTheDslTabAlone)
{
    // Row 2.5 is LOL's row; with only bit 31 its suppressed-by cell reads "DISABLED".
    SetMask("2.5", 0x80000000);
    dialog->FormShow();
    const QTreeWidget& list = *dialog->ActiveAlarmProfileDSLListView;
    // 2.1 suppresses every DSL alarm: its own row and one continuation row.
    const std::vector<std::string> names = Rows(list, 0);
    std::vector<std::string> named;
    for (const std::string& name : names)
        if (!name.empty())
            named.push_back(name);
    EXPECT_EQ(named, (std::vector<std::string>{"LOS", "LOF", "LPWR", "LOSQ", "LOL", "DATA_INIT_FAIL",
                                               "CONFIG_INIT_FAIL", "PROTOCOL_INIT_FAIL", "NO_PEER_DETECTED",
                                               "OTHER_FAIL", "TRAINING", "PS_L2", "PS_L3", "MAC_SPOOFED", "DISABLED"}));
    // Row 0 is LOS, row 1 its continuation, row 2 the next alarm; fewer than three rows would make
    // the indexing below meaningless.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[1], "");
    EXPECT_TRUE(list.topLevelItem(1)->text(1).isEmpty());
    EXPECT_TRUE(list.topLevelItem(1)->text(3).startsWith("NO_PEER_DETECTED"));
    EXPECT_EQ(names[2], "LOF");
    const auto lol = std::find(names.begin(), names.end(), "LOL") - names.begin();
    EXPECT_EQ(list.topLevelItem(static_cast<int>(lol))->text(3), "DISABLED");
    EXPECT_EQ(list.headerItem()->text(3), " Suppressed");
    // The 0x80000000 stored for 2.5 is cached as a signed value, so it comes back as INT32_MIN.
    EXPECT_EQ(dialog->Cached(TActiveAlarmProfileDialog::DslTab, 4).SuppressedBy, INT32_MIN);
    // The GE list stays empty because only the DSL tab is read on the first showing.
    EXPECT_EQ(dialog->ActiveAlarmProfileGEListView->topLevelItemCount(), 0);
    // The sensor tab is hidden for the device the fixture starts with; KWO_VOVE_L_DC in a later
    // test shows it.
    EXPECT_FALSE(dialog->ActiveAlarmProfilePageControl->isTabVisible(TActiveAlarmProfileDialog::SensorTab));

    // The first alarm is chosen: its own box disabled and checked, the others checked from the mask.
    auto* los = Find<QCheckBox>(*dialog, "CheckBox1");
    EXPECT_FALSE(los->isEnabled());
    EXPECT_TRUE(los->isChecked());
    // Box 15 is the last DSL box, checked because row 2.1's mask includes bit 31.
    EXPECT_TRUE(Find<QCheckBox>(*dialog, "CheckBox15")->isChecked());
}

TEST_F(ActiveAlarmProfileTest, ARowThatOneColumnLacksKeepsEveryOtherValueOnItsOwnRow)
{
    dialog->FormShow();
    const QTreeWidget& list = *dialog->ActiveAlarmProfileDSLListView;
    const std::vector<std::string> names = Rows(list, 0);
    std::vector<std::string> filters = Rows(list, 1);
    const std::vector<std::string> severities = Rows(list, 2);
    const auto lof = std::find(names.begin(), names.end(), "LOF") - names.begin();
    ASSERT_LT(static_cast<size_t>(lof), names.size());

    // The agent's filter column lacks LOF's row (2.2): only that cell is empty.
    devicesim::Faults faults;
    // Hiding one cell makes the agent skip it during the walk, so the filter column arrives one
    // row short.
    faults.hidden.insert(Cell(6, "2.2"));
    agent->SetFaults(faults);
    dialog->DSLRefreshBtnClick();
    // Only LOF's filter is expected blank; a shifted column would put its values on the wrong
    // rows.
    filters[static_cast<size_t>(lof)] = "";
    EXPECT_EQ(Rows(list, 0), names);
    EXPECT_EQ(Rows(list, 1), filters);
    EXPECT_EQ(Rows(list, 2), severities);
}

TEST_F(ActiveAlarmProfileTest, OpeningAgainForTheSameAgentReadsNothingAndASwitchReadsTheTab)
{
    dialog->FormShow();
    agent->ClearLog();
    // A second showing for the same agent reuses the cached tab, so the request log cleared just
    // before stays free of GETNEXTs.
    dialog->FormShow();
    EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), 0u);

    // Changing the current tab is what triggers the GE read; no refresh click is made.
    dialog->ActiveAlarmProfilePageControl->setCurrentIndex(TActiveAlarmProfileDialog::GeTab);
    EXPECT_EQ(Rows(*dialog->ActiveAlarmProfileGEListView, 0),
              (std::vector<std::string>{"SFP_LOS", "COPPER_LINKDOWN", "DISABLED"}));
}

TEST_F(ActiveAlarmProfileTest, AHiddenSensorTabHandsOverToTheGeTabWhichReads)
{
    UseDevice("KWO_VOVE_L_DC");
    dialog->FormShow();
    ASSERT_TRUE(dialog->ActiveAlarmProfilePageControl->isTabVisible(TActiveAlarmProfileDialog::SensorTab));
    dialog->ActiveAlarmProfilePageControl->setCurrentIndex(TActiveAlarmProfileDialog::SensorTab);
    EXPECT_EQ(Rows(*dialog->ActiveAlarmProfileSensorListView, 0), (std::vector<std::string>{"FAN", "TEMP", "INPUT_ALARM"}));

    // On KWO_L_DC the sensor tab is hidden again, so the selection falls to the GE tab, which then
    // reads its three alarms.
    UseDevice("KWO_L_DC");
    dialog->FormShow();
    EXPECT_FALSE(dialog->ActiveAlarmProfilePageControl->isTabVisible(TActiveAlarmProfileDialog::SensorTab));
    EXPECT_EQ(dialog->ActiveAlarmProfilePageControl->currentIndex(), TActiveAlarmProfileDialog::GeTab);
    EXPECT_EQ(dialog->ActiveAlarmProfileGEListView->topLevelItemCount(), 3);
}

TEST_F(ActiveAlarmProfileTest, AnotherAgentAtTheNextOpeningIsReadAndTheFormerSettingsAreForgotten)
{
    SetMask("2.5", 0x4);
    dialog->FormShow();
    ASSERT_EQ(dialog->Cached(TActiveAlarmProfileDialog::DslTab, 4).SuppressedBy, 0x4);

    // A different agent address counts as a new agent, so the next showing must read instead of
    // reusing the cache.
    UseDevice("KWO_L_DC", "127.0.0.2");
    // Removing row 2.5's three columns means the old mask 0x4 could only survive through the
    // cache; the zeros checked below show the cache was cleared.
    agent->Mib().Remove(Cell(5, "2.5"));
    agent->Mib().Remove(Cell(6, "2.5"));
    agent->Mib().Remove(Cell(7, "2.5"));
    SetMask("2.6", 0x8);
    dialog->FormShow();
    EXPECT_GT(Requests(snmp::pdu::GetNextRequest), 0u);
    EXPECT_EQ(dialog->Cached(TActiveAlarmProfileDialog::DslTab, 5).SuppressedBy, 0x8);
    const CachedAlarmSetting& gone = dialog->Cached(TActiveAlarmProfileDialog::DslTab, 4);
    EXPECT_EQ(gone.SuppressedBy, 0);
    EXPECT_EQ(gone.Severity, 0);
}

TEST_F(ActiveAlarmProfileTest, ASilentAgentLeavesAnEmptyListAndTheRememberedSettings)
{
    dialog->FormShow();
    // After the first read, the device stops answering; the refresh that follows must fail without
    // wiping the cached settings.
    SilenceDevice();
    user.Clear();
    dialog->DSLRefreshBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Connection lost!"});
    EXPECT_EQ(dialog->ActiveAlarmProfileDSLListView->topLevelItemCount(), 0);
    // Box 15 still reflects the remembered mask of the chosen alarm even though the list is now
    // empty.
    EXPECT_TRUE(Find<QCheckBox>(*dialog, "CheckBox15")->isChecked());
}

TEST_F(ActiveAlarmProfileTest, ADeviceValueThatIsNoNumberFailsTheReadWithItsMessage)
{
    dialog->FormShow();
    const std::vector<std::string> before = Rows(*dialog->ActiveAlarmProfileDSLListView, 0);
    const CachedAlarmSetting lpwr = dialog->Cached(TActiveAlarmProfileDialog::DslTab, 2);
    // LPWR's row (2.3) answers a text in one of its number columns.
    for (const int column : {5, 6, 7}) {
        SCOPED_TRACE(column);
        devicesim::Faults faults;
        faults.values[Cell(column, "2.3")] = AsnValue::MakeOctets("WRONG");
        agent->SetFaults(faults);
        user.Clear();
        Find<QPushButton>(*dialog, "DSLRefreshBtn")->click();
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
        // The rows before it stay; LPWR keeps what was read of it before.
        const std::vector<std::string> rows = Rows(*dialog->ActiveAlarmProfileDSLListView, 0);
        const auto lof = std::find(before.begin(), before.end(), "LOF");
        ASSERT_NE(lof, before.end());
        // The walk stops at LPWR, so the list keeps the rows read before it, up to and including
        // LOF.
        EXPECT_EQ(rows, std::vector<std::string>(before.begin(), lof + 1));
        const CachedAlarmSetting kept = dialog->Cached(TActiveAlarmProfileDialog::DslTab, 2);
        // The failed read leaves LPWR's cached setting as the previous whole read left it.
        EXPECT_EQ(kept.Severity, lpwr.Severity);
        EXPECT_EQ(kept.Filtered, lpwr.Filtered);
        EXPECT_EQ(kept.SuppressedBy, lpwr.SuppressedBy);
    }
}

TEST_F(ActiveAlarmProfileTest, SelectingAContinuationRowChoosesTheAlarmAbove)
{
    dialog->FormShow();
    // Moving the combo away from LOS first makes the selection change below visible in the combo.
    dialog->DSLAlarmNameComboBox->setCurrentIndex(3);
    QTreeWidget& list = *dialog->ActiveAlarmProfileDSLListView;
    // Row 1 is LOS's continuation row, which has no alarm name of its own.
    list.setCurrentItem(list.topLevelItem(1));
    EXPECT_EQ(dialog->DSLAlarmNameComboBox->currentText(), "LOS");
}

// Apply writes the chosen alarm's three columns in one SET, the mask as Gauge32.
TEST_F(ActiveAlarmProfileTest, ApplySendsSeverityFilteredAndTheMaskAsGauge32InOneSet)
{
    dialog->FormShow();
    dialog->ActiveAlarmProfilePageControl->setCurrentIndex(TActiveAlarmProfileDialog::DslPmTab);
    dialog->DSLPMAlarmNameComboBox->setCurrentIndex(0);
    dialog->DSLPMAlarmNameComboBoxChange();
    // Of the DSL PM boxes only 17 and 42 stay checked; the mask sent, 2147483652 = 0x80000004,
    // shows they stand for bits 2 and 31.
    for (int box = 16; box <= 42; ++box)
        Find<QCheckBox>(*dialog, ("CheckBox" + std::to_string(box)).c_str())->setChecked(box == 17 || box == 42);
    dialog->TabOf(TActiveAlarmProfileDialog::DslPmTab).filterCombo->setCurrentIndex(1);
    dialog->TabOf(TActiveAlarmProfileDialog::DslPmTab).severityCombo->setCurrentIndex(1);
    agent->ClearLog();
    user.Clear();
    dialog->DSLPMApplyBtnClick();

    // The DSL PM tab's first alarm is row 3.1 of the table.
    const std::string index = "3.1";
    EXPECT_EQ(SetTexts(), (std::vector<std::vector<std::string>>{
                              {Canonical(ActiveAlarmSeverityOid + index) + "=i:2",
                               Canonical(ActiveAlarmFilteredOid + index) + "=i:0",
                               Canonical(ActiveAlarmSuppressedOid + index) + "=g:2147483652"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
    // The device stores the Gauge32 as sent, with bit 31 kept.
    EXPECT_EQ(Number(Cell(7, index)), 2147483652);
    // The read-back shows what the device now holds.
    EXPECT_EQ(dialog->ActiveAlarmProfileDSLPMListView->topLevelItem(0)->text(3), "LOSS_NE_15_MIN,   DISABLED");
}

TEST_F(ActiveAlarmProfileTest, ApplyOfDisabledWithEveryBoxWritesBit31AndTheRefusalIsReported)
{
    dialog->FormShow();
    // Index 14 is the DISABLED alarm, whose row is 2.31.
    dialog->DSLAlarmNameComboBox->setCurrentIndex(14);
    dialog->DSLAlarmNameComboBoxChange();
    for (int box = 1; box <= 15; ++box)
        Find<QCheckBox>(*dialog, ("CheckBox" + std::to_string(box)).c_str())->setChecked(true);
    dialog->TabOf(TActiveAlarmProfileDialog::DslTab).severityCombo->setCurrentIndex(5);
    agent->ClearLog();
    dialog->DSLApplyBtnClick();
    ASSERT_EQ(SetTexts().size(), 1u);
    EXPECT_EQ(FirstOf(FirstOf(SetTexts())), Canonical(ActiveAlarmSeverityOid + "2.31") + "=i:99");
    // Every DSL box gives bits 1 to 14 and 31, 0x80007FFE, sent unsigned as 2147516414.
    EXPECT_EQ(ElementOf(FirstOf(SetTexts()), 2), Canonical(ActiveAlarmSuppressedOid + "2.31") + "=g:2147516414");

    // Refusing only the severity column fails the whole single SET, so Apply reports the failure.
    RefuseSets(Cell(5, "2.31"));
    user.Clear();
    dialog->DSLApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set DSL active alarm profile failed."});
}

// Apply writes the chosen alarm's whole row from the controls that the tab's walk filled: after
// a walk that failed it sends nothing and says the read failed, whatever an earlier read left in
// the controls; a whole read lets it go.
TEST_F(ActiveAlarmProfileTest, ApplySendsNothingAfterATabReadThatFailed)
{
    using Dialog = TActiveAlarmProfileDialog;
    // Each DSL-style tab with its own refresh and apply handlers, run through the same checks.
    const struct {
        const char* name;
        Tab tab;
        void (Dialog::*refresh)();
        void (Dialog::*apply)();
    } tabs[] = {
        {"DSL", Dialog::DslTab, &Dialog::DSLRefreshBtnClick, &Dialog::DSLApplyBtnClick},
        {"DSL PM", Dialog::DslPmTab, &Dialog::DSLPMRefreshBtnClick, &Dialog::DSLPMApplyBtnClick},
        {"GE", Dialog::GeTab, &Dialog::GERefreshBtnClick, &Dialog::GEApplyBtnClick},
    };
    const QString readFailed = "Get snmp information failed.";
    const snmp::Oid entry = devicesim::ParseOid(Canonical(ActiveAlarmProfileEntryOid));
    Dialog& d = *dialog;
    // Handlers run inside RunHandler, as when the operator clicks, so messages and errors take the
    // same path.
    const auto run = [&d](void (Dialog::*handler)()) { platform::ui::RunHandler([&] { (d.*handler)(); }); };
    for (const auto& t : tabs) {
        // The first alarm is chosen so that Apply has a row to write on each tab.
        d.TabOf(t.tab).nameCombo->setCurrentIndex(0);
        for (const auto& [modeName, mode] : read_failure::Modes) {
            SCOPED_TRACE(std::string(t.name) + ", " + modeName);
            UseDevice("KWO_L_DC");
            ExpectSilentAgent();
            run(t.refresh);  // a whole read first: its settings stay in the controls
            // The walk of the whole entry fails in the way the mode names, after the whole read
            // has already filled the controls.
            agent->SetFaults(read_failure::FaultsFor(mode, entry));
            Forget();
            run(t.refresh);
            // The message wording depends on the mode, so only its presence is checked.
            EXPECT_TRUE(user.MessageTexts().contains(read_failure::ReadWord(mode, readFailed)))
                << user.MessageTexts().join(" / ").toStdString();
            Forget();
            run(t.apply);
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            // Apply first shows the mode's check messages and then the read failure, and sends
            // nothing.
            EXPECT_EQ(user.MessageTexts(), read_failure::CheckWords(mode, true) << readFailed);
        }
        SCOPED_TRACE(std::string(t.name) + ", a whole read");
        UseDevice("KWO_L_DC");
        run(t.refresh);
        Forget();
        run(t.apply);
        // After a whole read, Apply sends its single SET and reports success.
        EXPECT_EQ(Sets().size(), 1u);
        EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
    }
}

}  // namespace
