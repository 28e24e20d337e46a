// The status monitor: its creation, the refresh after a model detection, the LED poller's paint
// and agent check, and the two status buttons that nothing shows.

#include <stdexcept>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "platform/ui/ProgramTimer.h"
#include "mainwindow/AgentListView.h"
#include "mainwindow/DeviceModelTable.h"
#include "mainwindow/ModelDetection.h"
#include "mainwindow/MouseEventFilter.h"
#include "mainwindow/PortCoordinates.h"
#include "mainwindow/StatusMonitorCanvas.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"

namespace {

// Reads the model's picture name as UTF-8 with its explicit length, so it need not end in a null
// character.
QString PictureOf(const DeviceModelRow& row)
{
    return QString::fromUtf8(row.picture.data(), static_cast<int>(row.picture.size()));
}

}  // namespace

const QImage& TVEQ410EMSForm::MonitorCanvas() const { return canvas_->Canvas(); }

// Sets up the monitor: a canvas bound to MonitorStatusImage, and mouse filters on the image and
// the panel whose handlers run through RunHandler. It also connects the hover timer and the two
// status buttons, then draws the unknown model's picture. ResourcePath must already be set,
// because that picture is read here.
void TVEQ410EMSForm::CreateStatusMonitor()
{
    canvas_ = std::make_unique<TStatusMonitorCanvas>(MonitorStatusImage);
    MonitorStatusImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MonitorStatusImage->setMargin(0);
    MonitorStatusImage->move(PictureOrigin.x, PictureOrigin.y);
    // Right clicks on the image open NotPortPopupMenu until PopupChoice picks another menu.
    imagePopupMenu_ = NotPortPopupMenu;

    auto* image = new TMouseEventFilter(MonitorStatusImage);
    image->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
        platform::ui::RunHandler([=, this] { MonitorStatusImageMouseDown(button, x, y); });
    };
    image->OnMouseUp = [this](Qt::MouseButton button, int x, int y) {
        platform::ui::RunHandler([=, this] { MonitorStatusImageMouseUp(button, x, y); });
    };
    image->OnMouseMove = [this](int x, int y) {
        platform::ui::RunHandler([=, this] { MonitorStatusImageMouseMove(x, y); });
    };
    // Returns imagePopupMenu_ as it stands when asked, not as it was at set-up.
    image->PopupMenu = [this] { return imagePopupMenu_; };

    auto* panel = new TMouseEventFilter(StatusMonitorPanel);
    panel->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
        platform::ui::RunHandler([=, this] { StatusMonitorPanelMouseDown(button, x, y); });
    };
    panel->OnMouseMove = [this](int x, int y) {
        platform::ui::RunHandler([=, this] { StatusMonitorPanelMouseMove(x, y); });
    };
    panel->PopupMenu = [this] { return NotPortPopupMenu; };

    connect(PaintMouseOverPortTimer, &platform::ui::ProgramTimer::timeout, this,
            platform::ui::Guarded([this] { PaintMouseOverPortTimerTimer(); }));
    connect(DSLAMStatusButton, &QPushButton::clicked, this,
            platform::ui::Guarded([this](bool) { DSLAMStatusButtonClick(); }));
    connect(SwitchStatusButton, &QPushButton::clicked, this,
            platform::ui::Guarded([this](bool) { SwitchStatusButtonClick(); }));

    // The picture of the current model ("UNKNOWN" at start-up): without it the program does not
    // start, as without its icon.
    const QString picture = PictureOf(*FindDeviceModel(UnknownModel));
    if (canvas_->Bitmap(picture).isNull())
        throw std::runtime_error(("Cannot open file \"" + ResourcePath + picture + "\".").toStdString());
    canvas_->DrawPicture(picture);
    canvas_->Show();
    // The window's smallest size follows the picture's.
    ClientArea->updateGeometry();
}

// Maps a LED index to its state. Indices below dslPorts read PortLedStates, the next three read
// UplinkLedStates, and negative indices or indices past either array give LedOff. With 24 DSL
// ports, led 25 reads uplink entry 1 and led 50 gives LedOff.
uint8_t TVEQ410EMSForm::LedState(int32_t dslPorts, int32_t led) const
{
    if (led < 0)
        return LedOff;
    if (led < dslPorts)
        return led < static_cast<int32_t>(ledPoller_->PortLedStates.size())
                   ? ledPoller_->PortLedStates[static_cast<size_t>(led)].load()
                   : static_cast<uint8_t>(LedOff);
    const int32_t uplink = led - dslPorts;
    return uplink < 3 ? ledPoller_->UplinkLedStates[static_cast<size_t>(uplink)].load() : static_cast<uint8_t>(LedOff);
}

// Runs after a model detection. It refills the coordinates, the ifIndex bases and the third-uplink
// items for the model, then redraws the picture. For a selected agent it also draws every LED off
// plus the connection LED, and sets the panel texts and menus from the agent's Online flag. That
// agent becomes the current and default SNMP agent, and LED polling restarts so the poller reads
// the new model's ports at once.
void TVEQ410EMSForm::StatusMonitorRefresh()
{
    const std::string model = CurrentDeviceModel();
    const DeviceModelRow* row = FindDeviceModel(model);
    FillPortCoordinates(model);
    IfIndexBaseTable.Fill(model);
    GateThreeUplinkItems(model);
    if (row)
        canvas_->DrawPicture(PictureOf(*row));

    if (AgentList->SelectedRow() >= 0) {
        // The unknown model shows only its picture and turns the device menus off; no LEDs or
        // agent texts are drawn.
        if (model == UnknownModel) {
            canvas_->Show();
            SetDeviceMenus(false);
            return;
        }
        const int32_t leds = row ? row->dslPorts + row->uplinks : 0;
        for (int32_t i = 0; i < leds; ++i)
            canvas_->DrawBitmap(LedBitmapOf(LedOff), PortCoordinates[static_cast<size_t>(i)]);
        // A selected row with no record shows the dark LEDs and stops before the panels or polling
        // are touched.
        const AgentRecord agent = AgentInfoList.At(AgentList->SelectedRow());
        if (!agent) {
            canvas_->Show();
            return;
        }
        SetPanelText(0, QString::fromStdString(agent->IPAddress));
        SetPanelText(1, QString::fromStdString(agent->Description));
        const bool online = agent->Online.load() != 0;
        canvas_->DrawBitmap(LedBitmapOf(online ? LedOn : LedOff), ConnectionLedPosition);
        SetPanelText(2, online ? "Connected" : "Connection lost");
        SetDeviceMenus(online);
        SetCurrentAgent({agent->IPAddress, agent->ReadCommunity, agent->WriteCommunity});
        UseCurrentAgentAsDefault();
        // Polling restarts only on this path, after the default agent has been set to the selected
        // one.
        ledPoller_->RestartLedPolling();
    } else {
        // With no agent selected, the panel shows placeholder texts and the connection LED is off.
        if (model == UnknownModel) {
            canvas_->Show();
            return;
        }
        SetPanelText(0, "Agent IP");
        SetPanelText(1, "Agent description");
        SetPanelText(2, "Connection lost");
        canvas_->DrawBitmap(LedBitmapOf(LedOff), ConnectionLedPosition);
        SetDeviceMenus(false);
    }
    canvas_->Show();
    update();
}

// The poller's paint step, run on the UI thread. It redraws the picture, the uplink LEDs, the
// connection LED and the DSL LEDs from the poller's atomic states. Nothing is drawn without a
// selected agent or with the unknown model.
void TVEQ410EMSForm::PaintStatusMonitor()
{
    const std::string model = CurrentDeviceModel();
    if (AgentList->SelectedRow() < 0 || model == UnknownModel)
        return;
    const DeviceModelRow* row = FindDeviceModel(model);
    const int32_t dslPorts = row ? row->dslPorts : 0;
    const int32_t uplinks = row ? row->uplinks : 0;
    if (row)
        canvas_->DrawPicture(PictureOf(*row));

    bool anyUplink = false;
    for (int32_t j = 0; j < uplinks; ++j) {
        const uint8_t state = ledPoller_->UplinkLedStates[static_cast<size_t>(j)].load();
        // The connection LED is lit when any uplink is not LedOff, alarm included: uplinks Off and
        // Alarm light it. The same test turns the automatic pop-up of the three menus on or off.
        anyUplink = anyUplink || state != LedOff;
        canvas_->DrawBitmap(LedBitmapOf(state), PortCoordinates[static_cast<size_t>(dslPorts + j)]);
    }
    if (row) {
        for (QMenu* menu : {NotPortPopupMenu, PortPopupMenu, EthernetPopupMenu})
            SetAutoPopup(menu, anyUplink);
        canvas_->DrawBitmap(LedBitmapOf(anyUplink ? LedOn : LedOff), ConnectionLedPosition);
    }
    // The number of DSL LEDs drawn comes from PaintedPortCount(model), not from the row.
    const int32_t painted = PaintedPortCount(model);
    for (int32_t i = 0; i < painted; ++i)
        canvas_->DrawBitmap(LedBitmapOf(ledPoller_->PortLedStates[static_cast<size_t>(i)].load()),
                            PortCoordinates[static_cast<size_t>(i)]);
    canvas_->Show();
    update();
}

// The poller's agent check, run on the UI thread before each pass. No selected row or no record
// gives NoAgentSelected. Otherwise the Online flag, which the reachability poller sets, chooses
// AgentOnline or AgentOffline, and panel 2 and the device menus are updated to match. The device
// menus stay off for the unknown model even when the agent is online.
TPollingLedThread::AgentCheckResult TVEQ410EMSForm::LedAgentCheck()
{
    using Result = TPollingLedThread::AgentCheckResult;
    const AgentRecord agent = AgentInfoList.At(AgentList->SelectedRow());
    if (AgentList->SelectedRow() < 0 || !agent)
        return Result::NoAgentSelected;
    if (agent->Online.load() != 0) {
        SetPanelText(2, "Connected");
        SetDeviceMenus(CurrentDeviceModel() != UnknownModel);
        return Result::AgentOnline;
    }
    SetPanelText(2, "Connection lost");
    SetDeviceMenus(false);
    return Result::AgentOffline;
}

// A timer tick starts a LED pass if the poller is suspended; a pass already running is unaffected.
void TVEQ410EMSForm::PollingLedThreadTimerTimer() { ledPoller_->Resume(); }

// Shows the status monitor instead of the switch list and leaves only the other button enabled.
void TVEQ410EMSForm::DSLAMStatusButtonClick()
{
    SwitchStatusButton->setEnabled(true);
    DSLAMStatusButton->setEnabled(false);
    StatusMonitorPanel->setVisible(true);
    SwitchStatusListView->setVisible(false);
}

// Shows the switch list instead of the status monitor and leaves only the other button enabled.
void TVEQ410EMSForm::SwitchStatusButtonClick()
{
    SwitchStatusButton->setEnabled(false);
    DSLAMStatusButton->setEnabled(true);
    SwitchStatusListView->setVisible(true);
    StatusMonitorPanel->setVisible(false);
}
