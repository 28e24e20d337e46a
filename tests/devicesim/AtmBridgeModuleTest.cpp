// The simulated device's PVCs and the bridge ports they take.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/snmp/Enterprise.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

using devicesim::MibStore;
using devicesim::ParseOid;
using devicesim::SimulatedPvc;
using snmp::Oid;

namespace {

const Oid Dot1dBasePortIfIndex = ParseOid(".1.3.6.1.2.1.17.1.4.1.2");
const Oid PvcAal5IfIndex = ParseOid(snmp::EnterpriseOidText() + ".1300.8.1.1.4.1.12");
const Oid EoaLowerIfIndex = ParseOid(snmp::EnterpriseOidText() + ".1300.8.1.4.1.1.2");

// index (its last sub-identifier) -> value of every row of a column with one-part indexes.
std::map<uint32_t, int64_t> Column(const MibStore& mib, const Oid& column)
{
    std::map<uint32_t, int64_t> rows;
    for (const auto& object : mib.Subtree(column))
        if (object.name.size() == column.size() + 1)
            rows[object.name.back()] = object.value.number;
    return rows;
}

Oid PvcRow(uint32_t atmIfIndex, uint32_t vpi, uint32_t vci)
{
    Oid name = PvcAal5IfIndex;
    name.insert(name.end(), {atmIfIndex, vpi, vci});
    return name;
}

TEST(SimAtmBridgeTest, PvcsPastTheDevicesBridgePortsAreRefusedAndTheUplinksKeepTheirs)
{
    struct Case {
        const char* model;
        uint32_t offset;   // one more on the three-uplink models
        uint32_t uplinks;
    };
    for (const Case& c : {Case{"KWO_L_DC", 0, 2}, Case{"KWO_VOVE_L_DC", 1, 3}}) {
        const devicesim::ModelInfo& model = *devicesim::FindModel(c.model);
        MibStore mib;
        devicesim::InstallAtmBridge(mib, model);
        // Eight PVCs on each of the 48 ports fill the device; three more follow on port 1.
        std::vector<SimulatedPvc> pvcs;
        for (int32_t port = 1; port <= 48; ++port)
            for (uint32_t vci = 32; vci < 40; ++vci)
                pvcs.push_back({port, 0, vci, 7, 0x80});
        for (uint32_t vci = 40; vci < 43; ++vci)
            pvcs.push_back({1, 0, vci, 7, 0x80});

        EXPECT_EQ(devicesim::SetPvcs(mib, model, pvcs), 384u) << c.model;

        const auto bridgePorts = Column(mib, Dot1dBasePortIfIndex);
        ASSERT_EQ(bridgePorts.size(), 384u + c.uplinks) << c.model;
        EXPECT_EQ(bridgePorts.at(384), 582 + c.offset + 383) << c.model;
        for (uint32_t uplink = 1; uplink <= c.uplinks; ++uplink)
            EXPECT_EQ(bridgePorts.at(384 + uplink), uplink) << c.model << ": the uplinks keep their bridge ports";
        const auto eoas = Column(mib, EoaLowerIfIndex);
        EXPECT_EQ(eoas.size(), 384u) << c.model;
        // No AAL5 interface takes the number of an EOA interface.
        EXPECT_EQ(eoas.rbegin()->second, 197 + c.offset + 383) << c.model;
        const uint32_t port1 = 149 + c.offset;
        EXPECT_TRUE(mib.Get(PvcRow(port1, 0, 39))) << c.model;
        for (uint32_t vci = 40; vci < 43; ++vci)
            EXPECT_FALSE(mib.Get(PvcRow(port1, 0, vci))) << c.model << ": refused PVC 0/" << vci;
    }
}

}  // namespace
