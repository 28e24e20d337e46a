#pragma once
// What a run changed on the simulated device under some subtrees: each object it added, removed
// or gave another value, as "+OID=value", "-OID=value" texts (a changed object gives both; "P"
// and "Q" stand for the two private roots, an INTEGER reads in decimal, anything else as its type
// tag and its content in hex, a counter or clock by its type alone). A run whose step the device refused must leave none behind that it
// takes back.
//
//   DeviceChanges changes(agent->Mib(), {Private(".10.1"), Private(".10.3")});
//   ... the run ...
//   EXPECT_EQ(changes.Since(), std::vector<std::string>{});

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/snmp/Asn.h"
#include "snmp/Snmpunit.h"
#include "tools/devicesim/DeviceSim.h"

class DeviceChanges {
public:
    DeviceChanges(const devicesim::MibStore& mib, std::vector<snmp::Oid> subtrees)
        : mib_(mib), subtrees_(std::move(subtrees)), before_(Held())
    {
    }

    // The changes since the object was made, in OID order: "-" the value before, "+" the value now.
    std::vector<std::string> Since() const
    {
        const Objects now = Held();
        std::vector<std::string> changes;
        auto b = before_.begin();
        auto n = now.begin();
        while (b != before_.end() || n != now.end()) {
            if (n == now.end() || (b != before_.end() && b->first < n->first)) {
                changes.push_back("-" + OidText(b->first) + "=" + b->second);
                ++b;
            } else if (b == before_.end() || n->first < b->first) {
                changes.push_back("+" + OidText(n->first) + "=" + n->second);
                ++n;
            } else {
                if (b->second != n->second) {
                    changes.push_back("-" + OidText(b->first) + "=" + b->second);
                    changes.push_back("+" + OidText(n->first) + "=" + n->second);
                }
                ++b;
                ++n;
            }
        }
        return changes;
    }

private:
    using Objects = std::map<snmp::Oid, std::string>;

    Objects Held() const
    {
        Objects held;
        for (const snmp::Oid& subtree : subtrees_)
            for (const snmp::VarBind& object : mib_.Subtree(subtree))
                held[object.name] = ValueText(object.value);
        return held;
    }
    static std::string OidText(const snmp::Oid& oid)
    {
        std::string text;
        for (uint32_t arc : oid)
            text += "." + std::to_string(arc);
        for (const auto& [root, letter] : {std::pair{PrivateMibRoot, "P"}, std::pair{PrivateMibRoot2, "Q"}}) {
            const std::string prefix = ".1.3.6.1.4.1." + root + ".";
            if (text.starts_with(prefix))
                return letter + text.substr(prefix.size() - 1);
        }
        return text;
    }
    static std::string ValueText(const snmp::AsnValue& value)
    {
        if (value.type == snmp::asn::Integer)
            return std::to_string(value.number);
        // A counter or a clock moves on its own: only its being there counts.
        if (value.type == snmp::asn::Counter32 || value.type == snmp::asn::Counter64 || value.type == snmp::asn::TimeTicks)
            return "t" + std::to_string(value.type);
        std::string text = "t" + std::to_string(value.type) + ":" + std::to_string(value.number) + ":";
        for (unsigned char c : value.bytes) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", c);
            text += pair;
        }
        return text;
    }

    const devicesim::MibStore& mib_;
    std::vector<snmp::Oid> subtrees_;
    Objects before_;
};
