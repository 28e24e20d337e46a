#pragma once
// The main window's menu and pop-up items that open the system administration dialogs, and
// the connection panel that their long operations write into.

class TVEQ410EMSForm;

// Call once the system dialogs exist.
void ConnectSystemMenus(TVEQ410EMSForm& form);

// Before the main window goes: its panel is no longer written.
void DisconnectSystemMenus();
