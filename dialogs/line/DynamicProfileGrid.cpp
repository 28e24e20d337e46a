/*
 * Holds the one grid pointer that TheDynamicProfileGrid returns and SetDynamicProfileGrid
 * replaces; it is null until set.
 */
#include "dialogs/line/DynamicProfileGrid.h"

namespace dynamic_profile_grid {

DynamicProfileGrid* Grid = nullptr;

}  // namespace dynamic_profile_grid

DynamicProfileGrid* TheDynamicProfileGrid() { return dynamic_profile_grid::Grid; }

void SetDynamicProfileGrid(DynamicProfileGrid* grid) { dynamic_profile_grid::Grid = grid; }
