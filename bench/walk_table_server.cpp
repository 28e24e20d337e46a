// Serves the simulated device with the 1,000-row table that bench_snmp walks, until SIGINT or
// SIGTERM, so that snmpwalk_reference.sh can time net-snmp's snmpwalk over the same table.
// Usage: walk_table_server PORT

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "snmp/Snmpunit.h"
#include "tools/devicesim/DeviceSim.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: walk_table_server PORT\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "walk_table_server: bad port '%s'\n", argv[1]);
        return 2;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    devicesim::Agent agent("KWO_L_DC", "127.0.0.1", static_cast<uint16_t>(port));
    const std::string base = ".1.3.6.1.4.1." + PrivateMibRoot + ".99.1.1.";
    for (int row = 1; row <= 1000; ++row)
        agent.Mib().Set(devicesim::ParseOid(base + "2." + std::to_string(row)),
                        snmp::AsnValue::MakeOctets("row" + std::to_string(row)));
    std::printf("serving %s2 (1000 rows) on 127.0.0.1:%d\n", base.c_str(), port);
    std::fflush(stdout);
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
}
