// The alarm screens on the field-table and table roads, held to the screen contract.

#include "dialogs/alarm/ActiveAlarmDlg.h"
#include "dialogs/alarm/ActiveAlarmLogDlg.h"
#include "tests/snmp_ui/ScreenContract.h"

namespace {

// A screen that only reads: its Apply is the road's, which finds no written field.
template <typename Dialog>
struct ReadOnlyDialog : ScalarDialog<Dialog> {
    ReadOnlyDialog(Dialog*& global, void (Dialog::*refresh)()) : ScalarDialog<Dialog>(global, refresh, nullptr)
    {
        this->apply = [this] { screen::ApplyScreen(this->Screen()); };
    }
};


const ScalarCase ScalarScreens[] = {
    {"ActiveAlarmSeverity",
     [] {
         return std::make_unique<ReadOnlyDialog<TActiveAlarmDialog>>(ActiveAlarmDialog,
                                                                    &TActiveAlarmDialog::RefreshButtonClick);
     },
     "Get system severity failed.", ""},
};

const TableCase TableScreens[] = {
    {"AlarmLog", [] { return OpenTable(ActiveAlarmLogDialog); }, AlarmLogTable,
     [](QWidget& form) { static_cast<TActiveAlarmLogDialog&>(form).FormShow(); }},
};

INSTANTIATE_TEST_SUITE_P(Screens, ScalarScreenContract, ::testing::ValuesIn(ScalarScreens), [](const auto& info) { return ContractCaseName(info); });
INSTANTIATE_TEST_SUITE_P(Screens, TableScreenContract, ::testing::ValuesIn(TableScreens), [](const auto& info) { return ContractCaseName(info); });

}  // namespace
