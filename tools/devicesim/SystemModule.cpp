/*
 * Simulates the device's system management objects in a MibStore. These are inventory and capacity
 * values, address-learning counters that grow with time, commit, reboot and factory-default
 * operations, a small user table with row creation, and extra objects for three-uplink models.
 * SystemState holds the time-based state under the module mutex. Live objects and SET handlers
 * keep a shared_ptr to it and call into it on each access. A commit snapshots the writable
 * configuration, and a restart restores the committed or factory snapshot. InstallSystemModule
 * installs every object before taking the factory snapshot, then registers the state so that
 * SystemModuleOf can find it by store.
 */
#include "tools/devicesim/SystemModule.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using namespace row_status;

using snmp::AsnValue;
using snmp::Oid;
using Clock = std::chrono::steady_clock;

// Takes oid by value and returns it with tail appended.
Oid Append(Oid oid, const Oid& tail)
{
    oid.insert(oid.end(), tail.begin(), tail.end());
    return oid;
}

const Oid SysUpTime = ParseOid(".1.3.6.1.2.1.1.3.0");
const Oid SysContact = ParseOid(".1.3.6.1.2.1.1.4.0");
const Oid SysName = ParseOid(".1.3.6.1.2.1.1.5.0");
const Oid SysLocation = ParseOid(".1.3.6.1.2.1.1.6.0");
const Oid VendorInfo = PrivateOid(".6.1.1.0");
const Oid VlanMode = PrivateOid(".6.2.30.0");
const Oid CounterReset = PrivateOid(".6.3.15.0");
const Oid FactoryDefault = PrivateOid(".6.6.1.0");
const Oid Reboot = PrivateOid(".6.6.2.0");
const Oid CommitStatus = PrivateOid(".6.6.3.0");
const Oid Commit = PrivateOid(".6.6.4.0");
// User rows sit under UserEntry.column.index. Column 2 is the text, 3 takes 1 or 2, and 4 is the
// row status. The index spells the account name, one sub-identifier per character.
const Oid UserEntry = PrivateOid(".7.1.1");
const Oid LocalThreshold = PrivateOid2(".2.2.5.0");
const Oid RemoteThreshold = PrivateOid2(".2.2.6.0");
const Oid RemoteDslamStatus = PrivateOid2(".6.1.1.0");

// CommitStatus reads this value while a commit's time has not yet run out.
constexpr int32_t CommitInProgress = 4;
constexpr int32_t RowActive = 1;
// This one limit applies both to an account name used as an index and to column 2's text.
constexpr size_t MaxUserTextLength = 62;
constexpr size_t MaxVendorInfoLength = 100;
// Accounts are counted by their row status objects, so a row without a column 4 object does not
// count.
constexpr size_t MaxAccounts = 2;
const std::string DefaultAccount = "qorv";

// Up for three days when the simulator starts, so that a restart shows as a smaller uptime.
constexpr uint32_t InitialUptimeTicks = 3u * 24 * 3600 * 100;

// The address-learning counters and how fast each grows, per second since the last reset.
struct Counter {
    const char* suffix;
    uint32_t perSecond;
};
// Each counter reads seconds since the last reset × perSecond. The first one starts one hour in,
// so it reads 10800.
constexpr Counter Counters[] = {{".6.3.1.0", 3}, {".6.3.2.0", 1}, {".6.3.3.0", 2}, {".6.3.9.0", 1}, {".6.3.10.0", 1}};

// Only ASCII letters, digits and the listed punctuation pass. Codes above 127 are rejected, as is
// any index sub-identifier outside these.
bool AllowedUserCharacter(uint32_t code)
{
    if ((code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))
        return true;
    switch (code) {
    case ' ': case '#': case '$': case '%': case '&': case '\'': case '(': case ')': case '*': case '+':
    case ',': case '-': case '.': case '/': case ':': case ';': case '@': case '[': case ']': case '_':
    case '{': case '}':
        return true;
    default:
        return false;
    }
}

using Snapshot = std::map<Oid, AsnValue>;

// Time-based device state shared by the live objects and handlers. Each method reads the clock
// under the module mutex, so reads and the operations that move the clock points stay consistent.
class SystemState final : public SystemModule {
public:
    SystemState(bool threeUplink) : threeUplink_(threeUplink) {}

    // Reads 0 while the device is down (now before bootTime_). At start, uptimeAtBoot_ is three
    // days and bootTime_ is now, so five seconds later this reads 25,920,500. After a restart it
    // counts up from 0. The 32-bit cast wraps at 2^32, as TimeTicks do.
    uint32_t UptimeTicks() const
    {
        std::lock_guard lock(mutex_);
        const auto now = platform::Now();
        if (now < bootTime_)
            return 0;
        const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(now - bootTime_).count() / 10;
        return static_cast<uint32_t>(uptimeAtBoot_ + static_cast<uint64_t>(ticks));
    }

    // While the device is down, countersFrom_ is the coming boot time, so every counter reads 0.
    // The product is truncated to 32 bits, so the counters wrap like Counter32.
    uint32_t CounterValue(uint32_t perSecond) const
    {
        std::lock_guard lock(mutex_);
        const auto now = platform::Now();
        if (now < countersFrom_)
            return 0;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - countersFrom_).count();
        return static_cast<uint32_t>(static_cast<uint64_t>(seconds) * perSecond);
    }

    // Before any commit, commitDoneAt_ is the epoch and commitStatus_ is 0, so this reads 0.
    int32_t CommitStatusValue() const
    {
        std::lock_guard lock(mutex_);
        if (platform::Now() < commitDoneAt_)
            return CommitInProgress;
        return commitStatus_;
    }

    void ResetCounters()
    {
        std::lock_guard lock(mutex_);
        countersFrom_ = platform::Now();
    }

    // The snapshot is taken before locking, because Configuration reads the store rather than this
    // state. The outcome is copied from the settings now, so a later SetSettings leaves this
    // commit's result unchanged.
    void StartCommit(MibStore& mib)
    {
        Snapshot configuration = Configuration(mib);
        std::lock_guard lock(mutex_);
        committed_ = std::move(configuration);
        commitDoneAt_ = platform::Now() + settings_.commitTime;
        commitStatus_ = settings_.commitOutcome;
    }

    // Goes down and comes back with the committed configuration, or with the factory one,
    // which then becomes the committed one.
    void Restart(MibStore& mib, bool factory)
    {
        Snapshot configuration;
        std::chrono::milliseconds down{};
        std::function<void(std::chrono::milliseconds)> observer;
        bool alreadyRestarting = false;
        {
            std::lock_guard lock(mutex_);
            // A factory default overwrites the committed snapshot first, so this restore and every
            // later reboot bring back the factory configuration.
            if (factory)
                committed_ = factory_;
            configuration = committed_;
            // A reboot earlier in the same request is under way: the device comes back with
            // the factory configuration, and that is one restart, not two.
            alreadyRestarting = factory && platform::Now() < bootTime_;
            // When a restart is folded into one already under way, down stays 0, no observer is
            // copied, and restarts_ does not grow. The restore below still runs.
            if (!alreadyRestarting) {
                down = settings_.restartTime;
                // Uptime restarts at 0, the counters restart at the boot time, and any commit in
                // progress is cancelled, so its status reads 0 afterwards.
                bootTime_ = platform::Now() + down;
                uptimeAtBoot_ = 0;
                countersFrom_ = bootTime_;
                commitDoneAt_ = {};
                ++restarts_;
                // The observer is copied under the lock and called only after the lock is
                // released. An observer that calls back into this module therefore does not
                // deadlock.
                observer = observer_;
            }
        }
        Restore(mib, configuration);
        // Rows staged for a createAndGo do not survive a restart.
        pendingUsers_.clear();
        if (observer)
            observer(down);
    }

    // Run once after all objects are installed, so the factory and committed snapshots both start
    // out as the installed values.
    void TakeFactoryConfiguration(MibStore& mib)
    {
        Snapshot configuration = Configuration(mib);
        std::lock_guard lock(mutex_);
        factory_ = configuration;
        committed_ = std::move(configuration);
    }

    // The pending columns of a user row that a createAndGo in the same request will create.
    std::map<Oid, std::map<uint32_t, AsnValue>> pendingUsers_;

private:
    // Everything that a commit keeps: the settable scalars and the user table.
    Snapshot Configuration(MibStore& mib) const
    {
        Snapshot configuration;
        // Only these scalars and the user table are kept. Objects not in the snapshot keep
        // whatever value they hold when it is restored.
        std::vector<Oid> scalars = {SysContact, SysName, SysLocation, VendorInfo, VlanMode};
        if (threeUplink_)
            scalars.insert(scalars.end(), {LocalThreshold, RemoteThreshold, RemoteDslamStatus});
        // A scalar missing from the store is left out of the snapshot rather than stored as empty.
        for (const Oid& oid : scalars)
            if (auto value = mib.Get(oid))
                configuration[oid] = *value;
        for (const auto& object : mib.Subtree(UserEntry))
            configuration[object.name] = object.value;
        return configuration;
    }

    static void Restore(MibStore& mib, const Snapshot& configuration)
    {
        // The whole user table is removed first. Accounts created since the snapshot therefore
        // disappear instead of surviving next to the restored rows.
        mib.RemoveSubtree(UserEntry);
        for (const auto& [oid, value] : configuration)
            mib.Set(oid, value, Access::ReadWrite);
    }

    bool threeUplink_;
    Clock::time_point bootTime_ = platform::Now();
    uint64_t uptimeAtBoot_ = InitialUptimeTicks;
    // Counters start one hour back, so they read non-zero at once.
    Clock::time_point countersFrom_ = platform::Now() - std::chrono::hours(1);
    Clock::time_point commitDoneAt_{};
    int32_t commitStatus_ = 0;
    Snapshot committed_;
    Snapshot factory_;
};

// ---- The registry of installed modules -----------------------------------------------------------

std::mutex registryMutex;
// A function-local static, keyed by the store's address. Entries are weak, so they do not keep a
// module alive after its last shared owner is gone.
std::map<const MibStore*, std::weak_ptr<SystemModule>>& Registry()
{
    static std::map<const MibStore*, std::weak_ptr<SystemModule>> registry;
    return registry;
}

// Expired entries are purged on every registration. A second install on the same store replaces
// the first entry.
void Register(const MibStore& mib, const std::shared_ptr<SystemModule>& module)
{
    std::lock_guard lock(registryMutex);
    auto& registry = Registry();
    for (auto it = registry.begin(); it != registry.end();)
        it = it->second.expired() ? registry.erase(it) : std::next(it);
    registry[&mib] = module;
}

// ---- SET handlers ---------------------------------------------------------------------------------

bool IsInteger(const AsnValue& value) { return value.type == snmp::asn::Integer; }

// A writable INTEGER that takes only the given values and is otherwise stored as sent.
MibStore::SetHandler OneOf(std::vector<int64_t> allowed)
{
    // Unlike the spanning tree handlers, this one does not check that the object already exists.
    return [allowed](MibStore& mib, const Oid& name, const AsnValue& value, bool apply) -> int32_t {
        if (!IsInteger(value) || std::find(allowed.begin(), allowed.end(), value.number) == allowed.end())
            return snmp::error::BadValue;
        if (apply)
            mib.Set(name, value, Access::ReadWrite);
        return snmp::error::NoError;
    };
}

// Both bounds are inclusive. For example, IntegerRange(0, 127) accepts 127 and rejects 128.
MibStore::SetHandler IntegerRange(int64_t low, int64_t high)
{
    return [low, high](MibStore& mib, const Oid& name, const AsnValue& value, bool apply) -> int32_t {
        if (!IsInteger(value) || value.number < low || value.number > high)
            return snmp::error::BadValue;
        if (apply)
            mib.Set(name, value, Access::ReadWrite);
        return snmp::error::NoError;
    };
}

// Counts the row status objects under column 4, one per account.
size_t AccountCount(const MibStore& mib)
{
    return mib.Subtree(Append(UserEntry, {4})).size();
}

bool AllowedUserText(const std::string& text)
{
    // An empty text is rejected, as is one longer than 62 octets.
    if (text.empty() || text.size() > MaxUserTextLength)
        return false;
    for (const char c : text)
        if (!AllowedUserCharacter(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Each sub-identifier is cut to a char. The index has already passed AllowedUserCharacter, so each
// one is ASCII.
std::string NameOf(const Oid& index)
{
    std::string name;
    for (const uint32_t code : index)
        name += static_cast<char>(code);
    return name;
}

// Handles every SET under UserEntry. With apply false, it only validates. With apply true, it
// writes to existing rows, stages the columns of rows that do not exist yet in pendingUsers_, and
// creates or destroys rows through column 4.
int32_t UserTableSet(SystemState& state, MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // UserEntry.column.index, the index one sub-identifier per character of the name.
    if (name.size() <= UserEntry.size() + 1)
        return snmp::error::NoSuchName;
    // The name is UserEntry, then the column, then an index of at least one sub-identifier.
    const uint32_t column = name[UserEntry.size()];
    const Oid index(name.begin() + static_cast<std::ptrdiff_t>(UserEntry.size() + 1), name.end());
    if (column < 2 || column > 4)
        return snmp::error::NoSuchName;
    if (index.size() > MaxUserTextLength)
        return snmp::error::BadValue;
    for (const uint32_t code : index)
        if (!AllowedUserCharacter(code))
            return snmp::error::BadValue;

    const auto column_oid = [&index](uint32_t c) { return Append(Append(UserEntry, {c}), index); };
    // A row exists when it has a column 4 object. The table has room while it holds fewer than
    // MaxAccounts such rows.
    const bool exists = mib.Get(column_oid(4)).has_value();
    const bool room = AccountCount(mib) < MaxAccounts;

    switch (column) {
    case 2:
        if (value.type != snmp::asn::OctetString || !AllowedUserText(value.bytes))
            return snmp::error::BadValue;
        break;
    case 3:
        if (!IsInteger(value) || (value.number != 1 && value.number != 2))
            return snmp::error::BadValue;
        break;
    case 4:
        if (!IsInteger(value))
            return snmp::error::BadValue;
        // createAndGo of a name that already exists gives badValue, and on a full table gives
        // genErr. Every row status other than createAndGo and destroy gives badValue.
        if (value.number == CreateAndGo) {
            if (exists)
                return snmp::error::BadValue;
            if (!room)
                return snmp::error::GenErr;
        } else if (value.number == Destroy) {
            // The default account can never be destroyed.
            if (!exists || NameOf(index) == DefaultAccount)
                return snmp::error::BadValue;
        } else {
            return snmp::error::BadValue;
        }
        break;
    }
    // Writing column 2 or 3 of a new name still needs room, because those columns are only of use
    // to a later createAndGo.
    if (column != 4 && !exists && !room)
        return snmp::error::GenErr;
    if (!apply)
        return snmp::error::NoError;

    // On an existing row the value is stored directly. For a new name it waits in pendingUsers_
    // until that name's createAndGo creates the row.
    if (column != 4) {
        if (exists)
            mib.Set(name, value, Access::ReadWrite);
        else
            state.pendingUsers_[index][column] = value;
        return snmp::error::NoError;
    }
    if (value.number == Destroy) {
        for (uint32_t c = 2; c <= 4; ++c)
            mib.Remove(column_oid(c));
        return snmp::error::NoError;
    }
    // Two createAndGo of new names in one request pass their checks one by one; the second
    // still finds the table full here.
    if (!room)
        return snmp::error::GenErr;
    // Staged columns are used when present. Otherwise the text defaults to an empty string and
    // column 3 to 2. For example, a request with column 2 "bob" and column 4 createAndGo for the
    // index spelling "bob" creates a row with text "bob", column 3 at 2, and status active.
    auto pending = state.pendingUsers_[index];
    state.pendingUsers_.erase(index);
    mib.Set(column_oid(2), pending.contains(2) ? pending[2] : AsnValue::MakeOctets(""), Access::ReadWrite);
    mib.Set(column_oid(3), pending.contains(3) ? pending[3] : AsnValue::MakeInteger(2), Access::ReadWrite);
    mib.Set(column_oid(4), AsnValue::MakeInteger(RowActive), Access::ReadWrite);
    return snmp::error::NoError;
}

// ---- Objects --------------------------------------------------------------------------------------

void InstallInformation(MibStore& mib, const ModelInfo& model)
{
    // Vendor info is writable and part of the commit snapshot, up to 100 octets.
    mib.Set(VendorInfo, AsnValue::MakeOctets("Example Networks, access products"), Access::ReadWrite);
    mib.LimitSize(VendorInfo, 0, MaxVendorInfoLength);
    mib.Set(PrivateOid(".6.1.2.0"), AsnValue::MakeOctets("HW 2.1"), Access::ReadOnly);
    mib.Set(PrivateOid(".6.1.4.0"), AsnValue::MakeOctets("CP 3.4.12"), Access::ReadOnly);
    mib.Set(PrivateOid(".6.1.6.0"), AsnValue::MakeInteger(1), Access::ReadOnly);
    mib.Set(PrivateOid(".2.1.1.0"), AsnValue::MakeInteger(1), Access::ReadOnly);
    mib.Set(PrivateOid(".2.1.2.0"), AsnValue::MakeInteger(2), Access::ReadOnly);
    // ansit1413, etsi; adslPlusPotsNonOverlapped; q9923Readsl2PotsNonOverlapped;
    // q9925Adsl2PlusPotsNonOverlapped, q9923Adsl2PotsNonOverlapped.
    mib.Set(PrivateOid(".2.1.3.0"), AsnValue::MakeOctets(std::string("\xC0\x04\x01\x28", 4)), Access::ReadOnly);

    // adslAtucInvVersionNumber of every DSL line.
    const uint32_t lineBase = IsThreeUplink(model) ? 6 : 5;
    // Lines are indexed from lineBase. For example, 24 ports on a model that is not three-uplink
    // give indexes 5 to 28.
    for (int port = 0; port < model.dslPorts; ++port)
        mib.Set(ParseOid(".1.3.6.1.2.1.10.94.1.1.2.1.3." + std::to_string(lineBase + static_cast<uint32_t>(port))),
                AsnValue::MakeOctets("DSP 4.1.17"), Access::ReadOnly);
}

void InstallSizes(MibStore& mib, const ModelInfo& model)
{
    // Capacity values at .6.2.n.0, all read-only. Only n 1 and 3 depend on the model. For example,
    // 24 ports give 24 and 192.
    const std::pair<uint32_t, int32_t> sizes[] = {
        {1, model.dslPorts}, {2, 8}, {3, model.dslPorts * 8}, {4, 16}, {5, 4}, {6, 4}, {7, 4}, {8, 256},
        {9, 8192}, {11, 512}, {12, 4094}, {13, 256}, {20, 128}, {21, 128}, {22, 64}, {23, 64},
        {24, 64}, {25, 64},
    };
    for (const auto& [n, value] : sizes)
        mib.Set(PrivateOid(".6.2." + std::to_string(n) + ".0"), AsnValue::MakeInteger(value), Access::ReadOnly);
    // IVL, svl and pvid tagging.
    mib.Set(PrivateOid(".6.2.14.0"), AsnValue::MakeOctets(std::string(1, '\x1A')), Access::ReadOnly);

    // The VLAN mode takes 1 or 2 and is kept by a commit.
    mib.Set(VlanMode, AsnValue::MakeInteger(1), Access::ReadWrite);
    mib.OnSet(VlanMode, OneOf({1, 2}));
}

void InstallCounters(MibStore& mib, const std::shared_ptr<SystemState>& state)
{
    // Each counter is computed on read from the shared state, so no stored value ever needs
    // updating.
    for (const Counter& counter : Counters)
        mib.SetLive(PrivateOid(counter.suffix), snmp::asn::Counter32, [state, perSecond = counter.perSecond] {
            return AsnValue::MakeUnsigned(snmp::asn::Counter32, state->CounterValue(perSecond));
        });
    mib.Set(CounterReset, AsnValue::MakeInteger(2), Access::ReadWrite);
    // The reset value is not stored, so CounterReset always reads 2. A SET of 1 restarts every
    // counter from now.
    mib.OnSet(CounterReset, [state](MibStore&, const Oid&, const AsnValue& value, bool apply) -> int32_t {
        if (!IsInteger(value) || value.number != 1)
            return snmp::error::BadValue;
        if (apply)
            state->ResetCounters();
        return snmp::error::NoError;
    });
}

void InstallOperations(MibStore& mib, const std::shared_ptr<SystemState>& state)
{
    mib.SetLive(SysUpTime, snmp::asn::TimeTicks,
                [state] { return AsnValue::MakeUnsigned(snmp::asn::TimeTicks, state->UptimeTicks()); });

    // The commit value is never stored, so Commit keeps reading 1. A SET of 2 snapshots the
    // configuration and starts the commit timer.
    mib.Set(Commit, AsnValue::MakeInteger(1), Access::ReadWrite);
    mib.OnSet(Commit, [state](MibStore& store, const Oid&, const AsnValue& value, bool apply) -> int32_t {
        if (!IsInteger(value) || value.number != 2)
            return snmp::error::BadValue;
        if (apply)
            state->StartCommit(store);
        return snmp::error::NoError;
    });
    mib.SetLive(CommitStatus, snmp::asn::Integer,
                [state] { return AsnValue::MakeInteger(state->CommitStatusValue()); });

    mib.Set(Reboot, AsnValue::MakeInteger(1), Access::ReadWrite);
    // A SET of 2 restores the committed configuration and takes the device down for the configured
    // restart time.
    mib.OnSet(Reboot, [state](MibStore& store, const Oid&, const AsnValue& value, bool apply) -> int32_t {
        if (!IsInteger(value) || value.number != 2)
            return snmp::error::BadValue;
        if (apply)
            state->Restart(store, false);
        return snmp::error::NoError;
    });
    // Restores the factory configuration and restarts with it (a reboot in the same request
    // restarts only once more, the factory configuration being the committed one by then).
    mib.Set(FactoryDefault, AsnValue::MakeInteger(2), Access::ReadWrite);
    // SET 1 restores the factory configuration, which then becomes the committed one, and restarts
    // the device.
    mib.OnSet(FactoryDefault, [state](MibStore& store, const Oid&, const AsnValue& value, bool apply) -> int32_t {
        if (!IsInteger(value) || value.number != 1)
            return snmp::error::BadValue;
        if (apply)
            state->Restart(store, true);
        return snmp::error::NoError;
    });
}

// The default account is the only row at install, so it lands in the factory snapshot. Its index
// is the name's bytes, and column 3 is 1.
void InstallUsers(MibStore& mib, const std::shared_ptr<SystemState>& state)
{
    Oid index;
    for (const char c : DefaultAccount)
        index.push_back(static_cast<unsigned char>(c));
    mib.Set(Append(Append(UserEntry, {2}), index), AsnValue::MakeOctets(DefaultAccount), Access::ReadWrite);
    mib.Set(Append(Append(UserEntry, {3}), index), AsnValue::MakeInteger(1), Access::ReadWrite);
    mib.Set(Append(Append(UserEntry, {4}), index), AsnValue::MakeInteger(RowActive), Access::ReadWrite);
    // Registered on the entry prefix, so every column and index under it goes through
    // UserTableSet.
    mib.OnSet(UserEntry, [state](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        return UserTableSet(*state, store, name, value, apply);
    });
}

void InstallThreeUplinkObjects(MibStore& mib)
{
    // These two values are fixed. Only the thresholds and the remote status below are writable,
    // and only those are kept by a commit.
    mib.Set(PrivateOid2(".2.2.3.0"), AsnValue::MakeInteger(41), Access::ReadOnly);
    mib.Set(PrivateOid2(".2.2.4.0"), AsnValue::MakeInteger(38), Access::ReadOnly);
    mib.Set(LocalThreshold, AsnValue::MakeInteger(70), Access::ReadWrite);
    mib.Set(RemoteThreshold, AsnValue::MakeInteger(65), Access::ReadWrite);
    mib.OnSet(LocalThreshold, IntegerRange(0, 127));
    mib.OnSet(RemoteThreshold, IntegerRange(0, 127));

    mib.Set(RemoteDslamStatus, AsnValue::MakeInteger(1), Access::ReadWrite);
    mib.OnSet(RemoteDslamStatus, OneOf({0, 1}));
    // Index: UDP port, then the row number. Column 2 the address, column 3 the proxy port.
    const struct {
        uint32_t udpPort;
        uint32_t row;
        const char* address;
        int32_t proxyPort;
    } dslams[] = {{161, 1, "\x0A\x00\x00\x02", 1161}, {161, 2, "\x0A\x00\x00\x03", 1162}};
    // Each row is indexed by UDP port, then row number, giving .161.1 and .161.2.
    for (const auto& dslam : dslams) {
        mib.Set(PrivateOid2(".6.2.1.2." + std::to_string(dslam.udpPort) + "." + std::to_string(dslam.row)),
                AsnValue::MakeOctets(std::string(dslam.address, 4), snmp::asn::IpAddress), Access::ReadOnly);
        mib.Set(PrivateOid2(".6.2.1.3." + std::to_string(dslam.udpPort) + "." + std::to_string(dslam.row)),
                AsnValue::MakeInteger(dslam.proxyPort), Access::ReadOnly);
    }
}

}  // namespace

// Settings are read when a commit or restart starts, so a change only affects operations that
// begin afterwards.
void SystemModule::SetSettings(const SystemModuleSettings& settings)
{
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

SystemModuleSettings SystemModule::Settings() const
{
    std::lock_guard lock(mutex_);
    return settings_;
}

// Replaces any earlier observer. It is called with the down time after each restart that is not
// folded into one already under way.
void SystemModule::OnRestart(std::function<void(std::chrono::milliseconds)> observer)
{
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

// Counts only restarts that actually took the device down.
int SystemModule::RestartCount() const
{
    std::lock_guard lock(mutex_);
    return restarts_;
}

void InstallSystemModule(MibStore& mib, const ModelInfo& model)
{
    // The state is shared by the installed objects' callbacks, which keep it alive. The registry
    // only holds it weakly.
    auto state = std::make_shared<SystemState>(IsThreeUplink(model));
    InstallInformation(mib, model);
    InstallSizes(mib, model);
    InstallCounters(mib, state);
    InstallOperations(mib, state);
    InstallUsers(mib, state);
    if (IsThreeUplink(model))
        InstallThreeUplinkObjects(mib);
    // This must come after every Install step, because the factory snapshot only holds objects
    // already in the store.
    state->TakeFactoryConfiguration(mib);
    Register(mib, state);
}

// Returns null for a store that was never registered, or whose module no longer has a shared
// owner.
std::shared_ptr<SystemModule> SystemModuleOf(const MibStore& mib)
{
    std::lock_guard lock(registryMutex);
    auto it = Registry().find(&mib);
    return it == Registry().end() ? nullptr : it->second.lock();
}

}  // namespace devicesim
