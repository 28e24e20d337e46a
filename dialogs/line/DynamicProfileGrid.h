#pragma once
// The grid of the local dynamic line profiles as the profile editor uses it: row r (1..48)
// holds profile r, column 0 its number, columns 1..36 its field texts. The profile list dialog
// holds the grid and opens the editor; the editor reaches the grid through this, so that it
// does not depend on the dialog that opens it.

#include <string>

#include "platform/ui/LiveInstance.h"

inline constexpr int ProfileGridRows = 49;
inline constexpr int ProfileGridColumns = 37;

// The live grid (its LiveInstance) is the profile list dialog once it is made; null before and
// after.
class DynamicProfileGrid {
public:
    // Rows 1..48 in order: the first whose number cell is empty gives the count (its row minus
    // one), 48 when all are numbered; kept as the profile count too.
    virtual int CountProfileRows() = 0;
    // Column 0 of rows 1..n gets the row number, of the rows after them nothing.
    virtual void NumberProfileRows(int n) = 0;
    // A cell's bytes and their writing.
    virtual std::string Cell(int row, int column) const = 0;
    virtual void SetCell(int row, int column, const std::string& text) = 0;
    // The profile count of the last count, and the row the operator selected.
    virtual int CountedProfiles() const = 0;
    virtual int SelectedRow() const = 0;

protected:
    ~DynamicProfileGrid() = default;
};
