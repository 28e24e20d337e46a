// The simulated device's VLAN table refusals the VLAN dialogs report: the default VLAN stays,
// a port list naming a bridge port the device lacks is refused, a GVRP status already held is.

#include "snmp/PortList.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/snmp_ui/DeviceDialogTest.h"

namespace {

class VlanDeviceTest : public DeviceDialogTest {
protected:
    static SnmpResult Set(std::vector<SSnmpOidTypeValue> items) { return SnmpSetList(items); }
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        screen::BeginDeviceHandler();
    }
};

TEST_F(VlanDeviceTest, TheDeviceKeepsItsRulesForVlansAndGvrp)
{
    using screen::IntegerItem;
    using screen::OctetStringItem;
    EXPECT_NE(Set({IntegerItem(VlanRowStatusOid + "1", "6")}), SnmpResultOk);
    EXPECT_EQ(Set({IntegerItem(VlanRowStatusOid + "9", "4"), OctetStringItem(VlanEntryOid + "2.9", "nine")}),
              SnmpResultOk);
    EXPECT_NE(Set({OctetStringItem(VlanEntryOid + "3.9", PortListOf({300}))}), SnmpResultOk);  // no such bridge port
    EXPECT_EQ(Set({OctetStringItem(VlanEntryOid + "3.9", PortListOf({1, Uplink2BridgePort}))}), SnmpResultOk);
    EXPECT_NE(Set({IntegerItem(VlanRowStatusOid + "4096", "4")}), SnmpResultOk);
    EXPECT_EQ(Set({IntegerItem(VlanRowStatusOid + "9", "6")}), SnmpResultOk);

    const std::string gvrp = ".1.3.6.1.2.1.17.7.1.1.5.0";
    EXPECT_NE(Set({IntegerItem(gvrp, "2")}), SnmpResultOk);  // already disabled
    EXPECT_EQ(Set({IntegerItem(gvrp, "1")}), SnmpResultOk);
    EXPECT_NE(Set({IntegerItem(gvrp, "3")}), SnmpResultOk);
}

}  // namespace
