#pragma once
// The read-only grids of the statistics and size dialogs: two fixed columns (number and
// caption) and a value column, whole rows selected.

#include <functional>
#include <initializer_list>
#include <string>

#include <QString>
#include <QTableWidget>

#include "snmp/ui/FieldTable.h"

QTableWidget* NewInfoGrid(QWidget* parent, const char* name, int rows, std::initializer_list<int> columnWidths);
// Writes `text` into a cell, making the cell when there is none.
void SetCellText(QTableWidget& grid, int row, int column, const QString& text);
QString CellText(const QTableWidget& grid, int row, int column);

// A field's show function for a grid: writes the value into `row` of the value column, as
// `text` makes it from the value (the value text by default).
using CellValue = std::function<std::string(const screen::FieldValue&)>;
std::function<void(QWidget&, const screen::FieldValue&)> ValueCell(int row, CellValue text = {});

// Runs `handler(column, row, canSelect)` whenever a row becomes the selected one. With two
// fixed columns and whole rows selected, the column is always the value column, 2.
template <typename Handler>
void OnInfoGridSelect(QTableWidget& grid, Handler handler)
{
    QObject::connect(&grid, &QTableWidget::currentCellChanged, &grid, [handler](int row, int, int, int) {
        if (row < 0)
            return;
        bool canSelect = true;
        handler(2, row, canSelect);
    });
}
