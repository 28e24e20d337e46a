// The PVCs of the port/PVC cache as the dialogs list them: port order, the cache's order within
// a port, free entries skipped, only the ports of the current model; and the way back from a
// label to its bridge port.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ClassLibrary.h"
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

TEST_F(CachedPvcsTest, LabelBackToItsBridgePort)
{
    TPortPvcCache cache;
    Put(cache, 2, 3, 8, 35, 7);
    Put(cache, 0, 5, 0, 33, 2);
    Put(cache, 1, 0, 0, 40, 0);    // bridge port not known yet
    Put(cache, 16, 0, 8, 36, 10);  // beyond the 16 ports of this model

    const struct {
        const char* label;
        std::optional<int32_t> bridgePort;
    } rows[] = {
        {"Port3(8/35)", 7},
        {"Port1(0/33)", 2},
        {"Port2(0/40)", 0},
        {"Port3(8/36)", std::nullopt},   // not held
        {"Port1(0/35)", std::nullopt},   // held by another port
        {"Port17(8/36)", std::nullopt},  // beyond the model's ports
        {"Port0(8/35)", std::nullopt},
        {"Portx(8/35)", std::nullopt},
        {"Port3(y/35)", std::nullopt},
        {"Port3(8/z)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(PvcLabelBridgePort(cache, row.label), row.bridgePort);
    }
}

TEST_F(CachedPvcsTest, LabelThatIsNotANumberRaisesWhenAskedTo)
{
    TPortPvcCache cache;
    Put(cache, 2, 3, 8, 35, 7);

    EXPECT_EQ(PvcLabelBridgePort(cache, "Port3(8/35)", UnreadableLabel::Raise), 7);
    EXPECT_EQ(PvcLabelBridgePort(cache, "Port3(8/36)", UnreadableLabel::Raise), std::nullopt);
    EXPECT_EQ(PvcLabelBridgePort(cache, "Port17(8/35)", UnreadableLabel::Raise), std::nullopt);
    const auto raised = [&](const std::string& label) -> std::string {
        try {
            PvcLabelBridgePort(cache, label, UnreadableLabel::Raise);
        } catch (const platform::EConvertError& error) {
            return error.what();
        }
        return "nothing raised";
    };
    // The first part that is not a number is the one named.
    EXPECT_EQ(raised("Portx(y/z)"), "'x' is not a valid integer value");
    EXPECT_EQ(raised("Port3(y/z)"), "'y' is not a valid integer value");
    EXPECT_EQ(raised("Port3(8/z)"), "'z' is not a valid integer value");
}

}  // namespace
