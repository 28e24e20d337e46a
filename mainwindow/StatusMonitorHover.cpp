// Hover highlighting: the element under the resting mouse becomes the selected port and is
// drawn highlighted; the first move off it redraws every LED and connector plainly.

#include "mainwindow/StatusMonitorHover.h"

#include "mainwindow/AgentListView.h"
#include "mainwindow/DeviceModelTable.h"
#include "mainwindow/PortCoordinates.h"
#include "mainwindow/StatusMonitorCanvas.h"
#include "mainwindow/VEQEMSUnit.h"
#include "snmp/AgentState.h"

int32_t HoverMouseX = 0;
int32_t HoverMouseY = 0;
int32_t HoverRestX = 0;
int32_t HoverRestY = 0;
int32_t HoverLeft = 0;
int32_t HoverCleared = 0;
int32_t HoverPainted = 0;

namespace {

// Shifts a LED's corner up and left by HoverRing; the ringed normal and highlighted bitmaps are
// drawn at that shifted point.
PanelPoint Ringed(PanelPoint at) { return {at.x - HoverRing, at.y - HoverRing}; }

}  // namespace

// Records the mouse position for the hover timer and decides whether the mouse has left the
// highlighted element. Staying strictly inside the selected LED's box, or in any Ethernet zone,
// keeps HoverLeft at 0. Anything else sets HoverLeft and clears HoverPainted so that a new
// highlight can be painted. The erase runs once per highlight, guarded by HoverCleared.
void TVEQ410EMSForm::MonitorStatusImageMouseMove(int X, int Y)
{
    HoverMouseX = X;
    HoverMouseY = Y;
    const std::string model = CurrentDeviceModel();
    if (const DeviceModelRow* row = FindKnownDeviceModel(model)) {
        // SelectedPort may be -1 or out of range; such a value is treated as having no box.
        const bool known = SelectedPort >= 0 && SelectedPort < PortCoordinateCount;
        const PanelPoint at = known ? PortCoordinates[static_cast<size_t>(SelectedPort)] : PanelPoint{};
        const int32_t box = row->ledBoxSize;
        // The box test is strict: with at.x 100 and a box of 10, only X from 101 to 109 counts as
        // inside.
        if (known && at.x < X && X < at.x + box) {
            if (at.y < Y && Y < at.y + box) {
                HoverLeft = 0;
            } else {
                HoverLeft = 1;
                HoverPainted = 0;
            }
        } else if (EthernetZoneAt(*row, X, Y) != 0) {
            HoverLeft = 0;
        } else {
            HoverLeft = 1;
            HoverPainted = 0;
        }
    }
    // With a model not found, HoverLeft keeps its last value.
    if (HoverLeft == 1 && HoverCleared == 0)
        EraseHover();
}

// Redraws every LED of the model with its normal ringed bitmap and the uplink connectors with
// NormalConnectorBitmap, covering any highlight. It then marks the highlight as erased.
void TVEQ410EMSForm::EraseHover()
{
    if (const DeviceModelRow* row = FindDeviceModel(CurrentDeviceModel())) {
        const int32_t dslPorts = row->dslPorts;
        const int32_t leds = dslPorts + row->uplinks;
        for (int32_t i = 0; i < leds; ++i) {
            canvas_->DrawBitmap(NormalLedBitmapOf(LedState(dslPorts, i)),
                                Ringed(PortCoordinates[static_cast<size_t>(i)]));
            // DSL LEDs give negative values and draw no connector; the third connector is drawn
            // only on three-uplink models.
            const int32_t connector = i - dslPorts;  // 0-based
            if (connector >= 0 && (connector < 2 || row->threeUplink))
                canvas_->DrawBitmap(NormalConnectorBitmap, EthernetConnectorPositions[static_cast<size_t>(connector)]);
        }
        canvas_->Show();
    }
    HoverLeft = 0;
    HoverCleared = 1;
}

void TVEQ410EMSForm::PaintMouseOverPortTimerTimer()
{
    // The timer acts only when the mouse stayed at one point for a whole tick; any move since the
    // last tick restarts the wait.
    if (HoverMouseX != HoverRestX || HoverMouseY != HoverRestY) {
        HoverRestX = HoverMouseX;
        HoverRestY = HoverMouseY;
        return;
    }
    // Paints once per rest; the next move off the element clears HoverPainted.
    if (HoverPainted != 0)
        return;
    QString text = "None of port selected.";
    const bool agentSelected = AgentList->SelectedRow() >= 0;
    if (const DeviceModelRow* row = FindKnownDeviceModel(CurrentDeviceModel())) {
        const int32_t dslPorts = row->dslPorts;
        const int zone = EthernetZoneAt(*row, HoverMouseX, HoverMouseY);
        if (zone != 0) {
            text = QString("Ethernet port-%1 selected").arg(zone);
            // Zone 1 selects LED index dslPorts and zone 2 selects dslPorts + 1; with 24 DSL
            // ports, zone 2 gives 25.
            SelectedPort = dslPorts + zone - 1;
            HoverLeft = 1;
            HoverCleared = 0;
            HoverPainted = 1;
            // Without a selected agent the port is still selected and named in panel 5, but not
            // drawn highlighted.
            if (agentSelected) {
                canvas_->DrawBitmap(HighlightedConnectorBitmapOf(LedState(dslPorts, SelectedPort)),
                                    EthernetConnectorPositions[static_cast<size_t>(zone - 1)]);
                canvas_->Show();
            }
        } else if (const int32_t led = LedIndexAt(*row, HoverMouseX, HoverMouseY); led >= 0) {
            SelectedPort = led;
            HoverLeft = 1;
            HoverCleared = 0;
            HoverPainted = 1;
            // LED 0 is named Port-1; with 24 DSL ports, LED 25 is named Ethernet port-2.
            text = led < dslPorts ? QString("Port-%1 selected").arg(led + 1)
                                  : QString("Ethernet port-%1 selected").arg(led - dslPorts + 1);
            if (agentSelected) {
                canvas_->DrawBitmap(HighlightedLedBitmapOf(LedState(dslPorts, led)),
                                    Ringed(PortCoordinates[static_cast<size_t>(led)]));
                canvas_->Show();
            }
        }
    }
    // When the mouse rests on nothing, panel 5 gets the default text.
    SetPanelText(5, text);
}
