// The model table and the front-panel geometry: the worked coordinates, which entries a refresh
// writes, and the exclusive bounds of the LED boxes and Ethernet zones.

#include <gtest/gtest.h>

#include <string>

#include "mainwindow/DeviceModelTable.h"
#include "mainwindow/PortCoordinates.h"
#include "snmp/PortIndex.h"

namespace {

// Reads entry i of the global PortCoordinates table, which FillPortCoordinates writes.
PanelPoint Entry(int i) { return PortCoordinates[static_cast<size_t>(i)]; }

TEST(DeviceModelTable, LedCountsAndThreeUplinkRows)
{
    // Each model's LED count is dslPorts plus uplinks; "UNKNOWN" is a row of its own with no LEDs
    // at all.
    const std::pair<const char*, int> counts[] = {
        {"VEQ410", 50},   {"VEQ410_SD", 50},   {"VEQ420_SD", 51},     {"KWO_L_DC", 50},      {"KWO_L_AC", 50},
        {"KWO_M_DC", 26}, {"KWO_M_AC", 26},    {"KWO_S_DC", 18},      {"KWO_S_AC", 18},      {"KWO_VOVE_L_DC", 51},
        {"KWO_VOVE_L_AC", 51}, {"KWO_VOVE_M_DC", 27}, {"KWO_VOVE_M_AC", 27}, {"UNKNOWN", 0}};
    for (const auto& [model, leds] : counts) {
        const DeviceModelRow* row = FindDeviceModel(model);
        ASSERT_NE(row, nullptr) << model;
        EXPECT_EQ(row->dslPorts + row->uplinks, leds) << model;
        // The table's flag, the base set and the shared three-uplink test agree.
        EXPECT_EQ(row->threeUplink, IsThreeUplinkModel(model)) << model;
        // Base set B is used exactly for the three-uplink models.
        EXPECT_EQ(row->baseSetB, row->threeUplink) << model;
    }
    // Compared exactly, case included.
    EXPECT_EQ(FindDeviceModel("kwo_l_dc"), nullptr);
    EXPECT_EQ(FindDeviceModel("KWO_VovE_L_DC"), nullptr);
    // "UNKNOWN" is found by FindDeviceModel, as the loop above asserts, but FindKnownDeviceModel
    // rejects it.
    EXPECT_EQ(FindKnownDeviceModel("UNKNOWN"), nullptr);
    // The picture name keeps its own spelling rather than the model key's.
    EXPECT_EQ(std::string(FindDeviceModel("KWO_VOVE_M_AC")->picture), "KWO_VovE_M_AC1.bmp");
}

TEST(DeviceModelTable, PaintedPortCount)
{
    // 24 or 16 ports for these two models; any other name, listed or not, paints 48.
    EXPECT_EQ(PaintedPortCount("KWO_VOVE_M_DC"), 24);
    EXPECT_EQ(PaintedPortCount("KWO_S_AC"), 16);
    EXPECT_EQ(PaintedPortCount("VEQ420_SD"), 48);
    EXPECT_EQ(PaintedPortCount("UNKNOWN"), 48);
    EXPECT_EQ(PaintedPortCount("something else"), 48);
}

TEST(PortCoordinates, WorkedValuesOfEachSet)
{
    // The table is emptied once; later fills in this test are not reset, so the KWO_S_DC checks
    // can see what KWO_VOVE_M_AC left behind.
    PortCoordinates = {};
    FillPortCoordinates("KWO_L_DC");
    // Two rows of 24 at y 78 and 96, 17 apart in x: entry 23 is 176 + 23 * 17 = 567; entries 48 to
    // 50 are the uplinks at y 51, entry 50 left of the other two.
    EXPECT_EQ(Entry(0), (PanelPoint{176, 78}));
    EXPECT_EQ(Entry(23), (PanelPoint{567, 78}));
    EXPECT_EQ(Entry(24), (PanelPoint{176, 96}));
    EXPECT_EQ(Entry(47), (PanelPoint{567, 96}));
    EXPECT_EQ(Entry(48), (PanelPoint{733, 51}));
    EXPECT_EQ(Entry(49), (PanelPoint{809, 51}));
    EXPECT_EQ(Entry(50), (PanelPoint{657, 51}));

    FillPortCoordinates("KWO_VOVE_L_DC");
    // Ports run down a column of four (y 42, 60, 78, 96), then step 17 to the right: entry 47 is
    // column 11, x = 176 + 11 * 17 = 363, row 3, y 96.
    EXPECT_EQ(Entry(0), (PanelPoint{176, 42}));
    EXPECT_EQ(Entry(3), (PanelPoint{176, 96}));
    EXPECT_EQ(Entry(4), (PanelPoint{193, 42}));
    EXPECT_EQ(Entry(5), (PanelPoint{193, 60}));
    EXPECT_EQ(Entry(47), (PanelPoint{363, 96}));

    FillPortCoordinates("KWO_VOVE_M_AC");
    // Entry 23 is column 5, x = 176 + 5 * 17 = 261; the uplinks follow at 24 to 26.
    EXPECT_EQ(Entry(23), (PanelPoint{261, 96}));
    EXPECT_EQ(Entry(24), (PanelPoint{733, 51}));
    EXPECT_EQ(Entry(26), (PanelPoint{657, 51}));

    FillPortCoordinates("KWO_S_DC");
    // Entry 15 lies 15 steps of 17 right of 176, on y 78.
    EXPECT_EQ(Entry(15), (PanelPoint{431, 78}));
    EXPECT_EQ(Entry(16), (PanelPoint{733, 51}));
    EXPECT_EQ(Entry(17), (PanelPoint{809, 51}));
    EXPECT_EQ(Entry(18), (PanelPoint{657, 51}));
    // Entries past the set keep what the 24-port model wrote before.
    EXPECT_EQ(Entry(19), (PanelPoint{244, 96}));
    EXPECT_EQ(Entry(23), (PanelPoint{261, 96}));
}

TEST(PortCoordinates, ModelsWithoutASetWriteNothing)
{
    PortCoordinates = {};
    // Filling first leaves a non-empty table, so a model that wrongly wrote anything would show up
    // as a change.
    FillPortCoordinates("KWO_M_AC");
    const auto before = PortCoordinates;
    for (const char* model : {"VEQ410", "VEQ410_SD", "VEQ420_SD", "UNKNOWN", "KWO_X"}) {
        FillPortCoordinates(model);
        EXPECT_EQ(PortCoordinates, before) << model;
    }
}

// Box sizes 13 and 9 around port 0 at (176, 78): inside is x + 1 .. x + B - 1.
TEST(PortCoordinates, LedBoxesHaveExclusiveBounds)
{
    struct Case {
        const char* model;
        int x, y;
        int led;
    };
    // On KWO_L_DC, x 250 falls in port 4's box, whose left edge is 176 + 4 * 17 = 244 and whose
    // inside is 245 to 256; (660, 55) finds entry 50 only on KWO_VOVE_L_DC, because KWO_L_DC has
    // only 50 LEDs, indexes 0 to 49.
    const Case cases[] = {
        {"KWO_L_DC", 176, 84, -1},  {"KWO_L_DC", 177, 84, 0},  {"KWO_L_DC", 188, 84, 0},  {"KWO_L_DC", 189, 84, -1},
        {"KWO_L_DC", 180, 78, -1},  {"KWO_L_DC", 180, 79, 0},  {"KWO_L_DC", 180, 90, 0},  {"KWO_L_DC", 180, 91, -1},
        {"KWO_M_AC", 177, 84, 0},   {"KWO_M_AC", 184, 84, 0},  {"KWO_M_AC", 185, 84, -1}, {"KWO_M_AC", 180, 87, -1},
        {"KWO_L_DC", 250, 84, 4},   {"KWO_S_DC", 186, 80, -1}, {"KWO_VOVE_M_DC", 186, 44, 0},
        {"KWO_VOVE_M_AC", 815, 55, 25}, {"KWO_L_DC", 660, 55, -1}, {"KWO_VOVE_L_DC", 660, 55, 50},
    };
    for (const Case& c : cases) {
        // LedIndexAt reads the global table, so it is filled for each case's model first.
        FillPortCoordinates(c.model);
        EXPECT_EQ(LedIndexAt(*FindDeviceModel(c.model), c.x, c.y), c.led) << c.model << " at " << c.x << "," << c.y;
    }
}

TEST(PortCoordinates, EthernetZonesHaveExclusiveBounds)
{
    const DeviceModelRow& two = *FindDeviceModel("KWO_L_DC");
    const DeviceModelRow& three = *FindDeviceModel("KWO_VOVE_L_DC");
    struct Case {
        int x, y;
        int zoneTwo, zoneThree;
    };
    // Zone 1 is x 701 to 757 and y 61 to 108, zone 2 starts at x 776, and zone 3 (x 631 to 687)
    // exists only on the three-uplink model; the edges 700, 758 and 688 are outside.
    const Case cases[] = {
        {700, 80, 0, 0}, {701, 80, 1, 1}, {757, 80, 1, 1}, {758, 80, 0, 0}, {730, 60, 0, 0}, {730, 61, 1, 1},
        {730, 108, 1, 1}, {730, 109, 0, 0}, {775, 80, 0, 0}, {776, 80, 2, 2}, {832, 108, 2, 2}, {833, 80, 0, 0},
        {631, 80, 0, 3}, {687, 80, 0, 3}, {688, 80, 0, 0}, {660, 80, 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EthernetZoneAt(two, c.x, c.y), c.zoneTwo) << c.x << "," << c.y;
        EXPECT_EQ(EthernetZoneAt(three, c.x, c.y), c.zoneThree) << c.x << "," << c.y;
    }
}

}  // namespace
