/*
 * Builds and fills the read-only grids of the status and counter dialogs, and holds the steps
 * every reading of a DSL port shares. NewGrid stores the fixed row and column counts as properties
 * on the grid itself, so IsFixed, ClearValues and the item flags all work from the grid alone.
 * SetFixedText marks a value cell with an item role so that ClearValues passes over it. A reading
 * begins with BeginPortReading, which empties the grid when the port changes; the channel ifIndex
 * then comes from the line type, and ObjectOid builds the OIDs to read. PlaceCounter lays counter
 * values out, and DecodeNumber turns value texts into names.
 */
#include "dialogs/performance/StatusGrid.h"

#include <algorithm>

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"

namespace perf {

namespace status_grid {

const QColor CellColour(210, 255, 233);
const QColor FixedCellColour(182, 245, 245);
constexpr int RowHeight = 24;
// Item data role set to true on cells written by SetFixedText, so ClearValues leaves their text in
// place.
constexpr int FixedTextRole = Qt::UserRole + 1;
constexpr int CellPadding = 12;  // the cell's margins and grid line

// The counts are the properties NewGrid stored. A grid without them gives invalid variants, whose
// toInt is 0, so none of its cells is fixed.
bool IsFixed(const QTableWidget& grid, int row, int column)
{
    return column < grid.property("fixedColumns").toInt() || row < grid.property("fixedRows").toInt();
}

}  // namespace status_grid

// Every cell gets an item, so SetCell and Cell find one in any cell of a grid made here. The
// grid's size is fixed to the column widths and row heights plus the frame on both sides, and both
// scroll bars are off, so the whole grid is always on view.
QTableWidget* NewGrid(QWidget* parent, const char* name, const GridShape& shape)
{
    const int columns = static_cast<int>(shape.columnWidths.size());
    auto* grid = new QTableWidget(shape.rows, columns, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setProperty("fixedColumns", shape.fixedColumns);
    grid->setProperty("fixedRows", shape.fixedRows);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(1);  // the spacer rows are lower than a line of text
    grid->setSelectionBehavior(shape.wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Example: widths {40, 200, 100} and a frame of 1 give 2 + 340 = 342 pixels.
    int width = 2 * grid->frameWidth();
    for (int column = 0; column < columns; ++column) {
        grid->setColumnWidth(column, shape.columnWidths[static_cast<size_t>(column)]);
        width += shape.columnWidths[static_cast<size_t>(column)];
    }
    int height = 2 * grid->frameWidth();
    // Brushes shared by all cells: one made per cell cost more than the cell.
    const QBrush fixedBrush(status_grid::FixedCellColour);
    const QBrush cellBrush(status_grid::CellColour);
    const QBrush textBrush(Qt::black);
    for (int row = 0; row < shape.rows; ++row) {
        int rowHeight = status_grid::RowHeight;
        // A row listed more than once takes the last pair's height.
        for (const auto& [which, pixels] : shape.rowHeights)
            if (which == row)
                rowHeight = pixels;
        grid->setRowHeight(row, rowHeight);
        height += rowHeight;
        for (int column = 0; column < columns; ++column) {
            auto* item = new QTableWidgetItem;
            const bool fixed = status_grid::IsFixed(*grid, row, column);
            item->setBackground(fixed ? fixedBrush : cellBrush);
            item->setForeground(textBrush);
            // Without ItemIsSelectable, a click on a fixed cell does not select it, so only value
            // cells reach the select handler.
            item->setFlags(fixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            grid->setItem(row, column, item);
        }
    }
    grid->setFixedSize(width, height);
    return grid;
}

// A row or column outside the grid has no item; the text is then dropped without error.
void SetCell(QTableWidget& grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid.item(row, column))
        item->setText(text);
}

void SetFixedText(QTableWidget& grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid.item(row, column)) {
        item->setText(text);
        item->setData(status_grid::FixedTextRole, true);
    }
}

// A missing item reads as an empty text.
QString Cell(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item != nullptr ? item->text() : QString();
}

// A column is widened to its widest text plus 12 pixels of padding, and never narrowed. Example: a
// 100-pixel column whose widest text measures 110 gets 122. The fixed width is then summed again
// from the new widths.
void FitColumns(QTableWidget& grid)
{
    int width = 2 * grid.frameWidth();
    for (int column = 0; column < grid.columnCount(); ++column) {
        int fitted = grid.columnWidth(column);
        for (int row = 0; row < grid.rowCount(); ++row)
            fitted = std::max(fitted, grid.fontMetrics().horizontalAdvance(Cell(grid, row, column)) + status_grid::CellPadding);
        grid.setColumnWidth(column, fitted);
        width += fitted;
    }
    grid.setFixedWidth(width);
}

// Expects an item in every non-fixed cell, as NewGrid makes.
void ClearValues(QTableWidget& grid)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            if (!status_grid::IsFixed(grid, row, column) && !grid.item(row, column)->data(status_grid::FixedTextRole).toBool())
                SetCell(grid, row, column, QString());
}

// currentCellChanged reports -1 when the current cell is cleared; those calls are dropped. The
// handler gets the column before the row. The connection's context is the grid, so it ends with
// the grid.
void OnSelectCell(QTableWidget& grid, std::function<void(int column, int row)> handler)
{
    QObject::connect(&grid, &QTableWidget::currentCellChanged, &grid,
                     [handler = std::move(handler)](int row, int column, int, int) {
                         if (row >= 0 && column >= 0)
                             handler(column, row);
                     });
}

// Example with leading 3: labels 1 to 3 go to rows 0 to 2. Row 3 is the spacer and row 4 the
// header, so label 4 lands in row 5. The numbers run on without a gap.
void WriteLabels(QTableWidget& grid, std::span<const char* const> labels, int leading)
{
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        const int row = i < leading ? i : i + 2;
        SetCell(grid, row, 0, QString::number(i + 1));
        SetCell(grid, row, 1, QString::fromLatin1(labels[static_cast<size_t>(i)]));
    }
}

// Every label counts as leading, so the rows follow one another without a gap.
void WriteLabels(QTableWidget& grid, std::initializer_list<const char*> labels)
{
    WriteLabels(grid, std::span<const char* const>(labels.begin(), labels.size()), static_cast<int>(labels.size()));
}

// Marked as fixed text, so the headers survive ClearValues.
void WriteHeaders(QTableWidget& grid, int row, std::initializer_list<QString> headers)
{
    int column = 2;
    for (const QString& header : headers)
        SetFixedText(grid, row, column++, header);
}

// Example with leading 3: position 9 gives (9 - 3) = 6, so row 3 + 2 + 6/4 = 6 and column 2 + 6%4
// = 4. This matches WriteLabels, which put the first label past the leading ones in row leading +
// 2.
void PlaceCounter(QTableWidget& grid, int leading, int position, const std::string& value)
{
    const QString text = screen::FromDevice(value);
    if (position < leading)
        SetCell(grid, position, 2, text);
    else
        SetCell(grid, leading + 2 + (position - leading) / 4, 2 + (position - leading) % 4, text);
}

// The hint belongs to the whole grid. A row past the table, a column outside 2 to 5, or a null
// entry sets an empty hint, which removes the previous one.
void ShowDescription(QTableWidget& grid, std::span<const Descriptions> descriptions, int column, int row)
{
    const char* text = nullptr;
    if (row >= 0 && static_cast<size_t>(row) < descriptions.size() && column >= 2 && column <= 5)
        text = descriptions[static_cast<size_t>(row)][static_cast<size_t>(column - 2)];
    grid.setToolTip(text != nullptr ? QString::fromLatin1(text) : QString());
}

QWidget* AddPage(QTabWidget& pages, const char* name, const QString& caption)
{
    auto* page = new QWidget(&pages);
    page->setObjectName(QString::fromLatin1(name));
    pages.addTab(page, caption);
    return page;
}

// The stretch after the grid keeps it at the top. The button row's leading stretch pushes Refresh
// to the right edge.
void LayOutPage(QWidget& page, QWidget* top, QTableWidget* grid, QPushButton* refresh)
{
    auto* layout = new QVBoxLayout(&page);
    if (top != nullptr)
        layout->addWidget(top, 0, Qt::AlignLeft);
    layout->addWidget(grid);
    layout->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(refresh);
    layout->addLayout(row);
}

// currentChanged gives -1 when no page is left; that index never reaches the handler.
void OnPageShown(QTabWidget& pages, std::function<void(int index)> handler)
{
    QObject::connect(&pages, &QTabWidget::currentChanged, &pages, platform::ui::Guarded([handler](int index) {
                         if (index >= 0)
                             handler(index);
                     }));
}

// A grid starts with shownPort -1, so its first reading always clears it. After that, only a
// change of port does.
void ForPort(QTableWidget& grid, int& shownPort, int port)
{
    if (shownPort != port)
        ClearValues(grid);
    shownPort = port;
}

void BeginReading() { screen::BeginDeviceHandler(); }

// With no port chosen, ForPort is not called, so the grid keeps whatever it showed.
int BeginPortReading(const QComboBox& ports, QTableWidget& grid, int& shownPort)
{
    BeginReading();
    const int port = ports.currentIndex();
    if (port >= 0)
        ForPort(grid, shownPort, port);
    return port;
}

// One GET of the line type column at the port's ifIndex text. Value 0 is returned only when Run
// succeeded.
std::optional<std::string> ReadLineType(int port)
{
    screen::ScreenRead read({AdslLineTypeOid + PortIfIndexText(port)});
    if (!read.Run())
        return std::nullopt;
    return read.Value(0);
}

// Any text other than "2", an empty one included, picks the interleaved base. The port is added to
// the base taken from IfIndexBaseTable.
int32_t ChannelIfIndex(int port, const std::string& lineType)
{
    return port + IfIndexBaseTable[lineType == "2" ? FastChannelIfIndexBase : InterleavedChannelIfIndexBase];
}

std::optional<int32_t> ReadChannelIfIndex(int port, const char* lineTypeFailed)
{
    const std::optional<std::string> lineType = ReadLineType(port);
    if (!lineType) {
        platform::ui::ShowMessage(lineTypeFailed);
        return std::nullopt;
    }
    return ChannelIfIndex(port, *lineType);
}

// Example: prefix "1.2.", column 3 and index 1001 give "1.2.3.1001.".
std::string ObjectOid(const std::string& prefix, int column, int64_t index)
{
    return prefix + std::to_string(column) + "." + std::to_string(index) + ".";
}

// A text StrToInt cannot parse throws ClassLibraryError and yields `other`. With duplicate codes,
// the first entry listed wins.
QString DecodeNumber(const std::string& valueText, std::initializer_list<CodeText> table, const char* other)
{
    int32_t number = 0;
    try {
        number = platform::StrToInt(valueText);
    } catch (const platform::ClassLibraryError&) {
        return QString::fromLatin1(other);
    }
    for (const CodeText& entry : table)
        if (entry.code == number)
            return QString::fromLatin1(entry.text);
    return QString::fromLatin1(other);
}

}  // namespace perf
