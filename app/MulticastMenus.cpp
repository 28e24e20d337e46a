#include "app/MulticastMenus.h"

#include "app/GuardedMenus.h"
// Multicast profiles and their mapping.
#include "dialogs/multicast/MulticastProfileConfigurationDlg.h"
#include "dialogs/multicast/MulticastProfileMappingDlg.h"

void ConnectMulticastMenus(TVEQ410EMSForm& form)
{
    (void)form;
    // Multicast profiles and their mapping.
    OnItems(form, {"MainMenuMulticastProfileConfiguration"}, [] { ShowIfCreated(MulticastProfileConfigurationDialog); });
    OnItems(form, {"MainMenuMulticastProfileMapping"}, [] { ShowIfCreated(MulticastProfileMappingDialog); });
}
