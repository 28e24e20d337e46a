// The status monitor in the main window: the refresh after a detection, the LED poller's paint,
// hover highlighting, port hit-testing with its pop-up menus, and the rendered window against
// the geometry with live LEDs from simulated devices.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "mainwindow/AgentListView.h"
#include "mainwindow/DeviceModelTable.h"
#include "mainwindow/PollingDslamThreadUnit.h"
#include "mainwindow/PortCoordinates.h"
#include "mainwindow/StatusMonitorHover.h"
#include "platform/ui/ProgramTimer.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/Models.h"

namespace {

// Loads a resource bitmap and converts it to RGB32. QImage equality compares format as well as
// pixels, so the conversion lets the canvas be matched against a bitmap. A missing file gives a
// null image.
QImage Bitmap(const QString& name) { return QImage(ResourcePath + name).convertToFormat(QImage::Format_RGB32); }

// The colour in the middle of a LED bitmap.
QRgb LedColour(const QString& name) { return Bitmap(name).pixel(LedSize / 2, LedSize / 2); }

// Samples the middle of the LedSize square whose top-left corner is `at`, which is enough to tell
// an LED's colour without matching the whole bitmap.
QRgb CentreOf(const QImage& canvas, PanelPoint at) { return canvas.pixel(at.x + LedSize / 2, at.y + LedSize / 2); }

// Whether the canvas shows `name` with its top-left corner at `at`.
bool Shows(const QImage& canvas, const QString& name, PanelPoint at)
{
    // A null bitmap, from a missing resource, counts as not shown rather than being compared with
    // an empty copy.
    const QImage bitmap = Bitmap(name);
    // The copy is cut to the bitmap's own size, so every pixel of the bitmap must match the canvas
    // at that spot.
    return !bitmap.isNull() && canvas.copy(at.x, at.y, bitmap.width(), bitmap.height()) == bitmap;
}

const char* const OnLed = "PORT_ON_2.bmp";
const char* const OffLed = "PORT_OFF_2.bmp";
const char* const AlarmLed = "PORT_ALARM_2.bmp";

class StatusMonitorTest : public MainWindowTest {
protected:
    // PortCoordinates, SelectedPort and the hover counters are globals shared with the window
    // code. They are reset here so no test inherits another's values. HoverPointsOfEachModel calls
    // SetUp again between its cases for the same reason.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        PortCoordinates = {};
        SelectedPort = 0;
        HoverMouseX = HoverMouseY = HoverRestX = HoverRestY = 0;
        HoverLeft = HoverCleared = HoverPainted = 0;
    }

    // The window with one agent whose device does not answer, its probe done; the model set as
    // detected. (A silent simulated device ends each wait at once; an address nobody serves would
    // hold every probe for the whole SNMP time-out.)
    void OpenOn(const std::string& model, bool agentSelected, bool online = true)
    {
        // The silent device is added only when the fixture has none yet, so reopening the window
        // within one test does not add a second device at 127.0.0.9.
        if (devices.empty())
            Silence(AddDevice("KWO_L_DC", "127.0.0.9"));
        // Description "rack 9" is what the refresh later puts in panel 1.
        WriteFile(agentFile, AgentFileText({{"127.0.0.9", "rack 9"}}));
        OpenWindow();
        // Waiting for the poller's pass means the start-up probe has finished before the test
        // changes any state.
        ASSERT_TRUE(WaitForPollerPass());
        // With the hover timer stopped, the tests drive each tick through
        // PaintMouseOverPortTimerTimer, so the order of move, tick and paint is fixed.
        form->PaintMouseOverPortTimer->stop();
        if (agentSelected)
            form->AgentList->SelectRow(0);
        // Overrides the probe's answer. A 0 here makes a refresh report "Connection lost" while
        // the rest of the set-up stays the same.
        AgentInfoList.At(0)->Online.store(online ? 1 : 0);
        // A model with no row, such as UNKNOWN, is set with 0 DSL ports.
        const DeviceModelRow* row = FindDeviceModel(model);
        SetCurrentDevice(model, row ? row->dslPorts : 0);
    }

    // The model's coordinates without a refresh (which would wake the LED poller).
    void PlaceLeds(const std::string& model) { FillPortCoordinates(model); }

    // Uplink states are stored in order from the first uplink, and uplinks past the list keep
    // their value. Every port LED gets the same `ports` state, so a test that needs one odd port
    // stores it afterwards.
    void SetStates(std::initializer_list<uint8_t> uplinks, uint8_t ports)
    {
        size_t j = 0;
        for (const uint8_t state : uplinks)
            form->LedThread()->UplinkLedStates[j++].store(state);
        for (auto& state : form->LedThread()->PortLedStates)
            state.store(ports);
    }

    // Coordinates list the DSL ports first and then the uplinks. On KWO_M_AC with 24 ports,
    // entries 24 and 25 are the two uplinks and 26 is the third-uplink slot.
    PanelPoint Entry(int i) const { return PortCoordinates[static_cast<size_t>(i)]; }
    const QImage& Canvas() const { return form->MonitorCanvas(); }

    // Reproduces two ticks of the stopped timer after a move. The highlight is only painted once a
    // tick finds the mouse where the previous tick left it.
    void Rest(int x, int y)
    {
        form->MonitorStatusImageMouseMove(x, y);
        form->PaintMouseOverPortTimerTimer();  // sees the mouse has moved
        form->PaintMouseOverPortTimerTimer();  // at rest: paints
    }

    // Sends press and release at the same point, since the tests check what the whole click leaves
    // behind: the chosen menu, the selected port and the automatic pop-up flag.
    void RightClick(int x, int y)
    {
        form->MonitorStatusImageMouseDown(Qt::RightButton, x, y);
        form->MonitorStatusImageMouseUp(Qt::RightButton, x, y);
    }

    void SetAutoPopups(bool on)
    {
        for (QMenu* menu : {form->NotPortPopupMenu, form->PortPopupMenu, form->EthernetPopupMenu})
            TVEQ410EMSForm::SetAutoPopup(menu, on);
    }

    // True only when all three menus agree with `on`. A mix of on and off counts as false for
    // either value.
    bool AutoPopups(bool on) const
    {
        for (QMenu* menu : {form->NotPortPopupMenu, form->PortPopupMenu, form->EthernetPopupMenu})
            if (TVEQ410EMSForm::AutoPopup(menu) != on)
                return false;
        return true;
    }

    // All three items must be visible. One hidden item is enough to report false.
    bool ThirdUplinkItemsVisible() const
    {
        return form->MenuItem("EthernetPopupMenuLimitMACNumber")->isVisible() &&
               form->MenuItem("EthernetPopupMenuRSTPConfiguration")->isVisible() && form->MenuItem("N7")->isVisible();
    }
};

// ---- Start-up ----------------------------------------------------------------------------------

TEST_F(StatusMonitorTest, StartsWithTheUnknownDevicesPicture)
{
    // With no agent and the UNKNOWN model, the canvas is the plain picture. The image widget sits
    // at PictureOrigin at the picture's size, the LED poller stays suspended, and the image's menu
    // is the non-port one.
    OpenOn("UNKNOWN", false);
    EXPECT_EQ(Canvas(), Bitmap("DSLAM7.bmp"));
    EXPECT_EQ(form->MonitorStatusImage->size(), QSize(PictureWidth, PictureHeight));
    EXPECT_EQ(form->MonitorStatusImage->pos(), QPoint(PictureOrigin.x, PictureOrigin.y));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_TRUE(form->LedThread()->Suspended());
    EXPECT_EQ(form->ImagePopupMenu(), form->NotPortPopupMenu);
}

TEST_F(MainWindowTest, WithoutItsPicturesTheWindowDoesNotStart)
{
    // An empty temporary directory as the working directory leaves the window without any picture
    // to load.
    QTemporaryDir empty;
    QDir::setCurrent(empty.path());
    WriteFile(agentFile, AgentFileText({}));
    EXPECT_THROW(OpenWindow(), std::runtime_error);
    // The pointers are cleared after the throw so nothing refers to the window that failed to
    // build.
    form = nullptr;
    VEQ410EMSForm = nullptr;
}

TEST_F(StatusMonitorTest, StatusButtonsSwapPictureAndSwitchList)
{
    OpenOn("UNKNOWN", false);
    EXPECT_FALSE(form->SwitchButtonPanel->isVisible());  // built, never offered
    // Each status button disables itself and enables the other, so only the view not shown can be
    // chosen.
    form->SwitchStatusButtonClick();
    EXPECT_FALSE(form->SwitchStatusButton->isEnabled());
    EXPECT_TRUE(form->DSLAMStatusButton->isEnabled());
    // The list lies inside the panel, so it shows only once the panel does again.
    EXPECT_FALSE(form->SwitchStatusListView->isHidden());
    EXPECT_TRUE(form->StatusMonitorPanel->isHidden());
    form->DSLAMStatusButtonClick();
    EXPECT_TRUE(form->SwitchStatusButton->isEnabled());
    EXPECT_FALSE(form->DSLAMStatusButton->isEnabled());
    EXPECT_FALSE(form->StatusMonitorPanel->isHidden());
    EXPECT_TRUE(form->SwitchStatusListView->isHidden());
}

// ---- Refresh -----------------------------------------------------------------------------------

TEST_F(StatusMonitorTest, RefreshOfAConnectedOneRowModel)
{
    // KWO_M_AC has 24 ports and two uplinks, so exactly 26 LEDs (entries 0 to 25) are drawn off.
    // The third-uplink slot at entry 26 has a coordinate but no LED, and the connection LED shows
    // on for the answering agent.
    OpenOn("KWO_M_AC", true);
    form->StatusMonitorRefresh();

    const QRgb off = LedColour(OffLed);
    for (int i = 0; i < 26; ++i)
        EXPECT_TRUE(Shows(Canvas(), OffLed, Entry(i))) << "LED " << i;
    EXPECT_EQ(Entry(0), (PanelPoint{176, 78}));
    EXPECT_EQ(Entry(24), (PanelPoint{733, 51}));
    EXPECT_EQ(Entry(25), (PanelPoint{809, 51}));
    EXPECT_EQ(Entry(26), (PanelPoint{657, 51}));
    EXPECT_NE(CentreOf(Canvas(), Entry(26)), off);  // written, not drawn
    EXPECT_TRUE(Shows(Canvas(), OnLed, ConnectionLedPosition));

    EXPECT_EQ(IfIndexBaseTable[DslLineIfIndexBase], 5);
    EXPECT_EQ(IfIndexBaseTable[ManagementPvcIfIndexBase], 533);
    // A two-uplink model disables the items that belong to a third uplink.
    for (QAction* item : form->ThreeUplinkItems())
        EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(form->PanelText(0), "127.0.0.9");
    EXPECT_EQ(form->PanelText(1), "rack 9");
    EXPECT_EQ(form->PanelText(2), "Connected");
    EXPECT_TRUE(AutoPopups(true));
    EXPECT_EQ(CurrentAgentIP(), "127.0.0.9");
    EXPECT_EQ(SnmpAgentIP(), "127.0.0.9");
    // The refresh of a known model with an agent wakes the LED poller.
    EXPECT_FALSE(form->LedThread()->Suspended());  // LED polling restarted
}

TEST_F(StatusMonitorTest, RefreshOfAColumnsOfFourModel)
{
    // KWO_VOVE_L_DC is a three-uplink model. Entry 50, its third uplink, is drawn, the
    // three-uplink items are enabled, and its DSL line ifIndex base differs from KWO_M_AC's (6
    // against 5).
    OpenOn("KWO_VOVE_L_DC", true);
    form->StatusMonitorRefresh();
    EXPECT_EQ(Entry(5), (PanelPoint{193, 60}));
    EXPECT_TRUE(Shows(Canvas(), OffLed, {193, 60}));
    EXPECT_TRUE(Shows(Canvas(), OffLed, Entry(50)));
    EXPECT_EQ(IfIndexBaseTable[DslLineIfIndexBase], 6);
    for (QAction* item : form->ThreeUplinkItems())
        EXPECT_TRUE(item->isEnabled());
}

TEST_F(StatusMonitorTest, RefreshOfTheUnknownModelWithAnAgentSelected)
{
    // A refresh of the UNKNOWN model changes neither the panel texts nor the current agent. It
    // only switches the pop-ups off, disables the three-uplink items and leaves the poller
    // suspended.
    OpenOn("UNKNOWN", true);
    SetCurrentAgent({"10.0.0.1", "r", "w"});
    form->SetPanelText(0, "before");
    form->SetPanelText(2, "Connected");
    SetAutoPopups(true);
    // The panel texts and automatic pop-ups are set beforehand so that leaving them alone can be
    // told apart from resetting them.
    form->StatusMonitorRefresh();

    EXPECT_EQ(Canvas(), Bitmap("DSLAM7.bmp"));  // no LED, no connection LED
    EXPECT_TRUE(AutoPopups(false));
    for (QAction* item : form->ThreeUplinkItems())
        EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(form->PanelText(0), "before");
    EXPECT_EQ(form->PanelText(2), "Connected");
    EXPECT_EQ(CurrentAgentIP(), "10.0.0.1");
    EXPECT_TRUE(form->LedThread()->Suspended());
}

TEST_F(StatusMonitorTest, RefreshWithoutASelectedAgent)
{
    // Without a selected agent, the panels fall back to their placeholder texts and the pop-ups go
    // off. The canvas equals the bare picture, so the off connection LED matches what the picture
    // already shows there.
    OpenOn("KWO_L_AC", false);
    SetAutoPopups(true);
    form->StatusMonitorRefresh();
    EXPECT_EQ(form->PanelText(0), "Agent IP");
    EXPECT_EQ(form->PanelText(1), "Agent description");
    EXPECT_EQ(form->PanelText(2), "Connection lost");
    EXPECT_TRUE(AutoPopups(false));
    EXPECT_TRUE(Shows(Canvas(), OffLed, ConnectionLedPosition));
    EXPECT_EQ(Canvas(), Bitmap("KWO_L_AC1.bmp"));  // no port LED drawn over the picture
    EXPECT_TRUE(form->LedThread()->Suspended());
}

TEST_F(StatusMonitorTest, RefreshOfAnAgentThatDoesNotAnswer)
{
    // An agent marked offline still becomes the SNMP agent and the poller still runs; only the
    // connection shows as lost.
    OpenOn("KWO_S_DC", true, false);
    form->StatusMonitorRefresh();
    EXPECT_EQ(form->PanelText(2), "Connection lost");
    EXPECT_TRUE(AutoPopups(false));
    EXPECT_TRUE(Shows(Canvas(), OffLed, ConnectionLedPosition));
    EXPECT_EQ(SnmpAgentIP(), "127.0.0.9");
    EXPECT_FALSE(form->LedThread()->Suspended());
}

// ---- Paint -------------------------------------------------------------------------------------

TEST_F(StatusMonitorTest, PaintDrawsEachStateAndFollowsTheUplinks)
{
    // KWO_S_AC has 16 ports, so entries 16 and 17 are its two uplinks. Port 3 is set to alarm and
    // every other port on; the first uplink is on and the second off.
    OpenOn("KWO_S_AC", true);
    PlaceLeds("KWO_S_AC");
    SetStates({LedOn, LedOff}, LedOn);
    form->LedThread()->PortLedStates[3].store(LedAlarm);
    form->PaintStatusMonitor();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(Shows(Canvas(), i == 3 ? AlarmLed : OnLed, Entry(i))) << "port " << i;
    EXPECT_TRUE(Shows(Canvas(), OnLed, Entry(16)));
    EXPECT_TRUE(Shows(Canvas(), OffLed, Entry(17)));
    // The connection LED shows on because at least one uplink is not off, which also leaves the
    // pop-ups on.
    EXPECT_TRUE(Shows(Canvas(), OnLed, ConnectionLedPosition));
    EXPECT_TRUE(AutoPopups(true));
    // Port 17 and on are beyond the model: the picture shows there.
    EXPECT_EQ(Canvas().copy(0, 0, PictureWidth, 40), Bitmap("KWO_S_AC1.bmp").copy(0, 0, PictureWidth, 40));

    // A state of 1 draws nothing: the fresh picture's own look shows.
    form->LedThread()->PortLedStates[5].store(1);
    // A freshly loaded copy of the picture is the reference, so the square at port 5 must show the
    // picture, not the earlier on LED.
    form->PaintStatusMonitor();
    const QImage picture = Bitmap("KWO_S_AC1.bmp");
    EXPECT_EQ(Canvas().copy(Entry(5).x, Entry(5).y, LedSize, LedSize),
              picture.copy(Entry(5).x, Entry(5).y, LedSize, LedSize));
}

TEST_F(StatusMonitorTest, PaintWithEveryUplinkOffSwitchesThePopupsOff)
{
    // With all three uplinks off, the paint turns the pop-ups off and draws the connection LED
    // off. It still draws the port LEDs, as entry 23 shows.
    OpenOn("KWO_VOVE_M_DC", true);
    PlaceLeds("KWO_VOVE_M_DC");
    SetAutoPopups(true);
    SetStates({LedOff, LedOff, LedOff}, LedOn);
    form->PaintStatusMonitor();
    EXPECT_TRUE(AutoPopups(false));
    EXPECT_TRUE(Shows(Canvas(), OffLed, ConnectionLedPosition));
    EXPECT_TRUE(Shows(Canvas(), OnLed, Entry(23)));

    // An uplink state of 1 counts as not off for the connection.
    form->LedThread()->UplinkLedStates[2].store(1);
    form->PaintStatusMonitor();
    EXPECT_TRUE(AutoPopups(true));
}

TEST_F(StatusMonitorTest, PaintLeavesTheImageAloneWithoutAgentOrModel)
{
    // Two cases leave the canvas untouched: a known model with no agent, and an agent on the
    // UNKNOWN model. The window is closed after each so the next OpenOn builds it again.
    for (const auto& [model, selected] : {std::pair{"KWO_L_DC", false}, std::pair{"UNKNOWN", true}}) {
        OpenOn(model, selected);
        PlaceLeds("KWO_L_DC");
        SetStates({LedOn, LedOn}, LedOn);
        const QImage before = Canvas();
        form->PaintStatusMonitor();
        EXPECT_EQ(Canvas(), before) << model;
        CloseWindow();
    }
}

TEST_F(StatusMonitorTest, NoThirdUplinkOnATwoUplinkModel)
{
    // The third uplink's state is on, but on a two-uplink model its slot at {657, 51} is not
    // painted with the on LED. Both real uplinks and the last port (47 of 48) are.
    OpenOn("KWO_L_AC", true);
    PlaceLeds("KWO_L_AC");
    SetStates({LedOn, LedOn, LedOn}, LedOn);
    form->PaintStatusMonitor();
    EXPECT_TRUE(Shows(Canvas(), OnLed, {733, 51}));
    EXPECT_TRUE(Shows(Canvas(), OnLed, {809, 51}));
    EXPECT_NE(CentreOf(Canvas(), {657, 51}), LedColour(OnLed));
    EXPECT_TRUE(Shows(Canvas(), OnLed, Entry(47)));
}

// ---- Hover -------------------------------------------------------------------------------------

TEST_F(StatusMonitorTest, HoverOverAPortHighlightsItAtRest)
{
    // Port 4 is in alarm, so its highlight uses the alarm mouse-over bitmap.
    OpenOn("KWO_L_DC", true);
    PlaceLeds("KWO_L_DC");
    SetStates({LedOn, LedOn}, LedOn);
    form->LedThread()->PortLedStates[4].store(LedAlarm);
    form->PaintStatusMonitor();

    // The point (250, 84) lies inside port 4's box. The first tick sees the mouse still moving and
    // selects nothing; the second finds it at rest.
    form->MonitorStatusImageMouseMove(250, 84);
    form->PaintMouseOverPortTimerTimer();
    EXPECT_EQ(SelectedPort, 0);  // still moving
    form->PaintMouseOverPortTimerTimer();
    EXPECT_EQ(SelectedPort, 4);
    // The panel counts ports from 1, so selected port 4 shows as "Port-5".
    EXPECT_EQ(form->PanelText(5), "Port-5 selected");
    EXPECT_TRUE(Shows(Canvas(), "PORT_ALARM_MOUSE_OVER_2.bmp", {242, 76}));
    EXPECT_EQ(HoverPainted, 1);

    // Moving inside the box keeps it; leaving it erases every LED and connector.
    form->MonitorStatusImageMouseMove(251, 85);
    EXPECT_TRUE(Shows(Canvas(), "PORT_ALARM_MOUSE_OVER_2.bmp", {242, 76}));
    // Leaving the box draws the erase bitmaps over every LED and connector: port 4's alarm, port
    // 0's on and an Ethernet connector. It also sets HoverCleared and resets HoverPainted.
    form->MonitorStatusImageMouseMove(300, 30);
    EXPECT_TRUE(Shows(Canvas(), "PORT_ALARM_MOUSE_OVER2_2.bmp", {242, 76}));
    EXPECT_TRUE(Shows(Canvas(), "PORT_ON_MOUSE_OVER2_2.bmp", {174, 76}));
    EXPECT_TRUE(Shows(Canvas(), "EthernetLED_NORMAL_MOUSE_OVER_2.bmp", {775, 60}));
    EXPECT_EQ(HoverCleared, 1);
    EXPECT_EQ(HoverPainted, 0);
}

// Each case rests the mouse on one point of one model. A `selected` of -1 expects the preset value
// 7 to survive, meaning the point hit nothing.
TEST_F(StatusMonitorTest, HoverPointsOfEachModel)
{
    struct Case {
        const char* model;
        int x, y;
        int32_t selected;  // -1: unchanged
        const char* panel;
        const char* bitmap;  // the highlight drawn, at `at`
        PanelPoint at;
    };
    const Case cases[] = {
        {"KWO_M_AC", 720, 80, 24, "Ethernet port-1 selected", "EthernetLED_ON_MOUSE_OVER.bmp", {700, 60}},
        {"KWO_VOVE_L_AC", 660, 80, 50, "Ethernet port-3 selected", "EthernetLED_ALARM_MOUSE_OVER.bmp", {630, 60}},
        {"KWO_L_DC", 650, 80, -1, "None of port selected.", nullptr, {}},
        {"KWO_S_DC", 186, 80, -1, "None of port selected.", nullptr, {}},
        {"KWO_VOVE_M_DC", 186, 44, 0, "Port-1 selected", "PORT_ON_MOUSE_OVER_2.bmp", {174, 40}},
        {"KWO_VOVE_M_AC", 815, 55, 25, "Ethernet port-2 selected", "PORT_OFF_MOUSE_OVER_2.bmp", {807, 49}},
        {"UNKNOWN", 180, 84, -1, "None of port selected.", nullptr, {}},
    };
    for (const Case& c : cases) {
        OpenOn(c.model, true);
        PlaceLeds(c.model);
        // With uplinks on, off and alarm, the highlight bitmap shows which uplink was hit. On
        // KWO_VOVE_L_AC the point (660, 80) selects 50, the third uplink, and draws the alarm
        // highlight. On KWO_VOVE_M_AC the point (815, 55) selects 25, the second uplink's LED, and
        // draws it off.
        SetStates({LedOn, LedOff, LedAlarm}, LedOn);
        // The value 7 is not the answer in any case, so an unchanged selection is told apart from
        // a new one.
        SelectedPort = 7;
        Rest(c.x, c.y);
        EXPECT_EQ(SelectedPort, c.selected < 0 ? 7 : c.selected) << c.model;
        EXPECT_EQ(form->PanelText(5), c.panel) << c.model;
        if (c.bitmap) {
            EXPECT_TRUE(Shows(Canvas(), c.bitmap, c.at)) << c.model;
        }
        // Closing and re-running SetUp resets the shared globals before the next model is opened.
        CloseWindow();
        SetUp();
    }
}

TEST_F(StatusMonitorTest, HoverWithoutAnAgentSelectsButDrawsNothing)
{
    OpenOn("KWO_L_DC", false);
    PlaceLeds("KWO_L_DC");
    // The hit-test runs without an agent, so the selection and panel text change even though no
    // highlight is drawn.
    Rest(250, 84);
    EXPECT_EQ(SelectedPort, 4);
    EXPECT_EQ(form->PanelText(5), "Port-5 selected");
    // The move's erase still ran; no highlight followed it.
    EXPECT_TRUE(Shows(Canvas(), "PORT_OFF_MOUSE_OVER2_2.bmp", {242, 76}));
    EXPECT_EQ(HoverPainted, 1);
}

TEST_F(StatusMonitorTest, FromAnUplinkLedDownIntoItsConnectorCountsAsLeaving)
{
    OpenOn("KWO_L_DC", true);
    PlaceLeds("KWO_L_DC");
    SetStates({LedOn, LedOn}, LedOn);
    // (737, 55) is uplink 1's LED on this 48-port model, so index 48 is selected.
    Rest(737, 55);
    ASSERT_EQ(SelectedPort, 48);
    EXPECT_TRUE(Shows(Canvas(), "PORT_ON_MOUSE_OVER_2.bmp", {731, 49}));
    // Moving down into the connector below the LED counts as leaving the LED, and the erase bitmap
    // replaces its highlight.
    form->MonitorStatusImageMouseMove(737, 80);
    EXPECT_TRUE(Shows(Canvas(), "PORT_ON_MOUSE_OVER2_2.bmp", {731, 49}));
    // After two ticks at rest, the connector's zone is selected and drawn with the Ethernet
    // highlight.
    form->PaintMouseOverPortTimerTimer();
    form->PaintMouseOverPortTimerTimer();
    EXPECT_EQ(form->PanelText(5), "Ethernet port-1 selected");
    EXPECT_TRUE(Shows(Canvas(), "EthernetLED_ON_MOUSE_OVER.bmp", {700, 60}));
    // Within the zones the highlight stays.
    form->MonitorStatusImageMouseMove(800, 80);
    EXPECT_TRUE(Shows(Canvas(), "EthernetLED_ON_MOUSE_OVER.bmp", {700, 60}));
}

// ---- Pop-up menus ------------------------------------------------------------------------------

TEST_F(StatusMonitorTest, MenuChosenForConnectorLedAndBackground)
{
    OpenOn("KWO_L_DC", true);
    PlaceLeds("KWO_L_DC");
    // The preset 3 shows which clicks change the selected port and which leave it.
    SelectedPort = 3;

    SetAutoPopups(false);
    // A click on uplink 1's connector selects 48 and the Ethernet menu but leaves the automatic
    // pop-up off.
    RightClick(730, 80);
    EXPECT_EQ(SelectedPort, 48);
    EXPECT_EQ(form->ImagePopupMenu(), form->EthernetPopupMenu);
    EXPECT_TRUE(AutoPopups(false));  // a connector leaves the automatic pop-up alone

    RightClick(660, 80);  // no zone on a two-uplink model, and no box
    EXPECT_EQ(form->ImagePopupMenu(), form->NotPortPopupMenu);
    EXPECT_TRUE(AutoPopups(true));

    // A click inside a port box picks the port menu, but SelectedPort keeps the value set by the
    // earlier connector click.
    RightClick(250, 84);  // port 4: the menu, but the selected port stays the hovered one
    EXPECT_EQ(form->ImagePopupMenu(), form->PortPopupMenu);
    EXPECT_EQ(SelectedPort, 48);

    // Neither 244 nor 257 counts as inside port 4's box, so only points strictly inside the edges
    // pick the port menu.
    RightClick(244, 84);  // on port 4's box edge
    EXPECT_EQ(form->ImagePopupMenu(), form->NotPortPopupMenu);
    RightClick(257, 84);  // x + LedBoxSize
    EXPECT_EQ(form->ImagePopupMenu(), form->NotPortPopupMenu);

    RightClick(737, 55);  // uplink 1's LED
    EXPECT_EQ(form->ImagePopupMenu(), form->EthernetPopupMenu);
    // With an agent selected, none of these clicks shows a message.
    EXPECT_TRUE(recorder.MessageTexts().isEmpty());
}

TEST_F(StatusMonitorTest, ThirdUplinkItems)
{
    OpenOn("KWO_VOVE_L_DC", true);
    PlaceLeds("KWO_VOVE_L_DC");
    // (660, 80) is the third uplink's connector on this model. It selects 50 and hides the
    // third-uplink items while leaving the Ethernet interface item visible.
    RightClick(660, 80);
    EXPECT_EQ(SelectedPort, 50);
    EXPECT_EQ(form->ImagePopupMenu(), form->EthernetPopupMenu);
    EXPECT_FALSE(ThirdUplinkItemsVisible());
    EXPECT_TRUE(form->MenuItem("EthernetPopupMenuEthernetInterface")->isVisible());
    // Uplink 1's connector shows the third-uplink items again, and the third uplink's LED hides
    // them.
    RightClick(730, 80);
    EXPECT_EQ(SelectedPort, 48);
    EXPECT_TRUE(ThirdUplinkItemsVisible());
    RightClick(661, 55);  // the third uplink's LED
    EXPECT_FALSE(ThirdUplinkItemsVisible());

    // A two-uplink model leaves them as the last three-uplink choice left them.
    SetCurrentDevice("KWO_L_DC", 48);
    PlaceLeds("KWO_L_DC");
    RightClick(730, 80);
    EXPECT_FALSE(ThirdUplinkItemsVisible());
}

TEST_F(StatusMonitorTest, UnknownModelOpensNothing)
{
    OpenOn("UNKNOWN", true);
    SetAutoPopups(true);
    // On the UNKNOWN model a right click switches the pop-ups off and keeps the non-port menu,
    // without any message.
    RightClick(250, 84);
    EXPECT_TRUE(AutoPopups(false));
    EXPECT_EQ(form->ImagePopupMenu(), form->NotPortPopupMenu);
    EXPECT_TRUE(recorder.MessageTexts().isEmpty());

    // Without an agent the unknown model shows no message either.
    form->AgentList->SelectRow(-1);
    // Only the press is sent, and with no agent on the UNKNOWN model it still shows no message.
    form->MonitorStatusImageMouseDown(Qt::RightButton, 250, 84);
    EXPECT_TRUE(recorder.MessageTexts().isEmpty());
}

TEST_F(StatusMonitorTest, WithoutAnAgentTheClickAsksForOne)
{
    OpenOn("KWO_L_DC", false);
    PlaceLeds("KWO_L_DC");
    // Without an agent the connector click neither selects uplink 48 nor picks the Ethernet menu.
    RightClick(730, 80);
    EXPECT_EQ(SelectedPort, 0);
    EXPECT_EQ(form->ImagePopupMenu(), form->NotPortPopupMenu);
    // A press on the panel with either button asks for an agent. Each button has its own message
    // text, and both are checked in order.
    form->StatusMonitorPanelMouseDown(Qt::RightButton, 5, 5);
    form->StatusMonitorPanelMouseDown(Qt::LeftButton, 5, 5);
    EXPECT_EQ(recorder.MessageTexts(),
              QStringList({"Please select an agent in agentlist.", "Please select an agent in agentlist"}));
}

TEST_F(StatusMonitorTest, ReleaseRearmsThePopupsOfAnAgentThatDoesNotAnswer)
{
    OpenOn("KWO_L_DC", true, false);
    PlaceLeds("KWO_L_DC");
    SetAutoPopups(false);
    // For an agent that does not answer, a connector click leaves the pop-ups off, while a
    // background click switches them back on.
    RightClick(730, 80);  // a connector: stays off
    EXPECT_TRUE(AutoPopups(false));
    RightClick(400, 20);  // the background: on
    EXPECT_TRUE(AutoPopups(true));
}

TEST_F(StatusMonitorTest, PanelBorderSwitchesTheImagesMenu)
{
    OpenOn("KWO_L_DC", true);
    PlaceLeds("KWO_L_DC");
    RightClick(250, 84);
    ASSERT_EQ(form->ImagePopupMenu(), form->PortPopupMenu);
    // Moves over the panel, outside the image, switch the port menu's automatic pop-up: (20, 100)
    // and (879, 181) turn it off and the non-port menu's on, while (33, 72) turns it back on.
    form->StatusMonitorPanelMouseMove(20, 100);
    EXPECT_FALSE(TVEQ410EMSForm::AutoPopup(form->PortPopupMenu));
    EXPECT_TRUE(TVEQ410EMSForm::AutoPopup(form->NotPortPopupMenu));
    form->StatusMonitorPanelMouseMove(33, 72);
    EXPECT_TRUE(TVEQ410EMSForm::AutoPopup(form->PortPopupMenu));
    form->StatusMonitorPanelMouseMove(879, 181);
    EXPECT_FALSE(TVEQ410EMSForm::AutoPopup(form->PortPopupMenu));
}

TEST_F(StatusMonitorTest, ARealRightClickOpensTheChosenMenu)
{
    OpenOn("KWO_L_DC", true);
    PlaceLeds("KWO_L_DC");
    SetAutoPopups(true);  // as the LED poller leaves them for an answering agent
    // Unlike RightClick, this goes through Qt's event delivery to the image, so the menu it chose
    // actually opens.
    QTest::mouseClick(form->MonitorStatusImage, Qt::RightButton, {}, QPoint(730, 80));
    EXPECT_TRUE(form->EthernetPopupMenu->isVisible());
    EXPECT_EQ(SelectedPort, 48);
    // Each opened menu is hidden before the next click so it cannot catch that click.
    form->EthernetPopupMenu->hide();

    QTest::mouseClick(form->MonitorStatusImage, Qt::RightButton, {}, QPoint(250, 84));
    EXPECT_TRUE(form->PortPopupMenu->isVisible());
    form->PortPopupMenu->hide();
}

// ---- The rendered window -------------------------------------------------------------------------

// Port p (1-based) of the simulated devices: on, alarm or administratively down by p mod 3.
uint8_t StateOfPort(int32_t p) { return p % 3 == 1 ? LedOn : p % 3 == 2 ? LedAlarm : LedOff; }

// Maps a state to its LED bitmap. Any state other than on or alarm shows the off bitmap.
QString BitmapOfState(uint8_t state) { return state == LedOn ? OnLed : state == LedAlarm ? AlarmLed : OffLed; }

TEST_F(StatusMonitorTest, RenderedWindowShowsEachLedInTheColourOfItsState)
{
    // Three answering simulated devices on their own loopback addresses: two two-uplink models and
    // one three-uplink model.
    const std::vector<std::pair<std::string, std::string>> agents{
        {"127.0.0.2", "KWO_L_DC"}, {"127.0.0.3", "KWO_M_AC"}, {"127.0.0.4", "KWO_VOVE_L_DC"}};
    for (const auto& [address, model] : agents) {
        devicesim::Agent& device = AddDevice(model, address);
        const devicesim::ModelInfo& info = *devicesim::FindModel(model);
        for (int32_t p = 1; p <= info.dslPorts; ++p) {
            const uint8_t state = StateOfPort(p);
            // For port p, the first status value is 2 only when the port is meant to be off, and
            // the second is 1 only when it is meant to be on. For example, p = 1 gives (1, 1), p =
            // 2 gives (1, 7) and p = 3 gives (2, 7).
            devicesim::SetInterfaceStatus(device.Mib(), devicesim::LineIfIndex(info, p), state == LedOff ? 2 : 1,
                                          state == LedOn ? 1 : 7);
        }
        // Interfaces 1 to 3 get the statuses that the checks below expect to come out as on, alarm
        // and off on the three uplink LEDs.
        devicesim::SetInterfaceStatus(device.Mib(), 1, 1, 1);
        devicesim::SetInterfaceStatus(device.Mib(), 2, 1, 2);
        devicesim::SetInterfaceStatus(device.Mib(), 3, 2, 1);
    }
    WriteFile(agentFile, AgentFileText({agents[0], agents[1], agents[2]}));
    OpenWindow();
    ASSERT_TRUE(WaitForPollerPass());

    for (int row = 0; row < 3; ++row) {
        const std::string& model = agents[static_cast<size_t>(row)].second;
        // The detection count is read before the click, so the wait ends on the detection this
        // click started, not an earlier one.
        const int detections = form->DslamThread()->Detections();
        ClickRow(row);
        ASSERT_TRUE(WaitFor([&] { return form->DslamThread()->Detections() > detections; })) << model;
        ASSERT_EQ(CurrentDeviceModel(), model);
        const DeviceModelRow& info = *FindDeviceModel(model);
        // The pass that the refresh started has ended with its paint.
        ASSERT_TRUE(WaitFor([&] {
            return form->LedThread()->Suspended() && LedRestartRequested.load() == 0 &&
                   form->LedThread()->PortLedStates[0].load() == LedOn;
        })) << model;
        // Processes pending events so the repaint reaches the widget before the window is grabbed.
        QCoreApplication::processEvents();

        const QImage window = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Maps the image's top-left corner into window coordinates, so each panel position is
        // sampled at the centre of its LED in the grab.
        const QPoint origin = form->MonitorStatusImage->mapTo(form, QPoint(0, 0));
        auto colourAt = [&](PanelPoint at) {
            return window.pixel(origin.x() + at.x + LedSize / 2, origin.y() + at.y + LedSize / 2);
        };
        // Panel ports are 0-based while StateOfPort numbers them from 1, hence i + 1.
        for (int32_t i = 0; i < info.dslPorts; ++i)
            EXPECT_EQ(colourAt(DslPortPosition(info.coordinates, i)), LedColour(BitmapOfState(StateOfPort(i + 1))))
                << model << " port " << i;
        EXPECT_EQ(colourAt(UplinkLedPositions[0]), LedColour(OnLed)) << model;
        EXPECT_EQ(colourAt(UplinkLedPositions[1]), LedColour(AlarmLed)) << model;
        // The third uplink LED exists only on three-uplink models, so only those are checked for
        // its off colour.
        if (info.threeUplink) {
            EXPECT_EQ(colourAt(UplinkLedPositions[2]), LedColour(OffLed)) << model;
        }
        EXPECT_EQ(colourAt(ConnectionLedPosition), LedColour(OnLed)) << model;
        EXPECT_EQ(form->PanelText(2), "Connected");
    }
}

}  // namespace
