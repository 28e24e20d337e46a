#pragma once
// The main window's menu and pop-up items that open the bridging dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectBridgeMenus(TVEQ410EMSForm& form);
