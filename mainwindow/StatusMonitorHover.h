#pragma once
// The hover state of the status monitor: where the mouse is and rested, and whether the
// element under it is highlighted. UI thread only; all 0 at start.

#include <cstdint>

extern int32_t HoverMouseX;   // position of the last mouse move over the image
extern int32_t HoverMouseY;
extern int32_t HoverRestX;    // the position the hover timer saw at its previous tick
extern int32_t HoverRestY;
extern int32_t HoverLeft;     // 1 when the last move took the mouse off the highlighted element
extern int32_t HoverCleared;  // 1 after an erase, 0 once a highlight is painted
extern int32_t HoverPainted;  // 1 while the highlight of the present rest position is drawn
