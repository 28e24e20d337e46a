#pragma once
// The main window's menu items that open the configuration collection and the configuration
// load.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectConfigurationMenus(TVEQ410EMSForm& form);
