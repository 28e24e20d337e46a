// The DSL profile tables as the manager and the simulated device share them: the profile name
// index, and the device's refusals that the dialogs report.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "dialogs/line/DslProfileValues.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tools/devicesim/DslProfileModule.h"

namespace {

using namespace dslprofile;

// Tests the profile name index in both directions, then the simulated device's profile table and
// port mapping table through the screen helpers. NameCase pairs a name with its expected index and
// prints as its label in test names. The index is the name's length followed by one sub-identifier
// per octet, so "abc" gives 3.97.98.99. DslProfileDeviceTest begins the device handler after the
// base setup, so that its profile creation and the helpers that list, destroy and map profiles
// reach the simulated device.
struct NameCase {
    const char* label;
    std::string name;
    std::string index;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class ProfileNameIndexTest : public testing::TestWithParam<NameCase> {};

TEST_P(ProfileNameIndexTest, NameAndIndexGoBothWays)
{
    EXPECT_EQ(ProfileNameIndex(GetParam().name), GetParam().index);
    // ProfileNameOf is the inverse, returning the name wrapped in an optional.
    EXPECT_EQ(ProfileNameOf(GetParam().index), std::optional<std::string>(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Names, ProfileNameIndexTest,
                         testing::Values(NameCase{"abc", "abc", "3.97.98.99"}, NameCase{"empty", "", "0"},
                                         // An octet above 127 is one sub-identifier 128..255, never negative.
                                         NameCase{"high", "\xC8" "A\xFF", "3.200.65.255"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ProfileNameIndex, AnIndexThatIsNotOneWholeNameNamesNoProfile)
{
    // Each index is rejected: a length above the octets given, a length below them, text that is
    // no number, a sub-identifier beyond one octet (300), and an empty index.
    for (const char* index : {"3.97.98", "2.97.98.5", "x", "1.300", ""})
        EXPECT_EQ(ProfileNameOf(index), std::nullopt) << index;
}

class DslProfileDeviceTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        // The device handler is begun only after the base SetUp has run.
        screen::BeginDeviceHandler();
    }
    SnmpResult Create(const std::string& name)
    {
        // Creates a profile row by setting its row status to create-and-go at the name's index.
        return screen::CreateAndGo(DslProfileRowStatusOid + ProfileNameIndex(name), {});
    }
};

TEST_F(DslProfileDeviceTest, TheDeviceListsItsProfilesByName)
{
    EXPECT_EQ(ListProfiles(), (std::optional<std::vector<std::string>>{{"FAST", "DEFVAL", "ADSL2PLUS"}}));
}

TEST_F(DslProfileDeviceTest, TheDeviceRefusesADuplicateNameAndDestroyingAProfileInUse)
{
    // An existing name and an empty name are both refused.
    EXPECT_NE(Create("DEFVAL"), SnmpResultOk);
    EXPECT_NE(Create(""), SnmpResultOk);
    ASSERT_EQ(Create("spare"), SnmpResultOk);
    // Port 1 uses DEFVAL from the start.
    EXPECT_NE(DestroyProfile("DEFVAL"), SnmpResultOk);
    ASSERT_EQ(MapPort(1, "spare"), SnmpResultOk);
    // A profile that a port uses cannot be destroyed until that port is mapped to another profile.
    EXPECT_NE(DestroyProfile("spare"), SnmpResultOk);
    ASSERT_EQ(MapPort(1, "DEFVAL"), SnmpResultOk);
    EXPECT_EQ(DestroyProfile("spare"), SnmpResultOk);
    // Once the spare profile is gone, the list is back to the three factory profiles in their
    // order.
    EXPECT_EQ(ListProfiles(), (std::optional<std::vector<std::string>>{{"FAST", "DEFVAL", "ADSL2PLUS"}}));
}

TEST_F(DslProfileDeviceTest, APortMapsOnlyToAProfileTheDeviceHas)
{
    EXPECT_NE(MapPort(2, "nosuch"), SnmpResultOk);
    EXPECT_NE(MapPort(2, ""), SnmpResultOk);
    // Port 49 lies beyond the 48 rows, and none of these refusals changed port 2's cell.
    EXPECT_NE(MapPort(49, "DEFVAL"), SnmpResultOk);
    EXPECT_EQ(Octets(Private2(".7.2.1.2.2")), devicesim::FactoryPortProfile(2));
}

TEST_F(DslProfileDeviceTest, TheMapHasFortyEightRowsButOnlyTheModelsPortsAreRead)
{
    UseDevice("KWO_M_DC");
    screen::BeginDeviceHandler();
    // The 24-port model still answers for row 48, but ReadPortMapping keeps only ports 1 to 24.
    EXPECT_EQ(Octets(Private2(".7.2.1.2.48")), devicesim::FactoryPortProfile(48));
    const auto mapping = ReadPortMapping();
    ASSERT_EQ(mapping.size(), 24u);
    EXPECT_EQ(mapping.begin()->first, 1);
    EXPECT_EQ(mapping.rbegin()->first, 24);
    EXPECT_EQ(mapping.at(24), devicesim::FactoryPortProfile(24));
}

TEST_F(DslProfileDeviceTest, AMapRowIsPlacedAtItsOwnPortWhenAnEarlierRowIsMissing)
{
    // With row 2 removed, the rows after it keep their own port numbers instead of shifting down.
    agent->Mib().Remove(Private2(".7.2.1.2.2"));
    const auto mapping = ReadPortMapping();
    EXPECT_EQ(mapping.count(2), 0u);
    EXPECT_EQ(mapping.at(1), devicesim::FactoryPortProfile(1));
    EXPECT_EQ(mapping.at(3), devicesim::FactoryPortProfile(3));
    EXPECT_EQ(mapping.at(48), devicesim::FactoryPortProfile(48));
}

}  // namespace
