/*
 * Applies a configuration text of command lines to the MIB store. ApplyConfiguration feeds each
 * non-blank line to ApplyCommandLine, which splits it into words, picks the first command whose
 * fixed words start the line, parses the rest into Arguments and hands them to that command's
 * handler. Each handler narrows the keys with CheckKeys, validates every value and checks that its
 * target row exists or not before its first write, so a refused line leaves the store unchanged.
 * Answers are text, empty meaning success; lines share only the store, so a later line sees rows
 * an earlier one made.
 */
#include "tools/devicesim/CommandApply.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

// Splits on any run of whitespace; a line of whitespace alone gives no tokens.
std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::istringstream stream(line);
    for (std::string token; stream >> token;)
        tokens.push_back(token);
    return tokens;
}

std::optional<uint32_t> Number(const std::string& text)
{
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be a decimal number that fits 32 bits: "12a", "-1", "+5", an empty word
    // and 4294967296 all give no value.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The arguments of a command after its fixed words: "key value" pairs, port lists that run
// to the next key, and single flag words. Every value is one word, a VLAN name too, and each
// key may be given once: a text cannot bring arguments of its own into a line.
struct Arguments {
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<uint32_t>> lists;
    std::set<std::string> flags;
};

const std::set<std::string> ListKeys = {"egressports", "untaggedports", "portlist"};
const std::set<std::string> FlagWords = {"enable", "disable"};
// Every parameter word of the commands; CheckKeys then tells which of them a command takes.
const std::set<std::string> ParameterWords = {
    "grpipaddr", "srcipaddr", "vlanid", "mcastvlanstag", "mcastvlanctag", "portlist", "vlanname", "egressports",
    "untaggedports", "portid", "portvlanid", "acceptframetypes", "ingressfiltering", "ifname", "ip", "mask", "orl",
    "mgmtvlanid", "priority", "speed", "usedhcp", "duplex", "enable", "disable"};

std::string ParseArguments(const std::vector<std::string>& tokens, size_t from, Arguments& arguments)
{
    std::set<std::string> seen;
    for (size_t i = from; i < tokens.size();) {
        // Each round starts at a key; a list ends at its first non-number word, which is then read
        // here as the next key, so "portlist 1 2 vlanid 5" gives ports 1 and 2 and vlanid 5.
        const std::string& key = tokens[i++];
        if (!ParameterWords.contains(key))
            return "unknown parameter " + key;
        // A repeated key is refused outright rather than overriding the first, as in "vlanid 5
        // vlanid 6".
        if (!seen.insert(key).second)
            return key + " given twice";
        if (FlagWords.contains(key)) {
            arguments.flags.insert(key);
        } else if (ListKeys.contains(key)) {
            // The list entry is made before "none" is checked, so "egressports none" counts as
            // given, with no ports, when CheckKeys looks for required keys.
            auto& ports = arguments.lists[key];
            if (i < tokens.size() && tokens[i] == "none") {
                ++i;
                continue;
            }
            bool any = false;
            for (; i < tokens.size(); ++i) {
                const auto port = Number(tokens[i]);
                if (!port)
                    break;
                ports.push_back(*port);
                any = true;
            }
            // A list key followed by a non-number or by nothing is an error, unlike one followed
            // by "none".
            if (!any)
                return "no ports after " + key;
        } else {
            if (i >= tokens.size())
                return "no value after " + key;
            // A value key takes the next word whatever it is, even another parameter word; the
            // handler's number or address parsing then refuses it.
            arguments.values[key] = tokens[i++];
        }
    }
    return {};
}

bool StartsWithWords(const std::vector<std::string>& tokens, const std::vector<std::string>& words)
{
    if (tokens.size() < words.size())
        return false;
    for (size_t i = 0; i < words.size(); ++i)
        if (tokens[i] != words[i])
            return false;
    return true;
}

// Every key given is one of `allowed`, and every one of `required` is there.
std::string CheckKeys(const Arguments& arguments, const std::set<std::string>& required,
                      const std::set<std::string>& allowed)
{
    // Every kind of key is checked against `allowed` before any required key is looked for, so a
    // line with both faults reports the unknown parameter; flags never count as a required key.
    for (const auto& [key, value] : arguments.values)
        if (!allowed.contains(key))
            return "unknown parameter " + key;
    for (const auto& [key, value] : arguments.lists)
        if (!allowed.contains(key))
            return "unknown parameter " + key;
    for (const auto& flag : arguments.flags)
        if (!allowed.contains(flag))
            return "unknown parameter " + flag;
    for (const auto& key : required)
        if (!arguments.values.contains(key) && !arguments.lists.contains(key))
            return "missing " + key;
    return {};
}

std::optional<uint32_t> NumberArgument(const Arguments& arguments, const std::string& key)
{
    const auto it = arguments.values.find(key);
    // Absent and unparsable both give no value; callers that must tell them apart check `values`
    // themselves, as ModifyEthernet does for mgmtvlanid and priority.
    return it == arguments.values.end() ? std::nullopt : Number(it->second);
}

std::optional<int32_t> Choice(const Arguments& arguments, const std::string& key,
                              const std::map<std::string, int32_t>& choices)
{
    const auto it = arguments.values.find(key);
    if (it == arguments.values.end())
        return std::nullopt;
    const auto choice = choices.find(it->second);
    // Three outcomes: no value when the key is absent, -1 for a word outside `choices`, else the
    // mapped number. Callers test `== -1`, which an absent key never equals, so optional settings
    // pass when left out.
    return choice == choices.end() ? std::optional<int32_t>(-1) : choice->second;
}

bool Exists(const MibStore& mib, const Oid& cell) { return mib.Get(cell).has_value(); }

std::string CreateMvrChannel(MibStore& mib, const Arguments& arguments)
{
    if (auto problem = CheckKeys(arguments,
                                 {"grpipaddr", "srcipaddr", "vlanid", "mcastvlanstag", "mcastvlanctag", "portlist"},
                                 {"grpipaddr", "srcipaddr", "vlanid", "mcastvlanstag", "mcastvlanctag", "portlist"});
        !problem.empty())
        return problem;
    MvrChannelRow row;
    const auto vlan = NumberArgument(arguments, "vlanid");
    const auto sTag = NumberArgument(arguments, "mcastvlanstag");
    const auto cTag = NumberArgument(arguments, "mcastvlanctag");
    if (!ParseDottedAddress(arguments.values.at("grpipaddr"), row.group) ||
        !ParseDottedAddress(arguments.values.at("srcipaddr"), row.source) || !vlan || !sTag || !cTag)
        return "bad value";
    row.vlan = *vlan;
    row.sTag = static_cast<int32_t>(*sTag);
    row.cTag = static_cast<int32_t>(*cTag);
    row.ports = arguments.lists.at("portlist");
    Oid index(row.group.begin(), row.group.end());
    index.insert(index.end(), row.source.begin(), row.source.end());
    index.push_back(row.vlan);
    // Column 4 stands for the whole row; a channel of the same group, source and VLAN is refused
    // and nothing is written.
    if (Exists(mib, Cell(MvrChannelEntry(), 4, index)))
        return "entry exists";
    SetMvrChannel(mib, row);
    return {};
}

std::string SetVlanPorts(MibStore& mib, const Arguments& arguments, bool create)
{
    std::set<std::string> keys = {"vlanid", "egressports", "untaggedports"};
    // Required and allowed are the same set, so creating needs vlanname and modifying refuses it.
    if (create)
        keys.insert("vlanname");
    if (auto problem = CheckKeys(arguments, keys, keys); !problem.empty())
        return problem;
    const auto id = NumberArgument(arguments, "vlanid");
    // VLAN IDs 1 to 4094 only; 0 or 4095 is a bad VLAN ID.
    if (!id || *id < 1 || *id > 4094)
        return "bad VLAN ID";
    const Oid nameCell = Cell(VlanEntry(), 2, {*id});
    const auto existing = mib.Get(nameCell);
    // The name column tells whether the VLAN exists: creating an existing VLAN or modifying a
    // missing one is refused.
    if (create == existing.has_value())
        return create ? "entry exists" : "no such VLAN";
    VlanRow row;
    row.id = *id;
    // Modifying keeps the stored name; both port lists are replaced by the ones given.
    row.name = create ? arguments.values.at("vlanname") : existing->bytes;
    row.egress = arguments.lists.at("egressports");
    row.untagged = arguments.lists.at("untaggedports");
    SetVlan(mib, row);
    return {};
}

std::string ModifyPortVlan(MibStore& mib, const Arguments& arguments)
{
    if (auto problem = CheckKeys(arguments, {"portid", "portvlanid"},
                                 {"portid", "portvlanid", "acceptframetypes", "ingressfiltering"});
        !problem.empty())
        return problem;
    const auto port = NumberArgument(arguments, "portid");
    const auto pvid = NumberArgument(arguments, "portvlanid");
    const auto frames = Choice(arguments, "acceptframetypes", {{"all", 1}, {"tagged", 2}});
    const auto filtering = Choice(arguments, "ingressfiltering", {{"true", 1}, {"false", 2}});
    // The PVID must be 1 to 4094; frame types and ingress filtering may be left out, but a word
    // outside their choices is refused.
    if (!port || !pvid || *pvid < 1 || *pvid > 4094 || frames == -1 || filtering == -1)
        return "bad value";
    const Oid index = {*port};
    // The row is found by its PVID cell; this command changes existing rows and never creates one.
    if (!Exists(mib, Cell(Dot1qPortVlanEntry(), 1, index)))
        return "no such port";
    mib.Set(Cell(Dot1qPortVlanEntry(), 1, index), AsnValue::MakeUnsigned(snmp::asn::Gauge32, *pvid));
    if (frames)
        mib.Set(Cell(Dot1qPortVlanEntry(), 2, index), AsnValue::MakeInteger(*frames));
    if (filtering)
        mib.Set(Cell(Dot1qPortVlanEntry(), 3, index), AsnValue::MakeInteger(*filtering));
    return {};
}

std::string ModifyEthernet(MibStore& mib, const Arguments& arguments)
{
    if (auto problem = CheckKeys(arguments, {"ifname", "ip", "mask", "orl"},
                                 {"ifname", "ip", "mask", "orl", "mgmtvlanid", "priority", "speed", "usedhcp",
                                  "duplex", "enable", "disable"});
        !problem.empty())
        return problem;
    const std::string& ifname = arguments.values.at("ifname");
    // Only "eth-N" names an uplink, N being its number: "eth-2" gives 2, while "eth-", "eth-x" or
    // any other name gives 0, refused below as a bad value.
    const uint32_t uplink = ifname.starts_with("eth-") ? Number(ifname.substr(4)).value_or(0) : 0;
    std::array<uint8_t, 4> address{};
    std::array<uint8_t, 4> mask{};
    const auto orl = NumberArgument(arguments, "orl");
    const auto speed = Choice(arguments, "speed", {{"auto", 0x80}, {"10bt", 0x40}, {"100bt", 0x20}, {"1000bt", 0x10}});
    const auto dhcp = Choice(arguments, "usedhcp", {{"true", 1}, {"false", 2}});
    const auto duplex = Choice(arguments, "duplex", {{"auto", 1}, {"half", 2}, {"full", 3}});
    const bool hasVlan = arguments.values.contains("mgmtvlanid");
    const bool hasPriority = arguments.values.contains("priority");
    const auto vlan = NumberArgument(arguments, "mgmtvlanid");
    const auto priority = NumberArgument(arguments, "priority");
    // Every check comes before the first write: enable and disable together, or a mgmtvlanid or
    // priority given but not a number, refuses the whole line.
    if (uplink == 0 || !ParseDottedAddress(arguments.values.at("ip"), address) ||
        !ParseDottedAddress(arguments.values.at("mask"), mask) || !orl || speed == -1 || dhcp == -1 ||
        duplex == -1 || (hasVlan && !vlan) || (hasPriority && !priority) ||
        (arguments.flags.contains("enable") && arguments.flags.contains("disable")))
        return "bad value";
    const Oid index = {uplink};
    const Oid entry = EthernetIntfEntry();
    // The uplink must already have an address cell; one without a row answers no such interface.
    if (!Exists(mib, Cell(entry, 2, index)))
        return "no such interface";
    mib.Set(Cell(entry, 2, index), AsnValue::MakeOctets(std::string(address.begin(), address.end()), snmp::asn::IpAddress));
    mib.Set(Cell(entry, 3, index), AsnValue::MakeOctets(std::string(mask.begin(), mask.end()), snmp::asn::IpAddress));
    mib.Set(Cell(entry, 10, index), AsnValue::MakeInteger(static_cast<int32_t>(*orl)));
    if (vlan)
        mib.Set(Cell(entry, 13, index), AsnValue::MakeInteger(static_cast<int32_t>(*vlan)));
    if (priority)
        mib.Set(Cell(entry, 15, index), AsnValue::MakeInteger(static_cast<int32_t>(*priority)));
    if (speed)
        mib.Set(Cell(entry, 4, index), AsnValue::MakeOctets(std::string(1, static_cast<char>(*speed))));
    if (dhcp)
        mib.Set(Cell(entry, 5, index), AsnValue::MakeInteger(*dhcp));
    if (duplex)
        mib.Set(Cell(entry, 8, index), AsnValue::MakeInteger(*duplex));
    if (arguments.flags.contains("enable"))
        SetAdminStatus(mib, uplink, 1);
    if (arguments.flags.contains("disable"))
        SetAdminStatus(mib, uplink, 2);
    return {};
}

}  // namespace

std::string ApplyCommandLine(MibStore& mib, const std::string& line)
{
    const std::vector<std::string> tokens = Tokens(line);
    struct Command {
        std::vector<std::string> words;
        std::string (*apply)(MibStore&, const Arguments&);
    };
    // Lambdas that capture nothing convert to the plain function pointer the table holds; the
    // first entry whose words start the line wins.
    static const Command commands[] = {
        {{"create", "igmpsnoop", "mvlan", "config"}, CreateMvrChannel},
        {{"create", "vlan", "static"}, [](MibStore& m, const Arguments& a) { return SetVlanPorts(m, a, true); }},
        {{"modify", "vlan", "static"}, [](MibStore& m, const Arguments& a) { return SetVlanPorts(m, a, false); }},
        {{"modify", "gvrp", "port", "info"}, ModifyPortVlan},
        {{"modify", "ethernet", "intf"}, ModifyEthernet},
    };
    for (const Command& command : commands) {
        // Only a prefix is matched; words after the command's own go to ParseArguments, so "create
        // vlan static extra" fails as unknown parameter extra.
        if (!StartsWithWords(tokens, command.words))
            continue;
        Arguments arguments;
        if (auto problem = ParseArguments(tokens, command.words.size(), arguments); !problem.empty())
            return problem;
        return command.apply(mib, arguments);
    }
    return "unknown command";
}

ApplyReport ApplyConfiguration(MibStore& mib, const std::string& text)
{
    ApplyReport report;
    std::istringstream stream(text);
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        // Counted before the blank-line skip, so the reported numbers match the text's own lines.
        ++number;
        // Without this, a blank line of CRLF text would not count as blank, would give no words
        // and be reported as an unknown command.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Lines of only spaces and tabs are skipped, counted neither as applied nor as errors.
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        // A refused line is reported with its number and the lines after it still run; what
        // earlier lines wrote stays.
        if (auto problem = ApplyCommandLine(mib, line); !problem.empty())
            report.errors.push_back("line " + std::to_string(number) + ": " + problem);
        else
            ++report.applied;
    }
    return report;
}

}  // namespace devicesim
