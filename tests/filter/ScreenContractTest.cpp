// The filter screens that are plain table walks, held to the screen contract.

#include <QLineEdit>

#include "dialogs/filter/FilterViewRuleDlg.h"
#include "tests/snmp_ui/ScreenContract.h"

namespace {

const TableCase TableScreens[] = {
    {"FilterRuleView", [] { return OpenTable(FilterViewRuleDialog); }, FilterRuleViewTable,
     [](QWidget& form) {
         auto& dialog = static_cast<TFilterViewRuleDialog&>(form);
         dialog.ViewRuleEdit->setText("1");
         dialog.RefreshBtnClick();
     }},
};

INSTANTIATE_TEST_SUITE_P(Screens, TableScreenContract, ::testing::ValuesIn(TableScreens),
                         [](const auto& info) { return ContractCaseName(info); });

}  // namespace
