// The line screens on the field-table road, held to the screen contract.

#include <QLineEdit>

#include "dialogs/line/DSLProfileMappingDlg.h"
#include "dialogs/line/EnableDisablePortDlg.h"
#include "dialogs/line/PortProfileDlg.h"
#include "dialogs/line/PowerManagementDlg.h"
#include "tests/snmp_ui/ScreenContract.h"

namespace {

// Port 1 of the default model: line ifIndex 5, its profile name "0000000005".
const std::string FirstLine = "5";
// The name "0000000005" written as dotted decimal character codes, one per character: 48 for each
// '0', then 53 for the '5'.
const std::string FirstProfileName = "48.48.48.48.48.48.48.48.48.53";

// A number one above what the device gave stays inside every power management check.
void OneMore(QWidget& control, screen::Codec codec)
{
    // A line edit's integer text goes up by one, for example "7" becomes "8", and non-numeric text
    // counts as 0 and becomes "1". Any other kind of control is handed to ChangeAlone with the
    // field's codec.
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->setText(QString::number(edit->text().toLongLong() + 1));
    else
        ChangeAlone(control, codec);
}

// Each case gives a test name, a factory for the dialog wrapper with its refresh handler and an
// optional apply handler, the expected read-failure message, and the index read. Only
// PowerManagement goes further, adding "Nothing Changed" and OneMore as its way to change a
// control.
const ScalarCase ScalarScreens[] = {
    {"PortAdminStatus",
     [] {
         // There is no apply handler here, so the case covers reading only.
         return std::make_unique<ScalarDialog<TEnableDisablePortDialog>>(
             EnableDisablePortDialog, &TEnableDisablePortDialog::RefreshBtnClick, nullptr);
     },
     "Get port status failed! Maybe connection lost.", FirstLine},
    {"PowerManagement",
     [] {
         return std::make_unique<ScalarDialog<TPowerManagementDialog>>(
             PowerManagementDialog, &TPowerManagementDialog::RefreshBtnClick, &TPowerManagementDialog::ApplyBtnClick);
     },
     "Get Power Management Information failed", screen::RowIndex(FirstProfileName, FirstLine), nullptr, FirstLine, "Nothing Changed",
     OneMore},
    {"PortProfile",
     [] {
         return std::make_unique<ScalarDialog<TPortPorfileDialog>>(PortPorfileDialog, &TPortPorfileDialog::RefreshBtnClick,
                                                                   nullptr);
     },
     "Get port profile failed", FirstProfileName + ".0"},
};

// ContractCaseName turns each case into the generated test's name.
INSTANTIATE_TEST_SUITE_P(Screens, ScalarScreenContract, ::testing::ValuesIn(ScalarScreens),
                         [](const auto& info) { return ContractCaseName(info); });
const TableCase TableScreens[] = {
    {"DslProfileMapping", [] { return OpenTable(DSLProfileMappingDialog); }, DslProfileMappingTable,
     [](QWidget& form) {
         // The device handler is begun before the mapping list is read. The form is cast to the
         // mapping dialog, which OpenTable opened for this case.
         screen::BeginDeviceHandler();
         static_cast<TDSLProfileMappingDialog&>(form).ListPortMapping();
     }},
};

INSTANTIATE_TEST_SUITE_P(Screens, TableScreenContract, ::testing::ValuesIn(TableScreens),
                         [](const auto& info) { return ContractCaseName(info); });

}  // namespace
