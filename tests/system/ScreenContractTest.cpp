// The system screens on the field-table road, held to the screen contract.

#include "dialogs/system/AddCommunityDlg.h"
#include "dialogs/system/AddHostIPAddressDlg.h"
#include "dialogs/system/AddTrapHostIPAddressDlg.h"
#include "dialogs/system/AddSNTPServerIPDlg.h"
#include "dialogs/system/RemoteDSLAMDlg.h"
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"
#include "dialogs/system/TempThresholdDlg.h"
#include "dialogs/system/VLANModeConfigurationDlg.h"
#include "dialogs/system/SNMPCommunityConfigurationDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "dialogs/system/SNMPTrapConfigurationDlg.h"
#include "dialogs/system/SystemGeneralInfo.h"
#include "tests/snmp_ui/ScreenContract.h"
#include "tests/system/SystemDialogTest.h"

namespace {

// The scalar screens of the contract, one case each: a factory lambda that builds a fresh
// ScalarDialog around the screen's global dialog, the read-failure text that screen is expected to
// show, an empty string, and for two of them the device model that case names.
const ScalarCase ScalarScreens[] = {
    {"SystemGeneralInfo",
     [] {
         // ScalarDialog takes the global dialog, then the handler that reads the screen (its
         // refresh) and the handler that writes it (its apply), both as member pointers of the
         // dialog type.
         return std::make_unique<ScalarDialog<TSystemGeneralInfoDlg>>(SystemGeneralInfoDlg,
                                                                      &TSystemGeneralInfoDlg::RefreshBtnClick,
                                                                      &TSystemGeneralInfoDlg::ApplyBtnClick);
     },
     "Get System General Information failed!", ""},
    {"VlanMode", [] { return std::make_unique<ScalarDialog<TVLANModeConfigurationDialog>>(VLANModeConfigurationDialog, &TVLANModeConfigurationDialog::RefreshButtonClick, &TVLANModeConfigurationDialog::ApplyButtonClick); }, "Get VLAN mode failed! Maybe connection lost.", ""},
    {"TempThreshold", [] { return std::make_unique<ScalarDialog<TTempThresholdDialog>>(TempThresholdDialog, &TTempThresholdDialog::RefreshBtnClick, &TTempThresholdDialog::ApplyBtnClick); }, "Get Temperature Thresholds failed!", "", "KWO_VOVE_L_DC"},
    {"RemoteDslamStatus", [] { return std::make_unique<ScalarDialog<TRemoteDSLAMDialog>>(RemoteDSLAMDialog, &TRemoteDSLAMDialog::RefreshButtonClick, &TRemoteDSLAMDialog::btnApplyClick); }, "Get Status failed!", "", "KWO_VOVE_M_AC"},
    {"SntpStatus",
     [] {
         // The SNTP case is built in steps instead of in one return because its screen needs one
         // more call before it is handed back.
         auto screen = std::make_unique<ScalarDialog<TSNTPProtocolConfigurationDialog>>(
             SNTPProtocolConfigurationDialog, &TSNTPProtocolConfigurationDialog::RefreshButtonClick,
             &TSNTPProtocolConfigurationDialog::ApplyButtonClick);
         // Opens names the add-server dialog together with the SNTP screen, the same pairing that
         // OpenTableWith gives the SNTP server table below.
         screen->Opens(AddSNTPServerIPDialog);
         return screen;
     },
     "Get SNTP protocol status failed.", ""},
};

// The table screens: a name, an opener that brings up the list (with its add dialog when it has
// one), the table the contract checks, and a lambda that shows the form again; the optional fields
// that follow are a model and a MIB seed.
const TableCase TableScreens[] = {
    {"SnmpCommunities", [] { return OpenTableWith(SNMPCommunityConfigurationDialog, AddCommunityDialog); }, SnmpCommunityTable,
     [](QWidget& form) { static_cast<TSNMPCommunityConfigurationDialog&>(form).FormShow(); }},
    {"SnmpHosts",
     [] { return OpenTableWithRow(SNMPHostConfigurationDialog, SnmpHostRowStatusOid + "10.1.1.7.6.112.117.98.108.105.99", AddHostIPAddressDialog); },
     SnmpHostTable, [](QWidget& form) { static_cast<TSNMPHostConfigurationDialog&>(form).FormShow(); }},
    {"SnmpTrapHosts", [] { return OpenTableWith(SNMPTrapConfigurationDialog, AddTrapHostIPAddressDialog); }, SnmpTrapHostTable,
     [](QWidget& form) { static_cast<TSNMPTrapConfigurationDialog&>(form).FormShow(); }},
    {"RemoteDslams", [] { return OpenTable(RemoteDSLAMDialog); }, RemoteDslamTable,
     [](QWidget& form) {
         // These two cases show their list through a named listing method instead of FormShow, so
         // a device handler is begun before that call.
         screen::BeginDeviceHandler();
         static_cast<TRemoteDSLAMDialog&>(form).ListRemoteDslams();
     },
     "KWO_VOVE_M_AC"},
    {"SntpServers", [] { return OpenTableWith(SNTPProtocolConfigurationDialog, AddSNTPServerIPDialog); }, SntpServerTable,
     [](QWidget& form) {
         screen::BeginDeviceHandler();
         static_cast<TSNTPProtocolConfigurationDialog&>(form).ListServers();
     },
     nullptr,
     [](devicesim::MibStore& mib) {
         for (const char* column : {"3.", "4."})
             mib.Set(devicesim::ParseOid(SntpServerEntryOid + column + "10.0.0.1"), snmp::AsnValue::MakeInteger(1));
     }},
};

// Both contract suites run once per case above; ContractCaseName builds each test's name from its
// case.
INSTANTIATE_TEST_SUITE_P(Screens, ScalarScreenContract, ::testing::ValuesIn(ScalarScreens), [](const auto& info) { return ContractCaseName(info); });
INSTANTIATE_TEST_SUITE_P(Screens, TableScreenContract, ::testing::ValuesIn(TableScreens), [](const auto& info) { return ContractCaseName(info); });

}  // namespace
