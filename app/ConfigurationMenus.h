#pragma once
// The main window's menu items that open the configuration collection and the configuration
// load.

class TVEQ410EMSForm;

// Call once those dialogs exist.
void ConnectConfigurationMenus(TVEQ410EMSForm& form);

// KWO_TELNET_PORT names the port of the devices' command line (23 without it), so that a
// simulated device can serve it without root; anything but a port is reported and ignored.
void ApplyTelnetPortSetting();
