// The active alarm list: the alarm names of each module with their continuation rows, the
// local time of the device's epoch seconds, the rows a model lists, and what a failed read
// keeps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <QLineEdit>

#include "dialogs/alarm/ActiveAlarmDlg.h"
#include "tests/alarm/AlarmDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// One table row: the case's name, the module and mask handed to AlarmTypeLines, and the list rows
// that call is expected to return, where each string after the first is a continuation row.
struct NamesCase {
    const char* name;
    int32_t module;
    uint32_t mask;
    std::vector<std::string> lines;
};

// Googletest calls this when it prints a parameter, so a failure names the case rather than
// dumping its bytes.
void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.name; }

class AlarmNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(AlarmNames, DecodeIntoTheListsLines)
{
    // The whole vector is compared, so a name that lands on the wrong row fails just as a missing
    // name does.
    EXPECT_EQ(AlarmTypeLines(GetParam().module, GetParam().mask), GetParam().lines);
}

// The line-break rule these rows pin down: a name joins the current row while fewer than 81
// characters are gathered. In At80, five 16-character names make 80, so the sixth joins and makes
// 96. In DslEveryName, the eighth name brings the row to 5+5+6+6+5+16+18+20 = 81, so the ninth
// starts a new row.
const NamesCase NameCases[] = {
    // Every DSL name: the first line ends with the name that takes it to 81 characters.
    {"DslEveryName", 2, 0x80007FFE,
     {"[LOS][LOF][LPWR][LOSQ][LOL][DATA_INIT_FAIL][CONFIG_INIT_FAIL][PROTOCOL_INIT_FAIL]",
      "[NO_PEER_DETECTED][OTHER_FAIL][TRAINING][PS_L2][PS_L3][MAC_SPOOFED][DISABLED]"}},
    // 81 characters gathered: the next name starts a continuation row.
    {"At81TheNextNameMovesOn", 2, 0x3FE,
     {"[LOS][LOF][LPWR][LOSQ][LOL][DATA_INIT_FAIL][CONFIG_INIT_FAIL][PROTOCOL_INIT_FAIL]", "[NO_PEER_DETECTED]"}},
    // 80 characters gathered: the next name still joins the line.
    {"At80TheNextNameStays", 3, 0x71E,
     {"[LOFS_NE_15_MIN][LOSS_NE_15_MIN][LOLS_NE_15_MIN][LPRS_NE_15_MIN][LOFS_FE_15_MIN][LOSS_FE_15_MIN]",
      "[LPRS_FE_15_MIN]"}},
    {"DslPmEveryName", 3, 0x87FFFFFE,
     {"[LOFS_NE_15_MIN][LOSS_NE_15_MIN][LOLS_NE_15_MIN][LPRS_NE_15_MIN][ES_NE_15_MIN][SES_NE_15_MIN]",
      "[UAS_NE_15_MIN][LOFS_FE_15_MIN][LOSS_FE_15_MIN][LPRS_FE_15_MIN][ES_FE_15_MIN][SES_FE_15_MIN]",
      "[UAS_FE_15_MIN][LOFS_NE_1_DAY][LOSS_NE_1_DAY][LOLS_NE_1_DAY][LPRS_NE_1_DAY][ES_NE_1_DAY]",
      "[SES_NE_1_DAY][UAS_NE_1_DAY][LOFS_FE_1_DAY][LOSS_FE_1_DAY][LPRS_FE_1_DAY][ES_FE_1_DAY]",
      "[SES_FE_1_DAY][UAS_FE_1_DAY][DISABLED]"}},
    {"SensorEveryName", 1, 0xE, {"[FAN][TEMP][INPUT_ALARM]"}},
    {"SensorZero", 1, 0, {"[NO_ALARM]"}},
    {"DslZero", 2, 0, {"[LINKUP]"}},
    {"DslPmZero", 3, 0, {"[NO_ALARM]"}},
    {"GeZero", 4, 0, {"[LINKUP]"}},
    {"BitZeroAlone", 2, 0x1, {}},
    {"SensorDisabledHasNoName", 1, 0x80000000, {}},
    {"DslDisabled", 2, 0x80000000, {"[DISABLED]"}},
    {"DslPmDisabled", 3, 0x80000000, {"[DISABLED]"}},
    {"GeSfpLosDisabled", 4, 0x80000010, {"[SFP_LOS][DISABLED]"}},
    {"GeCopper", 4, 0x8000000, {"[COPPER_LINKDOWN]"}},
};
// Each case's name becomes its test name, so every name in NameCases must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(Masks, AlarmNames, ::testing::ValuesIn(NameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The process's time zone for one test, put back afterwards.
class FixedTimeZone {
public:
    // The old value is copied before setenv overwrites it, and tzset makes localtime read the new
    // zone. Without tzset, the time shown could still follow the previous zone.
    explicit FixedTimeZone(const char* zone)
    {
        // Only a set TZ is saved, so an unset one stays distinct from one set to an empty string.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // This restores the saved zone, or unsets TZ if none was set, and calls tzset again so later
    // tests see the process's own zone.
    ~FixedTimeZone()
    {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty means TZ was unset on entry.
    std::optional<std::string> old_;
};

constexpr int32_t Severe = 2;             // "Major"
constexpr int32_t UnknownSeverity = 7;
constexpr int32_t Seconds = 1700000000;   // 2023-11-14 22:13:20 UTC

class ActiveAlarmTest : public AlarmDialogTest {
protected:
    // Each row of the active alarm list as one string, its cells joined by "|".
    QStringList Listed() const { return Rows(*dialog->ActiveAlarmListView); }
    // The dialog opened on the fixture's simulated device, one per test.
    GlobalDialog<TActiveAlarmDialog> dialog{ActiveAlarmDialog};
};

TEST_F(ActiveAlarmTest, ARowShowsItsLocalTimeSeverityAndContinuationRow)
{
    // A POSIX TZ counts west as positive, so "-3" puts local time three hours ahead of UTC. The
    // 22:13:20 of Seconds becomes 01:13:20 on the following day.
    FixedTimeZone zone("XYZ-3");  // three hours east of UTC, no summer time
    ClearActiveAlarms();
    // Module 2 and item 12 give the "DSL port-12" cell. The mask is DslEveryName's, so the same
    // two name rows are expected.
    SetActiveAlarm(2, 12, 0x80007FFE, Seconds, Severe);
    dialog->RefreshButtonClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(dialog->SystemSeverityEdit->text(), "Major");
    // A continuation row leaves the interface, time and severity cells empty and carries only the
    // names that overflowed.
    EXPECT_EQ(Listed(),
              QStringList({"DSL port-12|2023-11-15 01:13:20|Major|"
                           "[LOS][LOF][LPWR][LOSQ][LOL][DATA_INIT_FAIL][CONFIG_INIT_FAIL][PROTOCOL_INIT_FAIL]",
                           "|||[NO_PEER_DETECTED][OTHER_FAIL][TRAINING][PS_L2][PS_L3][MAC_SPOOFED][DISABLED]"}));
}

TEST_F(ActiveAlarmTest, TheSensorRowIsListedOnThreeUplinkModelsOnly)
{
    // Both models get the same two alarms. Only the interface column is compared, so what counts
    // is which rows are listed, not their text.
    for (const char* model : {"KWO_L_DC", "KWO_VOVE_L_DC"}) {
        UseDevice(model);
        ClearActiveAlarms();
        // Module 1 is the sensor module and 0x4 is one of SensorEveryName's bits. Module 4 with
        // mask 0 is a GE row that shows [LINKUP].
        SetActiveAlarm(1, 1, 0x4, Seconds, 3);
        SetActiveAlarm(4, 1, 0, Seconds, 99);
        dialog->RefreshButtonClick();
        QStringList interfaces;
        for (const QString& row : Listed())
            interfaces << row.section('|', 0, 0);
        // On KWO_L_DC the sensor row is dropped and only the GE row remains.
        const QStringList expected = std::string(model) == "KWO_L_DC" ? QStringList({"GE port-1"})
                                                                      : QStringList({"Alarm Sensor", "GE port-1"});
        EXPECT_EQ(interfaces, expected) << model;
    }
}

TEST_F(ActiveAlarmTest, RowsBeyondThePortCountOrOfAnUnknownModuleAreLeftOut)
{
    UseDevice("KWO_M_DC");  // 24 ports
    ClearActiveAlarms();
    // With 24 ports, item 24 is kept and item 25 is dropped for both module 2 and module 3. Module
    // 5 is not one the list knows, so that row is dropped too.
    SetActiveAlarm(2, 24, 0x2, Seconds, Severe);
    SetActiveAlarm(2, 25, 0x2, Seconds, Severe);
    SetActiveAlarm(3, 25, 0x2, Seconds, Severe);
    SetActiveAlarm(5, 1, 0x2, Seconds, Severe);
    dialog->RefreshButtonClick();
    // ASSERT stops the test here, so Listed()[0] below is never read from an empty list.
    ASSERT_EQ(Listed().size(), 1);
    EXPECT_TRUE(Listed()[0].startsWith("DSL port-24|")) << Listed()[0].toStdString();
}

TEST_F(ActiveAlarmTest, AnUnknownSeverityLeavesTheEditAndAnEmptyCell)
{
    ClearActiveAlarms();
    // Mask 0x20 on module 3 is the fifth DSL PM name, [ES_NE_15_MIN]. The row severity 7 is not
    // one the dialog names.
    SetActiveAlarm(3, 5, 0x20, Seconds, UnknownSeverity);
    dialog->RefreshButtonClick();
    // The first refresh already showed "Major". Now the system severity itself becomes unknown,
    // and the second refresh must leave that text in place rather than clear it.
    agent->Mib().Set(devicesim::ParseOid(SystemSeverityOid), snmp::AsnValue::MakeInteger(UnknownSeverity));
    dialog->RefreshButtonClick();
    EXPECT_EQ(dialog->SystemSeverityEdit->text(), "Major");
    ASSERT_EQ(Listed().size(), 1);
    // section from cell 2 onward gives an empty severity cell, then "|", then the name cell.
    EXPECT_EQ(Listed()[0].section('|', 2), "|[ES_NE_15_MIN]");
}

TEST_F(ActiveAlarmTest, AFailedSeverityReadKeepsTheEarlierRows)
{
    // The fixture's table is not cleared here, so the first refresh lists the device's own rows.
    dialog->RefreshButtonClick();
    const QStringList before = Listed();
    ASSERT_FALSE(before.isEmpty());
    SilenceDevice();
    dialog->RefreshButtonClick();
    // The lost connection is reported first, then the severity read that failed. The list is not
    // emptied.
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Get system severity failed."}));
    EXPECT_EQ(Listed(), before);
}

TEST_F(ActiveAlarmTest, AnEmptyTableGivesAnEmptyListAndNoMessage)
{
    // The first refresh fills the list, so the count of 0 below shows that rows were removed, not
    // just never added.
    dialog->RefreshButtonClick();
    ClearActiveAlarms();
    dialog->RefreshButtonClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(dialog->ActiveAlarmListView->topLevelItemCount(), 0);
    // The severity read still succeeds with no rows, so the edit shows the device's value.
    EXPECT_EQ(dialog->SystemSeverityEdit->text(), "Major");
}

TEST_F(ActiveAlarmTest, AValueThatIsNoNumberShowsNoAlarmNamesAndNoTime)
{
    ClearActiveAlarms();
    SetActiveAlarm(2, 1, 0x2, Seconds, Severe);
    // Columns 3 and 4 are the mask and the seconds. Each gets an octet string in place of an
    // integer, which leaves the names cell and the time cell empty while the severity still shows.
    agent->Mib().Set(devicesim::ParseOid(ActiveAlarmEntryOid + "3.2.1"), snmp::AsnValue::MakeOctets("\x02"));
    agent->Mib().Set(devicesim::ParseOid(ActiveAlarmEntryOid + "4.2.1"), snmp::AsnValue::MakeOctets("12x"));
    dialog->RefreshButtonClick();
    EXPECT_EQ(Listed(), QStringList({"DSL port-1||Major|"}));
}

}  // namespace
