// The simulated device's PVC stack as a manager sees it on the wire: rows made and removed
// through their row status, the layers that must agree, and the switch that refuses one SET of
// a sequence.

#include <gtest/gtest.h>

#include "platform/snmp/Enterprise.h"
#include "tests/devicesim/SnmpTestClient.h"
#include "tools/devicesim/DeviceSim.h"

using devicesim::ParseOid;
using devicesim::testing::SnmpTestClient;
using snmp::AsnValue;
using snmp::Oid;

namespace {

Oid Private(const std::string& suffix) { return ParseOid(snmp::EnterpriseOidText() + ".1300.8.1" + suffix); }

// KWO_L_DC: port 5 (ATM interface 153) has no PVC; the six PVCs take AAL5 197 to 202, EOA 582
// to 587 and bridge ports 1 to 6. Port 1's PVC 0/35 is AAL5 197, EOA 582, bridge port 1.
const Oid Vcl = ParseOid(".1.3.6.1.2.1.37.1.7.1.13.153.0.40");
const Oid Aal5 = Private(".1.4.1.12.153.0.40");
const Oid EoaStatus = Private(".4.1.1.8.588");
const Oid EoaLower = Private(".4.1.1.2.588");

AsnValue Int(int32_t value) { return AsnValue::MakeInteger(value); }

class SimPvcStackTest : public ::testing::Test {
protected:
    int32_t Status(const std::vector<snmp::VarBind>& bindings)
    {
        auto answer = client.Set(bindings);
        return answer ? answer->errorStatus : -1;
    }
    bool Has(const Oid& name) { return agent.Mib().Get(name).has_value(); }

    devicesim::Agent agent{"KWO_L_DC"};
    SnmpTestClient client{"127.0.0.1", agent.Port()};
};

TEST_F(SimPvcStackTest, PvcIsMadeLayerByLayerAndRemovedTopDown)
{
    ASSERT_EQ(Status({{Aal5, Int(203)}, {Vcl, Int(5)}}), snmp::error::NoError);
    EXPECT_EQ(agent.Mib().Get(Vcl)->number, 2);  // waiting
    ASSERT_EQ(Status({{Vcl, Int(1)}}), snmp::error::NoError);
    // The combined SET: createAndWait, the lower interface, createAndGo.
    ASSERT_EQ(Status({{EoaStatus, Int(5)}, {EoaLower, AsnValue::MakeUnsigned(snmp::asn::Gauge32, 203)}, {EoaStatus, Int(4)}}),
              snmp::error::NoError);
    EXPECT_EQ(agent.Mib().Get(EoaStatus)->number, 1);

    // The atmVclTable row cannot go while the EOA interface stands on it.
    EXPECT_EQ(Status({{Vcl, Int(6)}}), snmp::error::GenErr);
    EXPECT_EQ(Status({{EoaStatus, Int(6)}}), snmp::error::NoError);
    EXPECT_EQ(Status({{Vcl, Int(6)}}), snmp::error::NoError);
    EXPECT_FALSE(Has(Vcl));
    EXPECT_FALSE(Has(Aal5));
    // Destroying a row that is not there changes nothing and succeeds.
    EXPECT_EQ(Status({{Vcl, Int(6)}}), snmp::error::NoError);
}

TEST_F(SimPvcStackTest, NumbersAndPvcsInUseAreRefused)
{
    struct Case {
        const char* name;
        std::vector<snmp::VarBind> bindings;
    };
    const Case cases[] = {
        {"existing VPI/VCI", {{ParseOid(".1.3.6.1.2.1.37.1.7.1.13.149.0.35"), Int(5)}}},
        {"AAL5 interface in use", {{Aal5, Int(197)}, {Vcl, Int(5)}}},
        {"EOA over an AAL5 interface in use", {{EoaStatus, Int(4)}, {EoaLower, AsnValue::MakeUnsigned(snmp::asn::Gauge32, 197)}}},
        {"bridge port over an EOA interface in use", {{ParseOid(".1.3.6.1.2.1.17.1.4.1.2.7"), Int(582)}}},
        {"priority above 7", {{ParseOid(".1.3.6.1.2.1.17.6.1.2.1.1.1.1"), Int(8)}}},
        {"priority of bridge port 0", {{ParseOid(".1.3.6.1.2.1.17.6.1.2.1.1.1.0"), Int(1)}}},
    };
    for (const Case& c : cases)
        EXPECT_NE(Status(c.bindings), snmp::error::NoError) << c.name;
    EXPECT_FALSE(Has(Vcl));
    EXPECT_FALSE(Has(EoaStatus));
}

TEST_F(SimPvcStackTest, NewBridgePortMustFitTheMacTotal)
{
    const Oid bridge = Private(".3.1.1.1.7");
    // Two uplinks of 256, six PVCs of 16: 608. A further limit leaves 15, then 16.
    agent.Mib().Set(Private(".3.7.1.1.387"), AsnValue::MakeUnsigned(snmp::asn::Gauge32, 4000 - 608 - 15));
    EXPECT_EQ(Status({{bridge, Int(4)}}), snmp::error::GenErr);
    agent.Mib().Set(Private(".3.7.1.1.387"), AsnValue::MakeUnsigned(snmp::asn::Gauge32, 4000 - 608 - 16));
    EXPECT_EQ(Status({{bridge, Int(4)}}), snmp::error::NoError);
    EXPECT_EQ(agent.Mib().Get(Private(".3.7.1.1.7"))->number, 16);
    EXPECT_EQ(agent.Mib().Get(ParseOid(".1.3.6.1.2.1.17.6.1.2.3.1.2.7.7"))->number, 0);
}

TEST_F(SimPvcStackTest, RefusedSetSwitchRefusesOnlyTheNthSet)
{
    const Oid priority = ParseOid(".1.3.6.1.2.1.17.6.1.2.1.1.1.1");
    devicesim::Faults faults;
    faults.refusedSet = 2;
    agent.SetFaults(faults);

    EXPECT_EQ(Status({{priority, Int(1)}}), snmp::error::NoError);
    EXPECT_EQ(Status({{priority, Int(2)}}), snmp::error::GenErr);
    EXPECT_EQ(agent.Mib().Get(priority)->number, 1);
    EXPECT_EQ(Status({{priority, Int(3)}}), snmp::error::NoError);
    // Setting the faults again counts from the start.
    agent.SetFaults(faults);
    EXPECT_EQ(Status({{priority, Int(4)}}), snmp::error::NoError);
    EXPECT_EQ(Status({{priority, Int(5)}}), snmp::error::GenErr);
}

}  // namespace
