// The simulated device's alarms as the alarm list sees them: an alarm that comes and goes
// between refreshes, and the alarm output and input settings it refuses.

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "dialogs/alarm/ActiveAlarmDlg.h"
#include "dialogs/alarm/AlarmIOControlDlg.h"
#include "tests/alarm/AlarmDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/AlarmModule.h"

namespace {

// Uses the device as AlarmDialogTest sets it up, with the device's own alarm table left in place.
class AlarmDeviceTest : public AlarmDialogTest {};

TEST_F(AlarmDeviceTest, AnAlarmComesAndGoesBetweenRefreshes)
{
    GlobalDialog<TActiveAlarmDialog> dialog{ActiveAlarmDialog};
    // The trailing "|" stops, for example, port-1 from matching port-10.
    const QString port = "DSL port-" + QString::number(devicesim::FlappingAlarmPort) + "|";
    QStringList seen;
    // Two refreshes are enough, because the test expects the flapping port to be seen once with
    // [LOS] and once with [LINKUP].
    for (int refresh = 0; refresh < 2; ++refresh) {
        dialog->RefreshButtonClick();
        for (const QString& row : Rows(*dialog->ActiveAlarmListView))
            if (row.startsWith(port))
                seen << row.section('|', 3);
    }
    // Sorting makes the check independent of which state the first refresh caught.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, QStringList({"[LINKUP]", "[LOS]"}));
}

TEST_F(AlarmDeviceTest, SettingsOutsideTheirRangeAreRefused)
{
    UseDevice("KWO_VOVE_L_DC");
    screen::BeginDeviceHandler();
    // Each case is a one-item SET and the result the device returns: 3 and 15 are the highest
    // values it takes for mode and profile, −1 is refused for enable, and the input value is
    // refused even at 1.
    const struct {
        const std::string& oid;
        int32_t value;
        SnmpResult result;
    } cases[] = {
        {AlarmOutputModeOid, 3, SnmpResultOk},      {AlarmOutputModeOid, 4, SnmpResultAgentError},
        {AlarmInputProfileOid, 15, SnmpResultOk},   {AlarmInputProfileOid, 16, SnmpResultAgentError},
        {AlarmInputEnableOid, -1, SnmpResultAgentError},
        {AlarmInputValueOid, 1, SnmpResultAgentError},
    };
    for (const auto& c : cases) {
        const SSnmpOidTypeValue item = screen::IntegerItem(c.oid, std::to_string(c.value));
        // Each value goes alone in its own SET, so one refused item cannot hide another's result.
        EXPECT_EQ(SnmpSetList(std::span<const SSnmpOidTypeValue>(&item, 1)), c.result) << c.oid << " " << c.value;
    }
}

}  // namespace
