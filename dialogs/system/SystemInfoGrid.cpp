/*
 * Builds and fills the read-only grids of the size and statistics dialogs. NewInfoGrid sizes a
 * grid from its column widths and row count. SetCellText and CellText treat a missing cell as
 * empty. ValueCell turns a field's read value into text in column 2, for the field screen to call.
 */
#include "dialogs/system/SystemInfoGrid.h"

#include <utility>

#include <algorithm>

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

QTableWidget* NewInfoGrid(QWidget* parent, const char* name, int rows, std::initializer_list<int> columnWidths)
{
    auto* grid = new QTableWidget(rows, static_cast<int>(columnWidths.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int column = 0;
    int widths = 0;
    for (const int width : columnWidths) {
        grid->setColumnWidth(column++, width);
        widths += width;
    }
    for (int row = 0; row < rows; ++row)
        grid->setRowHeight(row, 24);
    // Every column shows, values included, beside a vertical scroll bar; and every row, up to
    // a screenful of them.
    constexpr int ShownRows = 10;
    // The minimum width is the column widths plus both frame edges and one scroll bar. For widths
    // 30, 287 and 148 that is 465 plus frame and bar. For 19 rows the height is 10 rows of 24,
    // which is 240, plus frame.
    const int frame = 2 * grid->frameWidth();
    grid->setMinimumSize(widths + frame + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid),
                         std::min(rows, ShownRows) * 24 + frame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

void SetCellText(QTableWidget& grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid.item(row, column)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    // Only a cell made here gets the header look; a cell that already exists keeps its background.
    if (column < 2)
        item->setBackground(grid.palette().button());  // the fixed columns look like headers
    grid.setItem(row, column, item);
}

QString CellText(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item != nullptr ? item->text() : QString();
}

std::function<void(QWidget&, const screen::FieldValue&)> ValueCell(int row, CellValue text)
{
    return [row, text = std::move(text)](QWidget& grid, const screen::FieldValue& value) {
        SetCellText(static_cast<QTableWidget&>(grid), row, 2, screen::FromDevice(text ? text(value) : value.text));
    };
}
