// The row road against the simulated device: the scope that holds a line or bridge port down
// around a write brings it up again on every way out and only when it was up; the combined
// creation is one SET; an undo list takes back the rows of a creation that went wrong.

#include <gtest/gtest.h>

#include <stdexcept>

#include "snmp/SharedOids.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/snmp_ui/DeviceDialogTest.h"

namespace {

using snmp::AsnValue;

// Fixture over the simulated device. Sets() turns the agent's log into the writes each test
// compares, so every test states its expectation as whole SET requests in the order sent.
class RowRoadTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        // The scopes and creations below are given no agent of their own. The tests expect their
        // requests at this default, the local agent with its two community names.
        SetSnmpDefaultAgent({"127.0.0.1", "public", "private"});
    }
    // Each SET's bindings as "OID=value" texts, oldest first.
    std::vector<std::vector<std::string>> Sets() const
    {
        std::vector<std::vector<std::string>> sets;
        for (const auto& request : agent->Log()) {
            // GETs that read a port's state are dropped, so a test compares writes alone.
            if (request.pduType != snmp::pdu::SetRequest)
                continue;
            std::vector<std::string> set;
            for (const auto& binding : request.bindings)
                set.push_back(OidToText(binding.name) + "=" + std::to_string(binding.value.number));
            sets.push_back(set);
        }
        return sets;
    }
};

TEST_F(RowRoadTest, ALineHeldDownComesBackUpOnEveryWayOutOnlyWhenItWasUp)
{
    const std::string line = std::to_string(IfIndexBaseTable[DslLineIfIndexBase]);
    const snmp::Oid admin = devicesim::ParseOid(IfAdminStatusOid + line);
    const std::string adminText = OidToText(admin);
    enum class Before { Up, Down, Unreadable };
    enum class Way { Success, Refusal, Exception };
    // Nine runs in all: each state before the scope crossed with each way out of it. The MIB is
    // reset and the log cleared on every run.
    for (Before before : {Before::Up, Before::Down, Before::Unreadable}) {
        for (Way way : {Way::Success, Way::Refusal, Way::Exception}) {
            // Removing the object makes the scope's read get no value, which is the Unreadable
            // case.
            if (before == Before::Unreadable)
                agent->Mib().Remove(admin);
            else
                agent->Mib().Set(admin, AsnValue::MakeInteger(before == Before::Up ? 1 : 2));
            agent->ClearLog();
            try {
                screen::PortDownScope down(screen::PortDownScope::Line, line);
                EXPECT_EQ(down.WasUp(), before == Before::Up);
                if (way == Way::Exception)
                    throw std::runtime_error("raised inside the write");
                // The continue leaves the scope's block early, so its destructor runs just as it
                // does on a normal end or a throw.
                if (way == Way::Refusal)
                    continue;
            } catch (const std::runtime_error&) {
            }
            // Every way out starts with the down SET (2). The up SET (1) follows only when the
            // line read 1. For example, Up/Exception gives {=2},{=1}, and Down/Success gives {=2}
            // alone.
            std::vector<std::vector<std::string>> expected{{adminText + "=2"}};
            if (before == Before::Up)
                expected.push_back({adminText + "=1"});
            // The trace prints the enum indexes, so "0/2" means Up with Exception.
            EXPECT_EQ(Sets(), expected) << static_cast<int>(before) << "/" << static_cast<int>(way);
        }
    }
}

TEST_F(RowRoadTest, ALineWhoseStateCannotBeReadCanBeLeftUntouched)
{
    const std::string line = std::to_string(IfIndexBaseTable[DslLineIfIndexBase]);
    agent->Mib().Remove(devicesim::ParseOid(IfAdminStatusOid + line));
    agent->ClearLog();
    {
        // With OnlyWhenUp, a state that cannot be read leaves the scope not held and sends
        // nothing. The test above shows that the default mode still sets an unreadable line down.
        screen::PortDownScope down(screen::PortDownScope::Line, line, {}, screen::PortDownScope::OnlyWhenUp);
        EXPECT_FALSE(down.Held());
    }
    EXPECT_TRUE(Sets().empty());
}

// Only a port that reads up is taken down and brought back; Leave() keeps it as it stands.
TEST_F(RowRoadTest, APortHeldOnlyWhenUpIsNotTouchedUnlessItReadsUp)
{
    const snmp::Oid admin = devicesim::ParseOid(BridgePortAdminStatusOid + "7");
    const std::string adminText = OidToText(admin);
    struct Case {
        int32_t before;
        bool leave;
        std::vector<std::vector<std::string>> sets;
    };
    // Value 3, neither up nor down, is handled like 2: no SET at all. Held() is still true in
    // every case. Leave() after the down SET keeps the port down, with no up SET.
    const Case cases[] = {
        {1, false, {{adminText + "=2"}, {adminText + "=1"}}},
        {1, true, {{adminText + "=2"}}},
        {2, false, {}},
        {3, false, {}},
    };
    for (const Case& c : cases) {
        agent->Mib().Set(admin, AsnValue::MakeInteger(c.before));
        agent->ClearLog();
        {
            screen::PortDownScope down(screen::PortDownScope::BridgePort, "7", {}, screen::PortDownScope::OnlyWhenUp);
            EXPECT_TRUE(down.Held());
            EXPECT_EQ(down.WasUp(), c.before == 1);
            if (c.leave)
                down.Leave();
        }
        EXPECT_EQ(Sets(), c.sets) << c.before << "/" << c.leave;
    }
}

TEST_F(RowRoadTest, APortThatAlwaysComesBackIsNotReadAndIsSetUpWhateverItWas)
{
    const snmp::Oid admin = devicesim::ParseOid(BridgePortAdminStatusOid + "7");
    const std::string adminText = OidToText(admin);
    // AlwaysBackUp sends down and then up without reading first, even when the object is missing
    // or already reads 2.
    for (const bool unreadable : {false, true}) {
        if (unreadable)
            agent->Mib().Remove(admin);
        else
            agent->Mib().Set(admin, AsnValue::MakeInteger(2));
        agent->ClearLog();
        {
            screen::PortDownScope down(screen::PortDownScope::BridgePort, "7", {}, screen::PortDownScope::AlwaysBackUp);
        }
        EXPECT_EQ(Sets(), (std::vector<std::vector<std::string>>{{adminText + "=2"}, {adminText + "=1"}}));
        // The log is cleared at the start of each run, so a zero here belongs to that run alone.
        EXPECT_EQ(Requests(snmp::pdu::GetRequest), 0u);
    }
}

TEST_F(RowRoadTest, ABridgePortIsHeldDownThroughThePrivateAdminStatus)
{
    const snmp::Oid admin = devicesim::ParseOid(BridgePortAdminStatusOid + "7");
    agent->Mib().Set(admin, AsnValue::MakeInteger(1));
    {
        screen::PortDownScope down(screen::PortDownScope::BridgePort, "7");
        // Inside the scope the private bridge-port admin column reads 2. After the scope it reads
        // 1 again.
        EXPECT_EQ(agent->Mib().Get(admin)->number, 2);
    }
    EXPECT_EQ(agent->Mib().Get(admin)->number, 1);
}

TEST_F(RowRoadTest, TheCombinedCreationIsOneSetOfWaitColumnsAndGo)
{
    const std::string status = ".1.3.6.1.4.1." + PrivateMibRoot + ".99.1.9.3";
    const std::string column = ".1.3.6.1.4.1." + PrivateMibRoot + ".99.1.2.3";
    const SSnmpOidTypeValue columns[] = {screen::IntegerItem(column, "17")};
    screen::CreateCombined(status, columns);
    // All in one PDU: the row status as 5 (createAndWait), then the columns in order, then 4
    // (createAndGo), following the standard RowStatus values.
    EXPECT_EQ(Sets(), (std::vector<std::vector<std::string>>{{status + "=5", column + "=17", status + "=4"}}));
}

TEST_F(RowRoadTest, TheRowsOfACreationThatWentWrongAreTakenBackLastFirst)
{
    const std::string first = ".1.3.6.1.4.1." + PrivateMibRoot + ".99.1.9.1";
    const std::string second = ".1.3.6.1.4.1." + PrivateMibRoot + ".99.2.9.1";
    {
        screen::RowUndo undo;
        undo.Created(first);
        undo.Created(second);
    }
    // A RowUndo destroyed without Keep() sends 6 (destroy) to each recorded row status, newest
    // first, with each in its own SET.
    EXPECT_EQ(Sets(), (std::vector<std::vector<std::string>>{{second + "=6"}, {first + "=6"}}));

    agent->ClearLog();
    {
        screen::RowUndo undo;
        undo.Created(first);
        undo.Keep();
    }
    // After Keep(), the destructor sends nothing.
    EXPECT_TRUE(Sets().empty());
}

}  // namespace
