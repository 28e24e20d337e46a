#pragma once
// Which PVCs each DSL port of the current agent carries and how each PVC is numbered on the
// device's other layers (AAL5 interface, EOA interface, bridge port). Reading that takes four
// table walks (snmp/PortPvcRefresh.h), so it is kept here and refilled only when marked dirty.
//
// Used on the UI thread only. Look-ups search slots 0 to PortCount - 1 (never more than the
// 48 slots) and, within a slot, entries 0 to 7; the first match wins.
//
// A refill that stopped inside one of its walks leaves the cache in part: the PVCs of the walks
// it did not finish are missing and their numbers 0. Such a cache stands for nothing until a
// refill reaches its end, in whichever handler it is read: every read of it below (a slot, a
// look-up, a free number) ends the reading handler with "Get snmp information failed.", as the
// read ledger ends a handler whose own read failed (snmp/ReadLedger.h), so that no list is
// made and no SET built from it, whether the handler looked or not.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int PortPvcSlotCount = 48;
inline constexpr int PvcEntriesPerSlot = 8;

// One PVC. An entry with Vpi 0 and Vci 0 is free, so a PVC 0/0 cannot be held.
struct PvcCacheEntry {
    int32_t Vpi = 0;
    int32_t Vci = 0;
    int32_t PvcMode = 0;     // 0, 1 or 2 from the first octet of the PVC table's mode bits
    int32_t EncapsType = 0;  // atmVccAal5EncapsType: 1 vcmux, 7 llcmux
    int32_t PvcIfIndex = 0;  // AAL5 interface index
    int32_t EoaIfIndex = 0;  // EOA interface above the PVC; 0 when unknown
    int32_t BridgePort = 0;  // bridge port of that EOA interface; 0 when unknown
};

// Slot i describes DSL port i + 1.
struct PortPvcSlot {
    int32_t AtmIfIndex = 0;  // the port's ATM interface; 0 when unknown
    int32_t PortNumber = 0;  // 1-based; 0 when unknown
    std::array<PvcCacheEntry, PvcEntriesPerSlot> Entries{};
};

// The cursor of the PVC table walk; a row read by the walk is added to the cache from it.
struct PvcWalkCursor {
    int32_t Vpi = 0;
    int32_t Vci = 0;
    int32_t EncapsType = 0;
    int32_t PvcMode = 0;
    int32_t AtmIfIndex = 0;
    int32_t PvcIfIndex = 0;
};

struct TPortPvcCache {
    std::string CachedAgentIP;  // the agent the cache belongs to
    std::array<PortPvcSlot, PortPvcSlotCount> Slots{};
    int32_t Dirty = 1;  // 1: refill before use
    // The last refill began and did not reach its end (snmp/PortPvcRefresh.h).
    bool LeftInPart = false;
    // Every AAL5 interface, EOA interface and bridge port that the last refill walked, also
    // those of PVCs that no slot could hold (a ninth PVC of a port): the free-number search
    // skips them, so that a new PVC never gets a number the device holds.
    std::vector<int32_t> WalkedPvcIfIndexes;
    std::vector<int32_t> WalkedEoaIfIndexes;
    std::vector<int32_t> WalkedBridgePorts;
};

// The program's one cache, marked dirty from the start.
extern TPortPvcCache PortPvcCache;

// ---- Entries and slots -------------------------------------------------------------------------

void InitPvcEntry(PvcCacheEntry& entry);
void InitPortPvcSlot(PortPvcSlot& slot);
bool IsFreePvcEntry(const PvcCacheEntry& entry);
int32_t CountSlotPvcs(const PortPvcSlot& slot);
void SetSlotAtmIfIndex(PortPvcSlot& slot, int32_t atmIfIndex);
int32_t GetSlotAtmIfIndex(const PortPvcSlot& slot);
void SetSlotPortNumber(PortPvcSlot& slot, int32_t portNumber);
int32_t GetSlotPortNumber(const PortPvcSlot& slot);

// Fills the first free entry from the cursor (EOA interface and bridge port 0) and returns it;
// nullptr, and nothing changed, when the slot already holds 8 PVCs.
PvcCacheEntry* AddSlotPvc(PortPvcSlot& slot, const PvcWalkCursor& cursor);
PvcCacheEntry* FindFreePvcEntry(PortPvcSlot& slot);
int32_t SlotHasPvc(const PortPvcSlot& slot, int32_t vpi, int32_t vci);
int32_t PvcBridgePort(const PortPvcSlot& slot, int32_t vpi, int32_t vci);
int32_t PvcEoaIfIndex(const PortPvcSlot& slot, int32_t vpi, int32_t vci);
// Ascending by Vpi, then Vci (signed), free entries (0/0) therefore first.
void SortSlotPvcs(PortPvcSlot& slot);
// Exchanges entries a and b; positions outside 0 to 7 change nothing.
void SwapSlotPvcs(PortPvcSlot& slot, int a, int b);

// ---- The whole cache ---------------------------------------------------------------------------
// Each of these reads the cache: in a device handler they end it when the cache was left in part.

// Whether the last refill reached its end: a reader that looks first can show nothing instead
// of ending its handler.
bool PortPvcCacheWhole(const TPortPvcCache& cache);

// Slot i, or nullptr for a position outside the 48 slots.
PortPvcSlot* PortPvcSlotAt(TPortPvcCache& cache, int i);
// The entry of 1-based `port` with that VPI and VCI, or nullptr.
PvcCacheEntry* FindPvcEntry(TPortPvcCache& cache, int32_t port, int32_t vpi, int32_t vci);
PortPvcSlot* FindSlotByAtmIfIndex(TPortPvcCache& cache, int32_t atmIfIndex);
PvcCacheEntry* FindPvcByPvcIfIndex(TPortPvcCache& cache, int32_t pvcIfIndex);
PvcCacheEntry* FindPvcByEoaIfIndex(TPortPvcCache& cache, int32_t eoaIfIndex);
// Bridge port 0 finds the first entry without one, which may be a free entry.
PvcCacheEntry* FindPvcByBridgePort(TPortPvcCache& cache, int32_t bridgePort);
// 1-based number of the first slot holding that bridge port, 0 when none (an uplink's).
int32_t PortOfBridgePort(TPortPvcCache& cache, int32_t bridgePort);

// The lowest number at or above its base in IfIndexBaseTable that no entry holds (free entries
// included) and the last refill did not walk: what the add-PVC dialog gives a new PVC.
int32_t NextFreePvcIfIndex(const TPortPvcCache& cache);
int32_t NextFreeEoaIfIndex(const TPortPvcCache& cache);
int32_t NextFreeBridgePort(const TPortPvcCache& cache);
// The numbers of a PVC that was removed from the device are free again.
void ReleasePvcNumbers(TPortPvcCache& cache, const PvcCacheEntry& entry);
// Empties the walked numbers; the refill does so before it walks.
void ClearWalkedNumbers(TPortPvcCache& cache);

// ---- Validity and owner ------------------------------------------------------------------------

// 0, and Dirty 1, for a cache left in part or at the first slot that holds PVCs but whose
// AtmIfIndex lies outside [AtmIfIndexBase, PvcIfIndexBase); else 1 and Dirty 0. The only
// writer of Dirty 0.
int32_t PortPvcCacheIsValid(TPortPvcCache& cache);
// When CurrentAgentIP differs from CachedAgentIP in any way: Dirty 1 and remember it.
void CheckPortPvcCacheAgent(TPortPvcCache& cache);
void RememberPortPvcCacheAgent(TPortPvcCache& cache);

// The number of slots that look-ups search: PortCount, kept within 0 to 48.
int SearchedSlotCount();
