#pragma once
// The main window's menu and pop-up items that open the diagnostics dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectDiagnosticsMenus(TVEQ410EMSForm& form);
