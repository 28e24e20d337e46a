// Port hit-testing on the status monitor: which pop-up menu a right click opens, which uplink
// an Ethernet connector selects, and when the menus pop up by themselves.

#include <array>

#include <QAction>
#include <QMenu>

#include "mainwindow/AgentListView.h"
#include "mainwindow/DeviceModelTable.h"
#include "mainwindow/ModelDetection.h"
#include "mainwindow/PortCoordinates.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"

namespace {

// The Ethernet pop-up's items that the third uplink does not offer.
constexpr std::array<const char*, 5> ThirdUplinkHiddenItems{
    "N7", "EthernetPopupMenuLimitMACNumber", "EthernetPopupMenuSpanningTreeProtocol", "EthernetPopupMenuIGMPSnooping",
    "EthernetPopupMenuRSTPConfiguration"};

// The image's area on the panel, inclusive; the panel border lies outside it.
constexpr int ImageAreaLeft = 33, ImageAreaTop = 72, ImageAreaRight = 879, ImageAreaBottom = 180;

}  // namespace

void TVEQ410EMSForm::ShowThirdUplinkItems(bool visible)
{
    for (const char* name : ThirdUplinkHiddenItems)
        if (QAction* item = MenuItem(name))
            item->setVisible(visible);
}

bool TVEQ410EMSForm::PopupChoice(int X, int Y)
{
    const DeviceModelRow* row = FindKnownDeviceModel(CurrentDeviceModel());
    if (!row)
        return false;
    const int32_t dslPorts = row->dslPorts;
    const int32_t thirdUplink = dslPorts + 2;
    if (const int zone = EthernetZoneAt(*row, X, Y); zone != 0) {
        SelectedPort = dslPorts + zone - 1;
        if (row->threeUplink)
            ShowThirdUplinkItems(SelectedPort != thirdUplink);
        imagePopupMenu_ = EthernetPopupMenu;
        return true;
    }
    const int32_t led = LedIndexAt(*row, X, Y);
    if (led < 0) {
        imagePopupMenu_ = NotPortPopupMenu;
    } else if (led < dslPorts) {
        imagePopupMenu_ = PortPopupMenu;
    } else {
        if (row->threeUplink)
            ShowThirdUplinkItems(led != thirdUplink);
        imagePopupMenu_ = EthernetPopupMenu;
    }
    return false;
}

void TVEQ410EMSForm::MonitorStatusImageMouseDown(Qt::MouseButton button, int X, int Y)
{
    if (button != Qt::RightButton)
        return;
    if (AgentList->SelectedRow() < 0) {
        if (FindKnownDeviceModel(CurrentDeviceModel()))
            platform::ui::ShowMessage("Please select an agent in agentlist.");
        return;
    }
    PopupChoice(X, Y);
}

void TVEQ410EMSForm::MonitorStatusImageMouseUp(Qt::MouseButton button, int X, int Y)
{
    if (button == Qt::RightButton) {
        const std::string model = CurrentDeviceModel();
        if (FindKnownDeviceModel(model)) {
            // A connector's choice leaves the automatic pop-up as the poller set it.
            if (AgentList->SelectedRow() >= 0 && PopupChoice(X, Y))
                return;
        } else if (model == UnknownModel) {
            for (QMenu* menu : {NotPortPopupMenu, PortPopupMenu, EthernetPopupMenu})
                SetAutoPopup(menu, false);
            return;
        }
    }
    for (QMenu* menu : {NotPortPopupMenu, PortPopupMenu, EthernetPopupMenu})
        SetAutoPopup(menu, true);
}

void TVEQ410EMSForm::StatusMonitorPanelMouseDown(Qt::MouseButton button, int, int)
{
    if (button == Qt::RightButton && AgentList->SelectedRow() < 0)
        platform::ui::ShowMessage("Please select an agent in agentlist");
}

void TVEQ410EMSForm::StatusMonitorPanelMouseMove(int X, int Y)
{
    const bool inside = ImageAreaLeft <= X && X <= ImageAreaRight && ImageAreaTop <= Y && Y <= ImageAreaBottom;
    SetAutoPopup(imagePopupMenu_, inside);
}
