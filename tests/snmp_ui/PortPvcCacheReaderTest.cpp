// What a reader of the port/PVC cache goes through: the refresh behind the waiting dialog and
// its messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>

#include <QProgressBar>

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PortPvcRefresh.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/WaitingDlg.h"
#include "tests/snmp/BrokenWalk.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/PortPvcCacheBreaks.h"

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

    // A handler as the program runs it: `read` takes something from the cache, then a SET of a
    // scalar goes out whatever it took.
    void ReadThenWrite(TPortPvcCache& from, const std::function<void(TPortPvcCache&)>& read)
    {
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            read(from);
            const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 7)};
            SnmpSetList(item);
            platform::ui::ShowMessage("Set success.");
        });
    }

    // The device answers everything again, and what it received and what was shown so far is
    // forgotten.
    void DeviceBack()
    {
        agent->SetFaults({});
        agent->ClearLog();
        user.Clear();
    }

    const std::string Scalar = ".1.3.6.1.4.1." + PrivateMibRoot + ".97.1.0";
    TWaitingDialog waiting;
    TPortPvcCache cache;
};

// What a later handler may take from the cache; each reads a PVC the default device has.
const struct {
    const char* name;
    std::function<void(TPortPvcCache&)> read;
} CacheReads[] = {
    {"a slot", [](TPortPvcCache& c) { (void)PortPvcSlotAt(c, 0); }},
    {"a PVC of a port", [](TPortPvcCache& c) { (void)FindPvcEntry(c, 1, 0, 35); }},
    {"the listed PVCs", [](TPortPvcCache& c) { (void)CachedPvcLabels(c); }},
    {"a label's bridge port", [](TPortPvcCache& c) { (void)PvcLabelBridgePort(c, "Port1(0/35)"); }},
    {"the PVC on a bridge port", [](TPortPvcCache& c) { (void)FindPvcByBridgePort(c, 1); }},
    {"the port of a bridge port", [](TPortPvcCache& c) { (void)PortOfBridgePort(c, 1); }},
    {"the port on an ATM interface", [](TPortPvcCache& c) { (void)FindSlotByAtmIfIndex(c, 149); }},
    {"a free AAL5 interface", [](TPortPvcCache& c) { (void)NextFreePvcIfIndex(c); }},
    {"a free EOA interface", [](TPortPvcCache& c) { (void)NextFreeEoaIfIndex(c); }},
    {"a free bridge port", [](TPortPvcCache& c) { (void)NextFreeBridgePort(c); }},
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

// A refresh that stopped inside one of its walks leaves the cache in part: whatever a later
// handler takes from it ends that handler with the read's failure before anything is sent,
// until a refresh reaches its end.
TEST_F(PortPvcCacheReaderTest, ACacheLeftInPartStandsForNothingInALaterHandlerUntilARefreshReachesItsEnd)
{
    agent->Mib().Set(devicesim::ParseOid(Scalar), snmp::AsnValue::MakeInteger(0));
    for (const cache_break::Case& c : cache_break::AllCases()) {
        SCOPED_TRACE(c.Name());
        cache = TPortPvcCache{};
        agent->SetFaults(cache_break::FaultsFor(*c.walk, c.way.way));
        ExpectSilentAgent();
        user.Clear();
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            EXPECT_FALSE(PreparePortPvcCacheForReading(cache));
        });
        EXPECT_TRUE(cache_break::RefreshFailureShown(user.MessageTexts(), c.way.way, "Get snmp information failed."))
            << user.MessageTexts().join(" | ").toStdString();
        EXPECT_FALSE(PortPvcCacheWhole(cache));

        DeviceBack();
        for (const auto& read : CacheReads) {
            SCOPED_TRACE(read.name);
            user.Clear();
            ReadThenWrite(cache, read.read);
            EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
        }
        EXPECT_TRUE(Sets().empty());
        // Nor is it taken for clean by a validity check.
        EXPECT_EQ(PortPvcCacheIsValid(cache), 0);
        EXPECT_EQ(cache.Dirty, 1);

        // The next reader refreshes it whole, and every read stands again.
        user.Clear();
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            EXPECT_TRUE(PreparePortPvcCacheForReading(cache));
        });
        EXPECT_TRUE(PortPvcCacheWhole(cache));
        for (const auto& read : CacheReads)
            ReadThenWrite(cache, read.read);
        EXPECT_EQ(Sets().size(), std::size(CacheReads));
        EXPECT_EQ(user.MessageTexts(), QStringList(static_cast<int>(std::size(CacheReads)), "Set success."));
    }
}

// The handler whose refresh failed has said so: its read of the cache afterwards ends it
// without a second word, and sends nothing.
TEST_F(PortPvcCacheReaderTest, TheHandlerThatSaidItsRefreshFailedEndsSilentlyAtItsRead)
{
    agent->Mib().Set(devicesim::ParseOid(Scalar), snmp::AsnValue::MakeInteger(0));
    agent->SetFaults(cache_break::FaultsFor(cache_break::Walks[2], cache_break::Way::NoAnswerAfterTwoRows));
    ExpectSilentAgent();
    agent->ClearLog();
    ReadThenWrite(cache, [](TPortPvcCache& c) {
        (void)PreparePortPvcCacheForReading(c);
        (void)CachedPvcs(c);
    });
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
    EXPECT_TRUE(Sets().empty());
}

// Another cache left in part, or one a worker thread failed to refresh, stops nothing here.
TEST_F(PortPvcCacheReaderTest, AnotherCacheLeftInPartStopsNothing)
{
    agent->Mib().Set(devicesim::ParseOid(Scalar), snmp::AsnValue::MakeInteger(0));
    ASSERT_TRUE(PreparePortPvcCacheForReading(cache));
    agent->SetFaults(cache_break::FaultsFor(cache_break::Walks[1], cache_break::Way::GenErrAtFirstStep));

    TPortPvcCache other;
    platform::ui::RunHandler([&] {
        screen::BeginDeviceHandler();
        EXPECT_FALSE(PreparePortPvcCacheForReading(other));
    });
    TPortPvcCache workers;
    SnmpResult refreshed = SnmpResultOk;
    std::thread worker([&] {
        PortPvcRefreshView quiet;
        refreshed = RefreshPortPvcCache(workers, quiet);
        // A worker reads what it filled as it stands.
        EXPECT_NE(PortPvcSlotAt(workers, 0), nullptr);
    });
    worker.join();
    EXPECT_NE(refreshed, SnmpResultOk);
    EXPECT_FALSE(PortPvcCacheWhole(workers));

    DeviceBack();
    ReadThenWrite(cache, [](TPortPvcCache& c) { ASSERT_NE(FindPvcEntry(c, 1, 0, 35), nullptr); });
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set success."});
}

// Read outside every handler on the handlers' thread (a timer, the front panel), a cache left in
// part ends nothing, since no handler is there to end: the reader sees no PVC at all.
TEST_F(PortPvcCacheReaderTest, ACacheLeftInPartReadOutsideEveryHandlerIsEmpty)
{
    platform::ui::RunHandler([&] {
        screen::BeginDeviceHandler();
        ASSERT_TRUE(PreparePortPvcCacheForReading(cache));
    });
    ASSERT_FALSE(CachedPvcs(cache).empty());
    agent->SetFaults(cache_break::FaultsFor(cache_break::Walks[2], cache_break::Way::NoAnswerAfterTwoRows));
    cache.Dirty = 1;
    platform::ui::RunHandler([&] {
        screen::BeginDeviceHandler();
        EXPECT_FALSE(PreparePortPvcCacheForReading(cache));
    });
    ASSERT_FALSE(PortPvcCacheWhole(cache));
    DeviceBack();

    for (const auto& read : CacheReads) {
        SCOPED_TRACE(read.name);
        EXPECT_NO_THROW(read.read(cache));
    }
    EXPECT_TRUE(CachedPvcs(cache).empty());
    EXPECT_EQ(FindPvcEntry(cache, 1, 0, 35), nullptr);
    EXPECT_EQ(PvcLabelBridgePort(cache, "Port1(0/35)"), std::nullopt);
    EXPECT_EQ(PortOfBridgePort(cache, 1), 0);
    const PortPvcSlot* slot = PortPvcSlotAt(cache, 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(CountSlotPvcs(*slot), 0);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

// A reader that reads the cache as it stands reads it again only when a failed refresh left it
// in part: a whole cache marked for refill is read as it stands, and one left in part is read
// whole again once the device answers, or said failed once more.
TEST_F(PortPvcCacheReaderTest, OnlyACacheLeftInPartIsReadAgainByAReaderThatReadsItAsItStands)
{
    platform::ui::RunHandler([&] { ASSERT_TRUE(PreparePortPvcCacheForReading(cache)); });
    cache.Dirty = 1;
    agent->ClearLog();
    platform::ui::RunHandler([&] { EXPECT_TRUE(ReadPortPvcCacheAgainIfLeftInPart(cache)); });
    EXPECT_TRUE(agent->Log().empty());

    agent->SetFaults(cache_break::FaultsFor(cache_break::Walks[0], cache_break::Way::GenErrAtFirstStep));
    platform::ui::RunHandler([&] { EXPECT_FALSE(PreparePortPvcCacheForReading(cache)); });
    ASSERT_FALSE(PortPvcCacheWhole(cache));
    user.Clear();
    platform::ui::RunHandler([&] { EXPECT_FALSE(ReadPortPvcCacheAgainIfLeftInPart(cache)); });
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
    EXPECT_FALSE(PortPvcCacheWhole(cache));

    DeviceBack();
    platform::ui::RunHandler([&] { EXPECT_TRUE(ReadPortPvcCacheAgainIfLeftInPart(cache)); });
    EXPECT_FALSE(agent->Log().empty());
    EXPECT_TRUE(PortPvcCacheWhole(cache));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    ReadThenWrite(cache, [](TPortPvcCache& c) { ASSERT_NE(FindPvcEntry(c, 1, 0, 35), nullptr); });
    EXPECT_EQ(Sets().size(), 1u);
}

// The program's first handler may read before any handler has checked the connection (a
// showing that refreshes first): a handler run by the wrapper is held all the same.
TEST_F(PortPvcCacheReaderTest, AHandlerRunBeforeAnyConnectionCheckIsHeldToo)
{
    agent->Mib().Set(devicesim::ParseOid(Scalar), snmp::AsnValue::MakeInteger(0));
    agent->SetFaults(cache_break::FaultsFor(cache_break::Walks[3], cache_break::Way::GenErrAtFirstStep));
    platform::ui::RunHandler([&] { EXPECT_FALSE(PreparePortPvcCacheForReading(cache)); });
    DeviceBack();
    // A thread of its own: no handler of it has begun with the connection check.
    std::thread fresh([&] {
        platform::ui::RunHandler([&] {
            (void)CachedPvcs(cache);
            const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 7)};
            SnmpSetList(item);
            platform::ui::ShowMessage("Set success.");
        });
    });
    fresh.join();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
}

}  // namespace
