#include "app/RelayMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/relay/DHCPPPPOERelayDlg.h"
#include "dialogs/relay/DHCPRelayConfigurationDlg.h"

void ConnectRelayMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuDHCPPPPOERelay"}, [] { ShowIfCreated(DHCPPPPOERelayDialog); });
    // The item stays hidden and disabled; the dialog is reached by its class.
    OnItems(form, {"DHCPRelayConfiguration1"}, [] { ShowIfCreated(DHCPRelayConfigurationDialog); });
}
