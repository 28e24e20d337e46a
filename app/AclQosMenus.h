#pragma once
// The main window's menu and pop-up items that open the access control and QoS dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectAclQosMenus(TVEQ410EMSForm& form);
