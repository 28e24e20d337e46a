#include "dialogs/line/DynamicProfileGrid.h"

namespace {

DynamicProfileGrid* Grid = nullptr;

}  // namespace

DynamicProfileGrid* TheDynamicProfileGrid() { return Grid; }

void SetDynamicProfileGrid(DynamicProfileGrid* grid) { Grid = grid; }
