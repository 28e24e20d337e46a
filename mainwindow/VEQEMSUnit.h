#pragma once
// The main window: the agent list on the left, the status monitor (the device's front panel)
// at the top right, the alarm and trap log below it, the status bar, the menus, and the
// workers that find out which agents answer and which model the selected one is.

#include <array>
#include <cstdint>
#include <memory>

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "mainwindow/AgentFile.h"
#include "mainwindow/AgentInfo.h"
#include "mainwindow/PollingLedThreadUnit.h"
#include "mainwindow/ResourceFolder.h"

class QAction;
class QFrame;
class QImage;
class QLabel;
class QMenu;
class QPushButton;
namespace platform::ui {
class ProgramTimer;
}
class QTreeWidget;
class TAgentListView;
class TPollingDslamThread;
class TPollingThread;
class TStatusMonitorCanvas;
class TTrapThread;

// Whether the last port dialog was opened from a pop-up menu (1) or from the main menu (0).
extern int32_t OpenedFromPortPopup;
// The port last picked on the status monitor: DSL ports from 0, then the Ethernet uplinks.
extern int32_t SelectedPort;

// The row data of an agent's icon: which image of AgentImageList it shows.
inline constexpr int AgentImageRole = Qt::UserRole + 1;

class TVEQ410EMSForm final : public QMainWindow, public AgentRowList {
public:
    // `agentFile` is the agent file to read and save; by default the one beside the executable.
    explicit TVEQ410EMSForm(QWidget* owner = nullptr, const QString& agentFile = {});
    ~TVEQ410EMSForm() override;

    // ---- Controls --------------------------------------------------------------------------
    QWidget* ClientArea;
    QStatusBar* StatusBar;
    std::array<QLabel*, 6> StatusPanels{};
    TAgentListView* AgentList;
    QTreeWidget* AlarmListView;
    QFrame* StatusMonitorPanel;
    QLabel* MonitorStatusImage = nullptr;
    QTreeWidget* SwitchStatusListView;
    QFrame* SwitchButtonPanel;
    QPushButton* DSLAMStatusButton;
    QPushButton* SwitchStatusButton;
    QMenuBar* MainMenu;
    QMenu* SelectedAgentListPopupMenu;
    QMenu* UnselectedAgentListPopupMenu;
    QMenu* PortPopupMenu;
    QMenu* NotPortPopupMenu;
    QMenu* EthernetPopupMenu;
    QMenu* AlarmListViewPopupMenu;
    std::array<QIcon, 2> AgentImageList;  // 0 the agent answers, 1 it does not (or not probed yet)
    std::array<QIcon, 5> detectImageList;
    platform::ui::ProgramTimer* SystemClockTimer;
    platform::ui::ProgramTimer* PollingThreadTimer;
    platform::ui::ProgramTimer* PollingLedThreadTimer;
    platform::ui::ProgramTimer* PaintMouseOverPortTimer;

    // The menu item (or sub-menu entry) of that name, or nullptr.
    QAction* MenuItem(const QString& name) const;
    // The names asked of MenuItem that no item has, in the order first asked.
    QStringList UnknownMenuItems() const;
    // The sub-menu of that name, or nullptr.
    QMenu* SubMenu(const QString& name) const;

    // The device menus and the three status-monitor pop-ups, switched together.
    std::array<QAction*, 6> DeviceMenus() const;
    // The fourteen items that only the three-uplink models enable, in the order they are set.
    const std::array<QAction*, 14>& ThreeUplinkItems() const { return threeUplinkItems_; }
    // Whether a status-monitor pop-up opens on a right click.
    static bool AutoPopup(const QMenu* menu);
    static void SetAutoPopup(QMenu* menu, bool on);

    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);

    // A row for an agent appended to AgentInfoList: its caption and image 1.
    void AppendAgentRow(const TAgentInfo& agent) override;
    // Enables (or disables) the device menus and switches the pop-ups' automatic pop-up.
    void SetDeviceMenus(bool enabled);
    // Enables the fourteen three-uplink items exactly for a three-uplink model.
    void GateThreeUplinkItems(const std::string& model);

    // Brings the window in line with the model just detected.
    void StatusMonitorRefresh();

    // ---- Status monitor ---------------------------------------------------------------------
    // Draws the picture and the LEDs from the LED poller's states; the poller's UI step.
    void PaintStatusMonitor();
    // The LED poller's agent check before a pass: status panel 2 and the device menus.
    TPollingLedThread::AgentCheckResult LedAgentCheck();
    // The pop-up menu that the status monitor's image carries now.
    QMenu* ImagePopupMenu() const { return imagePopupMenu_; }
    const QImage& MonitorCanvas() const;
    TPollingLedThread* LedThread() const { return ledPoller_.get(); }

    // ---- Handlers --------------------------------------------------------------------------
    void FormResize();
    void FormDestroy() {}
    void SystemClockTimerTimer();
    void PollingThreadTimerTimer();
    void PollingLedThreadTimerTimer();

    void MonitorStatusImageMouseMove(int X, int Y);
    void PaintMouseOverPortTimerTimer();
    void MonitorStatusImageMouseDown(Qt::MouseButton button, int X, int Y);
    void MonitorStatusImageMouseUp(Qt::MouseButton button, int X, int Y);
    void StatusMonitorPanelMouseDown(Qt::MouseButton button, int X, int Y);
    void StatusMonitorPanelMouseMove(int X, int Y);
    void DSLAMStatusButtonClick();
    void SwitchStatusButtonClick();

    void AgentListSelectItem();
    void AgentListMouseDown(Qt::MouseButton button);
    void AgentListClick();
    void AgentListDblClick();

    void MainMenuAddanAgentClick();
    void MainMenuDeleteanAgentClick();
    void MainMenuSaveAgentConfigurationClick();
    void MainMenuHelpClick();

    void MainMenuSaveAlarmListClick();
    void MainMenuClearAlarmListClick();
    void MainMenuBackupConfigurationClick();
    void MainMenuRestoreConfigurationClick();
    void MainMenuPinganAgentClick();
    void PopupMenuPinganAgentClick() { MainMenuPinganAgentClick(); }
    void MainMenuReplyTestClick();

    // The reachability poller's step on the UI thread, after each probe.
    void UpdateAgentIcon(const AgentRecord& agent, int32_t agentImage);

    TPollingThread* PollingThread() const { return pollingThread_.get(); }
    TPollingDslamThread* DslamThread() const { return dslamThread_.get(); }
    TTrapThread* TrapThread() const { return trapThread_.get(); }
    const QString& AgentFile() const { return agentFile_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    void LoadAgents();
    void CreateStatusMonitor();
    // Which menu the image carries for a point; true when the point lies in an Ethernet zone.
    bool PopupChoice(int X, int Y);
    void ShowThirdUplinkItems(bool visible);
    // LED index i's state: DSL port i below N, uplink i - N + 1 from N on.
    uint8_t LedState(int32_t dslPorts, int32_t led) const;
    void EraseHover();

    QString agentFile_;
    // Asked before a save replaces an agent file that was not loaded whole; empty otherwise.
    QString agentFileQuestion_;
    // The agent file as it was loaded or last saved: a save asks before it replaces another.
    platform::FileContents agentFileKnown_;
    // The agents of the file the load left out for their address: every save keeps them.
    std::vector<LeftOutAgent> leftOutAgents_;
    QHash<QString, QAction*> menuItems_;
    mutable QStringList unknownMenuItems_;
    QHash<QString, QMenu*> subMenus_;
    std::array<QAction*, 14> threeUplinkItems_{};
    std::unique_ptr<TPollingThread> pollingThread_;
    std::unique_ptr<TTrapThread> trapThread_;
    std::unique_ptr<TPollingDslamThread> dslamThread_;
    std::unique_ptr<TPollingLedThread> ledPoller_;
    std::unique_ptr<TStatusMonitorCanvas> canvas_;
    QMenu* imagePopupMenu_ = nullptr;
};

extern TVEQ410EMSForm* VEQ410EMSForm;
