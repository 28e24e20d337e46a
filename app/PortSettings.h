#pragma once
// The settings of the quick start and of test benches: environment variables that name the
// ports the devices' services answer on, so that a simulated device can serve them without
// root. Without them the standard ports stand (SNMP 161, traps 162, telnet 23, TFTP 69).
//
//   KWO_AGENT_PORT   UDP port of the agents
//   KWO_TRAP_PORT    UDP port the program receives traps on
//   KWO_TELNET_PORT  TCP port of the devices' command line
//   KWO_TFTP_PORT    UDP port of the devices' TFTP servers
//
// Each is read once at start-up; a value that is not a port (1 to 65535) is reported on
// standard error and ignored.
void ApplyPortSettings();
