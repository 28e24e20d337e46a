#pragma once
// A spanning tree, RSTP, MAC limit or bridge information test: the device's SETs as texts,
// each item "OID=value" (a Gauge32 value written "g" + value), and the GETs it received.

#include <string>
#include <vector>

#include <QLineEdit>
#include <QStringList>

#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/Snmpunit.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/SpanningTreeModule.h"

using SetTexts = std::vector<std::vector<std::string>>;

class SpanningTreeTest : public PvcCacheDialogTest {
protected:
    static std::string T(const snmp::Oid& oid) { return OidToText(oid); }

    SetTexts SentSets() const
    {
        SetTexts sets;
        for (const auto& request : Sets()) {
            std::vector<std::string> set;
            for (const auto& binding : request.bindings)
                set.push_back(OidToText(binding.name) + "=" +
                              (binding.value.type == snmp::asn::Gauge32 ? "g" : "") +
                              std::to_string(binding.value.number));
            sets.push_back(set);
        }
        return sets;
    }

    // The OIDs of each GET, in order.
    std::vector<std::vector<std::string>> Gets() const
    {
        std::vector<std::vector<std::string>> gets;
        for (const auto& request : agent->Log()) {
            if (request.pduType != snmp::pdu::GetRequest)
                continue;
            std::vector<std::string> names;
            for (const auto& binding : request.bindings)
                names.push_back(OidToText(binding.name));
            gets.push_back(names);
        }
        return gets;
    }

    void SetInteger(const snmp::Oid& oid, int32_t value) { agent->Mib().Set(oid, snmp::AsnValue::MakeInteger(value)); }

    // A bridge Apply of three timers (max age, hello time, forward delay) and how its dialog reads.
    template <typename Dialog>
    struct BridgeTimers {
        void (Dialog::*read)();
        void (Dialog::*apply)();
        QLineEdit* Dialog::*maxAge;
        QLineEdit* Dialog::*hello;
        snmp::Oid first;  // the first object the read GETs
        QString failure;  // what the read says when it fails
    };

    // A first showing whose read failed leaves the bridge timers blank: the bridge Apply sends
    // nothing and says that the read failed, not that a blank is no number, whichever of the three
    // timers is the first the operator left blank.
    template <typename Dialog>
    void BlankTimersSayTheReadsFailure(const BridgeTimers<Dialog>& timers)
    {
        struct Typed {
            const char* name;
            const char* maxAge;  // nullptr: left as the read left it
            const char* hello;
        };
        const Typed typed[] = {
            {"nothing typed", nullptr, nullptr},
            {"only the max age typed", "20", nullptr},
            {"the max age and the hello time typed", "20", "2"},
        };
        for (const Typed& t : typed) {
            for (const auto& [name, mode] : read_failure::Modes) {
                const auto faults = read_failure::GetFaultsFor(mode, timers.first);
                if (!faults)
                    continue;
                SCOPED_TRACE(std::string(t.name) + ", " + name);
                Dialog first;
                agent->SetFaults(*faults);
                ExpectSilentAgent();
                platform::ui::RunHandler([&] { (first.*timers.read)(); });
                agent->SetFaults({});
                platform::SetTimeScale(TimeScale);
                if (t.maxAge != nullptr)
                    operator_acts::Type(*(first.*timers.maxAge), t.maxAge);
                if (t.hello != nullptr)
                    operator_acts::Type(*(first.*timers.hello), t.hello);
                Forget();
                platform::ui::RunHandler([&] { (first.*timers.apply)(); });
                EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
                EXPECT_EQ(user.MessageTexts(), QStringList{timers.failure});
            }
        }
    }
};
