// A SET never goes out on the strength of a table read that failed: the road refuses it whatever
// the handler does after the walk, and the handler ends with the read's failure text.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PortPvcRefresh.h"
#include "snmp/ReadLedger.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "tests/snmp/BrokenWalk.h"
#include "tests/snmp_ui/DeviceDialogTest.h"

namespace {

class ReadLedgerTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        for (int row = 1; row <= 3; ++row) {
            agent->Mib().Set(devicesim::ParseOid(Entry + "2." + std::to_string(row)), snmp::AsnValue::MakeInteger(row));
            agent->Mib().Set(devicesim::ParseOid(OtherEntry + "2." + std::to_string(row)), snmp::AsnValue::MakeInteger(row));
        }
        // A writable scalar outside the table.
        agent->Mib().Set(devicesim::ParseOid(Scalar), snmp::AsnValue::MakeInteger(0));
    }

    snmp::Oid EntryName() const { return devicesim::ParseOid(Entry.substr(0, Entry.size() - 1)); }

    void BreakWalk(std::optional<int> rowsAnswered, int32_t status = snmp::error::NoError)
    {
        devicesim::Faults faults;
        if (rowsAnswered)
            faults.walkBreak = devicesim::WalkBreak{EntryName(), *rowsAnswered, status};
        agent->SetFaults(faults);
        ExpectSilentAgent();
    }

    // A handler as the program runs it: the connection check, the walk and the road's word on it,
    // then a SET of the scalar whatever the walk gave.
    void WalkThenWrite(const QString& failure, bool heedTheRoad)
    {
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            const screen::WalkResult walk = screen::WalkTable(Entry, {2}, 16, [](const screen::TableRow&) {});
            if (screen::EndedPastBound(walk, failure) && heedTheRoad)
                return;
            const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 7)};
            SnmpSetList(item);
            platform::ui::ShowMessage("Set success.");
        });
    }

    // A fresh device of the default model with the scalar the handlers write.
    void UseFreshDevice()
    {
        UseDevice("KWO_L_DC");
        agent->Mib().Set(devicesim::ParseOid(Scalar), snmp::AsnValue::MakeInteger(0));
    }

    // The port/PVC cache refreshed as the program refreshes it, its result left unread; the
    // device answers everything after it.
    static SnmpResult RefreshIgnoringTheResult(devicesim::Agent& device)
    {
        TPortPvcCache cache;
        return RefreshIgnoringTheResult(device, cache);
    }
    static SnmpResult RefreshIgnoringTheResult(devicesim::Agent& device, TPortPvcCache& cache)
    {
        const SnmpResult result = RefreshPortPvcCache(cache);
        device.SetFaults({});
        return result;
    }

    // A later handler that takes a PVC's bridge port from `cache` and writes the scalar.
    void WriteFromTheCache(TPortPvcCache& cache)
    {
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            (void)FindPvcEntry(cache, 1, 8, 35);
            WriteTheScalar(9);
        });
    }

    // A SET of the scalar, and what the handler says when it went out.
    void WriteTheScalar(int32_t value) const
    {
        const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, value)};
        SnmpSetList(item);
        platform::ui::ShowMessage("Set success.");
    }

    const std::string Entry = ".1.3.6.1.4.1." + PrivateMibRoot + ".96.1.";
    const std::string OtherEntry = ".1.3.6.1.4.1." + PrivateMibRoot + ".95.1.";
    const std::string Scalar = ".1.3.6.1.4.1." + PrivateMibRoot + ".97.1.0";
};

// Whatever a handler does after its walk stopped inside the table, nothing goes out; the failure
// is shown once. A whole walk lets the write go.
TEST_F(ReadLedgerTest, AHandlerWhoseWalkStoppedInsideItsTableSendsNoSet)
{
    const QString Failure = "Get IRL profile information failed.";
    const struct {
        const char* name;
        std::optional<int> rowsAnswered;
        int32_t status;
        QStringList shown;
        size_t sets;
    } cases[] = {
        {"the table's end", std::nullopt, 0, {"Set success."}, 1},
        {"no answer at the first step", 0, snmp::error::NoError, {Failure}, 0},
        {"genErr at the first step", 0, snmp::error::GenErr, {Failure}, 0},
        {"no answer after one row", 1, snmp::error::NoError, {Failure}, 0},
        {"noSuchName after two rows: the end of the agent's view", 2, snmp::error::NoSuchName, {"Set success."}, 1},
    };
    for (const auto& c : cases)
        for (const bool heed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (heed ? "" : ", the handler going on after the road's word"));
            BreakWalk(c.rowsAnswered, c.status);
            agent->ClearLog();
            user.Clear();
            WalkThenWrite(Failure, heed);
            EXPECT_EQ(Sets().size(), c.sets);
            EXPECT_EQ(user.MessageTexts(), c.shown);
        }
}

// "Connection lost!" and then a walk without an answer: the handler goes on, but the SET that
// follows is not sent, although the agent answers again, and nothing more is said.
TEST_F(ReadLedgerTest, AfterConnectionLostAWalkWithoutAnswerLetsNoSetGo)
{
    devicesim::Faults faults;
    faults.silentGetsUnder = devicesim::ParseOid(SysDescrOid);
    faults.walkBreak = devicesim::WalkBreak{EntryName(), 0, snmp::error::NoError};
    agent->SetFaults(faults);
    ExpectSilentAgent();
    agent->ClearLog();
    WalkThenWrite("Get snmp information failed.", false);
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Connection lost!"});
}

// A walk that reached its table's end stands for that table alone: the table read again whole
// lets the write go; another table read whole leaves the failed read standing.
TEST_F(ReadLedgerTest, AWholeWalkStandsForItsOwnTableOnly)
{
    const QString Failure = "Get IRL profile information failed.";
    const struct {
        const char* name;
        std::string then;  // the table walked whole after the failed walk
        size_t sets;
    } cases[] = {
        {"the same table read again", Entry, 1},
        {"another table", OtherEntry, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BreakWalk(1);
        agent->ClearLog();
        user.Clear();
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            screen::EndedPastBound(screen::WalkTable(Entry, {2}, 16, [](const screen::TableRow&) {}), Failure);
            agent->SetFaults({});
            EXPECT_TRUE(screen::WalkTable(c.then, {2}, 16, [](const screen::TableRow&) {}).Whole());
            const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 4)};
            SnmpSetList(item);
        });
        EXPECT_EQ(Sets().size(), c.sets);
        EXPECT_EQ(user.MessageTexts(), QStringList{Failure});
    }
}

// What takes back the handler's own changes goes out; the next handler starts afresh.
TEST_F(ReadLedgerTest, RestoringWritesGoOutAndTheNextHandlerIsFree)
{
    BreakWalk(0);
    agent->ClearLog();
    platform::ui::RunHandler([&] {
        screen::BeginDeviceHandler();
        screen::EndedPastBound(screen::WalkTable(Entry, {2}, 16, [](const screen::TableRow&) {}));
        const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 1)};
        {
            const readledger::RestoringWrites restoring;
            EXPECT_EQ(SnmpSetList(item), SnmpResultOk);
        }
        SnmpSetList(item);
        ADD_FAILURE() << "a SET after the failed walk returned";
    });
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});

    agent->ClearLog();
    platform::ui::RunHandler([&] {
        const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 2)};
        EXPECT_EQ(SnmpSetList(item), SnmpResultOk);
    });
    EXPECT_EQ(Sets().size(), 1u);
}

// A GET that told nothing (no answer, genErr) is no ground for a write either; one that says the
// object is absent (noSuchName) is, and so is a connection check that got no answer: the handler
// goes on after "Connection lost!". A walk read whole after it stands for its columns, not for the
// GET.
TEST_F(ReadLedgerTest, AGetThatToldNothingLetsNoSetOfItsHandlerGo)
{
    const std::string Absent = ".1.3.6.1.4.1." + PrivateMibRoot + ".98.1.0";
    auto silentUnder = [](const std::string& oid) {
        devicesim::Faults faults;
        faults.silentGetsUnder = devicesim::ParseOid(oid);
        return faults;
    };
    devicesim::Faults genErr;
    genErr.errorStatus = snmp::error::GenErr;
    const auto nothing = [] {};
    const auto tableWhole = [this] {
        EXPECT_TRUE(screen::WalkTable(Entry, {2}, 16, [](const screen::TableRow&) {}).Whole());
    };
    const auto cacheWhole = [] {
        TPortPvcCache cache;
        EXPECT_EQ(RefreshPortPvcCache(cache), SnmpResultOk);
    };
    const struct {
        const char* name;
        std::string read;
        devicesim::Faults faults;
        std::function<void()> thenReads;  // after the GET, the device answering everything
        size_t sets;
        QStringList shown;
    } cases[] = {
        {"an answer", Scalar, {}, nothing, 1, {}},
        {"no answer", Scalar, silentUnder(Scalar), nothing, 0, {"Get snmp information failed."}},
        {"no answer, then a table walked whole", Scalar, silentUnder(Scalar), tableWhole, 0,
         {"Get snmp information failed."}},
        {"no answer, then the port/PVC cache refreshed whole", Scalar, silentUnder(Scalar), cacheWhole, 0,
         {"Get snmp information failed."}},
        // The device refuses every request: the check's too.
        {"genErr", Scalar, genErr, nothing, 0, {"Connection lost!", "Get snmp information failed."}},
        {"noSuchName: the object is absent", Absent, {}, nothing, 1, {}},
        {"the connection check got no answer", Scalar, silentUnder(SysDescrOid), nothing, 1,
         {"Connection lost!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        agent->SetFaults(c.faults);
        ExpectSilentAgent();
        agent->ClearLog();
        user.Clear();
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            std::string value;
            SnmpGetValue(c.read, value);
            // The device answers the SET, whatever it did with the read.
            agent->SetFaults({});
            c.thenReads();
            const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 5)};
            SnmpSetList(item);
        });
        EXPECT_EQ(Sets().size(), c.sets);
        EXPECT_EQ(user.MessageTexts(), c.shown);
    }
}

// Rows one handler listed are written by a later one only when their read was whole and the list
// held every row; the read taken again lets the write go.
TEST_F(ReadLedgerTest, AListedReadLetsALaterWriteStandOnItOnlyWhenWhole)
{
    screen::ListedRead listed;
    const QString Failure = "Get VLAN information failed.";
    auto list = [&](screen::RowsTaken taken = {}) {
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            listed.Begin();
            const screen::WalkResult walk = screen::WalkTable(Entry, {2}, 16, [](const screen::TableRow&) {}, {}, taken);
            listed.Ended(walk, Failure);
            screen::EndedPastBound(walk, Failure);
        });
    };
    auto apply = [&] {
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            listed.StandOn();
            const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 3)};
            SnmpSetList(item);
        });
    };
    apply();  // nothing listed yet: no dialog text is known
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
    user.Clear();

    BreakWalk(1);
    list();
    agent->SetFaults({});
    user.Clear();
    apply();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{Failure});

    // A list with room for two of the three rows read its table to the end, yet does not hold
    // every row.
    user.Clear();
    list(screen::ListRoom(2));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Only 2 of the 3 entries on the device are listed."});
    user.Clear();
    apply();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{Failure});

    list();
    user.Clear();
    apply();
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

// A delete of one row the list shows stands on a read that reached its table's end: a read never
// made says the dialog's failure text, one that stopped inside its table or whose GET told nothing
// refuses it, and a list without room for every row still names rows the device holds.
TEST_F(ReadLedgerTest, ADeleteOfAListedRowStandsOnAReadThatReachedItsTableEnd)
{
    const QString Failure = "Get VLAN information failed.";
    screen::ListedRead listed(Failure);
    auto list = [&](screen::RowsTaken taken = {}) {
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            listed.Begin();
            const screen::WalkResult walk = screen::WalkTable(Entry, {2}, 16, [](const screen::TableRow&) {}, {}, taken);
            listed.Ended(walk, Failure);
            screen::EndedPastBound(walk, Failure);
        });
        user.Clear();
    };
    auto remove = [&] {
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            listed.StandOnListedRow();
            const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 6)};
            SnmpSetList(item);
        });
    };
    remove();  // nothing listed yet
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{Failure});
    user.Clear();

    BreakWalk(1);
    list();
    agent->SetFaults({});
    remove();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{Failure});
    user.Clear();

    list(screen::ListRoom(2));
    remove();
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_TRUE(user.MessageTexts().isEmpty());

    // A GET of the read that told nothing (a row's own value) leaves that row unknown.
    agent->ClearLog();
    SilenceGetsUnder(devicesim::ParseOid(Scalar));
    platform::ui::RunHandler([&] {
        listed.Begin();
        std::string value;
        listed.NoteGet(SnmpGetValue(Scalar, value));
        listed.Ended({}, Failure);
    });
    agent->SetFaults({});
    user.Clear();
    remove();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{Failure});
    user.Clear();

    // A new read that has not ended stands for nothing.
    listed.Begin();
    agent->ClearLog();
    remove();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{Failure});
}

// A handler that refreshes the port/PVC cache and then writes without looking at the refresh's
// result sends no SET when a walk of the refresh stopped inside its table, each way such a walk
// stops; a whole refresh lets the write go.
TEST_F(ReadLedgerTest, AWriteAfterACacheRefreshThatStoppedInsideATableIsNotSent)
{
    const std::string Atm = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.2.1";
    const std::string Pvc = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.4.1";
    const std::string Eoa = ".1.3.6.1.4.1." + PrivateMibRoot + ".4.1.1";
    const std::string Bridge = ".1.3.6.1.2.1.17.1.4.1";
    const auto walkBreak = [this](const std::string& entry, int rowsAnswered, int32_t status) {
        return [this, entry, rowsAnswered, status] {
            devicesim::Faults faults;
            faults.walkBreak = devicesim::WalkBreak{devicesim::ParseOid(entry), rowsAnswered, status};
            agent->SetFaults(faults);
        };
    };
    const QStringList Failed{"Get snmp information failed."};
    const struct {
        const char* name;
        std::function<void()> breakIt;
        size_t sets;
        QStringList shown;
    } cases[] = {
        {"a whole refresh", [] {}, 1, {"Set success."}},
        {"no answer at the ATM layer walk's first step", walkBreak(Atm, 0, snmp::error::NoError), 0, Failed},
        {"no answer after three rows of the ATM layer walk", walkBreak(Atm, 3, snmp::error::NoError), 0, Failed},
        {"genErr after one row of the PVC walk", walkBreak(Pvc, 1, snmp::error::GenErr), 0, Failed},
        {"no answer after two rows of the bridge port walk", walkBreak(Bridge, 2, snmp::error::NoError), 0, Failed},
        {"an ATM layer table past the most rows it can hold",
         [&] {
             devicesim::Faults faults;
             faults.endlessEntry = devicesim::ParseOid(Atm);
             agent->SetFaults(faults);
         },
         0, Failed},
        {"an EOA walk that goes back", [&] { ::BreakWalk(*agent, Eoa + ".2.584", Eoa + ".2.583"); }, 0, Failed},
        {"a bridge port on the interface of the one before: the walk does not move",
         [&] { agent->Mib().Set(devicesim::ParseOid(Bridge + ".2.2"), snmp::AsnValue::MakeInteger(582)); }, 0, Failed},
        {"a PVC interface that does not convert",
         [&] { agent->Mib().Set(devicesim::ParseOid(Pvc + ".12.150.0.35"), snmp::AsnValue::MakeOctets("abc")); }, 0,
         Failed},
        {"Connection lost! then no answer",
         [&] {
             devicesim::Faults faults;
             faults.silentGetsUnder = devicesim::ParseOid(SysDescrOid);
             faults.walkBreak = devicesim::WalkBreak{devicesim::ParseOid(Atm), 0, snmp::error::NoError};
             agent->SetFaults(faults);
         },
         0, {"Connection lost!", "Connection lost!", "Get snmp information failed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice("KWO_L_DC");
        c.breakIt();
        ExpectSilentAgent();
        agent->ClearLog();
        user.Clear();
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            TPortPvcCache cache;
            RefreshPortPvcCache(cache);
            agent->SetFaults({});
            const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 6)};
            SnmpSetList(item);
            platform::ui::ShowMessage("Set success.");
        });
        EXPECT_EQ(Sets().size(), c.sets);
        EXPECT_EQ(user.MessageTexts(), c.shown);
    }
}

// A worker's refresh of the cache, while a handler runs, is no read of that handler: its broken
// walk stops none of the handler's writes, and its whole walks do not stand for a table the
// handler's own walk failed to read.
TEST_F(ReadLedgerTest, AWorkersCacheRefreshLeavesTheHandlersReadsAlone)
{
    const struct {
        const char* name;
        bool handlerWalkBreaks;  // the handler's own walk of its table stops inside it ...
        bool workerWalkBreaks;   // ... the worker's ATM layer walk does
        size_t sets;
        QStringList shown;
    } cases[] = {
        {"the worker's walk broken", false, true, 1, {}},
        {"the handler's walk broken, the worker's whole", true, false, 0, {"Get snmp information failed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        devicesim::Faults faults;
        if (c.handlerWalkBreaks)
            faults.walkBreak = devicesim::WalkBreak{EntryName(), 1, snmp::error::GenErr};
        if (c.workerWalkBreaks)
            faults.walkBreak = devicesim::WalkBreak{
                devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot + ".1.2.1"), 1, snmp::error::GenErr};
        agent->SetFaults(faults);
        agent->ClearLog();
        user.Clear();
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            screen::WalkTable(Entry, {2}, 16, [](const screen::TableRow&) {});
            SnmpResult refreshed = SnmpResultOk;
            std::thread worker([&] {
                TPortPvcCache cache;
                PortPvcRefreshView quiet;
                refreshed = RefreshPortPvcCache(cache, quiet);
            });
            worker.join();
            EXPECT_EQ(refreshed, c.workerWalkBreaks ? SnmpResultAgentError : SnmpResultOk);
            const SSnmpOidTypeValue item[] = {screen::IntegerItem(Scalar, 8)};
            SnmpSetList(item);
        });
        EXPECT_EQ(Sets().size(), c.sets);
        EXPECT_EQ(user.MessageTexts(), c.shown);
    }
}

// Each walk of the cache refresh, stopped inside its table each way a walk stops there: the
// refresh fails, and a handler that writes after it without looking at its result sends nothing.
TEST_F(ReadLedgerTest, EachCacheWalkStoppedInsideItsTableFailsTheRefreshAndStopsTheWrite)
{
    // The four walks over the default device's rows: the column walked, the indexes of its
    // first two rows, and an object after the first row (in OID order) from which the walk's
    // cursor would not move on: a row under the first one's index, or, for the bridge ports,
    // whose cursor is the interface, the second port on the first one's interface.
    struct CacheWalk {
        const char* name;
        std::string column;
        std::string first;
        std::string second;
        std::string standStill;
        // The device holds one row more than the walk's table can, each moving the walk on.
        std::function<void(devicesim::Agent&)> overfill;
    };
    const auto endless = [](const std::string& entry) {
        return [entry](devicesim::Agent& device) {
            devicesim::Faults faults;
            faults.endlessEntry = devicesim::ParseOid(entry);
            device.SetFaults(faults);
        };
    };
    const std::string Bridge = ".1.3.6.1.2.1.17.1.4.1.2";
    const CacheWalk walks[] = {
        {"ATM layer", ".1.3.6.1.4.1." + PrivateMibRoot + ".1.2.1.1", "149", "150", "149.1",
         endless(".1.3.6.1.4.1." + PrivateMibRoot + ".1.2.1")},
        {"PVC", ".1.3.6.1.4.1." + PrivateMibRoot + ".1.4.1.12", "149.0.35", "149.8.35", "149.0.35.1",
         endless(".1.3.6.1.4.1." + PrivateMibRoot + ".1.4.1")},
        {"EOA", ".1.3.6.1.4.1." + PrivateMibRoot + ".4.1.1.2", "582", "583", "582.1",
         endless(".1.3.6.1.4.1." + PrivateMibRoot + ".4.1.1")},
        {"bridge port", Bridge, "1", "2", "2",
         [Bridge](devicesim::Agent& device) {
             // 384 PVCs and 3 uplinks at most; every port here sits on an EOA interface.
             for (int32_t port = 1; port <= 384 + 3 + 1; ++port)
                 device.Mib().Set(devicesim::ParseOid(Bridge + "." + std::to_string(port)),
                                  snmp::AsnValue::MakeInteger(582 + port - 1));
         }},
    };
    const auto walkBreak = [](int32_t status) {
        return [status](devicesim::Agent& device, const CacheWalk& walk) {
            devicesim::Faults faults;
            faults.walkBreak = devicesim::WalkBreak{devicesim::ParseOid(walk.column), 1, status};
            device.SetFaults(faults);
        };
    };
    const struct {
        const char* name;
        SnmpResult refreshed;
        std::function<void(devicesim::Agent&, const CacheWalk&)> stop;
    } ways[] = {
        {"no answer after the first row", SnmpResultFailed, walkBreak(snmp::error::NoError)},
        {"genErr after the first row", SnmpResultAgentError, walkBreak(snmp::error::GenErr)},
        {"noSuchName after the first row", SnmpResultAgentError, walkBreak(snmp::error::NoSuchName)},
        {"the first row answered again", SnmpResultFailed,
         [](devicesim::Agent& device, const CacheWalk& walk) {
             ::BreakWalk(device, walk.column + "." + walk.first, walk.column + "." + walk.first);
         }},
        {"an answer that does not move the walk's cursor", SnmpResultFailed,
         [](devicesim::Agent& device, const CacheWalk& walk) {
             const auto firstValue = device.Mib().Get(devicesim::ParseOid(walk.column + "." + walk.first));
             ASSERT_TRUE(firstValue.has_value());
             device.Mib().Set(devicesim::ParseOid(walk.column + "." + walk.standStill), *firstValue);
         }},
        {"the second row answered by the first: the walk goes back", SnmpResultFailed,
         [](devicesim::Agent& device, const CacheWalk& walk) {
             ::BreakWalk(device, walk.column + "." + walk.second, walk.column + "." + walk.first);
         }},
        {"a second row whose value does not convert", SnmpResultFailed,
         [](devicesim::Agent& device, const CacheWalk& walk) {
             devicesim::Faults faults;
             faults.values[devicesim::ParseOid(walk.column + "." + walk.second)] = snmp::AsnValue::MakeOctets("abc");
             device.SetFaults(faults);
         }},
        {"more rows than its table holds", SnmpResultFailed,
         [](devicesim::Agent& device, const CacheWalk& walk) { walk.overfill(device); }},
    };

    // The handler writes when the refresh was whole, and so does a later one from its cache.
    UseFreshDevice();
    SnmpResult refreshed = SnmpResultFailed;
    TPortPvcCache whole;
    platform::ui::RunHandler([&] {
        screen::BeginDeviceHandler();
        refreshed = RefreshIgnoringTheResult(*agent, whole);
        WriteTheScalar(6);
    });
    WriteFromTheCache(whole);
    EXPECT_EQ(refreshed, SnmpResultOk);
    EXPECT_EQ(Sets().size(), 2u);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success.", "Set success."}));

    for (const CacheWalk& walk : walks)
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string("the ") + walk.name + " walk, " + way.name);
            UseFreshDevice();
            way.stop(*agent, walk);
            ExpectSilentAgent();
            agent->ClearLog();
            user.Clear();
            refreshed = SnmpResultOk;
            TPortPvcCache left;
            platform::ui::RunHandler([&] {
                screen::BeginDeviceHandler();
                refreshed = RefreshIgnoringTheResult(*agent, left);
                WriteTheScalar(6);
            });
            EXPECT_EQ(refreshed, way.refreshed);
            EXPECT_TRUE(Sets().empty());
            EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
            // What the refresh left stands for nothing in the next handler either.
            user.Clear();
            WriteFromTheCache(left);
            EXPECT_TRUE(Sets().empty());
            EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
        }
}

// Stands in for the user while a question is open: the program runs another handler then (a
// click in another window, a timer), and the question is answered as the recorder answers it.
class HandlerWhileAsked final : public platform::ui::UserDialogs {
public:
    HandlerWhileAsked(platform::ui::UserDialogRecorder& user, std::function<void()> handler)
        : user_(user), handler_(std::move(handler)), previous_(platform::ui::InstallUserDialogs(this))
    {
    }
    ~HandlerWhileAsked() override { platform::ui::InstallUserDialogs(previous_); }
    HandlerWhileAsked(const HandlerWhileAsked&) = delete;
    HandlerWhileAsked& operator=(const HandlerWhileAsked&) = delete;

    platform::ui::Answer Message(const platform::ui::MessageRequest& request) override
    {
        if (request.buttons != platform::ui::MessageButtons::Ok)
            platform::ui::RunHandler(handler_);
        return user_.Message(request);
    }
    std::optional<QString> ChooseFile(const platform::ui::FileDialogRequest& request) override
    {
        return user_.ChooseFile(request);
    }
    int ShowModal(QDialog& dialog) override { return user_.ShowModal(dialog); }

private:
    platform::ui::UserDialogRecorder& user_;
    std::function<void()> handler_;
    platform::ui::UserDialogs* previous_;
};

// A handler's broken reads last until it ends: a handler run while its question is open neither
// clears them, whatever it reads whole, nor adds its own to them, nor is held by them: its own
// write stands on its own reads.
TEST_F(ReadLedgerTest, AHandlerRunWhileAQuestionIsOpenNeitherClearsNorAddsToTheAskingHandlersReads)
{
    const std::string PvcColumn = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.4.1.12";
    const auto breakOne = [](const std::string& column) {
        devicesim::Faults faults;
        faults.walkBreak = devicesim::WalkBreak{devicesim::ParseOid(column), 1, snmp::error::GenErr};
        return faults;
    };
    const struct {
        const char* name;
        devicesim::Faults outer;  // the asking handler's refresh
        devicesim::Faults inner;  // what the handler run while it asks reads
        std::function<void()> innerReads;
        bool innerWrites;  // ... and then it writes
        size_t sets;
        QStringList shown;
    } cases[] = {
        {"the inner handler refreshes the cache whole", breakOne(PvcColumn), {},
         [this] { RefreshIgnoringTheResult(*agent); }, false, 0, {"Apply the change?", "Get snmp information failed."}},
        {"the inner handler walks another table whole", breakOne(PvcColumn), {},
         [this] { EXPECT_TRUE(screen::WalkTable(Entry, {2}, 16, [](const screen::TableRow&) {}).Whole()); }, false, 0,
         {"Apply the change?", "Get snmp information failed."}},
        {"the inner handler reads nothing", breakOne(PvcColumn), {}, [] {}, false, 0,
         {"Apply the change?", "Get snmp information failed."}},
        {"the asking handler's refresh whole, the inner handler's walk broken", {},
         breakOne(Entry.substr(0, Entry.size() - 1)),
         [this] { EXPECT_FALSE(screen::WalkTable(Entry, {2}, 16, [](const screen::TableRow&) {}).Whole()); }, false,
         1, {"Apply the change?", "Set success."}},
        // The inner handler's answer is shown before the question it ran under.
        {"the asking handler's refresh broken, the inner handler writes on a whole walk of its own",
         breakOne(PvcColumn), {},
         [this] { EXPECT_TRUE(screen::WalkTable(Entry, {2}, 16, [](const screen::TableRow&) {}).Whole()); }, true, 1,
         {"Set success.", "Apply the change?", "Get snmp information failed."}},
        {"the asking handler's refresh broken, the inner handler writes reading nothing", breakOne(PvcColumn), {},
         [] {}, true, 1, {"Set success.", "Apply the change?", "Get snmp information failed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFreshDevice();
        for (int row = 1; row <= 3; ++row)
            agent->Mib().Set(devicesim::ParseOid(Entry + "2." + std::to_string(row)), snmp::AsnValue::MakeInteger(row));
        agent->SetFaults(c.outer);
        agent->ClearLog();
        user.Clear();
        user.ScriptAnswer(platform::ui::Answer::Yes);
        int innerRuns = 0;
        const HandlerWhileAsked meanwhile(user, [&] {
            ++innerRuns;
            screen::BeginDeviceHandler();
            c.innerReads();
            if (c.innerWrites)
                WriteTheScalar(10);
        });
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            RefreshIgnoringTheResult(*agent);
            agent->SetFaults(c.inner);
            if (platform::ui::AskYesNo("Apply the change?"))
                WriteTheScalar(9);
        });
        EXPECT_EQ(innerRuns, 1);
        EXPECT_EQ(Sets().size(), c.sets);
        EXPECT_EQ(user.MessageTexts(), c.shown);
    }
}

// A whole walk stands for the columns it read: a broken walk of the ATM layer table's column 7
// still stops the write after the cache refresh walked the same table's column 1 whole, or a
// list walked column 1 alone. A broken walk of the column that one of the cache refresh's four
// walks reads is stood for by a whole refresh.
TEST_F(ReadLedgerTest, AWholeWalkStandsForTheColumnsItReadOnly)
{
    const std::string AtmLayer = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.2.1.";
    const std::string Pvc = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.4.1.";
    const std::string Eoa = ".1.3.6.1.4.1." + PrivateMibRoot + ".4.1.1.";
    const std::string BridgePort = ".1.3.6.1.2.1.17.1.4.1.";
    const auto walk = [&](std::vector<int32_t> columns) {
        return screen::WalkTable(AtmLayer, columns, 48, [](const screen::TableRow&) {});
    };
    const auto refresh = [&] { EXPECT_EQ(RefreshIgnoringTheResult(*agent), SnmpResultOk); };
    const struct {
        const char* name;
        std::string entry;  // the table whose column ...
        int32_t broken;     // ... is walked first, broken after one row
        std::function<void()> then;  // read whole after the broken walk
        size_t sets;
        QStringList shown;
    } cases[] = {
        {"the cache refresh, column 1", AtmLayer, 7, refresh, 0, {"Get snmp information failed."}},
        {"column 7 walked again", AtmLayer, 7, [&] { EXPECT_TRUE(walk({7}).Whole()); }, 1, {"Set success."}},
        {"columns 1 and 7 walked together", AtmLayer, 7, [&] { EXPECT_TRUE(walk({1, 7}).Whole()); }, 1,
         {"Set success."}},
        {"column 1 walked alone", AtmLayer, 7, [&] { EXPECT_TRUE(walk({1}).Whole()); }, 0,
         {"Get snmp information failed."}},
        {"the ATM layer walk's column, then the cache refresh", AtmLayer, 1, refresh, 1, {"Set success."}},
        {"the PVC walk's column, then the cache refresh", Pvc, 12, refresh, 1, {"Set success."}},
        {"the EOA walk's column, then the cache refresh", Eoa, 2, refresh, 1, {"Set success."}},
        {"the bridge port walk's column, then the cache refresh", BridgePort, 2, refresh, 1, {"Set success."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFreshDevice();
        devicesim::Faults faults;
        faults.walkBreak =
            devicesim::WalkBreak{devicesim::ParseOid(c.entry + std::to_string(c.broken)), 1, snmp::error::GenErr};
        agent->SetFaults(faults);
        agent->ClearLog();
        user.Clear();
        platform::ui::RunHandler([&] {
            screen::BeginDeviceHandler();
            const screen::WalkResult broken =
                screen::WalkTable(c.entry, {c.broken}, 400, [](const screen::TableRow&) {});
            EXPECT_EQ(broken.rows, 1);
            EXPECT_FALSE(broken.Whole());
            agent->SetFaults({});
            c.then();
            WriteTheScalar(3);
        });
        EXPECT_EQ(Sets().size(), c.sets);
        EXPECT_EQ(user.MessageTexts(), c.shown);
    }
}

}  // namespace
