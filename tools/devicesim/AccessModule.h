#pragma once
// The simulated device's SNMP access and time objects: the community table (at most 8), the
// manager host table (at most 8), the trap host table (at most 8) and the SNTP status with its
// server table (at most 5), each row created and destroyed through its row status.
//
// Refusals, as the devices make them: a row that exists already (badValue), a full table
// (genErr), an index the table cannot hold (badValue: an address part above 255, a trap port
// outside 1 to 65535, an empty community name or one longer than 20 octets), a host or trap
// host for a community the device does not have (badValue), destroying a community that a
// host or trap host uses (genErr), destroying a row that does not exist (noSuchName), and
// enabling SNTP while no server is configured (genErr).
//
// The device starts with the communities "public" (read only) and "private" (read and
// write), one trap host 192.168.1.10 on port 162 with "public" and every severity, no manager
// host, SNTP disabled and no SNTP server.

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallAccessModule(MibStore& mib, const ModelInfo& model);

}  // namespace devicesim
