/*
 * Keeps, for each DSL port, the PVCs it carries: slot helpers add, find, sort and swap a port's
 * eight entries, and whole-cache look-ups search slots 0 to SearchedSlotCount - 1 with the first
 * match winning. Every whole-cache read first passes StandOn, so a cache left in part by a refill
 * answers with nothing, or with an empty slot, unless RefuseKeptRead returns true. Free numbers
 * for a new PVC skip both the numbers held by entries and the numbers the last refill walked.
 * PortPvcCacheIsValid and the agent check decide when Dirty asks for a refill.
 */
#include "snmp/PortPvcCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/ReadLedger.h"

// Default member values give Dirty 1 and LeftInPart false, so the first user refills before
// reading.
TPortPvcCache PortPvcCache;

namespace {

PvcCacheEntry* FindEntryInSlot(PortPvcSlot& slot, int32_t vpi, int32_t vci)
{
    for (PvcCacheEntry& entry : slot.Entries)
        if (entry.Vpi == vpi && entry.Vci == vci)
            return &entry;
    return nullptr;
}

// Only reads through the non-const search; the const_cast merely shares one loop.
const PvcCacheEntry* FindEntryInSlot(const PortPvcSlot& slot, int32_t vpi, int32_t vci)
{
    return FindEntryInSlot(const_cast<PortPvcSlot&>(slot), vpi, vci);
}

// Every read of the cache's PVCs passes here first: false when the reader must see an empty
// cache (a cache left in part, read outside every handler).
bool StandOn(const TPortPvcCache& cache) { return !cache.LeftInPart || readledger::RefuseKeptRead(); }

// Entries are searched slot by slot and 0 to 7 within a slot, free entries included, so a matcher
// for 0 can return a free entry.
template <typename Matches>
PvcCacheEntry* FindEntry(TPortPvcCache& cache, Matches matches)
{
    if (!StandOn(cache))
        return nullptr;
    for (int i = 0; i < SearchedSlotCount(); ++i)
        for (PvcCacheEntry& entry : cache.Slots[static_cast<size_t>(i)].Entries)
            if (matches(entry))
                return &entry;
    return nullptr;
}

// The lowest number at or above `base` that no entry of the searched slots holds in `field`.
int32_t NextFreeNumber(const TPortPvcCache& cache, int32_t base, int32_t PvcCacheEntry::*field,
                       const std::vector<int32_t>& walked)
{
    // A cache that StandOn rejects answers with the base itself, without looking at any entry.
    if (!StandOn(cache))
        return base;
    // Collects every number at or above base from the walked list and from all entries of the
    // searched slots; a free entry's 0 is skipped once base is above 0.
    std::vector<int32_t> taken;
    for (int32_t number : walked)
        if (number >= base)
            taken.push_back(number);
    for (int i = 0; i < SearchedSlotCount(); ++i)
        for (const PvcCacheEntry& entry : cache.Slots[static_cast<size_t>(i)].Entries)
            if (entry.*field >= base)
                taken.push_back(entry.*field);
    // With base 100 and taken {100, 101, 103}, the candidate moves to 101 and then 102, and 103
    // ends the scan, giving 102. A duplicate such as {100, 100} raises the candidate only once,
    // because the second 100 is below it.
    std::sort(taken.begin(), taken.end());
    int32_t candidate = base;
    for (int32_t number : taken) {
        if (number > candidate)
            break;
        if (number == candidate)
            ++candidate;
    }
    return candidate;
}

// Signed comparison, so entries with a negative VPI sort before free 0/0 entries, and free entries
// sort before positive ones.
bool Less(const PvcCacheEntry& a, const PvcCacheEntry& b)
{
    return a.Vpi < b.Vpi || (a.Vpi == b.Vpi && a.Vci < b.Vci);
}

}  // namespace

// A negative PortCount searches nothing, and one above 48 never indexes beyond Slots.
int SearchedSlotCount() { return std::clamp(PortCount(), 0, PortPvcSlotCount); }

void InitPvcEntry(PvcCacheEntry& entry) { entry = PvcCacheEntry{}; }

void InitPortPvcSlot(PortPvcSlot& slot) { slot = PortPvcSlot{}; }

bool IsFreePvcEntry(const PvcCacheEntry& entry) { return entry.Vpi == 0 && entry.Vci == 0; }

int32_t CountSlotPvcs(const PortPvcSlot& slot)
{
    return static_cast<int32_t>(
        std::count_if(slot.Entries.begin(), slot.Entries.end(), [](const PvcCacheEntry& e) { return !IsFreePvcEntry(e); }));
}

void SetSlotAtmIfIndex(PortPvcSlot& slot, int32_t atmIfIndex) { slot.AtmIfIndex = atmIfIndex; }
int32_t GetSlotAtmIfIndex(const PortPvcSlot& slot) { return slot.AtmIfIndex; }
void SetSlotPortNumber(PortPvcSlot& slot, int32_t portNumber) { slot.PortNumber = portNumber; }
int32_t GetSlotPortNumber(const PortPvcSlot& slot) { return slot.PortNumber; }

PvcCacheEntry* AddSlotPvc(PortPvcSlot& slot, const PvcWalkCursor& cursor)
{
    // A full slot returns before FindFreePvcEntry, so nothing in it is touched.
    if (CountSlotPvcs(slot) >= PvcEntriesPerSlot)
        return nullptr;
    PvcCacheEntry* entry = FindFreePvcEntry(slot);
    if (entry == nullptr)
        return nullptr;
    *entry = PvcCacheEntry{cursor.Vpi, cursor.Vci, cursor.PvcMode, cursor.EncapsType, cursor.PvcIfIndex, 0, 0};
    return entry;
}

PvcCacheEntry* FindFreePvcEntry(PortPvcSlot& slot)
{
    for (PvcCacheEntry& entry : slot.Entries)
        if (IsFreePvcEntry(entry))
            return &entry;
    return nullptr;
}

int32_t SlotHasPvc(const PortPvcSlot& slot, int32_t vpi, int32_t vci)
{
    return FindEntryInSlot(slot, vpi, vci) != nullptr ? 1 : 0;
}

int32_t PvcBridgePort(const PortPvcSlot& slot, int32_t vpi, int32_t vci)
{
    const PvcCacheEntry* entry = FindEntryInSlot(slot, vpi, vci);
    return entry != nullptr ? entry->BridgePort : 0;
}

int32_t PvcEoaIfIndex(const PortPvcSlot& slot, int32_t vpi, int32_t vci)
{
    const PvcCacheEntry* entry = FindEntryInSlot(slot, vpi, vci);
    return entry != nullptr ? entry->EoaIfIndex : 0;
}

void SortSlotPvcs(PortPvcSlot& slot)
{
    // An exchange sort of the eight entries, in the order the add-PVC dialog relies on.
    for (int i = 0; i < PvcEntriesPerSlot; ++i)
        for (int j = i + 1; j < PvcEntriesPerSlot; ++j)
            if (Less(slot.Entries[static_cast<size_t>(j)], slot.Entries[static_cast<size_t>(i)]))
                SwapSlotPvcs(slot, i, j);
}

void SwapSlotPvcs(PortPvcSlot& slot, int a, int b)
{
    // Indices outside 0 to 7 are ignored instead of reaching std::array out of bounds.
    if (a < 0 || a >= PvcEntriesPerSlot || b < 0 || b >= PvcEntriesPerSlot)
        return;
    std::swap(slot.Entries[static_cast<size_t>(a)], slot.Entries[static_cast<size_t>(b)]);
}

bool PortPvcCacheWhole(const TPortPvcCache& cache) { return !cache.LeftInPart; }

PortPvcSlot* PortPvcSlotAt(TPortPvcCache& cache, int i)
{
    if (i < 0 || i >= PortPvcSlotCount)
        return nullptr;
    // A rejected read gets a thread-local slot that is zeroed on every call, so the caller sees no
    // ATM interface, port or PVC. Writes to it never reach the cache.
    if (!StandOn(cache)) {
        static thread_local PortPvcSlot none;
        none = PortPvcSlot{};
        return &none;
    }
    return &cache.Slots[static_cast<size_t>(i)];
}

PvcCacheEntry* FindPvcEntry(TPortPvcCache& cache, int32_t port, int32_t vpi, int32_t vci)
{
    // `port` is 1-based and limited to the searched slots, so port 1 reads Slots[0].
    if (!StandOn(cache) || port < 1 || port > SearchedSlotCount())
        return nullptr;
    return FindEntryInSlot(cache.Slots[static_cast<size_t>(port - 1)], vpi, vci);
}

PortPvcSlot* FindSlotByAtmIfIndex(TPortPvcCache& cache, int32_t atmIfIndex)
{
    if (!StandOn(cache))
        return nullptr;
    // An AtmIfIndex of 0 matches the first searched slot whose interface is still unknown.
    for (int i = 0; i < SearchedSlotCount(); ++i)
        if (cache.Slots[static_cast<size_t>(i)].AtmIfIndex == atmIfIndex)
            return &cache.Slots[static_cast<size_t>(i)];
    return nullptr;
}

PvcCacheEntry* FindPvcByPvcIfIndex(TPortPvcCache& cache, int32_t pvcIfIndex)
{
    return FindEntry(cache, [pvcIfIndex](const PvcCacheEntry& e) { return e.PvcIfIndex == pvcIfIndex; });
}

PvcCacheEntry* FindPvcByEoaIfIndex(TPortPvcCache& cache, int32_t eoaIfIndex)
{
    return FindEntry(cache, [eoaIfIndex](const PvcCacheEntry& e) { return e.EoaIfIndex == eoaIfIndex; });
}

PvcCacheEntry* FindPvcByBridgePort(TPortPvcCache& cache, int32_t bridgePort)
{
    return FindEntry(cache, [bridgePort](const PvcCacheEntry& e) { return e.BridgePort == bridgePort; });
}

int32_t PortOfBridgePort(TPortPvcCache& cache, int32_t bridgePort)
{
    if (!StandOn(cache))
        return 0;
    // Returns i + 1, the port number, for the first slot whose entries hold that bridge port.
    for (int i = 0; i < SearchedSlotCount(); ++i)
        for (const PvcCacheEntry& entry : cache.Slots[static_cast<size_t>(i)].Entries)
            if (entry.BridgePort == bridgePort)
                return i + 1;
    return 0;
}

int32_t NextFreePvcIfIndex(const TPortPvcCache& cache)
{
    return NextFreeNumber(cache, IfIndexBaseTable[PvcIfIndexBase], &PvcCacheEntry::PvcIfIndex,
                          cache.WalkedPvcIfIndexes);
}

int32_t NextFreeEoaIfIndex(const TPortPvcCache& cache)
{
    return NextFreeNumber(cache, IfIndexBaseTable[EoaIfIndexBase], &PvcCacheEntry::EoaIfIndex,
                          cache.WalkedEoaIfIndexes);
}

int32_t NextFreeBridgePort(const TPortPvcCache& cache)
{
    return NextFreeNumber(cache, IfIndexBaseTable[BridgePortBase], &PvcCacheEntry::BridgePort,
                          cache.WalkedBridgePorts);
}

void ReleasePvcNumbers(TPortPvcCache& cache, const PvcCacheEntry& entry)
{
    const auto release = [](std::vector<int32_t>& numbers, int32_t number) {
        // std::erase removes every copy of the number, so it is free again once no entry holds it.
        std::erase(numbers, number);
    };
    release(cache.WalkedPvcIfIndexes, entry.PvcIfIndex);
    release(cache.WalkedEoaIfIndexes, entry.EoaIfIndex);
    release(cache.WalkedBridgePorts, entry.BridgePort);
}

void ClearWalkedNumbers(TPortPvcCache& cache)
{
    cache.WalkedPvcIfIndexes.clear();
    cache.WalkedEoaIfIndexes.clear();
    cache.WalkedBridgePorts.clear();
}

int32_t PortPvcCacheIsValid(TPortPvcCache& cache)
{
    // A refill that failed must be taken again before anyone reads the cache.
    if (cache.LeftInPart) {
        cache.Dirty = 1;
        return 0;
    }
    // A known ATM interface lies in [base of AtmIfIndexBase, base of PvcIfIndexBase). A slot
    // without PVCs passes whatever its AtmIfIndex is.
    const int32_t low = IfIndexBaseTable[AtmIfIndexBase];
    const int32_t high = IfIndexBaseTable[PvcIfIndexBase];
    for (int i = 0; i < SearchedSlotCount(); ++i) {
        const PortPvcSlot& slot = cache.Slots[static_cast<size_t>(i)];
        const bool known = slot.AtmIfIndex >= low && slot.AtmIfIndex < high;
        if (!known && CountSlotPvcs(slot) > 0) {
            cache.Dirty = 1;
            return 0;
        }
    }
    // The only place that sets Dirty to 0.
    cache.Dirty = 0;
    return 1;
}

void CheckPortPvcCacheAgent(TPortPvcCache& cache)
{
    const std::string agent = CurrentAgentIP();
    // CachedAgentIP starts empty, so the first check against a non-empty agent marks the cache
    // dirty.
    if (agent != cache.CachedAgentIP) {
        cache.Dirty = 1;
        cache.CachedAgentIP = agent;
    }
}

// Records the agent without touching Dirty.
void RememberPortPvcCacheAgent(TPortPvcCache& cache) { cache.CachedAgentIP = CurrentAgentIP(); }
