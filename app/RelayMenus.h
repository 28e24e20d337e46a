#pragma once
// The main window's menu and pop-up items that open the DHCP and PPPoE relay dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectRelayMenus(TVEQ410EMSForm& form);
