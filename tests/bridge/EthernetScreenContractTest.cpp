// The Ethernet uplink screens held to the screen contract.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "tests/snmp_ui/ScreenContract.h"

#include "dialogs/bridge/AddEthernetDlg.h"
#include "dialogs/bridge/BridgeStatusDlg.h"
#include "dialogs/bridge/EthernetPortConfigurationDlg.h"
#include "dialogs/common/UplinkChoice.h"

namespace {

// The Ethernet interface screen with uplink `uplink` of `model` chosen, as its menu item leaves it.
std::unique_ptr<ScalarScreen> OpenEthernetInterfaceScreen(const char* model, int uplink)
{
    // Wraps the global port configuration dialog with its Refresh and Apply handlers, so the
    // contract can drive reads and writes through them.
    auto screen = std::make_unique<ScalarDialog<TEthernetPortConfigurationDialog>>(
        EthernetPortConfigurationDialog, &TEthernetPortConfigurationDialog::RefreshBtnClick,
        &TEthernetPortConfigurationDialog::ApplyBtnClick);
    RefillUplinkList(*screen->dialog->EthernetInterfaceComboBox, model);
    // Uplinks are counted from 1 and the combo's index from 0, so uplink 2 selects index 1.
    SelectUplink(*screen->dialog->EthernetInterfaceComboBox, uplink - 1);
    screen->Opens(AddEthernetDialog);
    return screen;
}

// Each case builds its screen in a lambda so every test gets a fresh one; the other fields are
// what the contract expects of that screen.
const ScalarCase ScalarScreens[] = {
    {"EthernetInterface", [] { return OpenEthernetInterfaceScreen("KWO_L_DC", 1); }, "", "1", nullptr, {},
     "Nothing changed", {}, false},
    {"EthernetInterfaceSecondUplink", [] { return OpenEthernetInterfaceScreen("KWO_S_AC", 2); }, "", "2", "KWO_S_AC", {},
     "Nothing changed", {}, false},
    {"BridgingStatus",
     [] {
         // Gives fewer fields than the Ethernet cases; the ones it leaves out take their defaults.
         return std::make_unique<ScalarDialog<TBridgingStatusSetupDialog>>(
             BridgingStatusSetupDialog, &TBridgingStatusSetupDialog::RefreshBtnClick,
             &TBridgingStatusSetupDialog::ApplyBtnClick);
     },
     "Get Status of System Protocol failed", ""},
};

// Names each generated test with ContractCaseName, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Ethernet, ScalarScreenContract, ::testing::ValuesIn(ScalarScreens),
                         [](const auto& info) { return ContractCaseName(info); });

}  // namespace
