#include "app/BridgeMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/bridge/MulticastForwardingTableDlg.h"
#include "dialogs/bridge/UnicastForwardingTableDlg.h"
#include "dialogs/bridge/VLANPortDlg.h"

void ConnectBridgeMenus(TVEQ410EMSForm& form)
{
    // VLAN ports and the forwarding tables.
    OnItems(form, {"MainMenuVLANPorts"}, [] { ShowIfCreated(VLANPortDialog); });
    OnItems(form, {"PopupMenuVLANPortsManagement"}, [] {
        if (VLANPortDialog != nullptr)
            VLANPortDialog->RefreshBtnClick();
        ShowIfCreated(VLANPortDialog);
    });
    OnItems(form, {"MainMenuUnicastForwardingTable"}, [] { ShowIfCreated(UnicastForwardingTableDialog); });
    OnItems(form, {"MainMenuMulticastForwardingTable"}, [] { ShowIfCreated(MulticastForwardingTableDialog); });
}
