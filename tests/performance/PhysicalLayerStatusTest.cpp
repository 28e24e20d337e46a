// The layer information dialog: the shorter request when the agent lacks the far-end objects,
// decided on that request's own answer; the status bits of short values; the line states of the
// simulated device's lines.

#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>

#include "platform/Time.h"

#include "dialogs/performance/PhysicalLayerStatusDlg.h"
#include "tests/performance/PerformanceTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// Near-end and far-end physical table prefixes; the column and line index are appended.
const std::string AtucPhys = ".1.3.6.1.2.1.10.94.1.1.2.1.";
const std::string AturPhys = ".1.3.6.1.2.1.10.94.1.1.3.1.";

class PhysicalLayerStatusTest : public PerformanceTest {
protected:
    void Open()
    {
        dialog->FormShow();
        agent->ClearLog();
        user.Clear();
    }
    // True when any GET since the last log clear held exactly this many objects. The retry test
    // uses it to spot the 10-object shorter request.
    bool AGetOf(size_t objects) const
    {
        const auto gets = Gets();
        return std::any_of(gets.begin(), gets.end(), [objects](const auto& get) { return get.size() == objects; });
    }
    GlobalDialog<TPhysicalLayerStatusDialog> dialog{PhysicalLayerStatusDialog};

public:
    // Public so that the case lambdas, which receive the fixture by reference, can reach the
    // protected ExpectSilentAgent.
    void ExpectSilent() { ExpectSilentAgent(); }
};

TEST_F(PhysicalLayerStatusTest, WithoutTheFarEndRateTheChannelPageAsksAgainWithoutItAndStillReadsTheChannel)
{
    Open();
    const QString oldFarEndRate = CellText(dialog->StringGrid3, 3, 2);
    ASSERT_FALSE(oldFarEndRate.isEmpty());
    SetGauge(AtucPhys + "8.5", 7777000);
    Remove(AturPhys + "8.5");
    dialog->TabSheet3Show();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    const auto gets = Gets();
    // The shorter request repeats the line request without its last object, so the far-end rate is
    // the object dropped.
    ASSERT_EQ(gets.size(), 4u);  // line type, line request, the shorter one, channel request
    EXPECT_EQ(gets[1].size(), 4u);
    EXPECT_EQ(gets[2], std::vector<std::string>(gets[1].begin(), gets[1].begin() + 3));
    EXPECT_EQ(gets[3].size(), 4u);
    // The near-end rate comes from the shorter request's answer; the far-end cell keeps the value
    // shown before.
    EXPECT_EQ(CellText(dialog->StringGrid3, 2, 2), "7777000");
    EXPECT_EQ(CellText(dialog->StringGrid3, 3, 2), oldFarEndRate);
}

// fault runs after Open; retried means a 10-object GET must appear.
struct RetryCase {
    const char* name;
    std::function<void(PhysicalLayerStatusTest&, devicesim::Agent&)> fault;
    bool retried;
    bool failed;  // the page's failure message is shown
};

TEST_F(PhysicalLayerStatusTest, OnlyAnObjectTheAgentLacksBringsTheShorterRequest)
{
    const RetryCase cases[] = {
        {"no far-end objects",
         [](PhysicalLayerStatusTest&, devicesim::Agent& device) {
             device.Mib().Remove(devicesim::ParseOid(AturPhys + "5.5"));
         },
         true,
         false},
        {"a time-out after an earlier noSuchName",
         [](PhysicalLayerStatusTest& test, devicesim::Agent& device) {
             // A noSuchName left over from earlier is set before the time-out, so a retry here
             // would mean the dialog went by the stale status instead of this request's answer.
             SnmpLastErrorStatus = snmp::error::NoSuchName;
             devicesim::Faults silent;
             silent.noAnswer = true;
             device.SetFaults(silent);
             test.ExpectSilent();
         },
         false,
         true},
        {"another agent error",
         [](PhysicalLayerStatusTest&, devicesim::Agent& device) {
             SnmpLastErrorStatus = snmp::error::NoSuchName;
             devicesim::Faults refusing;
             refusing.errorStatus = snmp::error::GenErr;
             device.SetFaults(refusing);
         },
         false,
         true},
    };
    for (const RetryCase& c : cases) {
        platform::SetTimeScale(TimeScale);
        UseDevice("KWO_L_DC");
        Open();
        c.fault(*this, *agent);
        dialog->TabSheet4Show();
        // Only the first case, with a far-end object missing, may bring the shorter request.
        EXPECT_EQ(AGetOf(10), c.retried) << c.name;
        EXPECT_EQ(user.MessageTexts().contains("Get physical information failed!"), c.failed) << c.name;
        if (!c.failed) {
            EXPECT_TRUE(user.MessageTexts().isEmpty()) << c.name;
        }
        user.Clear();
    }
}

TEST_F(PhysicalLayerStatusTest, TheShorterDslRequestFillsTheNearEndRowsAndKeepsTheFarEndOnes)
{
    Open();
    const QString farEndMargin = CellText(dialog->StringGrid4, 10, 2);
    // Removing the far-end margin sends the shorter request. Its answer fills near-end rows 6 and
    // 8, and row 10 keeps the earlier far-end margin.
    SetInteger(AtucPhys + "4.5", 61);
    Remove(AturPhys + "4.5");
    dialog->TabSheet4Show();
    EXPECT_EQ(CellText(dialog->StringGrid4, 6, 2), "61");
    EXPECT_EQ(CellText(dialog->StringGrid4, 8, 2), "noDefect");
    EXPECT_EQ(CellText(dialog->StringGrid4, 10, 2), farEndMargin);
}

TEST(AtuStatusText, NamesTheSetBitsAndReadsNoFurtherThanTheValue)
{
    struct StatusCase {
        std::string octets;
        const char* text;
    };
    // Bits are named from the top bit of the first octet: 0x60 0x40 gives three names joined by ",
    // ", and all-zero gives "". The short values show decoding stops at the value's length: 0x20
    // alone gives only "lossOfSignal".
    const StatusCase cases[] = {
        {{'\x80', 0}, "noDefect"},
        {{'\x60', '\x40'}, "lossOfFraming, lossOfSignal, noPeerAtuPresent"},
        {{0, 0}, ""},
        {ShortValue({'\x20'}), "lossOfSignal"},
        {ShortValue({}), ""},
    };
    for (const StatusCase& c : cases)
        EXPECT_EQ(AtuStatusText(&c.octets), c.text);
    EXPECT_EQ(AtuStatusText(nullptr), "");
}

TEST_F(PhysicalLayerStatusTest, TheDeviceLinesAreInDataModeIdleOrTraining)
{
    struct StateCase {
        int port;  // 1-based
        const char* state;
        const char* nearEndStatus;
    };
    const StateCase cases[] = {
        {1, "data", "noDefect"}, {12, "idle", "lossOfSignal"}, {devicesim::TrainingPort, "training", "lossOfFraming"}};
    dialog->FormShow();
    for (const StateCase& c : cases) {
        // Ports here are 1-based, so the combo index is port − 1. Row 0 shows the line state and
        // row 8 the near-end status.
        dialog->SelectPortComboBox->setCurrentIndex(c.port - 1);
        dialog->TabSheet4Show();
        EXPECT_EQ(CellText(dialog->StringGrid4, 0, 2), c.state) << c.port;
        EXPECT_EQ(CellText(dialog->StringGrid4, 8, 2), c.nearEndStatus) << c.port;
    }
}

}  // namespace
