// The QoS screens on the field-table road, held to the screen contract: the IRL profile (one
// GET of a profile's eight columns, sent whole by Apply) and the upstream QoS list.

#include <QLineEdit>

#include "dialogs/acl_qos/AddUpstreamDlg.h"
#include "dialogs/acl_qos/IRLProfileDlg.h"
#include "dialogs/acl_qos/QosObjects.h"
#include "dialogs/acl_qos/UpstreamDlg.h"
#include "tests/snmp_ui/ScreenContract.h"
#include "tools/devicesim/FilterModule.h"
#include "tools/devicesim/QosModule.h"

namespace {

// The dialog opened as the program opens it, so that its name list holds the device's
// profile; the screen's refresh is then the read of the chosen profile.
std::unique_ptr<ScalarScreen> OpenIrlProfile()
{
    auto screen = std::make_unique<ScalarDialog<TIRLProfileDialog>>(
        IRLProfileDialog, &TIRLProfileDialog::ProfileNameComboBoxChange, &TIRLProfileDialog::ApplyButtonClick);
    screen->dialog->RefreshButtonClick();
    return screen;
}

// A rate or burst size changed within its limits.
void ChangeWithinLimits(QWidget& control, screen::Codec codec)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&control); edit != nullptr && codec == screen::Codec::Integer)
        edit->setText(edit->text() == "1000" ? "2000" : "1000");
    else
        ChangeAlone(control, codec);
}

const ScalarCase ScalarScreens[] = {
    {.name = "IrlProfile",
     .open = OpenIrlProfile,
     .readFailure = "Get IRL profile information failed.",
     .row = TextToImpliedIndex("default"),
     .device = "KWO_VOVE_L_DC",
     .change = ChangeWithinLimits},
};

const TableCase TableScreens[] = {
    {"UpstreamBindings", [] { return OpenTableWith(UpstreamDialog, AddUpstreamDialog); }, UpstreamBindingTable,
     [](QWidget& form) { static_cast<TUpstreamDialog&>(form).FormShow(); }, "KWO_VOVE_L_DC",
     [](devicesim::MibStore& mib) {
         devicesim::AddFilterRule(mib, {.id = 3, .description = "[QoS]UpStreamEF", .action = 11});
         devicesim::AddSubRule(mib, 3, 3, 1);
         devicesim::AddIrlBinding(mib, 198, "default");
         devicesim::AddRuleMapping(mib, 583, 3);
     }},
};

INSTANTIATE_TEST_SUITE_P(QosScreens, ScalarScreenContract, ::testing::ValuesIn(ScalarScreens),
                         [](const auto& info) { return ContractCaseName(info); });
INSTANTIATE_TEST_SUITE_P(QosScreens, TableScreenContract, ::testing::ValuesIn(TableScreens),
                         [](const auto& info) { return ContractCaseName(info); });

}  // namespace
