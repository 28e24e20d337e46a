#pragma once
// The main window's menu and pop-up items that open the alarm dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectAlarmMenus(TVEQ410EMSForm& form);
