/*
 * Binds the main window's SNMP community, host and trap items, the SNTP items and the remote CPE
 * item to one dialog each. Every handler only passes a global dialog pointer to ShowIfCreated.
 */
#include "app/AccessMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/system/RemoteCPEManagementDlg.h"
#include "dialogs/system/SNMPCommunityConfigurationDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "dialogs/system/SNMPTrapConfigurationDlg.h"
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"

// Each of these dialogs reads the device when it is shown.
void ConnectAccessMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuSNMPCommunityConfiguration"}, [] { ShowIfCreated(SNMPCommunityConfigurationDialog); });
    OnItems(form, {"MainMenuSNMPHostConfiguration"}, [] { ShowIfCreated(SNMPHostConfigurationDialog); });
    OnItems(form, {"MainMenuSNMPTrapConfiguration"}, [] { ShowIfCreated(SNMPTrapConfigurationDialog); });
    // The main-menu and pop-up SNTP items share one handler, so both open the same dialog.
    OnItems(form, {"MainMenuSNTPProtocolConfiguration", "PopupMenuSNTPProtocolConfiguration"},
            [] { ShowIfCreated(SNTPProtocolConfigurationDialog); });
    OnItems(form, {"MainMenuRemoteCPEManagement"}, [] { ShowIfCreated(RemoteCPEManagementDialog); });
}
