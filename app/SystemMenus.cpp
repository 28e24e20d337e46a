/*
 * Connects the system administration items to their dialogs, and sends the connection text of
 * screen operations to one panel of the main window. ConnectSystemMenus installs a callback that
 * holds a reference to the form. DisconnectSystemMenus replaces that callback with null and has to
 * run before the form goes. Most items have a main-menu name and a pop-up name that share one
 * handler.
 */
#include "app/SystemMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/system/AddUserDlg.h"
#include "dialogs/system/CommitDlg.h"
#include "dialogs/system/RebootDlg.h"
#include "dialogs/system/RemoteDSLAMDlg.h"
#include "dialogs/system/RestoreFactoryConfigurationDlg.h"
#include "dialogs/system/SystemGeneralInfo.h"
#include "dialogs/system/SystemSizeInfoDlg.h"
#include "dialogs/system/SystemStatisticsInfoDlg.h"
#include "dialogs/system/TempThresholdDlg.h"
#include "dialogs/system/UserPasswordDlg.h"
#include "dialogs/system/VLANModeConfigurationDlg.h"
#include "snmp/ui/ScalarScreen.h"

namespace {

// The index of the main window panel that gets the connection text, passed to SetPanelText.
constexpr int ConnectionPanel = 2;

}  // namespace

void ConnectSystemMenus(TVEQ410EMSForm& form)
{
    // The lambda captures the form by reference, so the form has to outlive this callback until
    // DisconnectSystemMenus replaces it.
    screen::InstallConnectionPanel([&form](const QString& text) { form.SetPanelText(ConnectionPanel, text); });

    OnItems(form, {"MainMenuGeneralInformation", "PopupGeneralInformation"}, [] {
        // The refresh runs first, so the dialog opens with values just read from the device.
        SystemGeneralInfoDlg->RefreshBtnClick();
        ShowIfCreated(SystemGeneralInfoDlg);
    });
    OnItems(form, {"MainMenuUserandPassword", "PopupUserandPassword"}, [] { ShowIfCreated(UserPasswordDialog); });
    OnItems(form, {"MainMenuSystemStatisticsInfo", "PopupStatisticsInformation"}, [] {
        // As with general information, the statistics are read again each time before the dialog
        // is shown.
        SystemStatisticsInfoDialog->RefreshBtnClick();
        ShowIfCreated(SystemStatisticsInfoDialog);
    });
    OnItems(form, {"MainMenuSizeInformation", "PopupSystemSizeInformation"}, [] {
        SystemSizeInfoDialog->RefreshBtnClick();
        ShowIfCreated(SystemSizeInfoDialog);
    });
    OnItems(form, {"MainMenuVLANModeConfiguration", "PopupVLANModeConfiguration"},
            [] { ShowIfCreated(VLANModeConfigurationDialog); });
    OnItems(form, {"MainMenuCommit", "PopupCommitConfiguration"}, [] { ShowIfCreated(CommitDialog); });
    OnItems(form, {"MainMenuReboot", "PopupRebootSystem"}, [] { ShowIfCreated(RebootDialog); });
    // This item has a single name and no pop-up counterpart.
    OnItems(form, {"RestoreFactoryConfiguration1"}, [] { ShowIfCreated(RestoreFactoryConfigurationDialog); });
    OnItems(form, {"MainMenuTemperatureThreshold", "PopupMenuTemperatureThreshold"},
            [] { ShowIfCreated(TempThresholdDialog); });
    OnItems(form, {"MainMenuRemoteDSLAM"}, [] { ShowIfCreated(RemoteDSLAMDialog); });
}

// Puts a null callback in place of the one that holds the form reference.
void DisconnectSystemMenus() { screen::InstallConnectionPanel(nullptr); }
