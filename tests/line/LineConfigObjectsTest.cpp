// The line configuration objects: index forms, the standards mask, the rate conversion and the
// order of a maximum-rate change as the device receives it.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dialogs/line/LineConfigObjects.h"
#include "snmp/PortIndex.h"
#include "tests/snmp/AgentFixture.h"

namespace {

// The first port's key on KWO_L_DC, the model the fixture selects; the line configuration form
// appends ".0" to it, and the power management form uses it bare.
const std::string FirstPortKey = "48.48.48.48.48.48.48.48.48.53";

// Each test starts on a 48-port KWO_L_DC, so the index helpers and SendMaxRateChange address that
// model's first port unless a test switches model.
class LineObjectsTest : public AgentTest {
protected:
    void SetUp() override
    {
        AgentTest::SetUp();
        SetCurrentDevice("KWO_L_DC", 48);
    }
};

// Builds bytes one value at a time, so masks can hold zero octets anywhere, which a C string
// literal would cut at the first zero.
std::string Octets(std::initializer_list<int> values)
{
    std::string octets;
    for (const int value : values)
        octets.push_back(static_cast<char>(value));
    return octets;
}

TEST_F(LineObjectsTest, IndexFormsOfTheModels)
{
    struct Case {
        const char* model;
        int32_t port;
        std::string lineConfig;
        std::string powerManagement;
    };
    // Ports outside the device (48 of 48, and -1) give empty text for both forms. The VOVE model's
    // first port ends in a different last component, so the key depends on the model, not only on
    // the port number.
    const Case cases[] = {
        {"KWO_L_DC", 0, FirstPortKey + ".0", FirstPortKey},
        {"KWO_VOVE_L_DC", 0, "48.48.48.48.48.48.48.48.48.54.0", "48.48.48.48.48.48.48.48.48.54"},
        {"KWO_L_DC", 47, "48.48.48.48.48.48.48.48.53.50.0", "48.48.48.48.48.48.48.48.53.50"},
        {"KWO_L_DC", 48, "", ""},  // no port 49: no index, rather than a bare "0"
        {"KWO_L_DC", -1, "", ""},
    };
    for (const Case& c : cases) {
        // The model is switched per case with the same port count, so only the model's index form
        // varies.
        SetCurrentDevice(c.model, 48);
        EXPECT_EQ(line::LineConfigIndex(c.port), c.lineConfig) << c.model << " " << c.port;
        EXPECT_EQ(line::PowerManagementIndex(c.port), c.powerManagement) << c.model << " " << c.port;
    }
}

TEST_F(LineObjectsTest, InstancesOfTheFirstPort)
{
    EXPECT_EQ(line::AdslLineConfOid(2, line::LineConfigIndex(0)),
              ".1.3.6.1.2.1.10.94.1.1.14.1.2.48.48.48.48.48.48.48.48.48.53.0");
    EXPECT_EQ(AtucConfRateModeOid + line::LineConfigIndex(0), line::AdslLineConfOid(2, line::LineConfigIndex(0)));
    EXPECT_EQ(line::StandardsMaskItem(PortIfIndexText(0), {}).OidText,
              ".1.3.6.1.4.1." + PrivateMibRoot + ".2.10.1.11.5");
}

TEST(StandardsMask, WrittenOctetsAndDependentValues)
{
    struct Case {
        line::Standards standards;
        std::string octets;
        int32_t annexType;
        int32_t startBin;
    };
    // ADSL2 contributes 0x08 to octet 3 and its Annex M bit 0x80 to octet 7; ADSL2+ contributes
    // 0x20 and 0x08. Any ADSL2-family or Annex L standard gives annex type 5 and start bin 6;
    // otherwise it is 0 and 32. Annex M alone writes no bit.
    const Case cases[] = {
        {{.adsl2 = true, .adsl2Plus = true, .annexM = true}, Octets({0, 0, 0, 0x28, 0, 0, 0, 0x88}), 5, 6},
        {{.t1413 = true, .gdmt = true}, Octets({0xA0, 0, 0, 0, 0, 0, 0, 0}), 0, 32},
        {{.glite = true}, Octets({0, 0x80, 0, 0, 0, 0, 0, 0}), 0, 32},
        {{.annexL = true}, Octets({0, 0, 0x01, 0, 0, 0, 0, 0}), 5, 6},
        {{.adsl2Plus = true, .annexM = true}, Octets({0, 0, 0, 0x20, 0, 0, 0, 0x08}), 5, 6},
        {{.annexM = true}, Octets({0, 0, 0, 0, 0, 0, 0, 0}), 0, 32},  // Annex M needs a carrier
    };
    for (const Case& c : cases) {
        const std::string octets = line::StandardsMaskOctets(c.standards);
        EXPECT_EQ(octets, c.octets);
        EXPECT_EQ(line::AnnexTypeFor(c.standards), c.annexType);
        EXPECT_EQ(line::TxStartBinFor(c.standards), c.startBin);
        // The written item carries the mask only as raw bytes: ASN type 4 (OCTET STRING), empty
        // value text and length 8, even when no bit is set.
        const SSnmpOidTypeValue item = line::StandardsMaskItem("5", c.standards);
        EXPECT_EQ(item.AsnType, 4);
        EXPECT_EQ(item.ValueText, "");
        EXPECT_EQ(item.RawLength, 8);
        EXPECT_EQ(item.RawBytes, c.octets);
    }
}

TEST(StandardsMask, ReadOctets)
{
    struct Case {
        std::string raw;
        line::Standards standards;
    };
    // An Annex M bit counts only beside its own standard's bit: 0x80 in octet 7 without ADSL2
    // reads as nothing. Missing octets of a short value read as clear, and an empty value reads as
    // no standard.
    const Case cases[] = {
        {Octets({0, 0, 0, 0x20, 0, 0, 0, 0x80}), {.adsl2Plus = true}},  // ADSL2's Annex M bit alone
        {Octets({0, 0, 0, 0x08, 0, 0, 0, 0x80}), {.adsl2 = true, .annexM = true}},
        {Octets({0, 0, 0, 0x08, 0, 0, 0, 0x08}), {.adsl2 = true}},
        {Octets({0xA0, 0x80, 0x01, 0x28, 0xFF, 0xFF, 0xFF, 0x88}),
         {.t1413 = true, .gdmt = true, .glite = true, .annexL = true, .adsl2 = true, .adsl2Plus = true, .annexM = true}},
        {Octets({0x5F, 0x7F, 0xFE, 0xD7, 0xFF, 0xFF, 0xFF, 0x77}), {}},  // every other bit ignored
        {Octets({0, 0, 0, 0x28}), {.adsl2 = true, .adsl2Plus = true}},   // short value: no octet 7
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line::ReadStandardsMask(c.raw), c.standards) << testing::PrintToString(c.raw);
}

TEST(StandardsMask, EverySelectionReadsBackAsWritten)
{
    // Seven flags give 128 selections; the round trip changes only Annex M, which is dropped when
    // neither ADSL2 nor ADSL2+ carries it.
    for (int bits = 0; bits < 128; ++bits) {
        line::Standards standards{.t1413 = (bits & 1) != 0, .gdmt = (bits & 2) != 0, .glite = (bits & 4) != 0,
                                  .annexL = (bits & 8) != 0, .adsl2 = (bits & 16) != 0,
                                  .adsl2Plus = (bits & 32) != 0, .annexM = (bits & 64) != 0};
        line::Standards expected = standards;
        expected.annexM = standards.annexM && (standards.adsl2 || standards.adsl2Plus);
        EXPECT_EQ(line::ReadStandardsMask(line::StandardsMaskOctets(standards)), expected) << bits;
    }
}

TEST(Rates, ShownInKbitWithTheRemainderDropped)
{
    // Bits per second divided by 1000 with the remainder dropped, so 999 shows 0. A negative text
    // is taken as the unsigned Gauge32 it came from: -1294967296 + 4294967296 = 3000000000, shown
    // as 3000000. Text that is not a number passes unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"28000000", "28000"}, {"32000", "32"},         {"999", "0"},
        {"0", "0"},            {"4294967295", "4294967"}, {"-1294967296", "3000000"},  // a Gauge32 read as signed
        {"abc", "abc"},        {"", ""},
    };
    for (const auto& [bits, shown] : cases)
        EXPECT_EQ(line::RateShownText(bits), shown) << bits;
}

TEST(Rates, WrittenAsGauge32BitsPerSecond)
{
    // kbit/s times 1000, or nullopt when the product leaves Gauge32: 4294967 gives 4294967000,
    // which fits, while 4294968 would give 4294968000 > 4294967295. Negative rates are nullopt
    // too.
    EXPECT_EQ(line::RateBits(8), 8000u);
    EXPECT_EQ(line::RateBits(0), 0u);
    EXPECT_EQ(line::RateBits(4294967), 4294967000u);
    EXPECT_EQ(line::RateBits(4294968), std::nullopt);
    EXPECT_EQ(line::RateBits(-1), std::nullopt);

    // RateItem takes kbit/s (8000 becomes "8000000") under type 0x42, the Gauge32 tag, and throws
    // where RateBits has no value.
    const SSnmpOidTypeValue item = line::RateItem(AtucFastMaxTxRateOid, 8000);
    EXPECT_EQ(item.AsnType, 0x42);
    EXPECT_EQ(item.OidText, AtucFastMaxTxRateOid);
    EXPECT_EQ(item.ValueText, "8000000");
    EXPECT_THROW(line::RateItem(AtucFastMaxTxRateOid, 4294968), std::out_of_range);
    EXPECT_THROW(line::RateItem(AtucFastMaxTxRateOid, -8), std::out_of_range);
}

// The SET requests the device received, each as its bindings.
std::vector<std::vector<snmp::VarBind>> Sets(const std::vector<devicesim::ReceivedRequest>& log)
{
    // Only SETs are kept, in arrival order; the GETs in the log are skipped.
    std::vector<std::vector<snmp::VarBind>> sets;
    for (const auto& request : log)
        if (request.pduType == snmp::pdu::SetRequest)
            sets.push_back(request.bindings);
    return sets;
}

snmp::VarBind Binding(const std::string& oid, snmp::AsnValue value) { return {devicesim::ParseOid(oid), value}; }

TEST_F(LineObjectsTest, MaxRateChangeOrder)
{
    const std::string index = FirstPortKey + ".0";
    // The ATM layer takes the rate in kbit/s (4000); the fast and interleaved columns take bits
    // per second (4000000) and travel together in one request.
    const std::vector<snmp::VarBind> atm = {
        Binding(AtmLayerMaxRateOid + "149", snmp::AsnValue::MakeInteger(4000))};
    const std::vector<snmp::VarBind> columns = {
        Binding(AtucFastMaxTxRateOid + index, snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, 4000000)),
        Binding(AtucInterleaveMaxTxRateOid + index, snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, 4000000))};

    // Lowered: the ATM layer first.
    agent.ClearLog();
    // From 8000 down to 4000: two SETs, with the ATM layer first so it never exceeds the line's
    // rate.
    EXPECT_TRUE(line::SendMaxRateChange(0, 8000, 4000));
    EXPECT_EQ(Sets(Received()), (std::vector<std::vector<snmp::VarBind>>{atm, columns}));

    // Raised: the line first.
    agent.ClearLog();
    EXPECT_TRUE(line::SendMaxRateChange(0, 2000, 4000));
    EXPECT_EQ(Sets(Received()), (std::vector<std::vector<snmp::VarBind>>{columns, atm}));

    // Unchanged: nothing.
    agent.ClearLog();
    // Equal old and new rates send no request and still report success.
    EXPECT_TRUE(line::SendMaxRateChange(0, 4000, 4000));
    EXPECT_TRUE(Received().empty());
}

TEST_F(LineObjectsTest, MaxRateChangeReportsTheColumnsRequestOnly)
{
    // An ATM layer that refuses the rate does not count; the columns do.
    agent.Mib().Remove(devicesim::ParseOid(AtmLayerMaxRateOid + "149"));
    // With the ATM object gone its SET fails, yet the result is still true; a silenced agent makes
    // the columns' SET fail, and only that gives false.
    EXPECT_TRUE(line::SendMaxRateChange(0, 8000, 4000));
    Silence(true);
    EXPECT_FALSE(line::SendMaxRateChange(0, 8000, 4000));

    // A rate no Gauge32 holds: refused before anything is sent.
    Silence(false);
    agent.ClearLog();
    // 5000000 kbit/s would be 5000000000 bit/s, beyond Gauge32, so the call throws before sending,
    // as the empty log shows.
    EXPECT_THROW(line::SendMaxRateChange(0, 8000, 5000000), std::out_of_range);
    EXPECT_TRUE(Received().empty());
}

}  // namespace
