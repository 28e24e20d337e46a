#pragma once
// The main window's menu and pop-up items that open the packet filter dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectFilterMenus(TVEQ410EMSForm& form);
