#pragma once
// The order in which lists of bridge members show their rows: "eth-1", then "eth-2", then the
// PVC labels by port, VPI and VCI as numbers (Port2(0/35) before Port10(0/33)).

#include <string>

// -1, 0 or 1 for two PVC labels "Port" + port + "(" + VPI + "/" + VCI + ")", by port, then VPI,
// then VCI, each read as a number; a part that is no number counts as 0, so that a label from a
// device never stops a sort.
int ComparePortCaptions(const std::string& a, const std::string& b);

// -1, 0 or 1: "eth-1" rows before "eth-2" rows before PVC labels (ComparePortCaptions); two rows
// of the same uplink are equal.
int CompareMemberCaptions(const std::string& a, const std::string& b);
