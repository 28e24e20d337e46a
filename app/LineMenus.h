#pragma once
// The main window's menu and pop-up items that open the DSL line dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectLineMenus(TVEQ410EMSForm& form);
