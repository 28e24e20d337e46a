// The line screens on the field-table road, held to the screen contract.

#include "dialogs/line/DSLProfileMappingDlg.h"
#include "snmp/ui/ScalarScreen.h"
// With no scalar screen listed here GCC sees the scalar suite's bodies without a screen and
// warns of an uninitialized temporary that no test ever runs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#include "tests/snmp_ui/ScreenContract.h"
#pragma GCC diagnostic pop

namespace {

const TableCase TableScreens[] = {
    {"DslProfileMapping", [] { return OpenTable(DSLProfileMappingDialog); }, DslProfileMappingTable,
     [](QWidget& form) {
         screen::BeginDeviceHandler();
         static_cast<TDSLProfileMappingDialog&>(form).ListPortMapping();
     }},
};

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScalarScreenContract);
INSTANTIATE_TEST_SUITE_P(Screens, TableScreenContract, ::testing::ValuesIn(TableScreens), [](const auto& info) { return ContractCaseName(info); });

}  // namespace
