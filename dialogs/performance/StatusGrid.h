#pragma once
// The read-only grids of the status and counter dialogs: fixed cells (numbers, labels, column
// headers) in the fixed-cell colour that cannot be selected, value cells in the cell colour, the
// selected cell's description shown as the grid's hint; and the few steps every reading of a
// DSL port shares.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace perf {

struct GridShape {
    int rows = 0;
    std::vector<int> columnWidths;
    int fixedColumns = 2;
    int fixedRows = 0;
    bool wholeRows = false;
    std::vector<std::pair<int, int>> rowHeights = {};  // (row, pixels) of the rows not 24 pixels high
};

QTableWidget* NewGrid(QWidget* parent, const char* name, const GridShape& shape);
void SetCell(QTableWidget& grid, int row, int column, const QString& text);
// A label or header written once into a value column: clearing the values keeps it.
void SetFixedText(QTableWidget& grid, int row, int column, const QString& text);
QString Cell(const QTableWidget& grid, int row, int column);
// Widens the columns whose texts do not fit (the screen's font may be larger than the one the
// widths were chosen for); the grid keeps its full width on screen.
void FitColumns(QTableWidget& grid);
// Empties every value cell (the fixed texts stay).
void ClearValues(QTableWidget& grid);
// Calls `handler(column, row)` whenever a cell becomes the selected one.
void OnSelectCell(QTableWidget& grid, std::function<void(int column, int row)> handler);

// A page of a page control, named and captioned; `top` (when given) above the grid and the
// page's Refresh button below it at the right.
QWidget* AddPage(QTabWidget& pages, const char* name, const QString& caption);
void LayOutPage(QWidget& page, QWidget* top, QTableWidget* grid, QPushButton* refresh);
// Runs `handler(index)` through the handler guard whenever a page becomes the shown one.
void OnPageShown(QTabWidget& pages, std::function<void(int index)> handler);

// A grid's values belong to the port they were read for. Before a reading of `port`, the values
// of another port are emptied: a reading that fails, or writes only some rows, must not leave
// them under the newly chosen port.
void ForPort(QTableWidget& grid, int& shownPort, int port);

// ---- reading a DSL port --------------------------------------------------------------------------

// The connection check and the current agent as the default, as every reading begins.
void BeginReading();
// The port's line type value text (adslLineType at its line ifIndex), or none when the GET failed.
std::optional<std::string> ReadLineType(int port);
// The port's data channel ifIndex: the fast channel for line type "2", else the interleaved one.
int32_t ChannelIfIndex(int port, const std::string& lineType);
// prefix + column + "." + index + "."
std::string ObjectOid(const std::string& prefix, int column, int64_t index);

// A decoding table entry: a number and its name.
struct CodeText {
    int32_t code;
    const char* text;
};
// The name of the value text's number; `other` when the number is not listed or the text is no
// number.
QString DecodeNumber(const std::string& valueText, std::initializer_list<CodeText> table, const char* other);

}  // namespace perf
