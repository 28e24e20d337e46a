#pragma once
// The built-in values of an agent: what the agent file gives for a missing key, and what the
// Add Agent dialog offers. Each value lives here once.

#include <cstdint>

// A private address for an "IPAddress%d" key that is missing.
inline constexpr const char* DefaultAgentIPAddress = "192.168.1.1";
inline constexpr const char* DefaultAgentDescription = "TEST";
// The read community of a missing "ReadComm%d" key, and both communities the Add Agent dialog
// offers.
inline constexpr const char* DefaultCommunity = "tundra";
// The write community of a missing "WriteComm%d" key.
inline constexpr const char* DefaultFileWriteCommunity = "lamp quietness";
// The description the Add Agent dialog offers.
inline constexpr const char* DefaultNewAgentDescription = "IP-DSLAM ";

// A count in the agent file above this is taken as this many agents, so that a damaged count
// cannot make the program create agents without end.
inline constexpr int32_t MaxAgentCount = 4096;
