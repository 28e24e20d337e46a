#pragma once
// Room on the heap for the forms made at start-up, taken in large pages.

// Makes room for what the forms allocate while they are created, so that the heap grows once
// in large pages instead of a small page at a time. Call once, before the first form.
void ReserveStartUpHeap();
