#include "snmp/ui/ListRoad.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include "snmp/ui/TableScreen.h"

namespace screen {

namespace {

// A whole decimal number: optional sign, then digits only.
bool IsWholeNumber(const QString& text)
{
    qsizetype start = (text.startsWith('-') || text.startsWith('+')) ? 1 : 0;
    if (start == text.size())
        return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (!text[i].isDigit() || text[i].unicode() > 0x7f)
            return false;
    return true;
}

// Compares two whole numbers of any length without converting them.
int CompareWholeNumbers(const QString& a, const QString& b)
{
    const bool negativeA = a.startsWith('-');
    const bool negativeB = b.startsWith('-');
    auto digits = [](const QString& text) {
        qsizetype start = (text.startsWith('-') || text.startsWith('+')) ? 1 : 0;
        while (start < text.size() - 1 && text[start] == '0')
            ++start;
        return text.mid(start);
    };
    const QString da = digits(a);
    const QString db = digits(b);
    const bool zeroA = da == "0";
    const bool zeroB = db == "0";
    const int signA = zeroA ? 0 : (negativeA ? -1 : 1);
    const int signB = zeroB ? 0 : (negativeB ? -1 : 1);
    if (signA != signB)
        return signA < signB ? -1 : 1;
    int magnitude = 0;
    if (da.size() != db.size())
        magnitude = da.size() < db.size() ? -1 : 1;
    else
        magnitude = std::clamp(da.compare(db), -1, 1);
    return signA < 0 ? -magnitude : magnitude;
}

}  // namespace

void SortList(QTreeWidget& list, const RowOrder& order)
{
    // Rows that are in order already (a walk in index order often gives them so) stay where
    // they are: the list is neither emptied nor laid out again.
    bool inOrder = true;
    for (int i = 1; i < list.topLevelItemCount() && inOrder; ++i)
        inOrder = order(*list.topLevelItem(i - 1), *list.topLevelItem(i)) <= 0;
    if (inOrder)
        return;
    QTreeWidgetItem* current = list.currentItem();
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    // All rows taken off in one step, not one by one.
    QList<QTreeWidgetItem*> rows = list.invisibleRootItem()->takeChildren();
    std::stable_sort(rows.begin(), rows.end(),
                     [&order](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return order(*a, *b) < 0; });
    list.addTopLevelItems(rows);
    const QSignalBlocker quiet(list);
    if (current != nullptr)
        list.setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
}

void OnColumnClick(QTreeWidget& list, QObject* context, std::function<void(int column)> handler)
{
    list.header()->setSectionsClickable(true);
    QObject::connect(list.header(), &QHeaderView::sectionClicked, context,
                     [handler = std::move(handler)](int column) { handler(column); });
}

int CompareNumberTexts(const QString& a, const QString& b)
{
    const bool numberA = IsWholeNumber(a);
    const bool numberB = IsWholeNumber(b);
    if (numberA && numberB)
        return CompareWholeNumbers(a, b);
    if (numberA != numberB)
        return numberA ? -1 : 1;
    return std::clamp(a.compare(b, Qt::CaseInsensitive), -1, 1);
}

RowOrder ByColumn(int column)
{
    return [column](const QTreeWidgetItem& a, const QTreeWidgetItem& b) {
        return CompareNumberTexts(a.text(column), b.text(column));
    };
}

ListFill::ListFill(QTreeWidget& list) : list_(list) { list_.clear(); }

ListFill::ListFill(QTreeWidget& list, FramePaced paced)
    : list_(list), paced_(std::move(paced)), pacer_(std::in_place, std::initializer_list<QWidget*>{&list}, FirstPaint::AfterFrame)
{
    list_.clear();
}

ListFill::~ListFill() { Finish(); }

QTreeWidgetItem& ListFill::Add(const std::string& caption, std::initializer_list<std::string> subItems)
{
    // The rows before this one are complete: they go on the list when a frame is due.
    if (pacer_ && pacer_->Due())
        Flush();
    auto* item = new QTreeWidgetItem;
    SetDeviceText(*item, 0, caption);
    int column = 1;
    for (const std::string& text : subItems)
        SetDeviceText(*item, column++, text);
    pending_.push_back(item);
    ++count_;
    finished_ = false;
    if (!pacer_ && pending_.size() >= BatchRows)
        Flush();
    return *item;
}

void ListFill::Finish()
{
    // A paced fill paints its end once, even with no row, so that the emptied list shows.
    if (pacer_ ? !finished_ : !pending_.isEmpty())
        Flush();
    finished_ = true;
}

void ListFill::PutOn()
{
    if (pending_.isEmpty())
        return;
    list_.addTopLevelItems(pending_);
    pending_.clear();
    if (paced_ && paced_->arrange)
        paced_->arrange();
}

void ListFill::Flush()
{
    PutOn();
    if (pacer_) {
        pacer_->Paint();
        return;
    }
    // Paint only: the operator sees the rows come while the device is read, and no handler
    // runs in the middle of this one.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->repaint();
}

}  // namespace screen
