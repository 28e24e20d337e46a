// The main window's menus: built from the menu tree, with the handlers the window has.

#include <functional>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "mainwindow/MenuTree.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortIndex.h"

namespace {

// A dynamic property on a menu; a menu that never got it reads as false through AutoPopup.
constexpr const char* AutoPopupProperty = "AutoPopup";

// Items enabled only for three-uplink models; CreateMenus resolves them into threeUplinkItems_ in
// this order, and MenuItem reports any name the tree lacks.
constexpr std::array<const char*, 14> ThreeUplinkItemNames{
    "MainMenuTemperatureThreshold", "PopupMenuTemperatureThreshold", "MainMenuAlarmIOControl",
    "PopupMenuAlarmIOControl",      "MainMenuAlarmSensor",           "MainMenuIPoARoute",
    "PopupMenuIPoARoute",           "MainMenuRemoteDSLAM",           "MainMenuIRLProfile",
    "PopupIRLProfile",              "MainMenuScheduleProfile",       "PopupScheduleProfile",
    "MainMenuQoS",                  "PopupQoS",
};

// The top-level menus that SetDeviceMenus enables or disables together.
constexpr std::array<const char*, 6> DeviceMenuNames{
    "MainMenuSystem", "MainMenuConfiguration", "MainMenuPerformance",
    "MainMenuDSLline", "MainMenuFaultManagement", "MainMenuFilter",
};

}  // namespace

void TVEQ410EMSForm::CreateMenus()
{
    // Maps the handler texts in the menu tree to window methods; main and popup entries may share
    // one, and About goes to MainMenuHelpClick. An entry whose handler text is absent gets no
    // connection and does nothing when triggered.
    const QHash<QString, std::function<void()>> handlers{
        {"MainMenuAddanAgentClick", [this] { MainMenuAddanAgentClick(); }},
        {"PopupMenuAddanAgentClick", [this] { MainMenuAddanAgentClick(); }},
        {"MainMenuDeleteanAgentClick", [this] { MainMenuDeleteanAgentClick(); }},
        {"PopupMenuDeleteanAgentClick", [this] { MainMenuDeleteanAgentClick(); }},
        {"MainMenuSaveAgentConfigurationClick", [this] { MainMenuSaveAgentConfigurationClick(); }},
        {"PopupMenuSaveAgentConfigurationClick", [this] { MainMenuSaveAgentConfigurationClick(); }},
        {"MainMenuAboutClick", [this] { MainMenuHelpClick(); }},
        {"MainMenuSaveAlarmListClick", [this] { MainMenuSaveAlarmListClick(); }},
        {"MainMenuClearAlarmListClick", [this] { MainMenuClearAlarmListClick(); }},
        {"MainMenuBackupConfigurationClick", [this] { MainMenuBackupConfigurationClick(); }},
        {"MainMenuRestoreConfigurationClick", [this] { MainMenuRestoreConfigurationClick(); }},
        {"MainMenuPinganAgentClick", [this] { MainMenuPinganAgentClick(); }},
        {"PopupMenuPinganAgentClick", [this] { PopupMenuPinganAgentClick(); }},
        {"MainMenuReplyTestClick", [this] { MainMenuReplyTestClick(); }},
    };

    // Nests a flat entry list by depth: levels[d] is the menu that holds entries of depth d.
    // Resizing to depth + 1 drops deeper levels when the depth falls, and a submenu pushes itself
    // as the parent for depth + 1. With depths 0, 0 (sub), 1, 1, 0, the two depth-1 items go into
    // the submenu and the last entry goes back into `menu`.
    auto fill = [&](QMenu* menu, std::span<const MenuEntry> entries) {
        std::vector<QMenu*> levels{menu};
        for (const MenuEntry& entry : entries) {
            levels.resize(static_cast<size_t>(entry.depth) + 1);
            QMenu* parent = levels.back();
            QAction* action = nullptr;
            if (entry.state & MenuState::Separator) {
                action = parent->addSeparator();
            } else if (entry.state & MenuState::SubMenu) {
                QMenu* sub = parent->addMenu(entry.caption);
                sub->setObjectName(entry.name);
                // Registered by name for SubMenu; a later entry with the same name replaces the
                // earlier one in the hash.
                subMenus_.insert(entry.name, sub);
                action = sub->menuAction();
                levels.push_back(sub);
            } else {
                action = parent->addAction(entry.caption);
                const auto handler = handlers.find(entry.handler);
                if (handler != handlers.end())
                    connect(action, &QAction::triggered, this, platform::ui::Guarded([h = *handler](bool) { h(); }));
            }
            // Every entry, separators included, gets its name and Hidden/Disabled state and is
            // registered for MenuItem.
            action->setObjectName(entry.name);
            action->setVisible(!(entry.state & MenuState::Hidden));
            action->setEnabled(!(entry.state & MenuState::Disabled));
            menuItems_.insert(entry.name, action);
        }
    };

    MainMenu = menuBar();
    MainMenu->setObjectName("MainMenu");
    for (const MainMenuDescription& description : MainMenuTree()) {
        auto* menu = new QMenu(description.caption, this);
        menu->setObjectName(description.name);
        subMenus_.insert(description.name, menu);
        fill(menu, description.entries);
        QAction* item = nullptr;
        if (QString(description.name) == "MainMenuHelp") {
            // The top-level "About" item shows the box itself; its one sub-item stays hidden.
            item = MainMenu->addAction(description.caption);
            connect(item, &QAction::triggered, this, platform::ui::Guarded([this](bool) { MainMenuHelpClick(); }));
        } else {
            item = MainMenu->addMenu(menu);
        }
        item->setObjectName(description.name);
        // A top-level menu flagged as a device menu starts disabled until SetDeviceMenus enables
        // it.
        item->setEnabled(!description.deviceMenu);
        menuItems_.insert(description.name, item);
    }

    for (const PopupMenuDescription& description : PopupMenuTree()) {
        // Popup menus never go on the bar; they are found only by name through SubMenu.
        auto* menu = new QMenu(this);
        menu->setObjectName(description.name);
        subMenus_.insert(description.name, menu);
        fill(menu, description.entries);
    }
    SelectedAgentListPopupMenu = SubMenu("SelectedAgentListPopupMenu");
    UnselectedAgentListPopupMenu = SubMenu("UnselectedAgentListPopupMenu");
    PortPopupMenu = SubMenu("PortPopupMenu");
    NotPortPopupMenu = SubMenu("NotPortPopupMenu");
    EthernetPopupMenu = SubMenu("EthernetPopupMenu");
    AlarmListViewPopupMenu = SubMenu("AlarmListViewPopupMenu");
    // These three start with the flag off; SetDeviceMenus sets it together with the device menus.
    for (QMenu* menu : {PortPopupMenu, NotPortPopupMenu, EthernetPopupMenu})
        menu->setProperty(AutoPopupProperty, false);

    for (size_t i = 0; i < ThreeUplinkItemNames.size(); ++i)
        threeUplinkItems_[i] = MenuItem(ThreeUplinkItemNames[i]);
}

QAction* TVEQ410EMSForm::MenuItem(const QString& name) const
{
    // A missing name is logged once; later lookups return nullptr without a warning, and the name
    // stays listed in UnknownMenuItems.
    QAction* item = menuItems_.value(name, nullptr);
    // A misspelt name would leave its item without a handler and nobody would notice.
    if (item == nullptr && !unknownMenuItems_.contains(name)) {
        unknownMenuItems_ << name;
        qWarning("No menu item is named \"%s\"", qPrintable(name));
    }
    return item;
}

QStringList TVEQ410EMSForm::UnknownMenuItems() const { return unknownMenuItems_; }

QMenu* TVEQ410EMSForm::SubMenu(const QString& name) const { return subMenus_.value(name, nullptr); }

std::array<QAction*, 6> TVEQ410EMSForm::DeviceMenus() const
{
    std::array<QAction*, 6> items{};
    for (size_t i = 0; i < DeviceMenuNames.size(); ++i)
        items[i] = MenuItem(DeviceMenuNames[i]);
    return items;
}

// A null menu counts as off.
bool TVEQ410EMSForm::AutoPopup(const QMenu* menu) { return menu && menu->property(AutoPopupProperty).toBool(); }

void TVEQ410EMSForm::SetAutoPopup(QMenu* menu, bool on)
{
    if (menu)
        menu->setProperty(AutoPopupProperty, on);
}

void TVEQ410EMSForm::SetDeviceMenus(bool enabled)
{
    // A hidden item (the DSL line sub-menu) keeps the state for when it is shown; Qt reports
    // every hidden action as disabled.
    for (QAction* item : DeviceMenus())
        item->setEnabled(enabled);
    // The three popups' AutoPopup flag takes the same value as the device menus.
    for (QMenu* menu : {NotPortPopupMenu, PortPopupMenu, EthernetPopupMenu})
        menu->setProperty(AutoPopupProperty, enabled);
}

void TVEQ410EMSForm::GateThreeUplinkItems(const std::string& model)
{
    // Each three-uplink item gets the same state: enabled for a three-uplink model and disabled
    // for any other, including when the selection moves away from one.
    const bool threeUplinks = IsThreeUplinkModel(model);
    for (QAction* item : threeUplinkItems_)
        item->setEnabled(threeUplinks);
}
