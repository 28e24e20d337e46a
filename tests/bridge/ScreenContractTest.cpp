// The bridging screens on the table road, held to the screen contract.

#include "dialogs/bridge/VLANManagementDlg.h"
#include "tests/snmp_ui/ScreenContract.h"

namespace {

const TableCase TableScreens[] = {
    {"Vlans", [] { return OpenTable(VLANManagementDialog); }, VlanListTable,
     [](QWidget& form) { static_cast<TVLANManagementDialog&>(form).FormShow(); }},
};

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScalarScreenContract);
INSTANTIATE_TEST_SUITE_P(Screens, TableScreenContract, ::testing::ValuesIn(TableScreens), [](const auto& info) { return ContractCaseName(info); });

}  // namespace
