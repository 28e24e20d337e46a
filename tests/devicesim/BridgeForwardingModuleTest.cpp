// The simulated device's port VLAN rules and its forwarding table's size.

#include <gtest/gtest.h>

#include "platform/snmp/Enterprise.h"
#include "tools/devicesim/BridgeForwardingModule.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

using devicesim::MibStore;
using snmp::AsnValue;

namespace {

// KWO_L_DC's port VLAN table only takes values in fixed ranges. Column 1 takes a Gauge32 from 1 to
// 4095, so 0 and 4096 are refused with BadValue. Column 2 takes 2 but not 3, and column 3 refuses
// 0. Bridge ports 385, 386 and 1 have rows, and a SET to bridge port 200, which has none, gets
// NoSuchName.
TEST(SimBridgeForwardingTest, APortVlanSettingOutsideWhatTheDeviceTakesIsRefused)
{
    MibStore mib;
    devicesim::InstallModules(mib, *devicesim::FindModel("KWO_L_DC"));
    const auto gauge = [](uint32_t v) { return AsnValue::MakeUnsigned(snmp::asn::Gauge32, v); };
    const struct {
        uint32_t column;
        uint32_t bridgePort;
        AsnValue value;
        int32_t status;
    } cases[] = {
        {1, 385, gauge(1), snmp::error::NoError},       {1, 385, gauge(4095), snmp::error::NoError},
        {1, 385, gauge(0), snmp::error::BadValue},      {1, 1, gauge(4096), snmp::error::BadValue},
        {2, 386, AsnValue::MakeInteger(2), snmp::error::NoError},
        {2, 386, AsnValue::MakeInteger(3), snmp::error::BadValue},
        {3, 1, AsnValue::MakeInteger(0), snmp::error::BadValue},
        {1, 200, gauge(10), snmp::error::NoSuchName},   // a bridge port without a row
    };
    for (const auto& c : cases) {
        const snmp::Oid name = devicesim::Cell(devicesim::Dot1qPortVlanEntry(), c.column, {c.bridgePort});
        const auto handler = mib.HandlerFor(name);
        // Every case, the row-less port 200 included, must find a handler, so NoSuchName comes
        // from the handler itself and not from a missing handler.
        ASSERT_TRUE(handler) << c.column << "." << c.bridgePort;
        EXPECT_EQ(handler(mib, name, c.value, false), c.status) << c.column << "." << c.bridgePort << "=" << c.value.number;
    }
}

TEST(SimBridgeForwardingTest, TheBridgeHoldsAtMost4000UnicastEntries)
{
    MibStore mib;
    devicesim::InstallModules(mib, *devicesim::FindModel("KWO_L_DC"));
    // 4001 learned entries, one more than the table holds, spread over bridge ports 1 and 385.
    const auto entries = devicesim::LearnedEntries(4001, {1, 385});

    // The call returns how many entries it stored, so the 4001st entry is dropped and not counted.
    EXPECT_EQ(devicesim::SetUnicastEntries(mib, entries), 4000u);

    // Counting this one column's objects gives the number of rows actually stored in the
    // forwarding table.
    const snmp::Oid column = devicesim::ParseOid(snmp::EnterpriseOidText() + ".1300.8.1.3.13.1.4");
    EXPECT_EQ(mib.Subtree(column).size(), 4000u);
}

}  // namespace
