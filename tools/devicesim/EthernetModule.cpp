/*
 * Installs one row of the private Ethernet interface table per uplink, three on a three-uplink
 * model and two otherwise; only uplink 1 gets an address and mask, and each uplink's ifAdminStatus
 * is set to 1 (up) unless it already has a value.
 */
#include "tools/devicesim/EthernetModule.h"

#include <cstdint>

#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

void InstallEthernetInterfaces(MibStore& mib, const ModelInfo& model)
{
    const uint32_t uplinks = IsThreeUplink(model) ? 3 : 2;
    for (uint32_t uplink = 1; uplink <= uplinks; ++uplink) {
        UplinkRow row;
        row.uplink = uplink;
        if (uplink == 1) {
            row.address = "192.168.1.1";
            row.mask = "255.255.255.0";
        }
        SetUplink(mib, row);
        // The interfaces module may have set the uplinks' states already.
        if (!mib.Get(Cell(IfAdminStatus(), uplink, {})))
            SetAdminStatus(mib, uplink, 1);
    }
}

}  // namespace devicesim
