#pragma once
// The read-only grids of the status and counter dialogs: fixed cells (numbers, labels, column
// headers) in the fixed-cell colour that cannot be selected, value cells in the cell colour, the
// selected cell's description shown as the grid's hint; and the few steps every reading of a
// DSL port shares.

#include <array>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <QString>

class QComboBox;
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
// The same for a dialog's SelectCell handler, which is always let select.
template <typename Dialog>
void OnSelectCell(QTableWidget& grid, Dialog* dialog, void (Dialog::*handler)(int column, int row, bool& canSelect))
{
    OnSelectCell(grid, [dialog, handler](int column, int row) {
        bool canSelect = true;
        (dialog->*handler)(column, row, canSelect);
    });
}

// The label rows: their number (from 1) in column 0 and their label in column 1. The labels
// after the first `leading` ones move on two rows, past a spacer row and a header row.
void WriteLabels(QTableWidget& grid, std::span<const char* const> labels, int leading);
void WriteLabels(QTableWidget& grid, std::initializer_list<const char*> labels);
// Fixed texts across `row`, from the first value column (2) on.
void WriteHeaders(QTableWidget& grid, int row, std::initializer_list<QString> headers);

// A counter grid's value `position` of a reading: the first `leading` values into the value
// column of rows 0 on, the rest, four a row, into columns 2 to 5 from the row after the header.
void PlaceCounter(QTableWidget& grid, int leading, int position, const std::string& value);

// A cell's description by row, for columns 2 to 5; an empty one for a cell without.
using Descriptions = std::array<const char*, 4>;
// Shows the description of the selected cell as the grid's hint.
void ShowDescription(QTableWidget& grid, std::span<const Descriptions> descriptions, int column, int row);

// A page of a page control, named and captioned; `top` (when given) above the grid and the
// page's Refresh button below it at the right.
QWidget* AddPage(QTabWidget& pages, const char* name, const QString& caption);
void LayOutPage(QWidget& page, QWidget* top, QTableWidget* grid, QPushButton* refresh);
// Runs `handler(index)` through the handler guard whenever a page becomes the shown one.
void OnPageShown(QTabWidget& pages, std::function<void(int index)> handler);
// The same for a dialog whose pages each have their Show handler, in page order.
template <typename Dialog, typename... Show>
void OnPageShown(QTabWidget& pages, Dialog* dialog, Show... shows)
{
    OnPageShown(pages, [dialog, shows...](int index) {
        void (Dialog::*const handlers[])() = {shows...};
        // An index past the handlers is the last page's, as it always was.
        (dialog->*handlers[std::min<size_t>(static_cast<size_t>(index), sizeof...(shows) - 1)])();
    });
}

// A grid's values belong to the port they were read for. Before a reading of `port`, the values
// of another port are emptied: a reading that fails, or writes only some rows, must not leave
// them under the newly chosen port.
void ForPort(QTableWidget& grid, int& shownPort, int port);

// ---- reading a DSL port --------------------------------------------------------------------------

// The connection check and the current agent as the default, as every reading begins.
void BeginReading();
// A reading of the port chosen in `ports` into `grid` begins: BeginReading, then ForPort. The
// port, or -1 (nothing to read) when none is chosen.
int BeginPortReading(const QComboBox& ports, QTableWidget& grid, int& shownPort);
// The port's line type value text (adslLineType at its line ifIndex), or none when the GET failed.
std::optional<std::string> ReadLineType(int port);
// The port's data channel ifIndex: the fast channel for line type "2", else the interleaved one.
int32_t ChannelIfIndex(int port, const std::string& lineType);
// The port's data channel ifIndex by its line type; none, once `lineTypeFailed` is shown, when
// the line type cannot be read.
std::optional<int32_t> ReadChannelIfIndex(int port, const char* lineTypeFailed);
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
