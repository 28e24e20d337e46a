// The trap definition table and the decoder, case by case.

#include <gtest/gtest.h>

#include <string>

#include "mainwindow/TrapDecoder.h"
#include "mainwindow/TrapDefinitionTable.h"
#include "platform/snmp/SecondEnterprise.h"
#include "snmp/AgentModels.h"
#include "snmp/PortIndex.h"
#include "tests/traps/TrapTestSupport.h"

namespace {

using snmp::AsnValue;
namespace asn = snmp::asn;

// The second enterprise number, spliced into every OID that E2Oid builds.
constexpr uint32_t E2 = snmp::SecondEnterpriseNumber;

// Lets a case spell an OID as a plain brace list of sub-identifiers.
snmp::Oid O(std::initializer_list<uint32_t> subs) { return snmp::Oid(subs); }
snmp::Oid E2Oid(std::initializer_list<uint32_t> rest)
{
    snmp::Oid oid = {1, 3, 6, 1, 4, 1, E2, 1, 2, 10};
    oid.insert(oid.end(), rest);
    return oid;
}

// Integer and Gauge32 value shorthands for the varbinds in the tables below.
AsnValue Int(int32_t v) { return AsnValue::MakeInteger(v); }
AsnValue Gauge(uint32_t v) { return AsnValue::MakeUnsigned(asn::Gauge32, v); }

// Numbers DSL ports from the base of `model` ("" : before the first refresh, base 0).
void UseBaseOf(const std::string& model)
{
    // Every decoding case calls this, so the base a previous case loaded never carries over into
    // the next.
    if (model.empty())
        IfIndexBaseTable.Clear();
    else
        IfIndexBaseTable.Fill(model);
}

// The port base table and the remembered agent models are global state, so TearDown empties both
// and no test sees what another left behind.
class TrapDecoder : public ::testing::Test {
protected:
    void TearDown() override
    {
        IfIndexBaseTable.Clear();
        ForgetAgentModels();
    }
};

// Walks every row and checks that looking up its full prefix returns that row's own code and name;
// messages give one-based row numbers.
TEST(TrapDefinitionTable, HoldsNinetySevenRowsNoneThePrefixOfAnother)
{
    // The table has one entry past TrapDefinitionRows, an all-empty end marker with length 0, code
    // TrapCodeNone and name "".
    const TrapDefinition& end = TrapDefinitionTable[TrapDefinitionRows];
    EXPECT_EQ(end.prefixLength, 0u);
    EXPECT_EQ(end.code, TrapCodeNone);
    EXPECT_STREQ(end.name, "");
    for (int a = 0; a < TrapDefinitionRows; ++a) {
        const TrapDefinition& row = TrapDefinitionTable[a];
        // Every prefix has between 10 and 14 sub-identifiers.
        EXPECT_GE(row.prefixLength, 10u) << a;
        EXPECT_LE(row.prefixLength, 14u) << a;
        // The row stores its prefix as a raw array plus a length, so it is copied into an Oid for
        // the lookup.
        const snmp::Oid prefix(row.prefix, row.prefix + row.prefixLength);
        EXPECT_EQ(FindTrapDefinition(prefix), row.code) << "row " << a + 1;
        EXPECT_EQ(TrapDefinitionName(row.code), row.name) << "row " << a + 1;
    }
    // Codes 0 and 5 name no row, and neither does TrapCodeNone; each gives an empty name, as does
    // the empty OID below.
    EXPECT_EQ(TrapDefinitionName(0), "");
    EXPECT_EQ(TrapDefinitionName(5), "");
    EXPECT_EQ(TrapDefinitionName(TrapCodeNone), "");
    EXPECT_EQ(FindTrapDefinition({}), TrapCodeNone);
    // One sub-identifier short of a prefix matches nothing.
    EXPECT_EQ(FindTrapDefinition(O({1, 3, 6, 1, 2, 1, 2, 2, 1})), TrapCodeNone);
}

// Decodes one varbind per case after loading the port base of the case's model. DSL ports come out
// as index minus base plus one: index 7 is port-3 on VEQ410 (base 5), port-2 on VEQ420_SD (base 6)
// and port-8 with no base. Index 4294967295 with base 0 wraps around to port-0. Indexes 1 and 2
// are the ethernet uplinks.
TEST_F(TrapDecoder, Cases)
{
    const std::string atucCurrStatus = "1.3.6.1.2.1.10.94.1.1.2.1.6";
    // In the initial-failure cases only a single set bit among the first four octets names a
    // cause. No bit gives noDefect, two bits give the bare "trap" text, and so do fewer than four
    // octets or a non-octet value; a fifth octet is ignored.
    const struct {
        const char* what;
        // An empty model stands for the state before the first refresh, when no base is loaded.
        std::string model;
        snmp::Oid name;
        AsnValue value;
        // An empty text means the binding is not decoded: an unknown OID, an unlisted status
        // value, or a value of the wrong type.
        std::string text;
    } cases[] = {
        {"uplink 1 disabled", "VEQ410", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 7, 1}), Int(2), "    ethernet port-1 Disabled"},
        {"uplink 2 enabled", "VEQ410", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 7, 2}), Int(1), "    ethernet port-2 Enabled"},
        {"DSL port enabled", "VEQ410", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 7, 9}), Int(1), "    port-5 Enabled"},
        {"admin status 3", "VEQ410", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 7, 9}), Int(3), ""},
        {"link up, base 5", "VEQ410", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 7}), Int(1), "    port-3 Link Up"},
        {"link up, base 6", "VEQ420_SD", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 7}), Int(1), "    port-2 Link Up"},
        {"link down", "VEQ410", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 7}), Int(2), "    port-3 Link Down"},
        {"uplink 1 link down", "VEQ410", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 1}), Int(2), "    ethernet port-1 Link Down"},
        {"testing", "VEQ410", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 7}), Int(3), ""},
        {"status as octets", "VEQ410", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 7}), AsnValue::MakeOctets("\x01"), ""},
        {"before the first refresh", "", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 7}), Int(2), "    port-8 Link Down"},
        {"index above 2^31-1", "", O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 4294967295u}), Int(1), "    port-0 Link Up"},
        {"initial failure, loss of signal", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 2, 1, 6, 5}),
         AsnValue::MakeOctets(Octets({0, 0, 0, 0x40})), "    port-1 Initial failure trapcause : lossOfSignal"},
        {"initial failure, no defect", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 2, 1, 6, 5}),
         AsnValue::MakeOctets(Octets({0, 0, 0, 0})), "    port-1 Initial failure trapcause : noDefect"},
        {"initial failure, no peer", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 2, 1, 6, 5}),
         AsnValue::MakeOctets(Octets({0, 0x80, 0, 0})), "    port-1 Initial failure trapcause : noPeerAtuPresent"},
        {"initial failure, two bits", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 2, 1, 6, 5}),
         AsnValue::MakeOctets(Octets({0, 0, 0, 0xC0})), "    port-1 Initial failure trap"},
        {"initial failure, five octets", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 2, 1, 6, 5}),
         AsnValue::MakeOctets(Octets({0, 0, 0, 1, 0xFF})), "    port-1 Initial failure trapcause : protocolInitFailure"},
        {"initial failure, three octets", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 2, 1, 6, 5}),
         AsnValue::MakeOctets(Octets({0, 0, 0})), "    port-1 Initial failure trap"},
        {"initial failure, empty", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 2, 1, 6, 5}),
         AsnValue::MakeOctets(""), "    port-1 Initial failure trap"},
        {"initial failure, integer", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 2, 1, 6, 5}), Int(0),
         "    port-1 Initial failure trap"},
        {"ATUC current rate", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 4, 1, 2, 7}), Gauge(8000000),
         "    port-3 Rate changed to 8000000 bps trap"},
        {"ATUR current rate", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 5, 1, 2, 7}), Gauge(4294967295u),
         "    port-3 Rate changed to 4294967295 bps trap"},
        {"ATUC previous rate", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 4, 1, 3, 7}), Gauge(640000),
         "    port-3 Rate changed from 640000 bps trap"},
        {"ATUR previous rate", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 5, 1, 3, 7}), Gauge(1),
         "    port-3 Rate changed from 1 bps trap"},
        {"rate as octets", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 4, 1, 2, 7}), AsnValue::MakeOctets("8"), ""},
        {"ATUC 15-minute threshold", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 11, 7}), Gauge(1),
         "    port-3 ATUC Loss of Signal Current 15-minute threshold hit"},
        {"ATUR previous day threshold", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 21, 7}), Gauge(1),
         "    port-3 ATUR Errored Seconds Previous 1-Day threshold hit"},
        {"extension, any value type", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 20, 1, 8, 7}),
         AsnValue::MakeOctets("x"), "    port-3 ATUR Previous 1-Day Unavailable Seconds trap"},
        {"second enterprise FEC", "VEQ410", E2Oid({2, 19, 1, 5, 7}), Gauge(3),
         "    port-3 ATUR Previous 1-Day Forward error correction trap"},
        {"operation state", "VEQ410", E2Oid({500, 1, 1, 0}), Int(7), "    port-3  Operation state change trap"},
        {"power management L0", "VEQ410", E2Oid({500, 5, 1, 1, 7}), Int(0),
         "    port-3 Power Management State changed to L0"},
        {"power management L2", "VEQ410", E2Oid({500, 5, 1, 1, 7}), Int(2),
         "    port-3 Power Management State changed to L2"},
        {"statistics reset, uplink 2", "VEQ410", E2Oid({500, 1, 4, 0}), Int(2),
         "    Statistics reset for ethernet port-2"},
        {"statistics reset, value 3", "VEQ410", E2Oid({500, 1, 4, 0}), Int(3), ""},
        {"DHCP, any index", "VEQ410", E2Oid({500, 1, 2, 99}), Int(0),
         "    DHCP client could not get an IP Address from DHCP server."},
        {"learned port", "VEQ410", E2Oid({500, 4, 1, 3, 1, 2}), Int(0), "    port has been learned currently Trap"},
        {"valid interval", "VEQ410", O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 5, 7}), Int(0), "    ATUR Valid interval"},
        {"sysUpTime.0", "VEQ410", O({1, 3, 6, 1, 2, 1, 1, 3, 0}), Int(0), ""},
        {"snmpTrapOID.0", "VEQ410", O({1, 3, 6, 1, 6, 3, 1, 1, 4, 1, 0}), AsnValue::MakeOid({1, 3}), ""},
        {"prefix of the first enterprise", "VEQ410", O({1, 3, 6, 1, 4, 1, 5432, 1, 2, 10, 500, 1, 2}), Int(0), ""},
    };
    // The base is set before each decode because it decides the port number in the text.
    for (const auto& c : cases) {
        UseBaseOf(c.model);
        EXPECT_EQ(DecodeTrapVarBind({c.name, c.value}), c.text) << c.what;
    }
}

// Whole traps. A four-octet source gives an "IP:a.b.c.d" prefix, and any other length gives none.
// Generic 0, 1 and 4 give fixed texts whatever the bindings are. Otherwise each decoded binding
// gives its own line and undecoded ones are dropped. A generic-6 trap with nothing decoded prints
// the first binding's OID after the address, and generic 5 with no bindings prints the address
// alone.
TEST_F(TrapDecoder, AlarmTextsOfWholeTraps)
{
    UseBaseOf("VEQ410");
    // The source address as its four raw octets, the form the listener reports.
    const std::string from = Octets({10, 0, 0, 9});
    const snmp::VarBind linkDown = {O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 7}), Int(2)};
    // sysUpTime.0 is never decoded, so this binding only tests the fallbacks.
    const snmp::VarBind unknown = {O({1, 3, 6, 1, 2, 1, 1, 3, 0}), Gauge(5)};
    // Index 5 on VEQ410 (base 5) gives port-1.
    const snmp::VarBind rate = {O({1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 4, 1, 2, 5}), Gauge(1000)};
    // An operational status of 3 decodes to nothing.
    const snmp::VarBind testing = {O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 7}), Int(3)};
    const struct {
        const char* what;
        std::string source;
        int32_t generic;
        std::vector<snmp::VarBind> bindings;
        std::vector<std::string> texts;
    } cases[] = {
        {"linkDown decodes its binding", from, 2, {linkDown}, {"IP:10.0.0.9    port-3 Link Down"}},
        {"cold start, nothing decodes", from, 0, {unknown, testing}, {"IP:10.0.0.9    Cold start trap"}},
        {"warm start", from, 1, {}, {"IP:10.0.0.9    Warm start trap"}},
        {"authentication failure", from, 4, {}, {"IP:10.0.0.9    Authentication failure trap"}},
        {"specific, nothing decodes", from, 6, {unknown, testing}, {"IP:10.0.0.9.1.3.6.1.2.1.1.3.0"}},
        {"OID above 2^31-1 prints signed", from, 6, {{O({1, 3, 4294967295u}), Int(0)}}, {"IP:10.0.0.9.1.3.-1"}},
        {"two of three decode", from, 6, {linkDown, unknown, rate},
         {"IP:10.0.0.9    port-3 Link Down", "IP:10.0.0.9    port-1 Rate changed to 1000 bps trap"}},
        {"no bindings, generic 5", from, 5, {}, {"IP:10.0.0.9"}},
        {"source not four octets", Octets({1, 2, 3}), 2, {linkDown}, {"    port-3 Link Down"}},
        {"high octets unsigned", Octets({200, 255, 0, 1}), 0, {}, {"IP:200.255.0.1    Cold start trap"}},
    };
    // Each case compares the full list of alarm lines, in binding order.
    for (const auto& c : cases)
        EXPECT_EQ(TrapAlarmTexts(c.source, c.generic, c.bindings), c.texts) << c.what;
}

TEST_F(TrapDecoder, ASenderWhoseModelWasDetectedNamesItsPortsByItsOwnModel)
{
    UseBaseOf("KWO_VOVE_L_DC");  // a three-uplink device is current
    // The model is remembered under the dotted address text, which TrapAlarmTexts derives from the
    // four source octets.
    RememberAgentModel("10.0.0.9", "KWO_L_DC");
    const snmp::VarBind linkDown = {O({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 5}), Int(2)};
    EXPECT_EQ(TrapAlarmTexts(Octets({10, 0, 0, 9}), 2, {linkDown}),
              std::vector<std::string>{"IP:10.0.0.9    port-1 Link Down"});
    // A sender never detected is numbered with the current model's base.
    EXPECT_EQ(TrapAlarmTexts(Octets({10, 0, 0, 8}), 2, {linkDown}),
              std::vector<std::string>{"IP:10.0.0.8    port-0 Link Down"});
    ForgetAgentModels();
}

TEST(TrapLoopbackFilter, HidesExactlyTheLocalHostsOwnAddress)
{
    const struct {
        std::string source;
        bool hidden;
    } cases[] = {
        {Octets({127, 0, 0, 1}), true},     {Octets({127, 0, 0, 15}), false}, {Octets({127, 0, 0, 10}), false},
        {Octets({127, 0, 0, 100}), false},  {Octets({127, 0, 0, 2}), false},  {Octets({10, 0, 0, 1}), false},
        {Octets({127, 0, 0}), false},       {"", false},
    };
    // TrapAddressText only labels a failing case.
    for (const auto& c : cases)
        EXPECT_EQ(IsLoopbackTrapSource(c.source), c.hidden) << TrapAddressText(c.source);
}

}  // namespace
