// The alarm log: the device's entries as they come, in the device's order, once per refresh.

#include <gtest/gtest.h>

#include "dialogs/alarm/ActiveAlarmLogDlg.h"
#include "tests/alarm/AlarmDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

class AlarmLogTest : public AlarmDialogTest {
protected:
    void SetEntries(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        agent->Mib().RemoveSubtree(Entry(AlarmLogEntryOid));
        for (const auto& [index, text] : entries)
            agent->Mib().Set(devicesim::ParseOid(AlarmLogEntryOid + "2." + index), snmp::AsnValue::MakeOctets(text));
    }
    GlobalDialog<TActiveAlarmLogDialog> dialog{ActiveAlarmLogDialog};
};

TEST_F(AlarmLogTest, EntriesStandInTheDevicesOrderOncePerRefresh)
{
    // Set out of order: the walk's order is the device's index order.
    SetEntries({{"10", "third"}, {"2", "second [LOS]"}, {"1", "first"}});
    dialog->RefreshButtonClick();
    dialog->RefreshButtonClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Rows(*dialog->ActiveAlarmLogListView), QStringList({"first", "second [LOS]", "third"}));
}

TEST_F(AlarmLogTest, AnEmptyLogGivesAnEmptyListAndNoMessage)
{
    dialog->RefreshButtonClick();
    SetEntries({});
    dialog->RefreshButtonClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(dialog->ActiveAlarmLogListView->topLevelItemCount(), 0);
}

}  // namespace
