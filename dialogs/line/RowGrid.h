#pragma once
// The string grids of the profile list and the DSLAM profile dialogs: no captions, whole rows
// selected one at a time, and no cell edited in place.

class QTableWidget;
class QWidget;

QTableWidget* NewRowGrid(QWidget* parent, const char* name, int rows, int columns);
