#pragma once
// The LED positions of the current model on the status monitor: entry i is the top-left corner
// of LED index i (DSL ports from 0, then the uplinks). All 0 at start; only the status-monitor
// refresh writes them, and only the entries of the current model's coordinate set, so the
// others keep what an earlier model wrote. UI thread only.

#include <array>
#include <cstdint>
#include <string_view>

#include "mainwindow/DeviceModelTable.h"

extern std::array<PanelPoint, PortCoordinateCount> PortCoordinates;

// Writes the coordinate set of `model` (entries 0 .. N + 2); nothing for a model without one.
void FillPortCoordinates(std::string_view model);

// The first LED index (0 .. N + U - 1, ascending) whose box holds the point, or -1. Uses the
// model's LedBoxSize and the present PortCoordinates.
int32_t LedIndexAt(const DeviceModelRow& row, int32_t x, int32_t y);
