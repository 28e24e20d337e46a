#include "app/BridgeMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/bridge/BridgeStatusDlg.h"
#include "dialogs/bridge/EnableDisableEthernetPortDlg.h"
#include "dialogs/bridge/EthernetPortConfigurationDlg.h"
#include "dialogs/bridge/MulticastForwardingTableDlg.h"
#include "dialogs/bridge/UnicastForwardingTableDlg.h"
#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/bridge/VLANPortDlg.h"
#include "snmp/AgentState.h"

void ConnectBridgeMenus(TVEQ410EMSForm& form)
{
    // VLANs: the list is read again after the dialog closes. The GVRP items stay hidden and do
    // nothing.
    OnItems(form, {"MainMenuCurrentVLAN", "PopupMenuCurrentVLANManagement"}, [] {
        ShowIfCreated(VLANManagementDialog);
        if (VLANManagementDialog != nullptr)
            VLANManagementDialog->FormShow();
    });
    // VLAN ports and the forwarding tables.
    OnItems(form, {"MainMenuVLANPorts"}, [] { ShowIfCreated(VLANPortDialog); });
    OnItems(form, {"PopupMenuVLANPortsManagement"}, [] {
        if (VLANPortDialog != nullptr)
            VLANPortDialog->RefreshBtnClick();
        ShowIfCreated(VLANPortDialog);
    });
    OnItems(form, {"MainMenuUnicastForwardingTable"}, [] { ShowIfCreated(UnicastForwardingTableDialog); });
    OnItems(form, {"MainMenuMulticastForwardingTable"}, [] { ShowIfCreated(MulticastForwardingTableDialog); });

    // Ethernet uplinks and the bridging status.
    OnItems(form, {"MainMenuBridgingStatusSetup", "PopupBridgingStatusSetup"},
            [] { ShowIfCreated(BridgingStatusSetupDialog); });
    OnItems(form, {"MainMenuEthernetinterface"}, [] {
        if (EthernetPortConfigurationDialog != nullptr)
            OpenEthernetInterface(CurrentDeviceModel(), SelectedPort, false);
    });
    OnItems(form, {"EthernetPopupMenuEthernetInterface"}, [] {
        if (EthernetPortConfigurationDialog != nullptr)
            OpenEthernetInterface(CurrentDeviceModel(), SelectedPort, true);
    });
    OnItems(form, {"MainMenuEnableDisableEthernetport"}, [] { ShowIfCreated(EnableDisableEthernetPortDialog); });
    OnItems(form, {"EthernetPopupEnableDisableEthernetPort"}, [] {
        OpenedFromPortPopup = 1;
        ShowIfCreated(EnableDisableEthernetPortDialog);
    });
}
