/*
 * Serves the table screens and runs each GET and SET against a DeviceTarget, or against the
 * default agent when its address is empty. It builds report lists that keep each cell's device
 * bytes beside its shown text. It walks a table row by row into a callback and sums up the end of
 * the walk in a WalkResult, which EndedPastBound and ListedRead::Ended turn into messages and
 * HandlerStop throws. It also builds the row-status SETs that create and destroy rows.
 */
#include "snmp/ui/TableScreen.h"

#include <algorithm>

#include <QColor>
#include <QFontMetrics>
#include <QStyle>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "platform/ClassLibrary.h"
#include "platform/HandlerScope.h"
#include "platform/snmp/Asn.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/ReadLedger.h"
#include "snmp/RowStatus.h"
#include "snmp/TableWalk.h"
#include "snmp/ui/ScalarScreen.h"

namespace screen {

namespace {

// Where a list item keeps the device's own bytes of a cell, which a UTF-8 text may not carry.
constexpr int DeviceBytesRole = Qt::UserRole + 1;

// A report list that keeps room for every column beside its vertical scroll bar, so that it
// never hides a column behind a sideways scroll: a width the form gives it yields to its
// columns, as they are when it is shown or whenever they change.
class ReportList final : public QTreeWidget {
public:
    explicit ReportList(QWidget* parent) : QTreeWidget(parent)
    {
        // A change to any column width or to the column count refits the list, so its minimum
        // width follows the header.
        connect(header(), &QHeaderView::sectionResized, this, [this] { FitColumns(); });
        connect(header(), &QHeaderView::sectionCountChanged, this, [this] { FitColumns(); });
    }

    QSize minimumSizeHint() const override
    {
        constexpr int Rows = 4;
        const int headerHeight = header()->isHidden() ? 0 : header()->sizeHint().height();
        // Example: a 13-pixel font gives 17-pixel rows; with a 20-pixel header and a 1-pixel frame
        // the height is 20 + 4·17 + 2 = 90.
        const int rowHeight = fontMetrics().height() + 4;
        return {ColumnsWidth(), headerHeight + Rows * rowHeight + 2 * frameWidth()};
    }

    QSize sizeHint() const override { return QTreeWidget::sizeHint().expandedTo(minimumSizeHint()); }

protected:
    void showEvent(QShowEvent* event) override
    {
        FitColumns();
        QTreeWidget::showEvent(event);
    }

private:
    int ColumnsWidth() const
    {
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // Example: columns of 100 and 150, a 1-pixel frame and a 16-pixel scroll bar give 268,
        // unless WidestList is smaller.
        return std::min(header()->length() + 2 * frameWidth() + scrollBar, WidestList);
    }

    void FitColumns()
    {
        // The minimum width only grows here, so narrowing a column leaves the list as wide as
        // before.
        if (minimumWidth() < ColumnsWidth())
            setMinimumWidth(ColumnsWidth());
        updateGeometry();
    }
};

// Grid lines round each cell, one pixel at its right and bottom, in the cell's own room. Drawn
// here rather than by a style sheet: a style sheet styles every part of the list through a
// style of its own, which makes each of the many report lists dear to create.
class GridDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        // The cell is drawn one pixel smaller so its content does not cover the lines drawn on its
        // right and bottom edges.
        cell.rect.adjust(0, 0, -1, -1);
        QStyledItemDelegate::paint(painter, cell, index);
        // save and restore keep the grey pen from reaching the next item painted.
        painter->save();
        painter->setPen(QColor(0xc0, 0xc0, 0xc0));
        const QRect& rect = option.rect;
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // One more pixel each way gives back the room that paint takes for the lines.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(1, 1);
    }
};

}  // namespace

SnmpResult GetFrom(const DeviceTarget& target, TextList& oids, TextList& values, std::span<RawCopy> rawSlots)
{
    // An empty address uses the default agent with the SNMP layer's own community; otherwise the
    // read community goes with the request.
    if (target.agentIP.empty())
        return SnmpGetList(oids, values, rawSlots);
    return SnmpGetListFrom(oids, values, rawSlots, target.agentIP, target.readCommunity);
}

SnmpResult SetTo(const DeviceTarget& target, std::span<const SSnmpOidTypeValue> items)
{
    if (target.agentIP.empty())
        return SnmpSetList(items);
    return SnmpSetListFrom(items, target.agentIP, target.writeCommunity);
}

QTreeWidget* NewListView(QWidget* parent, const char* name, std::initializer_list<ListColumn> columns)
{
    auto* list = new ReportList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With editing and sorting off, rows stay in the order they were added and show the texts they
    // were given.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);

    // The colour value 11532540 of the class library: red 252, green 248, blue 175.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, QColor(252, 248, 175));
    // The selection stays visible when the list loses focus.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list->setPalette(palette);
    list->setItemDelegate(new GridDelegate(list));

    QStringList captions;
    for (const ListColumn& column : columns)
        captions << QString::fromLatin1(column.caption);
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(captions);
    // Without stretching, the last column keeps its given width, so the header length that
    // ColumnsWidth adds up is the sum of the widths set here.
    list->header()->setStretchLastSection(false);
    // A column is at least as wide as its title.
    const QFontMetrics metrics(list->header()->font());
    const int margin = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header());
    int position = 0;
    for (const ListColumn& column : columns) {
        // Example: a given width of 40 and a title 55 pixels wide with a margin of 8 makes the
        // column 63.
        const int title = metrics.horizontalAdvance(QString::fromLatin1(column.caption)) + margin;
        list->setColumnWidth(position++, std::max(column.width, title));
    }
    return list;
}

void OnSelectItem(QTreeWidget& list, QObject* context, std::function<void(QTreeWidgetItem*, bool)> handler)
{
    QObject::connect(&list, &QTreeWidget::itemSelectionChanged, context, [&list, handler = std::move(handler)] {
        const QList<QTreeWidgetItem*> selected = list.selectedItems();
        // With single selection the first selected item is the only one; a cleared selection gives
        // the handler nullptr and false.
        handler(selected.isEmpty() ? nullptr : selected.first(), !selected.isEmpty());
    });
}

void ToggleCell(QTreeWidgetItem& item, int column, const QString& one, const QString& other)
{
    if (item.text(column) == one)
        item.setText(column, other);
    else if (item.text(column) == other)
        item.setText(column, one);
}

QTreeWidgetItem* AddListItem(QTreeWidget& list, const std::string& caption, std::initializer_list<std::string> subItems)
{
    auto* item = new QTreeWidgetItem(&list);
    SetDeviceText(*item, 0, caption);
    int column = 1;
    for (const std::string& text : subItems)
        SetDeviceText(*item, column++, text);
    return item;
}

void SetDeviceText(QTreeWidgetItem& item, int column, const std::string& bytes)
{
    item.setText(column, FromDevice(bytes));
    // The bytes are stored unconverted beside the shown text, since the conversion may replace
    // bytes that are not valid UTF-8.
    item.setData(column, DeviceBytesRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string SelectedText(const QTreeWidget& list, int column)
{
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    if (selected.isEmpty())
        return {};
    const QTreeWidgetItem& item = *selected.first();
    const QVariant bytes = item.data(column, DeviceBytesRole);
    // The stored bytes are answered only while the shown text still equals their conversion; once
    // the cell text changes, for example through ToggleCell, the text's own UTF-8 bytes are
    // answered.
    if (bytes.isValid() && ToDevice(item.text(column)) == ToDevice(FromDevice(bytes.toByteArray().toStdString())))
        return bytes.toByteArray().toStdString();
    return ToDevice(item.text(column));
}

std::string TableRow::Value(int position) const
{
    if (position < 0 || static_cast<size_t>(position) >= values.size())
        return "";
    return values[static_cast<size_t>(position)];
}

const std::string* TableRow::Raw(int position) const
{
    if (raws == nullptr || position < 0 || static_cast<size_t>(position) >= raws->size())
        return nullptr;
    const RawCopy& slot = (*raws)[static_cast<size_t>(position)];
    // An empty slot also answers nullptr; raws points into the walk that WalkTable owns, so the
    // pointer is only good inside the row callback.
    return slot ? &*slot : nullptr;
}

IndexParts SplitIndex(const std::string& index, int count)
{
    size_t dot = std::string::npos;
    for (int part = 0; part < count; ++part) {
        // Example: "3.7.12" with count 2 stops at the second dot and answers {"3.7", "12"}; with
        // count 3 no third dot is found and it answers {"3.7.12", ""}.
        dot = index.find('.', dot == std::string::npos ? 0 : dot + 1);
        if (dot == std::string::npos)
            return {index, ""};
    }
    // A count of zero or less splits off nothing, and the whole index is the rest.
    if (count <= 0)
        return {"", index};
    return {index.substr(0, dot), index.substr(dot + 1)};
}

namespace {

// Whether a walk of `agentIP` ("": the SNMP layer's default agent) that got no answer at its
// first step met the agent that the last connection check found gone and said so.
bool LostSaidFor(const std::string& agentIP)
{
    // An empty address is resolved to the default agent's, so a default-agent walk is compared
    // with the gone agent too.
    const std::string agent = agentIP.empty() ? SnmpDefaultAgent().agentIP : agentIP;
    return !agent.empty() && agent == AgentFoundGone();
}

}  // namespace

WalkResult WalkTable(const std::string& entryOid, const std::vector<int32_t>& columns, int maxRows,
                     const std::function<void(const TableRow&)>& row, const DeviceTarget& target, RowsTaken taken)
{
    const std::string& community = target.agentIP.empty() ? std::string() : target.readCommunity;
    TableWalk walk(entryOid, columns, maxRows, target.agentIP, community);
    WalkResult outcome;
    for (;;) {
        const SnmpResult result = walk.Next();
        if (result != SnmpResultOk) {
            // Any result but success ends the walk, the end of the table included; lostSaid is set
            // only for an unanswered walk whose agent the check found gone.
            outcome.result = result;
            outcome.overran = walk.Overran();
            outcome.unanswered = walk.Unanswered();
            outcome.lostSaid = outcome.unanswered && LostSaidFor(target.agentIP);
            return outcome;
        }
        // Once taken.count rows are listed, no further row reaches the callback.
        if (taken.count > 0 && outcome.rows >= taken.count) {
            if (!taken.listRoom)
                return outcome;
            // No room left in the list: the rest of the table is only counted.
            ++outcome.unlisted;
            continue;
        }
        // Example with taken.count 2 and list room on a five-row table: rows 1 and 2 go to the
        // callback, rows 3 to 5 raise unlisted to 3, and the walk ends at the end of the table.
        const TableRow current{walk.Index(), walk.Values(), &walk.Raws()};
        ++outcome.rows;
        row(current);
        // A caller that takes the first rows only asks for none after them.
        if (taken.count > 0 && !taken.listRoom && outcome.rows >= taken.count)
            return outcome;
    }
}

WalkResult EndOf(const SNMPTable& walk)
{
    WalkResult outcome;
    outcome.overran = walk.Overran();
    outcome.unanswered = walk.Unanswered();
    outcome.lostSaid = outcome.unanswered && LostSaidFor({});
    // Only an overrun counts as a failure; otherwise the walk is taken to have reached the end of
    // the table.
    outcome.result = outcome.overran ? SnmpResultFailed : SnmpResultEndOfTable;
    return outcome;
}

WalkResult FirstBreak(const WalkResult& kept, const WalkResult& next) { return kept.PastBound() ? kept : next; }

QString ListNotWholeText(int listed, int onDevice)
{
    return QStringLiteral("Only %1 of the %2 entries on the device are listed.").arg(listed).arg(onDevice);
}

bool EndedPastBound(const WalkResult& walk, const QString& failure)
{
    // The connection check before the walk found the agent gone and said so; the handler goes on
    // as after any failed check, its requests failing one by one.
    if (walk.lostSaid) {
        readledger::NoteFailureShown({});
        return false;
    }
    if (walk.overran) {
        platform::ui::ShowMessage(failure);
        // The overrun failure is shown and recorded, and true tells the caller the walk ended past
        // its bound.
        readledger::NoteFailureShown(failure.toStdString());
        return true;
    }
    if (walk.unlisted > 0)
        platform::ui::ShowMessage(ListNotWholeText(walk.rows, walk.rows + walk.unlisted));
    return false;
}

bool EndedPastBound(const SNMPTable& walk, const QString& failure) { return EndedPastBound(EndOf(walk), failure); }

bool StoppedInsideTable(const WalkResult& walk, const QString& failure)
{
    // EndedPastBound is always evaluated first, so its messages appear even when PastBound alone
    // decides the answer.
    return EndedPastBound(walk, failure) || walk.PastBound();
}

void ListedRead::NoteGet(SnmpResult result)
{
    // Only a GET that told nothing marks the read as failed; neither this method nor Ended clears
    // the mark.
    if (RequestToldNothing(result))
        getFailed_ = true;
}

void ListedRead::Ended(const WalkResult& walk, const QString& failure)
{
    // Both flags also need every noted GET to have told something: whole_ asks Whole(), while
    // readToEnd_ only asks that the walk did not stop past its bound.
    readToEnd_ = !walk.PastBound() && !getFailed_;
    whole_ = walk.Whole() && !getFailed_;
    failure_ = failure;
}

void ListedRead::StandOn() const
{
    // The HandlerStop carries the failure text that Ended was given.
    if (!whole_)
        throw platform::HandlerStop{failure_.toStdString()};
}

void ListedRead::StandOnListedRow() const
{
    if (!readToEnd_)
        throw platform::HandlerStop{failure_.toStdString()};
}

WalkResult FirstRow(const std::string& entryOid, const std::vector<int32_t>& columns,
                    const std::function<void(const TableRow&)>& row, const DeviceTarget& target)
{
    return WalkTable(entryOid, columns, 1, row, target, FirstRows(1));
}

WalkResult AnyRow(const std::string& entryOid, int32_t column, const DeviceTarget& target)
{
    // The row itself is not looked at; the caller learns from the WalkResult alone whether the
    // table has a row.
    return FirstRow(entryOid, {column}, [](const TableRow&) {}, target);
}

SnmpResult CreateAndGo(const std::string& rowStatusOid, std::span<const SSnmpOidTypeValue> columns,
                       const DeviceTarget& target)
{
    std::vector<SSnmpOidTypeValue> items(columns.begin(), columns.end());
    // Unlike CreateCombined, no createAndWait goes first; the columns and then createAndGo go in
    // one SET.
    items.push_back(IntegerItem(rowStatusOid, std::to_string(RowStatusCreateAndGo)));
    return SetTo(target, items);
}

bool CreateAndReport(const std::string& rowStatusOid, std::span<const SSnmpOidTypeValue> columns,
                     const QString& success, const QString& failure)
{
    const bool ok = CreateAndGo(rowStatusOid, columns) == SnmpResultOk;
    platform::ui::ShowMessage(ok ? success : failure);
    return ok;
}

SnmpResult CreateAndWaitThenActive(const std::string& rowStatusOid, std::span<const SSnmpOidTypeValue> columns,
                                   const DeviceTarget& target)
{
    std::vector<SSnmpOidTypeValue> items{IntegerItem(rowStatusOid, std::to_string(RowStatusCreateAndWait))};
    items.insert(items.end(), columns.begin(), columns.end());
    // Two SETs: if the createAndWait SET fails, active is not sent; if it succeeds but active
    // fails, the row stays on the device as createAndWait left it.
    const SnmpResult created = SetTo(target, items);
    if (created != SnmpResultOk)
        return created;
    const SSnmpOidTypeValue active[] = {IntegerItem(rowStatusOid, std::to_string(RowStatusActive))};
    return SetTo(target, active);
}

SnmpResult Destroy(const std::string& rowStatusOid, const DeviceTarget& target)
{
    const SSnmpOidTypeValue destroy[] = {IntegerItem(rowStatusOid, std::to_string(RowStatusDestroy))};
    return SetTo(target, destroy);
}

bool DestroyRow(const std::string& rowStatusOid, const QString& failureMessage, const DeviceTarget& target)
{
    const bool ok = Destroy(rowStatusOid, target) == SnmpResultOk;
    // Unlike DestroyAndReport, only the failure is shown.
    if (!ok)
        platform::ui::ShowMessage(failureMessage);
    return ok;
}

}  // namespace screen
