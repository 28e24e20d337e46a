#include "snmp/PortPvcRefresh.h"

#include <algorithm>
#include <utility>

#include "platform/ClassLibrary.h"
#include "snmp/AgentState.h"
#include "snmp/ConnectionCheck.h"
#include "snmp/PortPvcWalk.h"
#include "snmp/ReadLedger.h"

namespace {

// Closes the view however the refresh ends.
class ViewCloser {
public:
    explicit ViewCloser(PortPvcRefreshView& view) : view_(view) {}
    ~ViewCloser()
    {
        try {
            view_.Close();
        } catch (...) {
            // Nothing can be reported from here; the refresh's own outcome stands.
        }
    }
    ViewCloser(const ViewCloser&) = delete;
    ViewCloser& operator=(const ViewCloser&) = delete;

private:
    PortPvcRefreshView& view_;
};

// `from` + numerator div denominator, kept within [from, to]. The progress formulas divide by
// the port count, which may be 0 or smaller than the device's real one.
int Phase(int from, int to, int64_t numerator, int64_t denominator)
{
    if (denominator <= 0)
        return from;
    return static_cast<int>(std::clamp<int64_t>(from + numerator / denominator, from, to));
}

}  // namespace

namespace {

// One of the four walks, row by row into `onRow`. How it ended goes into the read ledger for the
// one column it walks, as the end of every walk of a table does: at its table's end (the answer
// left its column, or the bridge-port walk met an uplink), or inside it (past the rows its table
// can hold, which only an agent that does not stop gives; at an answer that did not move
// forward; at a value that does not convert; at a failed step), so that no SET of the handler
// that refreshed stands on a cache left in part, whether the handler looks at the refresh's
// result or not.
template <typename Cursor, typename OnRow>
SnmpResult RecordedWalk(const std::string& columnOid, SnmpResult (*step)(Cursor&), int64_t maxRows, OnRow onRow)
{
    SnmpResult result;
    try {
        Cursor cursor;
        int64_t rows = 0;
        while ((result = step(cursor)) == SnmpResultOk) {
            if (++rows > maxRows) {
                result = SnmpResultFailed;
                break;
            }
            onRow(cursor, rows);
        }
    } catch (const platform::EConvertError&) {
        // A device number that does not convert (a Gauge32 beyond the 32-bit integers, a text
        // in a number's place) is a failed read of the device, not an error of the program.
        result = SnmpResultFailed;
    }
    readledger::NoteWalkEnd(CurrentAgentIP(), {columnOid}, result == SnmpResultEndOfTable);
    return result;
}

SnmpResult Fill(TPortPvcCache& cache, PortPvcRefreshView& view)
{
    if (ProbeCurrentAgent() != 1)
        view.ConnectionLost();

    view.Open();
    ViewCloser closer(view);

    for (int i = 0; i < SearchedSlotCount(); ++i)
        InitPortPvcSlot(cache.Slots[static_cast<size_t>(i)]);
    ClearWalkedNumbers(cache);

    const int64_t ports = PortCount();

    SnmpResult result =
        RecordedWalk(AtmLayerLowerIfIndexOid, WalkAtmLayerStep, AtmLayerMaxRows, [&](const AtmLayerCursor& atm, int64_t) {
            if (atm.PortNumber >= 1 && atm.PortNumber <= SearchedSlotCount()) {
                PortPvcSlot& slot = cache.Slots[static_cast<size_t>(atm.PortNumber - 1)];
                SetSlotAtmIfIndex(slot, atm.AtmIfIndex);
                SetSlotPortNumber(slot, atm.PortNumber);
            }
            // PortNumber div (PortCount div 4): at most 4.
            view.Progress(Phase(0, 4, int64_t{atm.PortNumber} * 4, ports));
        });
    if (result != SnmpResultEndOfTable)
        return result;

    result = RecordedWalk(PvcAal5IfIndexOid, WalkPvcStep, PvcMaxRows, [&](const PvcWalkCursor& pvc, int64_t rows) {
        cache.WalkedPvcIfIndexes.push_back(pvc.PvcIfIndex);
        if (PortPvcSlot* slot = FindSlotByAtmIfIndex(cache, pvc.AtmIfIndex))
            AddSlotPvc(*slot, pvc);
        view.Progress(Phase(4, 36, rows * 32, ports * 8));
    });
    if (result != SnmpResultEndOfTable)
        return result;
    view.Progress(36);

    result = RecordedWalk(EoaLowerIfIndexOid, WalkEoaStep, EoaMaxRows, [&](const IndexValueCursor& eoa, int64_t rows) {
        cache.WalkedEoaIfIndexes.push_back(eoa.Index);
        if (PvcCacheEntry* entry = FindPvcByPvcIfIndex(cache, eoa.Value))
            entry->EoaIfIndex = eoa.Index;
        view.Progress(Phase(36, 68, rows * 32, ports * 8));
    });
    if (result != SnmpResultEndOfTable)
        return result;
    view.Progress(69);

    result = RecordedWalk(Dot1dBasePortIfIndexOid, WalkBridgePortStep, BridgePortMaxRows,
                          [&](const IndexValueCursor& bridge, int64_t rows) {
                              cache.WalkedBridgePorts.push_back(bridge.Index);
                              if (PvcCacheEntry* entry = FindPvcByEoaIfIndex(cache, bridge.Value))
                                  entry->BridgePort = bridge.Index;
                              view.Progress(Phase(68, 100, rows * 32, ports * 8));
                          });
    if (result != SnmpResultEndOfTable)
        return result;
    view.Progress(100);
    return SnmpResultOk;
}

}  // namespace

SnmpResult RefreshPortPvcCache(TPortPvcCache& cache, PortPvcRefreshView& view)
{
    // Filled apart and put in place however it ends, so that the walks' look-ups read what they
    // filled; until then, and for good if an error is raised inside, the cache stands for
    // nothing.
    cache.LeftInPart = true;
    TPortPvcCache filled = cache;
    filled.LeftInPart = false;
    const SnmpResult result = Fill(filled, view);
    filled.LeftInPart = result != SnmpResultOk;
    cache = std::move(filled);
    return result;
}
