/*
 * Connects the IGMP snooping, MVR and multicast profile items to their dialogs, and each handler
 * skips a dialog that was never created.
 */
#include "app/MulticastMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/multicast/IGMPSnoopingDlg.h"
#include "dialogs/multicast/MVRChannelConfigurationDlg.h"
#include "dialogs/multicast/MulticastProfileConfigurationDlg.h"
#include "dialogs/multicast/MulticastProfileMappingDlg.h"
#include "dialogs/multicast/PVCMVRStatusDlg.h"

void ConnectMulticastMenus(TVEQ410EMSForm& form)
{
    // IGMP snooping and MVR.
    OnPortItems(form, "MainMenuIGMPSnooping", "PopupMenuIGMPSnooping", IGMPSnoopingDialog);
    // The Ethernet pop-up opens IGMP snooping the way a port pop-up does: with OpenedFromPortPopup
    // at 1, it starts at the port picked on the status monitor.
    OnItems(form, {"EthernetPopupMenuIGMPSnooping"}, [] {
        OpenedFromPortPopup = 1;
        ShowIfCreated(IGMPSnoopingDialog);
    });
    // These dialogs take no starting port, so OpenedFromPortPopup keeps whatever value it last
    // had.
    OnItems(form, {"MainMenuMVRChannelMulticastVLAN"}, [] { ShowIfCreated(MVRChannelConfigurationDialog); });
    OnItems(form, {"MainMenuMVRPVCStatusConfiguration"}, [] { ShowIfCreated(PVCMVRStatusDialog); });
    // Multicast profiles and their mapping.
    OnItems(form, {"MainMenuMulticastProfileConfiguration"}, [] { ShowIfCreated(MulticastProfileConfigurationDialog); });
    OnItems(form, {"MainMenuMulticastProfileMapping"}, [] { ShowIfCreated(MulticastProfileMappingDialog); });
}
