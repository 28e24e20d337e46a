// The PVCs of the port/PVC cache as the dialogs list them: port order, the cache's order within
// a port, free entries skipped, only the ports of the current model.

#include <gtest/gtest.h>

#include "snmp/AgentState.h"
#include "snmp/ui/CachedPvcs.h"

namespace {

class CachedPvcsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = CurrentDevice();
        SetCurrentDevice("KWO_S_DC", 16);
    }
    void TearDown() override { SetCurrentDevice(saved_.model, saved_.portCount); }

    static void Put(TPortPvcCache& cache, int slot, int entry, int32_t vpi, int32_t vci, int32_t bridgePort)
    {
        PvcCacheEntry& e = cache.Slots[static_cast<size_t>(slot)].Entries[static_cast<size_t>(entry)];
        e.Vpi = vpi;
        e.Vci = vci;
        e.BridgePort = bridgePort;
    }

    DeviceModelState saved_;
};

TEST_F(CachedPvcsTest, PortsInOrderFreeEntriesSkippedOnlyTheModelsPorts)
{
    TPortPvcCache cache;
    Put(cache, 2, 3, 8, 35, 7);
    Put(cache, 0, 5, 0, 33, 2);
    Put(cache, 0, 1, 1, 0, 1);
    Put(cache, 15, 0, 0, 100, 9);
    Put(cache, 16, 0, 8, 36, 10);  // beyond the 16 ports of this model

    const auto pvcs = CachedPvcs(cache);
    ASSERT_EQ(pvcs.size(), 4u);
    EXPECT_EQ(pvcs[0].label, "Port1(1/0)");
    EXPECT_EQ(pvcs[0].port, 1);
    EXPECT_EQ(pvcs[0].entry.BridgePort, 1);
    EXPECT_EQ(pvcs[2].label, "Port3(8/35)");
    EXPECT_EQ(pvcs[2].port, 3);
    EXPECT_EQ(pvcs[2].entry.BridgePort, 7);
    EXPECT_EQ(CachedPvcLabels(cache), QStringList({"Port1(1/0)", "Port1(0/33)", "Port3(8/35)", "Port16(0/100)"}));
}

}  // namespace
