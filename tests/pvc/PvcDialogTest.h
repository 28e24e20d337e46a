#pragma once
// A PVC test: a device dialog test whose port/PVC cache is read from the simulated device; its
// SETs read as short texts with octet strings in hex, so that a whole sequence reads as one list.

#include <string>
#include <vector>

#include "snmp/PortPvcCache.h"
#include "snmp/PortPvcRefresh.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/AtmBridgeModule.h"

class PvcDialogTest : public PvcCacheSetTextTest {
protected:
    PvcDialogTest() { setOctets = OctetText::Hex; }

    void Give(const std::vector<devicesim::SimulatedPvc>& pvcs)
    {
        GivePvcs(pvcs);
    }

    // The cache read from the device, as a dialog that finds it dirty reads it.
    void ReadCache()
    {
        PortPvcRefreshView quiet;
        ASSERT_EQ(RefreshPortPvcCache(PortPvcCache, quiet), SnmpResultOk);
        PortPvcCacheIsValid(PortPvcCache);
    }

    bool Exists(const std::string& oidText) const { return agent->Mib().Get(devicesim::ParseOid(oidText)).has_value(); }
    // oidText with "P" for the private root.
    bool Has(const std::string& shortText) const
    {
        const std::string root = ".1.3.6.1.4.1." + PrivateMibRoot;
        return Exists(shortText.starts_with("P") ? root + shortText.substr(1) : shortText);
    }
    int64_t AdminStatus(int ifIndex) const
    {
        return Number(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.7." + std::to_string(ifIndex)));
    }
};
