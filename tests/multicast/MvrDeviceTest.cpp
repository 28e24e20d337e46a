// The simulated device's snooping rows follow its bridge ports, and its channel table takes
// multicast groups only.

#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "tests/multicast/MvrTest.h"

namespace {

using MvrDeviceTest = MvrTest;

// Column prefix of the snooping table's status, with the bridge port number appended as the row
// index (2, 3 and 386 below).
const std::string SnoopingStatus = ".1.3.6.1.4.1." + PrivateMibRoot + ".8.2.1.2.";

TEST_F(MvrDeviceTest, ABridgePortRemovedThroughSnmpTakesItsSnoopingRowAlong)
{
    screen::BeginDeviceHandler();
    std::string value;
    ASSERT_EQ(SnmpGetValue(SnoopingStatus + "3", value), SnmpResultOk);
    // Destroying bridge port 3's row must drop snooping row 3 only, while rows 2 and 386 stay.
    ASSERT_EQ(screen::Destroy(BridgePortRowStatusOid + "3"), SnmpResultOk);
    EXPECT_NE(SnmpGetValue(SnoopingStatus + "3", value), SnmpResultOk);
    EXPECT_EQ(SnmpGetValue(SnoopingStatus + "2", value), SnmpResultOk);
    EXPECT_EQ(SnmpGetValue(SnoopingStatus + "386", value), SnmpResultOk);
}

TEST_F(MvrDeviceTest, AChannelOutsideTheMulticastGroupsIsRefused)
{
    screen::BeginDeviceHandler();
    const std::string rowStatus = MvrChannelEntryOid + "7.";
    EXPECT_NE(screen::CreateAndGo(rowStatus + "223.1.1.1.0.0.0.0.0", {}), SnmpResultOk);
    EXPECT_EQ(screen::CreateAndGo(rowStatus + "224.1.1.1.0.0.0.0.0", {}), SnmpResultOk);
}

}  // namespace
