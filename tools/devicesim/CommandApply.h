#pragma once
// The simulated device's "apply": the command lines of a configuration file, as the
// configuration collection writes them, into the device's tables:
//
//   create igmpsnoop mvlan config grpipaddr G srcipaddr S vlanid V mcastvlanstag N
//          mcastvlanctag N portlist PORTS
//   create vlan static vlanname NAME vlanid V egressports PORTS untaggedports PORTS
//   modify vlan static vlanid V egressports PORTS untaggedports PORTS
//   modify gvrp port info portid P portvlanid V [acceptframetypes all|tagged]
//          [ingressfiltering true|false]
//   modify ethernet intf ifname eth-U ip A mask M orl N [mgmtvlanid V priority N]
//          [speed auto|10bt|100bt|1000bt] [usedhcp true|false] [duplex auto|half|full]
//          [enable|disable]
//
// Words are separated by blanks; every value is one word (NAME included), and a parameter may
// be given once. PORTS is "none" or blank-separated bridge port numbers. Lines end with CR LF or LF; blank
// lines are skipped. A line that does not parse, or that modifies a row the device lacks or
// creates one it has, changes nothing and is reported; the lines after it are still applied.

#include <string>
#include <vector>

namespace devicesim {

class MibStore;

struct ApplyReport {
    int applied = 0;
    std::vector<std::string> errors;  // "line N: why"
};

ApplyReport ApplyConfiguration(MibStore& mib, const std::string& text);

// One command line; the reason it was refused, or "" when it was applied.
std::string ApplyCommandLine(MibStore& mib, const std::string& line);

}  // namespace devicesim
