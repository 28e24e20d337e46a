#pragma once
// The main window's menu and pop-up items that open the SNMP access, SNTP and remote CPE
// dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectAccessMenus(TVEQ410EMSForm& form);
