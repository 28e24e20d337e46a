// MIB-2 system group (1.3.6.1.2.1.1) of every model.

#include <chrono>

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

// Fills in the MIB-2 system scalars system.leaf.0 for the given model.
void InstallSystemGroup(MibStore& mib, const ModelInfo& model)
{
    const snmp::Oid system = {1, 3, 6, 1, 2, 1, 1};
    auto object = [&system](uint32_t leaf) {
        snmp::Oid oid = system;
        oid.push_back(leaf);
        oid.push_back(0);
        return oid;
    };
    using snmp::AsnValue;

    // The description is built from the model's text and DSL port count. For example, text "X"
    // with 24 ports gives "X IP DSLAM, 24 ADSL2+ ports".
    mib.Set(object(1),
            AsnValue::MakeOctets(model.text + " IP DSLAM, " + std::to_string(model.dslPorts) +
                                 " ADSL2+ ports"),
            Access::ReadOnly);
    mib.Set(object(2), AsnValue::MakeOid(ModelObjectId(model)), Access::ReadOnly);

    // The uptime counts from when this install runs, not from the simulator's start.
    const auto start = std::chrono::steady_clock::now();
    // The uptime is computed on each read. The millisecond difference is divided by 10 to get
    // hundredths, and the uint32_t cast makes it wrap at 2^32.
    mib.SetLive(
        object(3), snmp::asn::TimeTicks,
        [start] {
            auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            // TimeTicks count hundredths of a second and wrap at 2^32.
            return AsnValue::MakeUnsigned(snmp::asn::TimeTicks,
                                          static_cast<uint32_t>(elapsed.count() / 10));
        },
        Access::ReadOnly);

    // Contact, name and location are writable. LimitSize below caps each one at
    // DisplayStringMaxSize octets and allows them to be empty.
    mib.Set(object(4), AsnValue::MakeOctets("support@example.net"), Access::ReadWrite);
    mib.Set(object(5), AsnValue::MakeOctets(model.text), Access::ReadWrite);
    mib.Set(object(6), AsnValue::MakeOctets("lab rack 1"), Access::ReadWrite);
    for (const uint32_t leaf : {4u, 5u, 6u})
        mib.LimitSize(object(leaf), 0, DisplayStringMaxSize);
    // All seven layers.
    mib.Set(object(7), AsnValue::MakeInteger(127), Access::ReadOnly);
}

}  // namespace devicesim
