// Every form of the start-up list, opened against the simulated device, at the size it opens
// with and shrunk to its smallest: it fits a 1,024 x 768 screen, its controls lie whole inside it, do not overlap, show their
// captions, column titles and cells whole, need no sideways scroll, and a selected row reads.
// The forms meant to open centred on the screen open there, also where a window manager frames
// them only after they are placed, and the main window fills the screen also where maximising
// does nothing.

#include <map>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMoveEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTreeWidget>
#include <QWindow>

#include "LayoutCheck.h"
#include "ProgramFixture.h"
#include "app/FormList.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/ui/WindowPlacement.h"
#include "snmp/ui/TableScreen.h"

namespace {

// Lets layouts and deferred paints settle after a show or a resize.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

std::string Describe(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text;
}

// The forms that open centred on the screen.
const char* const screenCentred[] = {
    "TWaitingDialog", "TGlobalFunctionDialog", "TExitEMSDlg", "TAddAgentDlg", "TAboutBox",
    "TBackupRestoreConfigurationDialog", "TSystemGeneralInfoDlg", "TSNMPCommunityConfigurationDialog",
    "TAddCommunityDialog", "TSNTPProtocolConfigurationDialog", "TAddSNTPServerIPDialog",
    "TDSLProfileConfigurationDialog", "TAddDSLProfileDialog", "TDSLProfileMappingDialog",
    "TEnableDisablePortDialog", "TPowerManagementDialog", "TPortPorfileDialog", "TLineProfileDialog",
    "TLCTDynamicProfileManagementDialog", "TAddProfileDialog", "TProfileImplementDialog",
    "TDatabaseLineProfileImplementDialog", "TPVCManagementDialog", "TAddPortDialog", "TModifyPvcPriorityDlg",
    "TPVCStatisticsDialog", "TIPoARouteDialog", "TActiveAlarmDialog", "TActiveAlarmLogDialog",
    "TAlarmSensorDialog", "TActiveAlarmProfileDialog", "TAlarmProfileDialog", "TLineStatusDialog",
    "TPhysicalLayerStatusDialog", "TLinePerformanceDialog", "TNetworkUplinkStatusDialog",
    "TChannelPerformanceDialog", "TChannelInformationDialog", "TSELTTestDialog", "TDELTRunReportDialog",
    "TAllocationTableDialog", "TOAMTestDialog", "TFilterViewRuleDialog", "TAddMappingTableDialog",
    "TFilterSubRuleDialog", "TAddSubRuleDialog", "TAddIPSubRuleDialog", "TAddICMPSubRuleDialog",
    "TAddIGMPSubRuleDialog", "TAddTCPSubRuleDialog", "TAddUDPSubRuleDialog", "TAddPPPSubRuleDialog",
    "TDHCPRelayConfigurationDialog", "TDHCPPPPOERelayDialog", "TGlobalACLConfigurationDialog",
    "TScheduleProfileDialog", "TAddScheduleProfileDialog", "TDownstream1pToTrafficClassDialog",
    "TIRLProfileDialog", "TAddIRLProfileDialog", "TDownstreamDSCPTo1pDialog", "TAddUpstreamDialog",
};

class LayoutTest : public ProgramTest {
protected:
    // The faults of `window` at the size it opens with and at its smallest size; a dialog fits
    // the screen at both.
    std::string FaultsOf(QWidget& window, bool dialog = true)
    {
        Settle();
        std::string found = dialog ? Describe(layoutcheck::ScreenFaults(window, true)) : std::string();
        found += Describe(layoutcheck::Faults(window));
        const QSize opened = window.size();
        window.resize(window.minimumSize().expandedTo(QSize(1, 1)));
        Settle();
        const std::vector<std::string> shrunk = layoutcheck::Faults(window);
        if (!shrunk.empty())
            found += "\n shrunk to " + std::to_string(window.width()) + "x" + std::to_string(window.height()) + ":" +
                     Describe(shrunk);
        window.resize(opened);
        return found;
    }
};

TEST_F(LayoutTest, EveryFormShowsItsControlsWhole)
{
    // A three-uplink model: every form has its device.
    StartProgram("KWO_VOVE_L_DC");
    SelectedPort = 3;
    const auto& forms = FormCreationOrder();
    // The main window is shown maximised: only its smallest size is held to the screen.
    EXPECT_EQ(FaultsOf(*form, false), "") << forms[0].className;
    EXPECT_EQ(Describe(layoutcheck::ScreenFaults(*form, false)), "") << forms[0].className;
    for (size_t i = 1; i < forms.size(); ++i) {
        const QString name = QString::fromLatin1(forms[i].className + 1);
        QWidget* dialog = form->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(dialog, nullptr) << forms[i].className;
        dialog->show();
        EXPECT_EQ(FaultsOf(*dialog), "") << forms[i].className;
        dialog->hide();
    }
}

// The forms that open centred on the screen, each time they are shown, at the size they take
// while they open (many size themselves then).
TEST_F(LayoutTest, FormsMeantForTheScreenCentreOpenThere)
{
    StartProgram("KWO_VOVE_L_DC");
    SelectedPort = 3;
    const QRectF screen = form->screen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSizeF(layoutcheck::ScreenWidth, layoutcheck::ScreenHeight));
    for (const char* className : screenCentred) {
        QWidget* dialog = form->findChild<QWidget*>(QString::fromLatin1(className + 1), Qt::FindDirectChildrenOnly);
        ASSERT_NE(dialog, nullptr) << className;
        // Shown twice: the second showing finds the form at the size the first one left.
        for (int showing = 1; showing <= 2; ++showing) {
            dialog->show();
            Settle();
            const QRectF frame = dialog->frameGeometry();
            EXPECT_NEAR(frame.center().x(), screen.center().x(), 1.0) << className << ", showing " << showing;
            EXPECT_NEAR(frame.center().y(), screen.center().y(), 1.0) << className << ", showing " << showing;
            dialog->hide();
        }
    }
}

// The form that opens centred over its owner, the main window, wherever that stands; and the
// forms whose place the window system chooses, which the toolkit opens over the main window
// too, never moved to the screen's centre by the program.
TEST_F(LayoutTest, FormsPlacedOverTheMainWindowOpenOverItWhereverItStands)
{
    StartProgram("KWO_VOVE_L_DC");
    form->setGeometry(100, 60, 700, 560);
    Settle();
    for (const char* name : {"AlarmIOControlDialog", "FilterWizardSelectSubRuleDialog",
                             "FilterWizardAddMappingDialog", "FilterWizardDialog3"}) {
        QWidget* dialog = form->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(dialog, nullptr) << name;
        dialog->show();
        Settle();
        const QRectF owner = form->frameGeometry();
        const QRectF frame = dialog->frameGeometry();
        EXPECT_NEAR(frame.center().x(), owner.center().x(), 1.0) << name;
        EXPECT_NEAR(frame.center().y(), owner.center().y(), 1.0) << name;
        dialog->hide();
    }
}

// A window manager frames a window only once it has mapped it, after the program has placed
// it, and again after each hiding; it leaves the window's inside where the program put it, then
// tells the window its frame with a Move of the window's handle. Openbox's frames: a 20-pixel
// title bar, one-pixel sides and a 5-pixel bottom; on a maximised window only the title bar.
class LateFramingWindowManager {
public:
    static constexpr QMargins dialogFrame{1, 20, 1, 5};
    static constexpr QMargins maximisedFrame{0, 19, 0, 0};

    LateFramingWindowManager()
    {
        platform::ui::SetFrameReport([this](const QWindow& handle) {
            const auto framed = frames_.find(&handle);
            return framed != frames_.end() ? framed->second : QMargins();
        });
    }
    ~LateFramingWindowManager() { platform::ui::SetFrameReport({}); }
    LateFramingWindowManager(const LateFramingWindowManager&) = delete;
    LateFramingWindowManager& operator=(const LateFramingWindowManager&) = delete;

    void Frame(QWidget& window, QMargins frame)
    {
        QWindow* handle = window.windowHandle();
        ASSERT_NE(handle, nullptr);
        frames_[handle] = frame;
        QMoveEvent told(handle->position(), handle->position());
        QCoreApplication::sendEvent(handle, &told);
        Settle();
    }
    void LetGo(const QWidget& window) { frames_.erase(window.windowHandle()); }

    QRectF FrameGeometry(const QWidget& window) const
    {
        const auto framed = frames_.find(window.windowHandle());
        return window.geometry().marginsAdded(framed != frames_.end() ? framed->second : QMargins());
    }

private:
    std::map<const QWindow*, QMargins> frames_;
};

// Under such a window manager too, the forms open centred, on their first showing as well: the
// screen's centre, the main window's for Alarm I/O Control, and a window without an owner, whose
// frame nothing stands in for until it is told. A window the operator moved before its frame
// came stays where the operator put it.
TEST_F(LayoutTest, FormsOpenCentredWhereTheWindowManagerFramesThemAfterTheyArePlaced)
{
    StartProgram("KWO_VOVE_L_DC");
    SelectedPort = 3;
    // The main window's frame, a maximised one's, stands in badly for its forms'.
    LateFramingWindowManager windowManager;
    windowManager.Frame(*form, LateFramingWindowManager::maximisedFrame);
    const QRectF screen = form->screen()->availableGeometry();
    QDialog ownerless;
    ownerless.setObjectName("Ownerless");
    ownerless.resize(300, 200);
    platform::ui::CentreWhenShown(ownerless);
    std::vector<std::pair<QWidget*, QRectF>> placed = {
        {form->findChild<QWidget*>("AlarmIOControlDialog", Qt::FindDirectChildrenOnly),
         windowManager.FrameGeometry(*form)},
        {&ownerless, screen}};
    for (const char* className : screenCentred)
        placed.emplace_back(form->findChild<QWidget*>(QString::fromLatin1(className + 1), Qt::FindDirectChildrenOnly),
                            screen);
    for (const auto& [window, area] : placed) {
        ASSERT_NE(window, nullptr);
        for (int showing = 1; showing <= 2; ++showing) {
            SCOPED_TRACE(window->objectName().toStdString() + ", showing " + std::to_string(showing));
            window->show();
            Settle();
            windowManager.Frame(*window, LateFramingWindowManager::dialogFrame);
            const QRectF frame = windowManager.FrameGeometry(*window);
            EXPECT_NEAR(frame.center().x(), area.center().x(), 1.0);
            EXPECT_NEAR(frame.center().y(), area.center().y(), 1.0);
            window->hide();
            windowManager.LetGo(*window);
        }
    }

    // Moved on its first showing, before its frame came.
    QDialog moved;
    moved.resize(300, 200);
    platform::ui::CentreWhenShown(moved);
    moved.show();
    Settle();
    moved.move(40, 30);
    const QPoint operatorsPlace = moved.geometry().topLeft();
    windowManager.Frame(moved, LateFramingWindowManager::dialogFrame);
    EXPECT_EQ(moved.geometry().x(), operatorsPlace.x());
    EXPECT_EQ(moved.geometry().y(), operatorsPlace.y());
    moved.hide();
}

// A session without a window manager (a kiosk) ignores maximising: the main window keeps the
// geometry it had before, and that is the screen's available area, its frame included.
TEST_F(LayoutTest, TheMainWindowFillsTheScreenWhereMaximisingDoesNothing)
{
    StartProgram("KWO_L_DC");
    form->hide();
    platform::ui::ShowMaximized(*form);
    Settle();
    const QRect screen = form->screen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(layoutcheck::ScreenWidth, layoutcheck::ScreenHeight));
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->normalGeometry().marginsAdded(form->windowHandle()->frameMargins()), screen);
    EXPECT_EQ(form->frameGeometry(), screen);
}

// The screen bound refuses a window one pixel wider or taller than the screen, at its size or
// at its smallest, and passes one that fits.
TEST(ScreenBoundTest, RefusesAWindowLargerThanTheScreen)
{
    (void)TestApplication();
    const struct {
        QSize opened;
        QSize smallest;
        bool atItsSize;
        size_t faults;
    } cases[] = {
        {{1024, 768}, {400, 300}, true, 0},   {{1025, 768}, {400, 300}, true, 1},
        {{1024, 769}, {400, 300}, true, 1},   {{1036, 780}, {400, 300}, false, 0},
        {{1036, 780}, {1025, 300}, false, 1}, {{1100, 800}, {1030, 770}, true, 2},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.setMinimumSize(c.smallest);
        window.resize(c.opened);
        SCOPED_TRACE(std::to_string(c.opened.width()) + "x" + std::to_string(c.opened.height()));
        EXPECT_EQ(layoutcheck::ScreenFaults(window, c.atItsSize).size(), c.faults);
    }
}

// The selection's colours hold in a list whatever its grid lines.
TEST(SelectedRowTest, ReadsInEveryListOfTheFactory)
{
    (void)TestApplication();
    QTreeWidget* list = screen::NewListView(nullptr, "PortPVCListView", {{" Port", 80}, {" VPI", 60}});
    list->resize(200, 120);
    screen::AddListItem(*list, "1", {"0/35"});
    list->show();
    Settle();
    EXPECT_GE(layoutcheck::SelectedRowContrast(*list), 3.0);
    delete list;
}

}  // namespace
