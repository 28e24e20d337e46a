#pragma once
// The main window's menu and pop-up items that open the ATM PVC dialogs.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectPvcMenus(TVEQ410EMSForm& form);
