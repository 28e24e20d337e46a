#pragma once
// The main window's menu and pop-up items that open the IGMP snooping, MVR and multicast profile dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectMulticastMenus(TVEQ410EMSForm& form);
