#pragma once
// The main window's whole command surface as data: the menu bar's menus in display order and
// the six pop-up menus, each item with its name, caption, design-time state and the name of
// its click handler ("" for none). Items whose handler the main window does not know yet stay
// in place and do nothing.

#include <span>
#include <vector>

enum MenuState : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    HiddenAtStartUp = 1u << 2,       // hidden by the main window's constructor, for good
    Gated = 1u << 3,                 // enabled only on three-uplink models
    HiddenForThirdUplink = 1u << 4,  // hidden while the pop-up serves a third uplink
    SubMenu = 1u << 5,
    Separator = 1u << 6,
};

struct MenuEntry {
    int depth;  // 0 for an item of the menu itself, 1 for an item of its sub-menu, ...
    const char* name;
    const char* caption;  // "&" marks the accelerator, "&&" shows one ampersand; "-" a separator
    unsigned state;       // MenuState flags
    const char* handler;
};

struct MainMenuDescription {
    const char* name;
    const char* caption;
    bool deviceMenu;  // stored disabled, switched with the selected agent
    std::span<const MenuEntry> entries;
};

struct PopupMenuDescription {
    const char* name;
    std::span<const MenuEntry> entries;
};

const std::vector<MainMenuDescription>& MainMenuTree();
const std::vector<PopupMenuDescription>& PopupMenuTree();
