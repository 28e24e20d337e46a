/*
 * Simulates a DSL device's line diagnostics inside a MibStore. Report and bin cells are written
 * once at install. Live cells and SET handlers run the single-ended test, the double-ended test
 * and the ATM OAM loopback, all from one shared Impl. InstallDiagnosticsModule creates the module
 * and records it in a process-wide registry keyed by the store's address. It hands the Impl to
 * every handler and live reader, so test-side setters such as SetOamResults change what later SNMP
 * reads and writes see. Every access to Impl takes its mutex, and the SELT handler releases it
 * before generating the image and calling the sink.
 */
#include "tools/devicesim/DiagnosticsModule.h"
#include "tools/devicesim/PerformanceModule.h"

#include <map>

#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

struct DiagnosticsModule::Impl {
    mutable std::mutex mutex;
    DiagnosticsModule::FileSink sink;
    std::optional<size_t> truncateTo;
    bool noImage = false;
    // Counts finished single-ended runs, including those that leave no image.
    int seltRuns = 0;
    // A line is set true when a start action is applied and cleared by the following 0. A 0 on a
    // line that was never started leaves seltRuns and the sink untouched.
    std::map<uint32_t, bool> seltRunning;  // by line ifIndex
    int trainingReads = 2;
    int deltStarts = 0;
    // A line's key exists only while its DELT runs. The value counts operation-state reads since
    // the start, so erasing the key returns the line to its resting state.
    std::map<uint32_t, int> deltReads;  // by line ifIndex, while a test runs
    std::vector<int32_t> oamCodes{2};
    // Codes still to be handed out per PVC. A read consumes the front code but never removes the
    // final one, which oamLast then repeats.
    std::map<snmp::Oid, std::vector<int32_t>> oamPending;  // by PVC index
    std::map<snmp::Oid, int32_t> oamLast;
};

namespace {

using snmp::AsnValue;
using snmp::Oid;

// Appends every sub-identifier of index to the column OID, giving the cell's full name. The column
// is taken by value, so the caller's OID stays untouched.
Oid Cell(Oid column, const Oid& index)
{
    column.insert(column.end(), index.begin(), index.end());
    return column;
}

const Oid& LineAction() { static const Oid oid = PrivateOid(".2.10.1.1"); return oid; }
const Oid& DeltControl() { static const Oid oid = PrivateOid(".2.10.1.10"); return oid; }
const Oid& OperState() { static const Oid oid = PrivateOid(".2.9.1.1"); return oid; }
const Oid& UpHlog() { static const Oid oid = PrivateOid(".2.9.1.28"); return oid; }
const Oid& UpQln() { static const Oid oid = PrivateOid(".2.9.1.30"); return oid; }
const Oid& DownHlog() { static const Oid oid = PrivateOid(".2.12.1.8"); return oid; }
const Oid& DownQln() { static const Oid oid = PrivateOid(".2.12.1.10"); return oid; }
const Oid& OamResult() { static const Oid oid = PrivateOid(".1.4.1.4"); return oid; }
const Oid& OamStart() { static const Oid oid = PrivateOid(".1.4.1.5"); return oid; }
const Oid AtucAttainable = ParseOid(".1.3.6.1.2.1.10.94.1.1.2.1.8");
const Oid AturAttainable = ParseOid(".1.3.6.1.2.1.10.94.1.1.3.1.8");
const Oid UpBinBits = ParseOid(".1.3.6.1.2.1.10.94.1.1.16.1.1.2.1.2");
const Oid UpBinSnr = ParseOid(".1.3.6.1.2.1.10.94.1.1.16.1.1.2.1.3");
const Oid DownBinBits = ParseOid(".1.3.6.1.2.1.10.94.1.1.16.1.1.3.1.2");
const Oid DownBinSnr = ParseOid(".1.3.6.1.2.1.10.94.1.1.16.1.1.3.1.3");
const Oid IfOperStatus = ParseOid(".1.3.6.1.2.1.2.2.1.8");
const Oid IfAdminStatus = ParseOid(".1.3.6.1.2.1.2.2.1.7");
const Oid AtmVclOperStatus = ParseOid(".1.3.6.1.2.1.37.1.7.1.4");

constexpr int32_t OamNotUpdated = -1;

std::mutex registryMutex;
std::map<const MibStore*, std::weak_ptr<DiagnosticsModule>>& Registry()
{
    static std::map<const MibStore*, std::weak_ptr<DiagnosticsModule>> registry;
    return registry;
}

// Builds count octets, where octet i is octet(i) cast to char. The pattern functions below all
// return uint8_t, so nothing is cut.
template <typename Octet>
std::string Octets(size_t count, Octet octet)
{
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(octet(i));
    return bytes;
}

// Each Hlog value takes two octets, high byte first, so count sub-carriers give 2*count octets.
// For example, HlogAt(1, 100) is 401, written as 0x01, 0x91.
std::string HlogOctets(int32_t port, size_t count)
{
    std::string bytes;
    for (size_t i = 0; i < count; ++i) {
        const uint16_t m = HlogAt(port, i);
        bytes.push_back(static_cast<char>(m >> 8));
        bytes.push_back(static_cast<char>(m & 0xFF));
    }
    return bytes;
}

int32_t IntegerOf(const AsnValue& value) { return static_cast<int32_t>(value.number); }

}  // namespace

// The port number sets both the length and the generator's seed. For example, port 3 measures 1500
// + 500*3 = 3000 feet.
seltsim::SeltImageSpec SeltLoopOf(int32_t port)
{
    seltsim::SeltImageSpec spec;
    spec.gauge = 2;
    spec.open = true;
    spec.lengthFeet = 1500.0 + 500.0 * port;
    spec.seed = static_cast<uint32_t>(port);
    return spec;
}

// Up bins 0 to 5 carry no bits, and later bins cycle through 1 to 15. For example, port 1, bin 6
// gives (6+1)%15+1 = 8.
uint8_t UpBinBitsAt(int32_t port, size_t bin) { return static_cast<uint8_t>(bin < 6 ? 0 : (bin + port) % 15 + 1); }
// Down bins below 32 carry no bits, and later ones give 0 to 15. For example, port 1, bin 32 gives
// (96+1)%16 = 1.
uint8_t DownBinBitsAt(int32_t port, size_t bin) { return static_cast<uint8_t>(bin < 32 ? 0 : (bin * 3 + port) % 16); }
uint8_t BinSnrAt(int32_t port, size_t bin) { return static_cast<uint8_t>((bin * 7 + port * 5) % 256); }
// Hlog stays within 0 to 1023, so the high octet HlogOctets writes is at most 3.
uint16_t HlogAt(int32_t port, size_t subCarrier) { return static_cast<uint16_t>((subCarrier * 4 + port) % 1024); }
uint8_t QlnAt(int32_t port, size_t subCarrier) { return static_cast<uint8_t>((subCarrier * 11 + port) % 256); }
// Each port lowers the base by 1000 bit/s, so port 1 gives 8,190,999 and port 2 gives 8,189,999.
uint32_t AtucAttainableRate(int32_t port) { return 8191999u - static_cast<uint32_t>(port) * 1000u; }
uint32_t AturAttainableRate(int32_t port) { return 1023999u - static_cast<uint32_t>(port) * 1000u; }

void DiagnosticsModule::ServeFilesThrough(FileSink sink)
{
    std::lock_guard lock(impl->mutex);
    impl->sink = std::move(sink);
}

void DiagnosticsModule::TruncateSeltImage(std::optional<size_t> octets)
{
    std::lock_guard lock(impl->mutex);
    impl->truncateTo = octets;
}

void DiagnosticsModule::LeaveNoSeltImage(bool none)
{
    std::lock_guard lock(impl->mutex);
    impl->noImage = none;
}

int DiagnosticsModule::SeltRuns() const
{
    std::lock_guard lock(impl->mutex);
    return impl->seltRuns;
}

void DiagnosticsModule::SetDeltTrainingReads(int reads)
{
    std::lock_guard lock(impl->mutex);
    impl->trainingReads = reads;
}

int DiagnosticsModule::DeltStarts() const
{
    std::lock_guard lock(impl->mutex);
    return impl->deltStarts;
}

// An empty list becomes a single -1, so reads after a later loopback report not updated.
void DiagnosticsModule::SetOamResults(std::vector<int32_t> codes)
{
    std::lock_guard lock(impl->mutex);
    impl->oamCodes = codes.empty() ? std::vector<int32_t>{OamNotUpdated} : std::move(codes);
}

void InstallDiagnosticsModule(MibStore& mib, const ModelInfo& model)
{
    auto module = std::make_shared<DiagnosticsModule>();
    module->impl = std::make_shared<DiagnosticsModule::Impl>();
    std::shared_ptr<DiagnosticsModule::Impl> state = module->impl;
    {
        // Entries whose module is already destroyed are purged first, so the map holds only live
        // modules. A store at a reused address simply overwrites its entry.
        std::lock_guard lock(registryMutex);
        auto& registry = Registry();
        for (auto it = registry.begin(); it != registry.end();)
            it = it->second.expired() ? registry.erase(it) : std::next(it);
        registry[&mib] = module;
    }
    const uint32_t firstLine = LineIfIndex(model, 1);

    // Each port from 1 to dslPorts gets its action and DELT control at 0, a live operation state,
    // and fixed report and bin octets derived from the port number.
    for (int32_t port = 1; port <= model.dslPorts; ++port) {
        const Oid line{LineIfIndex(model, port)};
        mib.Set(Cell(LineAction(), line), AsnValue::MakeInteger(0));
        mib.Set(Cell(DeltControl(), line), AsnValue::MakeInteger(0));
        // The line OID is the single sub-identifier of the line's ifIndex, so line[0] is that
        // ifIndex, the key of seltRunning and deltReads.
        const uint32_t ifIndex = line[0];
        // Outside a loop diagnostic the line shows the state its port has anyway.
        const int32_t restingState = LineState(port);
        mib.SetLive(Cell(OperState(), line), snmp::asn::Integer, [state, ifIndex, restingState] {
            std::lock_guard lock(state->mutex);
            auto it = state->deltReads.find(ifIndex);
            if (it == state->deltReads.end())
                return AsnValue::MakeInteger(restingState);
            // With trainingReads at 2, reads 0 and 1 after a start give DeltTrainingState, and the
            // third read onward gives DeltDoneState.
            return AsnValue::MakeInteger(it->second++ < state->trainingReads ? DeltTrainingState : DeltDoneState);
        });
        // Upstream reports cover 32 sub-carriers and downstream reports 256. The Hlog cells are
        // therefore 64 and 512 octets, and the QLN cells 32 and 256.
        mib.Set(Cell(UpHlog(), line), AsnValue::MakeOctets(HlogOctets(port, 32)), Access::ReadOnly);
        mib.Set(Cell(UpQln(), line), AsnValue::MakeOctets(Octets(32, [port](size_t i) { return QlnAt(port, i); })),
                Access::ReadOnly);
        mib.Set(Cell(DownHlog(), line), AsnValue::MakeOctets(HlogOctets(port, 256)), Access::ReadOnly);
        mib.Set(Cell(DownQln(), line), AsnValue::MakeOctets(Octets(256, [port](size_t i) { return QlnAt(port, i); })),
                Access::ReadOnly);
        mib.Set(Cell(AtucAttainable, line), AsnValue::MakeUnsigned(snmp::asn::Gauge32, AtucAttainableRate(port)),
                Access::ReadOnly);
        mib.Set(Cell(AturAttainable, line), AsnValue::MakeUnsigned(snmp::asn::Gauge32, AturAttainableRate(port)),
                Access::ReadOnly);
        mib.Set(Cell(UpBinBits, line), AsnValue::MakeOctets(Octets(32, [port](size_t i) { return UpBinBitsAt(port, i); })),
                Access::ReadOnly);
        mib.Set(Cell(UpBinSnr, line), AsnValue::MakeOctets(Octets(32, [port](size_t i) { return BinSnrAt(port, i); })),
                Access::ReadOnly);
        mib.Set(Cell(DownBinBits, line),
                AsnValue::MakeOctets(Octets(512, [port](size_t i) { return DownBinBitsAt(port, i); })), Access::ReadOnly);
        mib.Set(Cell(DownBinSnr, line), AsnValue::MakeOctets(Octets(256, [port](size_t i) { return BinSnrAt(port, i); })),
                Access::ReadOnly);
    }

    // The handler keeps the module alive as long as the store.
    mib.OnSet(LineAction(), [module, state, firstLine](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        // Both phases run the same checks. Only when apply is true does the handler write the
        // store or Impl.
        const int32_t action = IntegerOf(value);
        // The error depends on the action alone: 0 or SeltStartAction gives noSuchName, and any
        // other value gives badValue. This covers a non-integer value or a missing cell.
        if (value.type != snmp::asn::Integer || (action != 0 && action != SeltStartAction) || !store.Get(name))
            return action == 0 || action == SeltStartAction ? snmp::error::NoSuchName : snmp::error::BadValue;
        // The cell is the action column plus the line's ifIndex, so the last sub-identifier is
        // that ifIndex.
        const uint32_t ifIndex = name.back();
        if (action == SeltStartAction) {
            // A start is refused with genErr while the line's ifOperStatus reads 1. A missing
            // ifOperStatus cell lets the start through.
            const auto oper = store.Get(Cell(IfOperStatus, {ifIndex}));
            if (oper && oper->number == 1)
                return snmp::error::GenErr;
        }
        if (!apply)
            return snmp::error::NoError;
        store.Set(name, value);
        DiagnosticsModule::FileSink sink;
        std::string image;
        {
            std::lock_guard lock(state->mutex);
            // A start only marks the line running. The image is produced when the later 0 arrives.
            if (action == SeltStartAction) {
                state->seltRunning[ifIndex] = true;
                return snmp::error::NoError;
            }
            if (!state->seltRunning[ifIndex])
                return snmp::error::NoError;
            state->seltRunning[ifIndex] = false;
            // The run is counted before the fault and sink checks, so SeltRuns also counts runs
            // that leave no image.
            ++state->seltRuns;
            if (state->noImage || !state->sink)
                return snmp::error::NoError;
            // The sink is copied under the lock and called only after the lock is released.
            // std::mutex is not recursive, so a sink that calls the module's setters would
            // otherwise deadlock.
            sink = state->sink;
        }
        // The ifIndex is turned back into a 1-based port by its offset from port 1's ifIndex. For
        // example, firstLine + 2 gives port 3.
        image = seltsim::MakeSeltImage(SeltLoopOf(static_cast<int32_t>(ifIndex - firstLine + 1)));
        {
            std::lock_guard lock(state->mutex);
            // The image is cut only when the limit is shorter than it; nullopt or a larger limit
            // leaves it whole. The lock is taken again because TruncateSeltImage can change the
            // limit while the image is generated.
            if (state->truncateTo && *state->truncateTo < image.size())
                image.resize(*state->truncateTo);
        }
        sink(SeltRawFileName, std::move(image));
        return snmp::error::NoError;
    });

    mib.OnSet(DeltControl(), [state](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        const int32_t control = IntegerOf(value);
        // Unlike the action handler, this handler checks existence first, so a bad value on a
        // missing cell gives noSuchName.
        if (!store.Get(name))
            return snmp::error::NoSuchName;
        if (value.type != snmp::asn::Integer || (control != 0 && control != 1))
            return snmp::error::BadValue;
        if (!apply)
            return snmp::error::NoError;
        store.Set(name, value);
        std::lock_guard lock(state->mutex);
        // Setting 1 restarts the count at 0, even on a running test, and counts another start.
        // Setting 0 erases the entry, so the operation state returns to restingState.
        if (control == 1) {
            state->deltReads[name.back()] = 0;
            ++state->deltStarts;
        } else {
            state->deltReads.erase(name.back());
        }
        return snmp::error::NoError;
    });

    // The loopback's objects for the PVCs the device starts with.
    const uint32_t atmBase = LineIfIndex(model, 1) + 144;
    const auto liveResult = [state](MibStore& store, const Oid& index) {
        store.SetLive(Cell(OamResult(), index), snmp::asn::Integer, [state, index] {
            std::lock_guard lock(state->mutex);
            // operator[] creates an empty queue for a PVC never started. oamLast then stays absent
            // and the read gives OamNotUpdated.
            auto& pending = state->oamPending[index];
            if (!pending.empty()) {
                state->oamLast[index] = pending.front();
                // With codes {2, 5}, a loopback reads 2, then 5, then 5 on every later read,
                // because the last code is never removed.
                if (pending.size() > 1)
                    pending.erase(pending.begin());
            }
            auto last = state->oamLast.find(index);
            return AsnValue::MakeInteger(last == state->oamLast.end() ? OamNotUpdated : last->second);
        });
    };
    for (const SimulatedPvc& pvc : DefaultPvcs()) {
        if (pvc.port > model.dslPorts)
            continue;
        const Oid index{atmBase + static_cast<uint32_t>(pvc.port) - 1, pvc.vpi, pvc.vci};
        mib.Set(Cell(AtmVclOperStatus, index), AsnValue::MakeInteger(1), Access::ReadOnly);
        mib.Set(Cell(OamStart(), index), AsnValue::MakeInteger(0));
        liveResult(mib, index);
    }
    mib.OnSet(OamStart(), [state, liveResult](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        if (!store.Get(name))
            return snmp::error::NoSuchName;
        if (value.type != snmp::asn::Integer || value.number != 1)
            return snmp::error::BadValue;
        if (!apply)
            return snmp::error::NoError;
        // The PVC index is whatever follows the column OID in the name, the same key the live
        // result reader uses.
        const Oid index(name.begin() + static_cast<std::ptrdiff_t>(OamStart().size()), name.end());
        std::lock_guard lock(state->mutex);
        // Each accepted start copies the current codes, so the sequence restarts from its first
        // code.
        state->oamPending[index] = state->oamCodes;
        return snmp::error::NoError;
    });
    (void)IfAdminStatus;
}

// Returns nullptr when no module was installed for this store or when it has been destroyed. The
// weak_ptr keeps the registry from extending the module's life.
std::shared_ptr<DiagnosticsModule> DiagnosticsModuleOf(const MibStore& mib)
{
    std::lock_guard lock(registryMutex);
    auto it = Registry().find(&mib);
    return it == Registry().end() ? nullptr : it->second.lock();
}

}  // namespace devicesim
