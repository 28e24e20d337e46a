// The alarm sensor view: the sensor alarms from the active alarm table's first row, the
// temperatures and the inputs, three reads that fail each on its own.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "dialogs/alarm/AlarmSensorDlg.h"
#include "tests/ElementOf.h"
#include "tests/alarm/AlarmDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using snmp::AsnValue;

// Every test here runs against the KWO_VOVE_M_DC device, chosen right after the base fixture's own
// SetUp.
class AlarmSensorTest : public AlarmDialogTest {
protected:
    void SetUp() override
    {
        AlarmDialogTest::SetUp();
        UseDevice("KWO_VOVE_M_DC");
    }
    // Fan, temperature, input, in that order, so one QStringList comparison checks all three alarm
    // texts at once.
    QStringList SensorAlarms() const
    {
        return {dialog->FanAlarm->text(), dialog->TempAlarm->text(), dialog->InputAlarm->text()};
    }
    // Eight texts: the four inputs' current values first, then their four statuses. In the worked
    // cases, value 0xF shows all four as "Close" and status 0x1 shows only input 4 as "Set".
    QStringList Inputs() const
    {
        QStringList shown;
        for (const QLineEdit* edit : {dialog->Input1Curr, dialog->Input2Curr, dialog->Input3Curr, dialog->Input4Curr,
                                      dialog->Input1Status, dialog->Input2Status, dialog->Input3Status,
                                      dialog->Input4Status})
            shown << edit->text();
        return shown;
    }
    QStringList Temperatures() const
    {
        // Local current, remote current, local threshold, remote threshold: index 1 is the remote
        // reading and index 2 the local threshold.
        return {dialog->LocalTempCurr->text(), dialog->RemoteTempCurr->text(), dialog->LocalTempThreshold->text(),
                dialog->RemoteTempThreshold->text()};
    }
    GlobalDialog<TAlarmSensorDialog> dialog{AlarmSensorDialog};
};

TEST_F(AlarmSensorTest, TheSensorRowsMaskNamesTheRaisedAlarms)
{
    // A 0x4 mask raises only the temperature alarm, 0xE raises all three, and 0x80000000 alone
    // raises none.
    const struct {
        uint32_t mask;
        QStringList shown;
    } cases[] = {
        {0xE, {"Alarm", "Alarm", "Alarm"}},
        {0x4, {"Normal", "Alarm", "Normal"}},
        {0, {"Normal", "Normal", "Normal"}},
        {0x80000000, {"Normal", "Normal", "Normal"}},
    };
    for (const auto& c : cases) {
        // Each case clears the table, so rows from an earlier case cannot decide its result.
        ClearActiveAlarms();
        SetActiveAlarm(1, 1, c.mask, 1700000000, 3);
        // A second row of kind 2 with mask 0x2 is present in every case, yet the 0 and 0x80000000
        // cases still show all Normal. Only the first row's mask is shown.
        SetActiveAlarm(2, 1, 0x2, 1700000000, 2);
        dialog->RefreshBtnClick();
        EXPECT_EQ(SensorAlarms(), c.shown) << c.mask;
    }
    // No case produces a message, including the masks that raise nothing.
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(AlarmSensorTest, WithoutASensorRowTheAlarmsStayNormalWithoutAMessage)
{
    ClearActiveAlarms();
    SetActiveAlarm(1, 1, 0xE, 1700000000, 3);
    // The alarms are raised first, so the Normal expected below shows they are reset and not left
    // as they were.
    dialog->RefreshBtnClick();
    // A DSL row first, or an object from beyond an empty table: neither mask is a sensor's.
    for (const bool dslRow : {true, false}) {
        ClearActiveAlarms();
        if (dslRow)
            SetActiveAlarm(2, 1, 0xE, 1700000000, 2);
        else
            agent->Mib().Set(Private2(".600.1.3.2.1.1"), AsnValue::MakeInteger(0xE));
        dialog->RefreshBtnClick();
        EXPECT_EQ(SensorAlarms(), QStringList({"Normal", "Normal", "Normal"})) << dslRow;
    }
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(AlarmSensorTest, TemperaturesAndInputsShowAsTheDeviceGivesThem)
{
    agent->Mib().Set(devicesim::ParseOid(AlarmInputValueOid), AsnValue::MakeInteger(0xF));
    agent->Mib().Set(devicesim::ParseOid(AlarmInputStatusOid), AsnValue::MakeInteger(0x1));
    agent->Mib().Set(devicesim::ParseOid(RemoteTemperatureOid), AsnValue::MakeInteger(-5));
    dialog->RefreshBtnClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Inputs(), QStringList({"Close", "Close", "Close", "Close", "Clean", "Clean", "Clean", "Set"}));
    EXPECT_EQ(ElementOf(Temperatures(), 1), "-5");
    // The local threshold cell must show the device's value, read back through Number.
    EXPECT_EQ(ElementOf(Temperatures(), 2), QString::number(Number(devicesim::ParseOid(LocalTemperatureThresholdOid))));
}

TEST_F(AlarmSensorTest, ASilentDeviceGivesEachReadsMessageAndTheInitialTexts)
{
    ClearActiveAlarms();
    SetActiveAlarm(1, 1, 0xE, 1700000000, 3);
    agent->Mib().Set(devicesim::ParseOid(AlarmInputValueOid), AsnValue::MakeInteger(0xF));
    dialog->RefreshBtnClick();
    // The first read shows all three alarms raised, so the Normal after silencing is a reset.
    ASSERT_EQ(SensorAlarms(), QStringList({"Alarm", "Alarm", "Alarm"}));
    SilenceDevice();
    dialog->RefreshBtnClick();
    // The connection check's message comes first, then one message for each of the three reads, in
    // this order.
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Get Alarm Sensor failed!", "Get Temperature Thresholds failed!",
                                                "Get Alarm I/O Control failed!"}));
    EXPECT_EQ(SensorAlarms(), QStringList({"Normal", "Normal", "Normal"}));
    EXPECT_EQ(Temperatures(), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(Inputs(), QStringList({"Open", "Open", "Open", "Open", "Clean", "Clean", "Clean", "Clean"}));
}

TEST_F(AlarmSensorTest, AFailedReadDoesNotStopTheOthers)
{
    agent->Mib().Remove(devicesim::ParseOid(RemoteTemperatureThresholdOid));
    dialog->RefreshBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Temperature Thresholds failed!"}));
    // The removed remote threshold empties all four temperature cells, current readings included,
    // while the inputs still read (value 0x9 sets input 1).
    EXPECT_EQ(Temperatures(), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(FirstOf(Inputs()), "Close");  // the factory value 0x9 sets input 1
}

}  // namespace
