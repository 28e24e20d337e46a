// The simulated device's line objects as the line dialogs reach them: through the SNMP layer,
// under the index forms the line configuration objects build.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dialogs/line/LineConfigObjects.h"
#include "snmp/PortIndex.h"
#include "tests/snmp/AgentFixture.h"
#include "tools/devicesim/LineModule.h"

namespace {

// A model under test and its port count; PrintTo lets gtest name a failing parameter by its model.
struct ModelCase {
    const char* model;
    int32_t ports;
};
void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.model; }

// Each parameter gets its own simulated device of that model. SetUp points the SNMP layer at the
// device's port before selecting the model, so the index helpers build that model's forms.
class LineDeviceTest : public AgentTest, public testing::WithParamInterface<ModelCase> {
protected:
    void SetUp() override
    {
        AgentTest::SetUp();
        snmp::SetAgentPort(device.Port());
        SetCurrentDevice(GetParam().model, GetParam().ports);
    }

    devicesim::Agent device{GetParam().model};
};

// One GET of a port's objects, value texts in this order.
std::vector<std::string> ReadPort(int32_t p, SNMPGet& get)
{
    // One GET of eight objects: both transmit rate columns, ATU-R column 27, the line standard,
    // the standards mask by line ifIndex, the ATM rate, the L2 minimum rate and the admin status.
    // A failed GET gives an empty vector, which callers check for size 8 before indexing.
    const std::string index = line::LineConfigIndex(p);
    get.AddOid(AtucFastMaxTxRateOid + index);
    get.AddOid(AtucInterleaveMaxTxRateOid + index);
    get.AddOid(line::AdslLineConfOid(27, index));
    get.AddOid(DslLineStandardOid + index);
    get.AddOid(DslStandardsMaskOid + PortIfIndexText(p));
    get.AddOid(AtmLayerMaxRateOid + PortAtmIfIndexText(p));
    get.AddOid(DslLineConfigEntryOid + "41." + line::PowerManagementIndex(p));
    get.AddOid(IfAdminStatusOid + PortIfIndexText(p));
    if (get.Get() != SnmpResultOk)
        return {};
    std::vector<std::string> values;
    for (int position = 0; position < 8; ++position)
        values.push_back(get.Value(position));
    return values;
}

TEST_P(LineDeviceTest, EachPortHasItsOwnLine)
{
    const int32_t last = GetParam().ports - 1;
    // First, second and last port, each compared with the factory values for its 1-based number,
    // hence p + 1.
    for (const int32_t p : {0, 1, last}) {
        const devicesim::LineValues expected = devicesim::FactoryLineValues(p + 1);
        SNMPGet get;
        const std::vector<std::string> values = ReadPort(p, get);
        ASSERT_EQ(values.size(), 8u) << p;
        EXPECT_EQ(values[0], std::to_string(expected.atucMaxRate)) << p;
        EXPECT_EQ(values[1], std::to_string(expected.atucMaxRate)) << p;
        EXPECT_EQ(values[2], std::to_string(expected.aturMaxRate)) << p;
        EXPECT_EQ(values[3], std::to_string(expected.standard)) << p;
        // The mask is compared as raw bytes, because its value text is not the octets.
        ASSERT_NE(get.RawValue(4), nullptr);
        EXPECT_EQ(*get.RawValue(4), expected.standardsMask) << p;
        // The ATM layer holds the same rate in kbit/s: the factory bit rate divided by 1000.
        EXPECT_EQ(values[5], std::to_string(expected.atucMaxRate / 1000)) << p;
        EXPECT_EQ(values[6], std::to_string(expected.l2MinRate)) << p;
        EXPECT_FALSE(values[7].empty()) << p;
    }
    // Neighbouring ports differ, so a request at the wrong port shows.
    EXPECT_NE(devicesim::FactoryLineValues(1).atucMaxRate, devicesim::FactoryLineValues(2).atucMaxRate);
    EXPECT_NE(devicesim::FactoryLineValues(1).standardsMask, devicesim::FactoryLineValues(2).standardsMask);

    // No line beyond the model's ports.
    SetCurrentDevice(GetParam().model, 48);
    if (GetParam().ports < 48) {
        std::string value;
        EXPECT_NE(SnmpGetValue(AtucFastMaxTxRateOid + line::LineConfigIndex(GetParam().ports), value), SnmpResultOk);
    }
}

TEST_P(LineDeviceTest, RateColumnsAreGauge32)
{
    // Columns 11–14 and 25–28 are read straight from the device's MIB, bypassing the SNMP layer,
    // to check each one's stored type.
    for (const int32_t column : {11, 12, 13, 14, 25, 26, 27, 28}) {
        const auto value = device.Mib().Get(devicesim::ParseOid(line::AdslLineConfOid(column, line::LineConfigIndex(0))));
        ASSERT_TRUE(value.has_value()) << column;
        EXPECT_EQ(value->type, snmp::asn::Gauge32) << column;
    }
}

TEST_P(LineDeviceTest, PowerManagementFormAndLineConfigurationFormAreOneRow)
{
    // The same L2 minimum rate under two indexes, with and without the trailing ".0". Each write
    // through one is read back through the other: 300000, then 308000, so the second read cannot
    // pass on the first write's value.
    const std::string withZero = DslLineConfigEntryOid + "41." + line::LineConfigIndex(1);
    const std::string alone = DslLineConfigEntryOid + "41." + line::PowerManagementIndex(1);
    const std::pair<std::string, std::string> writes[] = {{alone, withZero}, {withZero, alone}};
    int32_t rate = 300000;
    for (const auto& [written, read] : writes) {
        SSnmpOidTypeValue item;
        item.AsnType = snmp::asn::Integer;
        item.OidText = written;
        item.ValueText = std::to_string(rate);
        ASSERT_EQ(SnmpSetList({&item, 1}), SnmpResultOk) << written;
        std::string value;
        ASSERT_EQ(SnmpGetValue(read, value), SnmpResultOk);
        EXPECT_EQ(value, std::to_string(rate)) << read;
        rate += 8000;
    }
    // The neighbour's row is untouched.
    std::string value;
    // Port 0 still holds its factory value, so neither index form reached the neighbouring row.
    ASSERT_EQ(SnmpGetValue(DslLineConfigEntryOid + "41." + line::PowerManagementIndex(0), value), SnmpResultOk);
    EXPECT_EQ(value, std::to_string(devicesim::FactoryLineValues(1).l2MinRate));
}

TEST_P(LineDeviceTest, WritesOfTheLineObjectsAreKept)
{
    line::Standards standards{.adsl2 = true, .adsl2Plus = true, .annexM = true};
    const SSnmpOidTypeValue mask = line::StandardsMaskItem(PortIfIndexText(0), standards);
    ASSERT_EQ(SnmpSetList({&mask, 1}), SnmpResultOk);
    // 8032 down to 4000 kbit/s, which sends the ATM layer first and then both columns.
    ASSERT_TRUE(line::SendMaxRateChange(0, 8032, 4000));

    SNMPGet get;
    const std::vector<std::string> values = ReadPort(0, get);
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[0], "4000000");
    EXPECT_EQ(values[1], "4000000");
    EXPECT_EQ(line::ReadStandardsMask(*get.RawValue(4)), standards);
    EXPECT_EQ(values[5], "4000");

    // A mask of another length is refused: the device's is 8 octets.
    SSnmpOidTypeValue shortMask = mask;
    // A 4-octet mask, otherwise the same item, must be refused.
    shortMask.RawBytes = std::string(4, '\0');
    shortMask.RawLength = 4;
    EXPECT_NE(SnmpSetList({&shortMask, 1}), SnmpResultOk);
}

INSTANTIATE_TEST_SUITE_P(Models, LineDeviceTest,
                         testing::Values(ModelCase{"KWO_L_DC", 48}, ModelCase{"KWO_VOVE_M_DC", 24},
                                         ModelCase{"KWO_S_AC", 16}),
                         [](const testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.model); });

}  // namespace
