/*
 * Binds the bridging items of the main window and of the Ethernet port pop-up to their dialogs.
 * Handlers for the Ethernet pop-up first move the dialog's port list to the uplink picked on the
 * status monitor. Then, where the dialog has a refresh, they read the device, and finally they
 * show the dialog. Several handlers also set OpenedFromPortPopup, which the port opener installed
 * by ConnectForms reads.
 */
#include "app/BridgeMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/common/UplinkChoice.h"
#include "dialogs/bridge/BridgeInformationDlg.h"
#include "dialogs/bridge/BridgeStatusDlg.h"
#include "dialogs/bridge/EnableDisableEthernetPortDlg.h"
#include "dialogs/bridge/EthernetPortConfigurationDlg.h"
#include "dialogs/bridge/LimitMACNumberDlg.h"
#include "dialogs/bridge/MulticastForwardingTableDlg.h"
#include "dialogs/bridge/RSTPConfigurationDlg.h"
#include "dialogs/bridge/SpanningTreeProtocolDlg.h"
#include "dialogs/bridge/UnicastForwardingTableDlg.h"
#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/bridge/VLANPortDlg.h"
#include "snmp/AgentState.h"

#include <QComboBox>

namespace {

// Selects in `list` the item of the uplink picked on the status monitor (the uplinks come
// first in these lists); a DSL port, or an uplink the list has no item for, selects nothing.
void SelectPickedUplink(QComboBox& list)
{
    // PickedUplinkItem is given the selected port, the port count and the list size. A negative
    // result means no match, and the list then keeps its current item.
    const int item = PickedUplinkItem(SelectedPort, PortCount(), list.count());
    if (item >= 0)
        list.setCurrentIndex(item);
}

}  // namespace

void ConnectBridgeMenus(TVEQ410EMSForm& form)
{
    // VLANs: the list is read again after the dialog closes. The GVRP items stay hidden and do
    // nothing.
    OnItems(form, {"MainMenuCurrentVLAN", "PopupMenuCurrentVLANManagement"}, [] {
        ShowIfCreatedThenFormShow(VLANManagementDialog);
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

    // Spanning tree, RSTP, MAC limits and bridge information.
    OnItems(form, {"MainMneuLimitMACnumber"}, [] {
        // The main-menu item clears the flag that the pop-up items below set to 1, so the port
        // opener reports this opening as not coming from a pop-up.
        OpenedFromPortPopup = 0;
        ShowIfCreated(LimitMACNumberDialog);
    });
    OnItems(form, {"PopupMenuLimitMACNumber"}, [] {
        OpenedFromPortPopup = 1;
        ShowIfCreated(LimitMACNumberDialog);
    });
    OnItems(form, {"EthernetPopupMenuLimitMACNumber"}, [] {
        OpenedFromPortPopup = 1;
        // The flag is set before the null test, so it changes even when the dialog does not exist.
        if (LimitMACNumberDialog == nullptr)
            return;
        // The uplink is chosen before RefreshBtnClick, so the refresh reads the device for that
        // uplink rather than for the list's previous item.
        SelectPickedUplink(*LimitMACNumberDialog->LimitMACNumberComboBox);
        LimitMACNumberDialog->RefreshBtnClick();
        ShowIfCreated(LimitMACNumberDialog);
    });
    OnItems(form, {"MainMenuSpanningtreeprotocol"}, [] {
        // Unlike the Ethernet pop-up below, the main menu refreshes without moving the port list.
        if (SpanningTreeProtocolDialog != nullptr)
            SpanningTreeProtocolDialog->RefreshBtnClick();
        ShowIfCreated(SpanningTreeProtocolDialog);
    });
    OnItems(form, {"EthernetPopupMenuSpanningTreeProtocol"}, [] {
        if (SpanningTreeProtocolDialog == nullptr)
            return;
        SelectPickedUplink(*SpanningTreeProtocolDialog->STPPortComboBox);
        SpanningTreeProtocolDialog->RefreshBtnClick();
        ShowIfCreated(SpanningTreeProtocolDialog);
    });
    OnItems(form, {"MainMenuRSTPConfiguration"}, [] { ShowIfCreated(RSTPConfigurationDialog); });
    OnItems(form, {"EthernetPopupMenuRSTPConfiguration"}, [] {
        OpenedFromPortPopup = 1;
        if (RSTPConfigurationDialog == nullptr)
            return;
        // Here the uplink is selected, but no refresh is called before the dialog is shown.
        SelectPickedUplink(*RSTPConfigurationDialog->EthernetPortComboBox);
        ShowIfCreated(RSTPConfigurationDialog);
    });
    OnItems(form, {"MainMenuBridgeinformation", "PopupMenuBridgeInformation"}, [] {
        if (BridgeInformationDialog != nullptr)
            BridgeInformationDialog->RefreshBtnClick();
        ShowIfCreated(BridgeInformationDialog);
    });

    // Ethernet uplinks and the bridging status.
    OnItems(form, {"MainMenuBridgingStatusSetup", "PopupBridgingStatusSetup"},
            [] { ShowIfCreated(BridgingStatusSetupDialog); });
    OnItems(form, {"MainMenuEthernetinterface"}, [] {
        // The dialog pointer is only tested here. OpenEthernetInterface is handed the device model
        // and the selected port, with false for the main menu and true for the Ethernet pop-up.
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
