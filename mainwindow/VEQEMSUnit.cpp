#include "platform/ui/ProgramTimer.h"
#include "mainwindow/VEQEMSUnit.h"

#include <algorithm>
#include <stdexcept>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include "mainwindow/ABOUTUnit.h"
#include "mainwindow/AlarmList.h"
#include "mainwindow/AgentDefaults.h"
#include "mainwindow/AgentFile.h"
#include "mainwindow/AgentImages.h"
#include "mainwindow/AgentListView.h"
#include "mainwindow/ExitDlg.h"
#include "mainwindow/LoginDlg.h"
#include "mainwindow/ModelDetection.h"
#include "mainwindow/PollingDslamThreadUnit.h"
#include "mainwindow/PollingThreadUnit.h"
#include "mainwindow/StatusMonitorCanvas.h"
#include "mainwindow/TrapThreadUnit.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcCache.h"

int32_t OpenedFromPortPopup = 0;
int32_t SelectedPort = 0;
TVEQ410EMSForm* VEQ410EMSForm = nullptr;

namespace {

// The design values that the layout keeps.
constexpr int AgentListWidth = 113;
constexpr int AlarmListHeight = 425;
constexpr int AlarmColumnWidth = 880;
constexpr int SwitchButtonPanelHeight = 25;

// The client area tells the window when it has been resized, so that the panes follow, and asks
// for the room that keeps them whole.
class TClientArea final : public QWidget {
public:
    TClientArea(QWidget* parent, std::function<void()> resized, std::function<QSize()> smallest)
        : QWidget(parent), resized_(std::move(resized)), smallest_(std::move(smallest))
    {
    }

    QSize minimumSizeHint() const override { return smallest_(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        resized_();
    }

private:
    std::function<void()> resized_;
    std::function<QSize()> smallest_;
};

}  // namespace

TVEQ410EMSForm::TVEQ410EMSForm(QWidget* owner, const QString& agentFile)
    : QMainWindow(owner),
      agentFile_(agentFile.isEmpty()
                     ? QString::fromStdString(AgentFilePathFor(QCoreApplication::applicationFilePath().toStdString()))
                     : agentFile)
{
    VEQ410EMSForm = this;
    setObjectName("VEQ410EMSForm");
    resize(1036, 780);
    CreateControls();
    CreateMenus();
    AgentList->SetPopupMenu(UnselectedAgentListPopupMenu);

    ResourcePath = ResourcePathFor(QDir::currentPath());
    PortPvcCache = TPortPvcCache{};  // empty and marked for reload

    StatusMonitorPanel->show();
    SwitchStatusListView->hide();
    SwitchButtonPanel->hide();
    SwitchStatusButton->hide();
    DSLAMStatusButton->hide();

    AlarmListView->setHeaderLabels({"Alarm and Trap Information"});
    AlarmListView->setColumnWidth(0, AlarmColumnWidth);
    auto* ready = new QTreeWidgetItem(AlarmListView, {"Alarm and Trap log ready"});
    ready->setIcon(0, detectImageList[0]);

    SetCurrentDevice(UnknownModel, 0);

    // The picture of the unknown device; the program does not start without it or its icon.
    CreateStatusMonitor();

    setWindowTitle("KWO");
    const QIcon icon(ResourcePath + "KWO.ico");
    if (icon.availableSizes().isEmpty())
        throw std::runtime_error(("Cannot open file \"" + ResourcePath + "KWO.ico\".").toStdString());
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);

    MenuItem("MainMenuDatabaseLineProfileConfiguration")->setText(QStringLiteral("&") + "KWO" + " line profile configuration");
    GateThreeUplinkItems(UnknownModel);
    for (const char* name : {"MainMenuRemoteCPEManagement", "N11", "MainMenuDatabaseManagament", "N12"})
        MenuItem(name)->setVisible(false);

    AgentInfoList.Clear();
    LoadAgents();
    SetDeviceMenus(false);

    pollingThread_ = std::make_unique<TPollingThread>(
        false, this, [this](const AgentRecord& agent, int32_t image) { UpdateAgentIcon(agent, image); });
    ReachabilityPoller = pollingThread_.get();
    ledPoller_ = std::make_unique<TPollingLedThread>(
        this, TPollingLedThread::UiSteps{
                  [this] {
                      auto check = TPollingLedThread::AgentCheckResult::NoAgentSelected;
                      platform::ui::RunHandler([this, &check] { check = LedAgentCheck(); });
                      return check;
                  },
                  [this] { platform::ui::RunHandler([this] { PaintStatusMonitor(); }); }});
    LedPoller = ledPoller_.get();
    // Traps from every agent, with the trap lamp.
    trapThread_ = std::make_unique<TTrapThread>(AlarmListView, detectImageList[4]);
    TrapReceiver = trapThread_.get();
    trapThread_->start();
    dslamThread_ = std::make_unique<TPollingDslamThread>(this, [this] {
        platform::ui::RunHandler([this] { StatusMonitorRefresh(); });
    });
    ModelDetector = dslamThread_.get();
    // Only a window that has started takes rows from the add-agent dialog.
    platform::ui::LiveInstance<AgentRowList>::Set(this);
}

TVEQ410EMSForm::~TVEQ410EMSForm()
{
    // The workers may be waiting for a step on this window; they end before it goes.
    pollingThread_->Terminate();
    ledPoller_->Terminate();
    trapThread_->Terminate();
    dslamThread_->Terminate();
    ReachabilityPoller = nullptr;
    LedPoller = nullptr;
    TrapReceiver = nullptr;
    ModelDetector = nullptr;
    if (VEQ410EMSForm == this)
        VEQ410EMSForm = nullptr;
    platform::ui::LiveInstance<AgentRowList>::Clear(this);
}

void TVEQ410EMSForm::CreateControls()
{
    // The smallest client area shows the whole front panel picture above the alarm list, the
    // alarm list's columns, the two status buttons side by side, and the status bar's panels
    // below with the last one's text.
    ClientArea = new TClientArea(this, [this] { FormResize(); }, [this] {
        if (MonitorStatusImage == nullptr || StatusPanels.back() == nullptr)
            return QSize();
        const int buttons = std::max(DSLAMStatusButton->sizeHint().width(), SwitchStatusButton->sizeHint().width());
        // The column's design width, not the header's length: the column stretches with the
        // window, and a smallest size taken from it would only grow.
        const int alarms = AlarmColumnWidth + 2 * AlarmListView->frameWidth() +
                           AlarmListView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, AlarmListView);
        const int pane = std::max({MonitorStatusImage->x() + MonitorStatusImage->width(), 2 * buttons, alarms});
        // The bar's own smallest width (frames and spacing as its layout has them), with the
        // last panel wide enough for its resting text rather than its 1 design pixel. The
        // longest hover text ("Ethernet port-3 selected") is cut at the smallest width: with the
        // other panels' design widths it needs more than a 1,024-pixel screen has.
        QLabel* last = StatusPanels.back();
        const QFontMetrics metrics(last->font());
        const int lastNeeds = last->minimumSizeHint().width() - metrics.horizontalAdvance(last->text()) +
                              metrics.horizontalAdvance(QStringLiteral("None of port selected."));
        const int panels = StatusBar->minimumSizeHint().width() + std::max(0, lastNeeds - last->minimumWidth());
        return QSize(std::max(AgentListWidth + pane, panels),
                     MonitorStatusImage->y() + MonitorStatusImage->height() + AlarmListHeight);
    });
    ClientArea->setObjectName("ClientArea");
    setCentralWidget(ClientArea);
    // The grey background is painted by paintEvent: a style sheet here would pass to every form
    // the window owns, and styling each of their widgets through it makes start-up dear.

    StatusBar = statusBar();
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    const std::array<std::pair<const char*, int>, 6> panels{{{"IP address", 100},
                                                             {"Description", 160},
                                                             {"Connection", 130},
                                                             {"Time", 100},
                                                             {"Select an agent image to start", 350},
                                                             {"None of port selected", 1}}};
    for (size_t i = 0; i < panels.size(); ++i) {
        auto* panel = new QLabel(panels[i].first);
        panel->setObjectName(QString("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The last panel's design width is 1 pixel: it takes what the others leave, so that
        // its hover texts show.
        const bool last = i + 1 == panels.size();
        if (last)
            panel->setMinimumWidth(panels[i].second);
        else
            panel->setFixedWidth(panels[i].second);
        StatusBar->addWidget(panel, last ? 1 : 0);
        StatusPanels[i] = panel;
    }

    AgentImageList = {AgentImage(true), AgentImage(false)};
    for (size_t i = 0; i < detectImageList.size(); ++i)
        detectImageList[i] = DetectImage(static_cast<int>(i));

    AgentList = new TAgentListView(ClientArea);
    AgentList->setObjectName("AgentList");
    AgentList->setViewMode(QListView::IconMode);
    AgentList->setIconSize(QSize(32, 32));
    AgentList->setMovement(QListView::Static);
    AgentList->setResizeMode(QListView::Adjust);
    AgentList->setWordWrap(true);
    AgentList->setGridSize(QSize(AgentListWidth - 20, 76));
    AgentList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AgentList->setStyleSheet("QListWidget { background: #d4d4d4; }");
    AgentList->OnSelectItem = [this] { platform::ui::RunHandler([this] { AgentListSelectItem(); }); };
    AgentList->OnMouseDown = [this](Qt::MouseButton button) {
        platform::ui::RunHandler([this, button] { AgentListMouseDown(button); });
    };
    AgentList->OnClick = [this] { platform::ui::RunHandler([this] { AgentListClick(); }); };
    AgentList->OnDblClick = [this] { platform::ui::RunHandler([this] { AgentListDblClick(); }); };

    AlarmListView = new QTreeWidget(ClientArea);
    AlarmListView->setObjectName("AlarmListView");
    AlarmListView->setRootIsDecorated(false);
    AlarmListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AlarmListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    AlarmListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AlarmListView->setIconSize(QSize(16, 16));
    PrepareAlarmList(*AlarmListView);
    // Grid lines under each line. A style sheet that styles the items paints their background
    // itself, so the selection's colours are named too: without them a selected line's text is
    // drawn in the highlight text colour on the plain background, and vanishes.
    AlarmListView->setStyleSheet("QTreeWidget::item { border-bottom: 1px solid #c0c0c0; }"
                                 "QTreeWidget::item:selected { background: palette(highlight);"
                                 " color: palette(highlighted-text); }");
    AlarmListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AlarmListView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { AlarmListViewPopupMenu->popup(AlarmListView->viewport()->mapToGlobal(at)); });

    StatusMonitorPanel = new QFrame(ClientArea);
    StatusMonitorPanel->setObjectName("StatusMonitorPanel");
    StatusMonitorPanel->setStyleSheet("QFrame#StatusMonitorPanel { background: #808080; }");
    MonitorStatusImage = new QLabel(StatusMonitorPanel);
    MonitorStatusImage->setObjectName("MonitorStatusImage");
    SwitchStatusListView = new QTreeWidget(StatusMonitorPanel);
    SwitchStatusListView->setObjectName("SwitchStatusListView");

    SwitchButtonPanel = new QFrame(ClientArea);
    SwitchButtonPanel->setObjectName("SwitchButtonPanel");
    SwitchButtonPanel->resize(0, SwitchButtonPanelHeight);
    DSLAMStatusButton = new QPushButton("DSLAM Status", SwitchButtonPanel);
    DSLAMStatusButton->setObjectName("DSLAMStatusButton");
    DSLAMStatusButton->setEnabled(false);
    SwitchStatusButton = new QPushButton("Switch Status", SwitchButtonPanel);
    SwitchStatusButton->setObjectName("SwitchStatusButton");
    SwitchStatusButton->setEnabled(false);

    AgentList->setGeometry(0, 0, AgentListWidth, 0);
    AlarmListView->setGeometry(0, 0, 0, AlarmListHeight);

    SystemClockTimer = new platform::ui::ProgramTimer(this);
    SystemClockTimer->setObjectName("SystemClockTimer");
    SystemClockTimer->setInterval(1000);
    connect(SystemClockTimer, &platform::ui::ProgramTimer::timeout, this, platform::ui::Guarded([this] { SystemClockTimerTimer(); }));
    PollingThreadTimer = new platform::ui::ProgramTimer(this);
    PollingThreadTimer->setObjectName("PollingThreadTimer");
    PollingThreadTimer->setInterval(30000);
    connect(PollingThreadTimer, &platform::ui::ProgramTimer::timeout, this, platform::ui::Guarded([this] { PollingThreadTimerTimer(); }));
    PollingLedThreadTimer = new platform::ui::ProgramTimer(this);
    PollingLedThreadTimer->setObjectName("PollingLedThreadTimer");
    PollingLedThreadTimer->setInterval(30000);
    connect(PollingLedThreadTimer, &platform::ui::ProgramTimer::timeout, this,
            platform::ui::Guarded([this] { PollingLedThreadTimerTimer(); }));
    PaintMouseOverPortTimer = new platform::ui::ProgramTimer(this);
    PaintMouseOverPortTimer->setObjectName("PaintMouseOverPortTimer");
    PaintMouseOverPortTimer->setInterval(200);
    for (platform::ui::ProgramTimer* timer : {SystemClockTimer, PollingThreadTimer, PollingLedThreadTimer, PaintMouseOverPortTimer})
        timer->start();
}

void TVEQ410EMSForm::FormResize()
{
    const int width = ClientArea->width();
    const int height = ClientArea->height();  // the client area less the status bar
    AgentList->setGeometry(AgentList->x(), AgentList->y(), AgentListWidth, height);
    const int alarmHeight = AlarmListHeight;
    AlarmListView->setGeometry(AgentListWidth, AgentList->height() - alarmHeight, width - AgentListWidth, alarmHeight);
    const int paneWidth = AlarmListView->width();
    StatusMonitorPanel->setGeometry(AgentListWidth, 0, paneWidth, height - alarmHeight);
    SwitchStatusListView->setGeometry(0, SwitchStatusButton->height(), paneWidth,
                                      height - alarmHeight - SwitchStatusButton->height());
    SwitchButtonPanel->setGeometry(AgentListWidth, 0, paneWidth, SwitchButtonPanelHeight);
    DSLAMStatusButton->setGeometry(0, 0, paneWidth / 2, SwitchButtonPanelHeight);
    SwitchStatusButton->setGeometry(DSLAMStatusButton->width(), 0, paneWidth / 2, SwitchButtonPanelHeight);
}

void TVEQ410EMSForm::LoadAgents()
{
    std::string refusal;
    int32_t notLoaded = 0;
    for (const AgentRecord& agent :
         ReadAgentFile(agentFile_.toStdString(), &leftOutAgents_, &refusal, &notLoaded, &agentFileKnown_)) {
        AgentInfoList.Append(agent);
        AppendAgentRow(*agent);
    }
    // A save writes the file from the list: what the list did not take from the file would be
    // lost, so the save asks first.
    const QString file = "\"" + agentFile_ + "\"";
    const QString asksFirst = " Save Agent Configuration will ask before it replaces the file.";
    if (!refusal.empty()) {
        const QString reason = QString::fromStdString(refusal);
        // A device or a pipe is never written over: the save refuses it, with nothing to ask.
        if (agentFileKnown_.status == platform::FileRead::NotRegular) {
            platform::ui::ShowMessage(file + " is not loaded: " + reason + ". Save Agent Configuration does not write it.");
            return;
        }
        agentFileQuestion_ = file + " was not loaded: " + reason + ". Saving replaces it, and what it holds is lost. Replace it?";
        platform::ui::ShowMessage(file + " is not loaded: " + reason + "." + asksFirst);
        return;
    }
    if (notLoaded > 0) {
        const QString count = QString::number(notLoaded);
        agentFileQuestion_ = file + " lists " + count +
                             (notLoaded == 1 ? " agent that was not loaded. Saving replaces the file, and it is lost."
                                             : " agents that were not loaded. Saving replaces the file, and they are lost.") +
                             " Replace it?";
        platform::ui::ShowMessage(file + " lists more agents than the program keeps (" + QString::number(MaxAgentCount) +
                                  "): " + count + (notLoaded == 1 ? " was" : " were") + " not loaded." + asksFirst);
    }
    if (leftOutAgents_.empty())
        return;
    QStringList keys;
    for (const LeftOutAgent& agent : leftOutAgents_)
        keys.append(QString("IPAddress%1").arg(agent.Number));
    platform::ui::ShowMessage("These agents of " + agentFile_ + " have a wrong IP address and were left out: " +
                              keys.join(", ") +
                              ". Save Agent Configuration keeps their entries in the file as they are, to be mended there.");
}

void TVEQ410EMSForm::AppendAgentRow(const TAgentInfo& agent)
{
    auto* row = new QListWidgetItem(AgentImageList[1], QString::fromStdString(agent.Caption()), AgentList);
    row->setData(AgentImageRole, 1);
    row->setToolTip(row->text());
}

QString TVEQ410EMSForm::PanelText(int panel) const { return StatusPanels.at(static_cast<size_t>(panel))->text(); }

void TVEQ410EMSForm::SetPanelText(int panel, const QString& text)
{
    StatusPanels.at(static_cast<size_t>(panel))->setText(text);
}

void TVEQ410EMSForm::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(rect(), QColor(0xa0, 0xa0, 0xa0));
    QMainWindow::paintEvent(event);
}

void TVEQ410EMSForm::closeEvent(QCloseEvent* event)
{
    platform::ui::ShowModal(*ExitEMSDlg);
    if (ExitConfirmed == 0)
        event->ignore();
    else
        event->accept();
}

void TVEQ410EMSForm::SystemClockTimerTimer()
{
    SetPanelText(3, QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat));
}

void TVEQ410EMSForm::PollingThreadTimerTimer() { pollingThread_->Resume(); }

// ---- Agents ------------------------------------------------------------------------------------

void TVEQ410EMSForm::MainMenuAddanAgentClick() { platform::ui::ShowModal(*AddAgentDlg); }

void TVEQ410EMSForm::MainMenuDeleteanAgentClick()
{
    const int row = AgentList->SelectedRow();
    if (row < 0) {
        platform::ui::ShowMessage("Please select an agent to delete.");
        return;
    }
    if (!platform::ui::AskYesNo("Are you sure you want to delete this agent?"))
        return;
    AgentInfoList.RemoveAt(row);
    AgentList->RemoveRow(row);
}

void TVEQ410EMSForm::MainMenuSaveAgentConfigurationClick()
{
    const std::string path = agentFile_.toStdString();
    // Only the file as it was loaded or last saved is replaced without a question; one that
    // has gone meanwhile holds nothing to lose.
    QString question;
    const AgentFileChange change = CheckAgentFile(path, agentFileKnown_);
    const QString file = "\"" + agentFile_ + "\"";
    switch (change.kind) {
    case AgentFileChange::Kind::None:
        question = agentFileQuestion_;
        break;
    case AgentFileChange::Kind::Gone:
    case AgentFileChange::Kind::NotRegular:  // the write refuses it: nothing to ask
        break;
    case AgentFileChange::Kind::Changed:
        question = change.refusal.empty()
                       ? file + " changed since it was loaded or last saved. Saving writes this agent list over the "
                                "one it holds now. Replace it?"
                       : file + " changed since it was loaded or last saved: " + QString::fromStdString(change.refusal) +
                             ". Saving replaces it, and what it holds is lost. Replace it?";
        break;
    }
    if (!question.isEmpty() && !platform::ui::AskYesNo(question))
        return;
    if (!WriteAgentFile(path, AgentInfoList.Snapshot(), &leftOutAgents_, &agentFileKnown_))
        return;  // a read-only file the operator keeps as it is
    agentFileQuestion_.clear();
    platform::ui::ShowMessage("Agent information saved.");
}

void TVEQ410EMSForm::MainMenuHelpClick() { platform::ui::ShowModal(*AboutBox); }

// ---- Selection ---------------------------------------------------------------------------------

void TVEQ410EMSForm::AgentListSelectItem()
{
    if (AgentList->SelectedRow() < 0) {
        AgentList->SetPopupMenu(UnselectedAgentListPopupMenu);
        return;
    }
    AgentList->SetPopupMenu(SelectedAgentListPopupMenu);
    SetPanelText(0, QString::fromStdString(CurrentAgentIP()));
    CheckPortPvcCacheAgent(PortPvcCache);
    RememberPortPvcCacheAgent(PortPvcCache);
}

void TVEQ410EMSForm::AgentListMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        return;
    const AgentRecord agent = AgentInfoList.At(AgentList->SelectedRow());
    if (!agent)
        return;
    SetPanelText(0, QString::fromStdString(agent->IPAddress));
    SetPanelText(1, QString::fromStdString(agent->Description));
    bool enabled = false;
    if (agent->Online.load() == 1) {
        SetPanelText(2, "Connected");
        enabled = CurrentDeviceModel() != UnknownModel;
    } else {
        SetPanelText(2, "Connection lost");
    }
    SetDeviceMenus(enabled);
    SetCurrentAgent({agent->IPAddress, agent->ReadCommunity, agent->WriteCommunity});
    UseCurrentAgentAsDefault();
    ledPoller_->RestartLedPolling();
}

void TVEQ410EMSForm::AgentListClick()
{
    if (AgentList->SelectedRow() < 0)
        return;
    PortPvcCache.Dirty = 1;
    dslamThread_->RequestDetection();
}

void TVEQ410EMSForm::AgentListDblClick() { AgentListClick(); }

void TVEQ410EMSForm::UpdateAgentIcon(const AgentRecord& agent, int32_t agentImage)
{
    // The agent's present row: rows before it may have gone while it was probed.
    const int row = AgentInfoList.IndexOf(agent);
    if (row < 0 || row >= AgentList->count())
        return;
    QListWidgetItem* item = AgentList->item(row);
    item->setIcon(AgentImageList[agentImage == 0 ? 0 : 1]);
    item->setData(AgentImageRole, agentImage);
    if (row != AgentList->SelectedRow())
        return;
    if (agentImage == 0) {
        SetPanelText(2, "Connected");
        SetDeviceMenus(CurrentDeviceModel() != UnknownModel);
    } else {
        SetPanelText(2, "Connection lost");
        SetDeviceMenus(false);
    }
}
