/*
 * Decodes the variable bindings of received traps into alarm lines. TrapAlarmTexts turns the raw
 * source octets into "IP:" text, picks the DSL interface base from the sender's remembered model,
 * and passes each binding to DecodeTrapVarBind. DecodeTrapVarBind looks the binding's name up in
 * the definition table and formats it by the row's code. The name's last sub-identifier is the row
 * index that port numbers come from, and the value is read as a number or, for code 4, as octets.
 */
#include "mainwindow/TrapDecoder.h"

#include <cstdint>
#include <optional>

#include "mainwindow/TrapDefinitionTable.h"
#include "snmp/AgentModels.h"
#include "snmp/PortIndex.h"

namespace {

// The binding's value as a 32-bit number; none for a value that carries no number.
std::optional<int32_t> NumberOf(const snmp::AsnValue& value)
{
    switch (value.type) {
    case snmp::asn::Integer:
    case snmp::asn::Counter32:
    case snmp::asn::Gauge32:
    case snmp::asn::TimeTicks:
    case snmp::asn::UInteger32:
        // Keeps the low 32 bits and reads them as signed, so a Counter32 of 4294967295 comes back
        // as -1; the rate cases cast it back to unsigned.
        return static_cast<int32_t>(static_cast<uint32_t>(value.number));
    default:
        return std::nullopt;
    }
}

// The cause of an initial failure: adslAtucCurrStatus with exactly one known bit, or none.
// Only a four-octet (or longer) octet string is read, and only its first four octets.
const char* InitialFailureCause(const snmp::AsnValue& value)
{
    if (value.type != snmp::asn::OctetString || value.bytes.size() < 4)
        return "";
    struct Cause {
        unsigned char octets[4];
        const char* text;
    };
    static constexpr Cause causes[] = {
        {{0x00, 0x00, 0x00, 0x00}, "cause : noDefect"},
        {{0x00, 0x00, 0x00, 0x80}, "cause : lossOfFraming"},
        {{0x00, 0x00, 0x00, 0x40}, "cause : lossOfSignal"},
        {{0x00, 0x00, 0x00, 0x20}, "cause : lossOfPower"},
        {{0x00, 0x00, 0x00, 0x10}, "cause : lossOfSignalQuality"},
        {{0x00, 0x00, 0x00, 0x08}, "cause : lossOfLink"},
        {{0x00, 0x00, 0x00, 0x04}, "cause : dataInitFailure"},
        {{0x00, 0x00, 0x00, 0x02}, "cause : configInitFailure"},
        {{0x00, 0x00, 0x00, 0x01}, "cause : protocolInitFailure"},
        {{0x00, 0x80, 0x00, 0x00}, "cause : noPeerAtuPresent"},
    };
    // A row matches only if all four octets are equal, so a value with two of these bits set finds
    // no row and adds no cause.
    for (const Cause& cause : causes) {
        bool same = true;
        for (int i = 0; i < 4 && same; ++i)
            same = static_cast<unsigned char>(value.bytes[i]) == cause.octets[i];
        if (same)
            return cause.text;
    }
    return "";
}

// Enable/disable (code 2) and link up/down (code 3): the two Ethernet uplinks are interfaces
// 1 and 2, everything else a DSL port.
std::string UpDownText(int32_t k, int64_t port, std::optional<int32_t> v, const char* one, const char* two)
{
    if (!v || (*v != 1 && *v != 2))
        return "";
    const char* state = *v == 1 ? one : two;
    // The raw index, not the derived port, picks the uplinks: with base 3, index 5 and value 2
    // give "    port-3 Link Down", while index 1 gives "    ethernet port-1 Link Down".
    if (k == 1 || k == 2)
        return "    ethernet port-" + std::to_string(k) + state;
    return "    port-" + std::to_string(port) + state;
}

}  // namespace

std::string DecodeTrapVarBind(const snmp::VarBind& binding)
{
    return DecodeTrapVarBind(binding, IfIndexBaseTable[DslLineIfIndexBase]);
}

std::string DecodeTrapVarBind(const snmp::VarBind& binding, int64_t base)
{
    const uint8_t code = FindTrapDefinition(binding.name);
    // No table row is shorter than ten sub-identifiers, so an empty name already yields
    // TrapCodeNone; the emptiness test also keeps back() below defined.
    if (code == TrapCodeNone || binding.name.empty())
        return "";
    const std::string name = TrapDefinitionName(code);
    // The row index; an interface index above 2^31-1 is taken as the signed number it prints as.
    const int32_t k = static_cast<int32_t>(binding.name.back());
    // Done in 64 bits, so no base can overflow it: index 1001 with base 1001 gives port-1, and
    // index 1000 gives port-0.
    const int64_t port = int64_t{k} - base + 1;
    const std::string portText = "    port-" + std::to_string(port);
    const std::optional<int32_t> v = NumberOf(binding.value);

    switch (code) {
    case 1:
        // Here the value, not the index, names the port: value 1003 with base 1001 gives "
        // port-3" and then the row's name, which itself begins with two blanks.
        return v ? "    port-" + std::to_string(int64_t{*v} - base + 1) + name : "";
    case 2:
        return UpDownText(k, port, v, " Enabled", " Disabled");
    case 3:
        return UpDownText(k, port, v, " Link Up", " Link Down");
    case 4:
        return portText + " Initial failure trap" + InitialFailureCause(binding.value);
    case 6:
    case 70:
        // Printed unsigned, so 4294967295 is not shown as -1.
        return v ? portText + " Rate changed to " + std::to_string(static_cast<uint32_t>(*v)) + " bps trap" : "";
    case 7:
    case 71:
        return v ? portText + " Rate changed from " + std::to_string(static_cast<uint32_t>(*v)) + " bps trap" : "";
    case 38:
        return v ? portText + " " + name + "L" + std::to_string(*v) : "";
    case 39:
        if (v && (*v == 1 || *v == 2))
            return "    " + name + "for ethernet port-" + std::to_string(*v);
        return "";
    default:
        break;
    }
    // Codes 8 to 37 and 72 to 98 carry a port, while 40 to 69 print only their name; every code in
    // the table is handled above or here.
    if ((code >= 8 && code <= 37) || (code >= 72 && code <= 98))
        return portText + " " + name;
    if (code >= 40 && code <= 69)
        return "    " + name;
    return "";
}

std::string TrapOidText(const snmp::Oid& oid)
{
    std::string text;
    // Printed signed, so 4294967295 shows as ".-1"; {1, 3, 6} gives ".1.3.6".
    for (uint32_t sub : oid)
        text += "." + std::to_string(static_cast<int32_t>(sub));
    return text;
}

std::string TrapAddressText(const std::string& sourceAddress)
{
    // Four raw octets are expected; any other length, dotted text included, gives "", and the
    // trap's lines then begin with no address.
    if (sourceAddress.size() != 4)
        return "";
    std::string text = "IP:";
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0)
            text += '.';
        text += std::to_string(static_cast<unsigned char>(sourceAddress[i]));
    }
    return text;
}

bool IsLoopbackTrapSource(const std::string& sourceAddress)
{
    // Both the length and every octet must be equal, so a textual form of the address never
    // matches.
    return sourceAddress == std::string("\x7f\x00\x00\x01", 4);
}

std::vector<std::string> TrapAlarmTexts(const std::string& sourceAddress, int32_t genericTrap,
                                        const std::vector<snmp::VarBind>& bindings)
{
    const std::string address = TrapAddressText(sourceAddress);
    // A device whose model was detected is read with its own interface numbering.
    const std::optional<std::string> model =
        address.empty() ? std::nullopt : RememberedAgentModel(address.substr(std::string("IP:").size()));
    // The model is looked up by the dotted text after "IP:"; a sender without a four-octet address
    // is never looked up and gets the current model's base.
    const int64_t base = model ? IfIndexBaseOf(*model, DslLineIfIndexBase) : IfIndexBaseTable[DslLineIfIndexBase];
    std::vector<std::string> texts;
    for (const snmp::VarBind& binding : bindings) {
        std::string text = DecodeTrapVarBind(binding, base);
        if (!text.empty())
            texts.push_back(address + text);
    }
    // Generic-trap lines appear only when no binding decodes, so a cold-start trap with one
    // decoded binding shows just that binding.
    if (!texts.empty())
        return texts;
    switch (genericTrap) {
    case 0:
        return {address + "    Cold start trap"};
    case 1:
        return {address + "    Warm start trap"};
    case 4:
        return {address + "    Authentication failure trap"};
    default:
        // For any other generic trap, e.g. 6, the first binding's OID names the trap; with no
        // bindings the line is the address alone.
        return {address + (bindings.empty() ? std::string() : TrapOidText(bindings.front().name))};
    }
}
