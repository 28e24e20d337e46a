#pragma once
// Everything that differs between device models on the status monitor, and the fixed places
// on every front panel: the model rows, where each coordinate set puts the port LEDs, the
// uplink LEDs, the Ethernet connectors and their mouse zones, the connection LED.
//
// Header-only and free of Qt, so that the generator of the front-panel pictures draws them
// from the very same numbers that the program hit-tests with.

#include <array>
#include <cstdint>
#include <string_view>

enum class CoordinateSet { None, TwoRows, OneRow, ColumnsOfFour };

struct DeviceModelRow {
    std::string_view model;
    int32_t dslPorts;    // N: DSL port i has LED index i
    int32_t uplinks;     // U: uplink k (1-based) has LED index N + k - 1
    bool threeUplink;
    std::string_view picture;  // file name in the resource folder
    CoordinateSet coordinates;
    int32_t ledBoxSize;  // hover and hit box of a LED; 0 where the model has none
    bool baseSetB;       // interface-index base set B (else A)
};

inline constexpr std::array<DeviceModelRow, 14> DeviceModelTable{{
    {"VEQ410", 48, 2, false, "DSLAM1.bmp", CoordinateSet::None, 13, false},
    {"VEQ410_SD", 48, 2, false, "DSLAM3.bmp", CoordinateSet::None, 13, false},
    {"VEQ420_SD", 48, 3, true, "DSLAM5.bmp", CoordinateSet::None, 13, true},
    {"KWO_L_DC", 48, 2, false, "KWO_L_DC1.bmp", CoordinateSet::TwoRows, 13, false},
    {"KWO_L_AC", 48, 2, false, "KWO_L_AC1.bmp", CoordinateSet::TwoRows, 13, false},
    {"KWO_M_DC", 24, 2, false, "KWO_M_DC1.bmp", CoordinateSet::OneRow, 9, false},
    {"KWO_M_AC", 24, 2, false, "KWO_M_AC1.bmp", CoordinateSet::OneRow, 9, false},
    {"KWO_S_DC", 16, 2, false, "KWO_S_DC1.bmp", CoordinateSet::OneRow, 9, false},
    {"KWO_S_AC", 16, 2, false, "KWO_S_AC1.bmp", CoordinateSet::OneRow, 9, false},
    {"KWO_VOVE_L_DC", 48, 3, true, "KWO_VovE_L_DC1.bmp", CoordinateSet::ColumnsOfFour, 13, true},
    {"KWO_VOVE_L_AC", 48, 3, true, "KWO_VovE_L_AC1.bmp", CoordinateSet::ColumnsOfFour, 13, true},
    {"KWO_VOVE_M_DC", 24, 3, true, "KWO_VovE_M_DC1.bmp", CoordinateSet::ColumnsOfFour, 13, true},
    {"KWO_VOVE_M_AC", 24, 3, true, "KWO_VovE_M_AC1.bmp", CoordinateSet::ColumnsOfFour, 13, true},
    {"UNKNOWN", 0, 0, false, "DSLAM7.bmp", CoordinateSet::None, 0, false},
}};

// The row of a model text (compared exactly, case included), or nullptr.
constexpr const DeviceModelRow* FindDeviceModel(std::string_view model)
{
    for (const DeviceModelRow& row : DeviceModelTable)
        if (row.model == model)
            return &row;
    return nullptr;
}

// One of the thirteen real models: in the table and not "UNKNOWN".
constexpr const DeviceModelRow* FindKnownDeviceModel(std::string_view model)
{
    const DeviceModelRow* row = FindDeviceModel(model);
    return row && row->model != "UNKNOWN" ? row : nullptr;
}

// The number of DSL port LEDs the status monitor paints: 24 and 16 for the M and S models,
// 48 for every other text.
constexpr int32_t PaintedPortCount(std::string_view model)
{
    if (model == "KWO_M_DC" || model == "KWO_M_AC" || model == "KWO_VOVE_M_DC" || model == "KWO_VOVE_M_AC")
        return 24;
    if (model == "KWO_S_DC" || model == "KWO_S_AC")
        return 16;
    return 48;
}

// ---- Places on the picture ----------------------------------------------------------------------

struct PanelPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(PanelPoint, PanelPoint) = default;
};

inline constexpr int PortCoordinateCount = 51;
inline constexpr PanelPoint ConnectionLedPosition{133, 95};
// Uplinks 1, 2, 3 (entries N, N + 1, N + 2 of every coordinate set).
inline constexpr std::array<PanelPoint, 3> UplinkLedPositions{{{733, 51}, {809, 51}, {657, 51}}};
// Ethernet connectors 1, 2, 3 (the third only on three-uplink models).
inline constexpr std::array<PanelPoint, 3> EthernetConnectorPositions{{{700, 60}, {775, 60}, {630, 60}}};
// The mouse zone of connector k: Left < X < Right and Top < Y < Bottom.
struct PanelZone {
    int32_t left, top, right, bottom;
    constexpr bool Contains(int32_t x, int32_t y) const { return left < x && x < right && top < y && y < bottom; }
};
inline constexpr std::array<PanelZone, 3> EthernetZones{
    {{700, 60, 758, 109}, {775, 60, 833, 109}, {630, 60, 688, 109}}};

// Where a coordinate set puts DSL port i (0-based) of a model with N ports.
constexpr PanelPoint DslPortPosition(CoordinateSet set, int32_t port)
{
    switch (set) {
    case CoordinateSet::TwoRows:
        return port < 24 ? PanelPoint{176 + 17 * port, 78} : PanelPoint{176 + 17 * (port - 24), 96};
    case CoordinateSet::OneRow:
        return {176 + 17 * port, 78};
    case CoordinateSet::ColumnsOfFour:
        return {176 + 17 * (port / 4), 42 + 18 * (port % 4)};
    case CoordinateSet::None:
        break;
    }
    return {};
}

// A point is over a LED at `at` with box size `box` strictly inside the box's bounds.
constexpr bool InLedBox(PanelPoint at, int32_t box, int32_t x, int32_t y)
{
    return at.x < x && x < at.x + box && at.y < y && y < at.y + box;
}

// The Ethernet zone k (1-based) of a model that holds the point, zones tried in the order 1,
// 2, 3 (3 only on three-uplink models); 0 for none.
constexpr int EthernetZoneAt(const DeviceModelRow& row, int32_t x, int32_t y)
{
    const int zones = row.threeUplink ? 3 : 2;
    for (int k = 1; k <= zones; ++k)
        if (EthernetZones[static_cast<size_t>(k - 1)].Contains(x, y))
            return k;
    return 0;
}

// ---- The pictures' own measures -------------------------------------------------------------------

// Every device picture is this large; the status monitor places it at PictureOrigin on its
// panel.
inline constexpr int32_t PictureWidth = 847;
inline constexpr int32_t PictureHeight = 109;
inline constexpr PanelPoint PictureOrigin{33, 72};
// A LED bitmap is square, drawn with its top-left corner at the LED's position; a mouse-over
// bitmap adds a ring of HoverRing pixels and is drawn HoverRing pixels up and to the left.
inline constexpr int32_t LedSize = 9;
inline constexpr int32_t HoverRing = 2;
// An Ethernet connector image fills its zone and the zone's borders.
inline constexpr int32_t ConnectorWidth = 59;
inline constexpr int32_t ConnectorHeight = 49;
