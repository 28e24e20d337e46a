/*
 * Fills and searches the table of LED top-left corners for the current model. FillPortCoordinates
 * takes the positions from the model's coordinate set, and LedIndexAt hit-tests a point against
 * them.
 */
#include "mainwindow/PortCoordinates.h"

std::array<PanelPoint, PortCoordinateCount> PortCoordinates{};

void FillPortCoordinates(std::string_view model)
{
    const DeviceModelRow* row = FindDeviceModel(model);
    if (!row || row->coordinates == CoordinateSet::None)
        return;
    // For example, a 24-port model fills entries 0 to 23 with DSL positions and puts the uplink
    // positions from entry 24 on.
    const int32_t ports = row->dslPorts;
    for (int32_t i = 0; i < ports; ++i)
        PortCoordinates[static_cast<size_t>(i)] = DslPortPosition(row->coordinates, i);
    // The third uplink's entry is written for the two-uplink models too; nothing draws it.
    for (size_t k = 0; k < UplinkLedPositions.size(); ++k)
        PortCoordinates[static_cast<size_t>(ports) + k] = UplinkLedPositions[k];
}

int32_t LedIndexAt(const DeviceModelRow& row, int32_t x, int32_t y)
{
    const int32_t leds = row.dslPorts + row.uplinks;
    // Also bounded by PortCoordinateCount, so a row with more LEDs than entries cannot read past
    // the array. The lowest index wins where boxes overlap.
    for (int32_t i = 0; i < leds && i < PortCoordinateCount; ++i)
        if (InLedBox(PortCoordinates[static_cast<size_t>(i)], row.ledBoxSize, x, y))
            return i;
    return -1;
}
