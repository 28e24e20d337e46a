// The port/PVC cache's entries, look-ups, free-number searches, sort and validity.

#include <gtest/gtest.h>

#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcCache.h"
#include "tests/snmp/SharedState.h"

namespace {

class PortPvcCacheTest : public ::testing::Test {
protected:
    // A 48-port model with filled bases puts the searches' starting points at 197 (PVC), 582 (EOA)
    // and 1 (bridge port).
    void SetUp() override
    {
        SetCurrentDevice("KWO_L_DC", 48);
        IfIndexBaseTable.Fill("KWO_L_DC");
    }
    void TearDown() override { ResetSnmpSharedState(); }

    // Encapsulation 7 and mode 1 are fixed, so tests can check that AddSlotPvc copies them. The
    // PVC interface defaults to 0.
    static PvcWalkCursor Pvc(int32_t vpi, int32_t vci, int32_t pvcIfIndex = 0)
    {
        PvcWalkCursor cursor;
        cursor.Vpi = vpi;
        cursor.Vci = vci;
        cursor.PvcIfIndex = pvcIfIndex;
        cursor.EncapsType = 7;
        cursor.PvcMode = 1;
        return cursor;
    }

    // Each test gets its own fixture, and so a new cache.
    TPortPvcCache cache;
};

TEST_F(PortPvcCacheTest, AddSlotPvcFillsTheFirstFreeEntryAndRefusesANinth)
{
    PortPvcSlot& slot = cache.Slots[0];
    // Eight adds fill Entries[0] to Entries[7] in order. The cursor carries no EOA interface, so
    // each entry keeps 0 there.
    for (int i = 1; i <= 8; ++i) {
        PvcCacheEntry* entry = AddSlotPvc(slot, Pvc(0, 31 + i, 196 + i));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry, &slot.Entries[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(entry->EncapsType, 7);
        EXPECT_EQ(entry->PvcMode, 1);
        EXPECT_EQ(entry->EoaIfIndex, 0);
    }
    // The refused ninth add must leave the full slot as it was.
    const PortPvcSlot before = slot;
    EXPECT_EQ(AddSlotPvc(slot, Pvc(8, 35)), nullptr);
    EXPECT_EQ(FindFreePvcEntry(slot), nullptr);
    EXPECT_EQ(CountSlotPvcs(slot), 8);
    EXPECT_EQ(slot.Entries[7].Vci, before.Entries[7].Vci);

    // Freeing entry 3 opens a hole, and the next add takes that hole rather than failing.
    InitPvcEntry(slot.Entries[3]);
    EXPECT_EQ(FindFreePvcEntry(slot), &slot.Entries[3]);
    EXPECT_EQ(AddSlotPvc(slot, Pvc(8, 35)), &slot.Entries[3]);
}

TEST_F(PortPvcCacheTest, FreeNumberSearchesTakeTheLowestUnheldNumberFromTheBase)
{
    // In an empty cache, each search returns its base itself.
    EXPECT_EQ(NextFreePvcIfIndex(cache), 197);
    EXPECT_EQ(NextFreeEoaIfIndex(cache), 582);
    EXPECT_EQ(NextFreeBridgePort(cache), 1);

    AddSlotPvc(cache.Slots[0], Pvc(0, 35, 200));
    AddSlotPvc(cache.Slots[5], Pvc(8, 35, 197));
    AddSlotPvc(cache.Slots[47], Pvc(0, 33, 198));
    // Numbers 197, 198 and 200 are held, so 199 is the lowest unheld number from 197.
    EXPECT_EQ(NextFreePvcIfIndex(cache), 199);

    cache.Slots[0].Entries[0].BridgePort = 2;
    cache.Slots[47].Entries[0].BridgePort = 1;
    // Bridge ports 1 and 2 are held, so 3 is next.
    EXPECT_EQ(NextFreeBridgePort(cache), 3);

    // Free entries count too.
    cache.Slots[3].Entries[6].EoaIfIndex = 582;
    // Entry 6 counts as free, yet its EOA number still blocks 582.
    EXPECT_EQ(NextFreeEoaIfIndex(cache), 583);

    // Slots at or above PortCount are not searched.
    SetCurrentDevice("KWO_S_DC", 16);
    // With 16 ports, slot 47 and its 198 are not searched, so 198 is free again.
    EXPECT_EQ(NextFreePvcIfIndex(cache), 198);
    SetCurrentDevice("UNKNOWN", 0);
    // With no ports nothing is searched, and the base 197 comes back.
    EXPECT_EQ(NextFreePvcIfIndex(cache), 197);
}

TEST_F(PortPvcCacheTest, SortPutsFreeEntriesFirstThenVpiThenVci)
{
    PortPvcSlot& slot = cache.Slots[2];
    // Fields in order: Vpi, Vci, PvcMode, EncapsType, PvcIfIndex, EoaIfIndex, BridgePort.
    slot.Entries[0] = {8, 35, 0, 1, 201, 590, 9};
    slot.Entries[2] = {0, 35, 0, 7, 202, 591, 10};
    slot.Entries[3] = {1, 32, 0, 7, 203, 592, 11};
    // Five free entries come first. The three held ones follow, ordered by VPI and then VCI: 0/35,
    // 1/32, 8/35.
    SortSlotPvcs(slot);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(IsFreePvcEntry(slot.Entries[static_cast<size_t>(i)])) << i;
    EXPECT_EQ(slot.Entries[5].Vpi, 0);
    EXPECT_EQ(slot.Entries[5].Vci, 35);
    EXPECT_EQ(slot.Entries[5].BridgePort, 10);  // every field moves with its PVC
    EXPECT_EQ(slot.Entries[6].Vpi, 1);
    EXPECT_EQ(slot.Entries[7].Vpi, 8);
    EXPECT_EQ(slot.Entries[7].PvcIfIndex, 201);

    const PortPvcSlot before = slot;
    // Indexes outside 0 to 7 (here 8 and -1) leave the slot unchanged.
    SwapSlotPvcs(slot, 7, 8);
    SwapSlotPvcs(slot, -1, 0);
    EXPECT_EQ(slot.Entries[7].Vpi, before.Entries[7].Vpi);
}

TEST_F(PortPvcCacheTest, LookUpsSearchOnlyTheModelsPortsInOrder)
{
    cache.Slots[1].AtmIfIndex = 150;
    cache.Slots[1].Entries[1] = {0, 35, 0, 7, 198, 583, 2};
    cache.Slots[20].AtmIfIndex = 169;
    cache.Slots[20].Entries[0] = {8, 35, 0, 7, 199, 584, 3};

    // Slots are zero-based and ports one-based, so port 2 finds Slots[1]. Ports 0 and 49 find
    // nothing.
    EXPECT_EQ(FindSlotByAtmIfIndex(cache, 150), &cache.Slots[1]);
    EXPECT_EQ(FindPvcEntry(cache, 2, 0, 35), &cache.Slots[1].Entries[1]);
    EXPECT_EQ(FindPvcEntry(cache, 2, 8, 35), nullptr);
    EXPECT_EQ(FindPvcEntry(cache, 0, 0, 35), nullptr);
    EXPECT_EQ(FindPvcEntry(cache, 49, 0, 0), nullptr);
    EXPECT_EQ(FindPvcByPvcIfIndex(cache, 199), &cache.Slots[20].Entries[0]);
    EXPECT_EQ(FindPvcByEoaIfIndex(cache, 583), &cache.Slots[1].Entries[1]);
    EXPECT_EQ(FindPvcByBridgePort(cache, 3), &cache.Slots[20].Entries[0]);
    // Bridge port 0 finds the first entry without one: slot 0's free first entry.
    EXPECT_EQ(FindPvcByBridgePort(cache, 0), &cache.Slots[0].Entries[0]);
    // Bridge port 3 is held in Slots[20], which is port 21.
    EXPECT_EQ(PortOfBridgePort(cache, 3), 21);
    EXPECT_EQ(PortOfBridgePort(cache, 49), 0);  // an uplink's: no PVC holds it
    EXPECT_EQ(SlotHasPvc(cache.Slots[20], 8, 35), 1);
    EXPECT_EQ(SlotHasPvc(cache.Slots[20], 8, 36), 0);
    EXPECT_EQ(PvcBridgePort(cache.Slots[1], 0, 35), 2);
    EXPECT_EQ(PvcEoaIfIndex(cache.Slots[1], 0, 35), 583);
    EXPECT_EQ(PvcEoaIfIndex(cache.Slots[1], 1, 35), 0);

    // With 16 ports, slot 20 lies outside the search, so every look-up that reached it now fails.
    SetCurrentDevice("KWO_S_DC", 16);
    EXPECT_EQ(FindSlotByAtmIfIndex(cache, 169), nullptr);
    EXPECT_EQ(FindPvcByPvcIfIndex(cache, 199), nullptr);
    EXPECT_EQ(FindPvcEntry(cache, 21, 8, 35), nullptr);
    EXPECT_EQ(PortOfBridgePort(cache, 3), 0);

    // PortPvcSlotAt checks only the array bounds, 0 to 47.
    EXPECT_EQ(PortPvcSlotAt(cache, 47), &cache.Slots[47]);  // whatever PortCount says
    EXPECT_EQ(PortPvcSlotAt(cache, 48), nullptr);
    EXPECT_EQ(PortPvcSlotAt(cache, -1), nullptr);
}

TEST_F(PortPvcCacheTest, ValidityNeedsAKnownAtmInterfaceForEverySlotWithPvcs)
{
    // A new cache starts dirty. A cache without PVCs passes the check, and the check clears Dirty.
    EXPECT_EQ(cache.Dirty, 1);
    EXPECT_EQ(PortPvcCacheIsValid(cache), 1);
    EXPECT_EQ(cache.Dirty, 0);

    struct Case {
        int32_t atmIfIndex;
        int32_t valid;
    };
    // For KWO_L_DC the cases put the accepted ATM interfaces at 149 to 196, the base plus 0 to 47.
    // Values of 0, 148 and 197 fail and set Dirty again.
    for (const Case c : {Case{149, 1}, Case{196, 1}, Case{0, 0}, Case{148, 0}, Case{197, 0}}) {
        cache.Slots[4].AtmIfIndex = c.atmIfIndex;
        cache.Slots[4].Entries[0] = {0, 35, 0, 7, 197, 0, 0};
        EXPECT_EQ(PortPvcCacheIsValid(cache), c.valid) << c.atmIfIndex;
        EXPECT_EQ(cache.Dirty, 1 - c.valid) << c.atmIfIndex;
    }

    // A slot without PVCs passes whatever its interface.
    InitPvcEntry(cache.Slots[4].Entries[0]);
    EXPECT_EQ(PortPvcCacheIsValid(cache), 1);
}

TEST_F(PortPvcCacheTest, AChangeOfAgentMarksTheCacheDirty)
{
    SetCurrentAgent({"192.168.1.10", "public", "private"});
    // Remember stores the current agent's address; Check compares the whole text.
    RememberPortPvcCacheAgent(cache);
    cache.Dirty = 0;

    CheckPortPvcCacheAgent(cache);
    EXPECT_EQ(cache.Dirty, 0);

    // A prefix of the cached address still counts as a change, and Check stores the new address.
    SetCurrentAgent({"192.168.1.1", "public", "private"});  // the cached address less its last digit
    CheckPortPvcCacheAgent(cache);
    EXPECT_EQ(cache.Dirty, 1);
    EXPECT_EQ(cache.CachedAgentIP, "192.168.1.1");
}

}  // namespace
