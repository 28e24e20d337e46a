// The PVC screens that are plain table walks, held to the screen contract.

#include "dialogs/pvc/IPoARouteDlg.h"
#include "tests/snmp_ui/ScreenContract.h"

namespace {

const TableCase TableScreens[] = {
    {"IpoaRoutes", [] { return OpenTable(IPoARouteDialog); }, IpoaRouteTable,
     [](QWidget& form) { static_cast<TIPoARouteDialog&>(form).RefreshButtonClick(); }, "KWO_VOVE_L_DC"},
};

INSTANTIATE_TEST_SUITE_P(Screens, TableScreenContract, ::testing::ValuesIn(TableScreens),
                         [](const auto& info) { return ContractCaseName(info); });

}  // namespace
