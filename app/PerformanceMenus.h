#pragma once
// The main window's menu and pop-up items that open the performance and status dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectPerformanceMenus(TVEQ410EMSForm& form);
