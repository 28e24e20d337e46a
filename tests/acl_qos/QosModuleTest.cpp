// The simulated device's IRL tables: what it refuses, so that the dialogs' failure roads meet
// the answers of a device.

#include <gtest/gtest.h>

#include "dialogs/acl_qos/QosObjects.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "tests/acl_qos/QosTest.h"

namespace {

// Each case lists the INTEGER SETs sent together in one request and whether the simulated device
// should take them as a whole.
struct SetCase {
    const char* name;
    std::vector<std::pair<std::string, int64_t>> integers;  // OID suffix under the private root, value
    std::string profileName = {};                           // column 2 of binding 198 when not empty
    bool accepted;
};

// Each case stays beside binding 198 of profile "default", made in the test body, so the in-use
// and second-binding cases depend on it.
const SetCase SetCases[] = {
    {"ANewProfile", {{".9.2.1.3.103.111.108.100", 64}, {".9.2.1.10.103.111.108.100", 4}}, {}, true},
    {"ANameOfNineOctets", {{".9.2.1.10.97.97.97.97.97.97.97.97.97", 4}}, {}, false},
    {"ARateAboveTheLimit", {{".9.2.1.3.97", 16001}, {".9.2.1.10.97", 4}}, {}, false},
    {"ABurstBelowTheLimit", {{".9.2.1.4.97", 95}, {".9.2.1.10.97", 4}}, {}, false},
    {"AnotherConformAction", {{".9.2.1.7.97", 2}, {".9.2.1.10.97", 4}}, {}, false},
    {"AProfileInUse", {{".9.2.1.10.100.101.102.97.117.108.116", 6}}, {}, false},
    {"ABindingOfAPvc", {{".9.1.1.3.199", 4}}, "default", true},
    {"ABindingOfNoPvc", {{".9.1.1.3.5", 4}}, "default", false},
    {"ASecondBindingOfAPvc", {{".9.1.1.3.198", 4}}, "default", false},
};

class QosModuleSets : public QosTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(QosModuleSets, AreAcceptedOrRefused)
{
    devicesim::AddIrlBinding(Mib(), 198, "default");
    std::vector<SSnmpOidTypeValue> items;
    for (const auto& [suffix, value] : GetParam().integers)
        items.push_back(screen::IntegerItem(screen::PrivateOid(suffix), std::to_string(value)));
    if (!GetParam().profileName.empty()) {
        // Only for cases with a profile name: the first suffix must be a binding OID under
        // .9.1.1.3., whose remainder is the row index, e.g. ".9.1.1.3.199" gives "199", where the
        // name column is then set.
        const std::string index = GetParam().integers.front().first.substr(std::string(".9.1.1.3.").size());
        items.push_back(screen::OctetStringItem(IrlInterfaceMapNameOid + index, GetParam().profileName));
    }
    screen::BeginDeviceHandler();
    // Only an OK result counts as accepted; any other result counts as refused, whatever the
    // error.
    EXPECT_EQ(SnmpSetList(items) == SnmpResultOk, GetParam().accepted);
}

// Each test is named after its case's name, which therefore has to be a valid test name.
INSTANTIATE_TEST_SUITE_P(Qos, QosModuleSets, ::testing::ValuesIn(SetCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
