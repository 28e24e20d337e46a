#pragma once
// The road of a long list view, shared by the dialogs that list many device rows or let the
// operator order them: rows filled in batches so that thousands of them neither stall the
// view nor leave the window unpainted while the device is read; sorting by a dialog's own
// compare rule (stable, the selection kept); column heading clicks; texts compared as numbers
// when both are numbers.
//
//   screen::ListFill fill(*List);               // empties the list
//   screen::WalkTable(EntryOid, {4}, [&](const screen::TableRow& row) { fill.Add(mac, {port}); });
//   fill.Finish();                               // or leave the scope
//
//   screen::OnColumnClick(*List, this, [this](int column) { SortColumn = column;
//                                                            screen::SortList(*List, Order); });

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include <QList>
#include <QString>

#include "snmp/ui/RepaintPacer.h"

class QObject;
class QTreeWidget;
class QTreeWidgetItem;

namespace screen {

// A row order in the class library's form: negative when `a` goes before `b`, 0 when they are
// equal, positive when `a` goes after `b`.
using RowOrder = std::function<int(const QTreeWidgetItem& a, const QTreeWidgetItem& b)>;

// Sorts the list's rows by `order`. Rows that compare equal keep the order they had; the
// selected rows and the current row stay as they were.
void SortList(QTreeWidget& list, const RowOrder& order);

// Makes the column headings clickable; `handler` gets the index of the heading clicked.
void OnColumnClick(QTreeWidget& list, QObject* context, std::function<void(int column)> handler);

// Two texts as numbers when both are whole decimal numbers (an optional sign, digits, nothing
// else, any length), else case-insensitively as texts; a number goes before a text.
int CompareNumberTexts(const QString& a, const QString& b);

// The order of the texts of `column` by CompareNumberTexts.
RowOrder ByColumn(int column);

// How a paced fill goes: its rows go on the list once a frame and at the end, each time in one
// step, and only the list is painted then; `arrange` runs each time rows went on, before the
// paint (a list that keeps its rows in an order sorts them there).
struct FramePaced {
    std::function<void()> arrange;
};

// Fills a list with many rows: the rows gathered are added to the list in batches of
// BatchRows, each batch in one step, and the windows are painted after each batch. No input
// is processed while the list fills. Rows still gathered are added by Finish or at the end of
// the scope. A paced fill (a list that the operator watches fill row by row from a slow
// device) adds them once a frame instead: a fill that ends within a frame is painted once, at
// its end, with all its rows.
class ListFill {
public:
    static constexpr int BatchRows = 256;

    // Empties the list.
    explicit ListFill(QTreeWidget& list);
    ListFill(QTreeWidget& list, FramePaced paced);
    ~ListFill();
    ListFill(const ListFill&) = delete;
    ListFill& operator=(const ListFill&) = delete;

    // A row: `caption` in the first column, `subItems` after it (device bytes, as UTF-8); an
    // empty sub-item text still makes its cell. The item belongs to the list.
    QTreeWidgetItem& Add(const std::string& caption, std::initializer_list<std::string> subItems = {});
    void Finish();

    int Count() const { return count_; }

private:
    void Flush();
    void PutOn();

    QTreeWidget& list_;
    QList<QTreeWidgetItem*> pending_;
    int count_ = 0;
    bool finished_ = false;
    std::optional<FramePaced> paced_;
    std::optional<RepaintPacer> pacer_;
};

}  // namespace screen
