// What a reader of the port/PVC cache goes through: the refresh behind the waiting dialog and
// its messages.

#include <gtest/gtest.h>

#include <algorithm>

#include <QProgressBar>

#include "snmp/PortPvcCache.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/WaitingDlg.h"
#include "tests/snmp/BrokenWalk.h"
#include "tests/snmp_ui/DeviceDialogTest.h"

namespace {

class PortPvcCacheReaderTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        WaitingDialog = &waiting;
    }
    void TearDown() override
    {
        WaitingDialog = nullptr;
        DeviceDialogTest::TearDown();
    }

    TWaitingDialog waiting;
    TPortPvcCache cache;
};

TEST_F(PortPvcCacheReaderTest, ADirtyCacheIsRefreshedBehindTheWaitingDialogAndThenValid)
{
    ASSERT_TRUE(PreparePortPvcCacheForReading(cache));
    EXPECT_TRUE(user.Records().empty());
    EXPECT_EQ(cache.Dirty, 0);
    EXPECT_EQ(CountSlotPvcs(cache.Slots[0]), 2);
    EXPECT_FALSE(waiting.isVisible());
    EXPECT_EQ(waiting.ProgressBar->value(), 100);

    // A clean cache is read as it stands.
    agent->ClearLog();
    ASSERT_TRUE(PreparePortPvcCacheForReading(cache));
    EXPECT_TRUE(agent->Log().empty());
}

TEST_F(PortPvcCacheReaderTest, ASilentAgentGivesConnectionLostThenTheReadersFailure)
{
    SilenceDevice();
    EXPECT_FALSE(PreparePortPvcCacheForReading(cache));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Get snmp information failed."}));
    EXPECT_EQ(cache.Dirty, 1);
    EXPECT_FALSE(waiting.isVisible());

    user.Clear();
    EXPECT_FALSE(PreparePortPvcCacheForReading(cache, "Get Port/PVC information failed."));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Get Port/PVC information failed."}));
}

TEST_F(PortPvcCacheReaderTest, ABridgePortWalkThatRepeatsFailsTheReaderAndLeavesTheCacheDirty)
{
    const std::string bridge = ".1.3.6.1.2.1.17.1.4.1.2.";
    BreakWalk(*agent, bridge + "2", bridge + "2");
    EXPECT_FALSE(PreparePortPvcCacheForReading(cache));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
    EXPECT_EQ(cache.Dirty, 1);
    EXPECT_FALSE(waiting.isVisible());
}

TEST_F(PortPvcCacheReaderTest, ACacheThatFailsItsValidityCheckStaysDirty)
{
    // The status monitor has not filled the bases yet: no ATM interface counts as known.
    IfIndexBaseTable.Clear();
    EXPECT_TRUE(PreparePortPvcCacheForReading(cache));
    EXPECT_EQ(cache.Dirty, 1);
}

TEST_F(PortPvcCacheReaderTest, ADeviceNumberThatDoesNotConvertFailsTheRefreshWithItsMessage)
{
    // The ATM layer's lower interface of the first port's ATM interface.
    const snmp::Oid lower = devicesim::ParseOid(".1.3.6.1.4.1.5432.1300.8.1.1.2.1.1.160");
    const struct {
        const char* name;
        snmp::AsnValue value;
    } cases[] = {
        {"a Gauge32 beyond the 32-bit integers", snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, 4294967295u)},
        {"a text", snmp::AsnValue::MakeOctets("x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.Clear();
        devicesim::Faults faults;
        faults.values[lower] = c.value;
        agent->SetFaults(faults);
        EXPECT_FALSE(PreparePortPvcCacheForReading(cache));
        EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
        EXPECT_FALSE(waiting.isVisible());
        EXPECT_EQ(cache.Dirty, 1);
    }
}

TEST_F(PortPvcCacheReaderTest, AWalkThatNeverEndsFailsOncePastTheRowsItsTableCanHold)
{
    // The EOA table answers one more row for ever; a device has at most 8 PVCs on each of 48
    // ports, so the walk ends after 384 rows and one more request.
    devicesim::Faults faults;
    faults.endlessEntry = devicesim::ParseOid(".1.3.6.1.4.1.5432.1300.8.1.4.1.1");
    agent->SetFaults(faults);
    agent->ClearLog();
    EXPECT_FALSE(PreparePortPvcCacheForReading(cache));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
    EXPECT_EQ(cache.Dirty, 1);
    const snmp::Oid eoa = devicesim::ParseOid(".1.3.6.1.4.1.5432.1300.8.1.4.1.1.2");
    int eoaSteps = 0;
    for (const devicesim::ReceivedRequest& request : agent->Log())
        if (request.pduType == snmp::pdu::GetNextRequest && !request.bindings.empty() &&
            request.bindings[0].name.size() >= eoa.size() &&
            std::equal(eoa.begin(), eoa.end(), request.bindings[0].name.begin()))
            ++eoaSteps;
    EXPECT_LE(eoaSteps, 385);
}

TEST_F(PortPvcCacheReaderTest, TheWaitingDialogIsShownWhileTheWalksRun)
{
    bool seenVisible = false;
    int highest = -1;
    // Read the dialog from inside the refresh: each GET of a PVC's details comes after a repaint.
    QObject::connect(waiting.ProgressBar, &QProgressBar::valueChanged, [&](int value) {
        seenVisible = seenVisible || waiting.isVisible();
        EXPECT_GE(value, highest == 69 ? 68 : highest);  // 69 after the EOA walk, 68 + rows after it
        highest = std::max(highest, value);
    });
    ASSERT_EQ(RefreshPortPvcCache(cache), SnmpResultOk);
    EXPECT_TRUE(seenVisible);
    EXPECT_EQ(highest, 100);
}

}  // namespace
