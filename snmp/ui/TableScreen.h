#pragma once
// The road of a table screen, shared by every dialog that lists a device table and creates and
// destroys its rows: the list view, the walk of the table into it with each row's index cut
// out of the returned OID, create-and-go, create-and-wait-then-active, and destroy with the
// dialog's failure message. Requests go to the SNMP layer's default agent, or to a target that
// names its own agent and communities (a CPE behind the device's proxy) without touching the
// defaults that the pollers use.
//
//   screen::BeginDeviceHandler();
//   RowSelected = -1;
//   List->clear();
//   screen::WalkTable(EntryOid, {2}, EntryMaxRows, [&](const screen::TableRow& row) {
//       screen::AddListItem(*List, OidIndexToText(row.index), {AccessText(row.Value(0))});
//   });

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "snmp/Snmpunit.h"

class QObject;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace screen {

// ---- Where a request goes ----------------------------------------------------------------------

// An empty agent means the SNMP layer's default agent with its communities.
struct DeviceTarget {
    std::string agentIP;
    std::string readCommunity;
    std::string writeCommunity;
};

SnmpResult GetFrom(const DeviceTarget& target, TextList& oids, TextList& values, std::span<RawCopy> rawSlots = {});
SnmpResult SetTo(const DeviceTarget& target, std::span<const SSnmpOidTypeValue> items);

// ---- The list view -----------------------------------------------------------------------------

struct ListColumn {
    const char* caption;
    int width;
};

// The widest a report list asks to be, so that its dialog with its margins fits a screen 1,024
// pixels wide; a list whose columns are wider scrolls sideways.
inline constexpr int WidestList = 980;

// A list view in report style: whole-row selection, grid lines, captions that cannot be
// edited, the selection still shown when the list loses focus, the table dialogs' background
// colour, and `columns` in order.
QTreeWidget* NewListView(QWidget* parent, const char* name, std::initializer_list<ListColumn> columns);

// Calls `handler` with the current item and whether a row is selected, each time the
// selection changes (the class library's OnSelectItem).
void OnSelectItem(QTreeWidget& list, QObject* context, std::function<void(QTreeWidgetItem*, bool)> handler);

// Adds a row: `caption` in the first column, `subItems` after it (device bytes, as UTF-8).
QTreeWidgetItem* AddListItem(QTreeWidget& list, const std::string& caption,
                             std::initializer_list<std::string> subItems = {});

// Sets a cell from device bytes; the item keeps the bytes as they came.
void SetDeviceText(QTreeWidgetItem& item, int column, const std::string& bytes);

// A two-valued cell clicked by the operator: `one` becomes `other` and back; any other text
// (a value the device gave as neither) stays.
void ToggleCell(QTreeWidgetItem& item, int column, const QString& one, const QString& other);

// The selected row's text in `column` as the bytes that go to the device: the bytes the
// device gave while the cell still shows them, else the cell's text; "" with no selection.
std::string SelectedText(const QTreeWidget& list, int column);

// ---- The walk ----------------------------------------------------------------------------------

// One row of a walk: its index (the returned OID of the first column without the entry
// prefix, the column number and its dot) and the columns' values in the order asked.
struct TableRow {
    std::string index;
    TextList values;
    const RawSlots* raws = nullptr;

    std::string Value(int position) const;
    // The raw value with its length, or nullptr.
    const std::string* Raw(int position) const;
};

// An index cut after its first `count` sub-identifiers: {"10.1.1.7", "3.97.98.99"} for 4.
// With fewer sub-identifiers the whole index is the head and the rest is "".
struct IndexParts {
    std::string head;
    std::string rest;
};
IndexParts SplitIndex(const std::string& index, int count);

// How a walk ended: the rows handed over, and what ended it (1 at the table's end, 255 also
// once the walk passed the table's maximum or an answer did not move forward, else the failed
// request's result: 254 with noSuchName where the agent's view ends).
struct WalkResult {
    int rows = 0;
    SnmpResult result = SnmpResultEndOfTable;
    // The walk stopped inside the table (TableWalk::Overran): more rows came than the table can
    // hold, the agent went back, refused a step with an error status other than noSuchName, or
    // a step got no answer.
    bool overran = false;
    // It stopped at its first step, which got no answer (TableWalk::Unanswered) ...
    bool unanswered = false;
    // ... from an agent that the connection check before it found gone and said so
    // ("Connection lost!"): the walk has nothing to add.
    bool lostSaid = false;
    // Rows the table held beyond the room of the caller's list (ListRoom): read, not handed over.
    int unlisted = 0;

    bool Failed() const { return result != SnmpResultEndOfTable; }
    bool PastBound() const { return overran; }
    // Every row of the table was read and handed over.
    bool Whole() const { return !overran && unlisted == 0; }
    operator int() const { return rows; }
};

// The end of an SNMPTable walk as WalkTable gives it.
WalkResult EndOf(const SNMPTable& walk);

// Of the walks one handler makes, the first that stopped inside its table stands for them all:
// `kept` when it did, else `next`.
WalkResult FirstBreak(const WalkResult& kept, const WalkResult& next);

// What a dialog shows when a walk of its table stopped inside it (past the most rows the table
// can hold, at an answer that went back, at a refused step or one that got no answer) and the
// dialog names no failure of its own for reading that table: the text of a failed read of the
// device's tables.
inline QString TableReadFailedText() { return QStringLiteral("Get snmp information failed."); }

// What a list with room for fewer rows than its table held shows: how many it lists of how
// many the device has.
QString ListNotWholeText(int listed, int onDevice);

// How a walk ended, said once for every list. A walk that stopped inside its table
// (WalkResult::overran) read only part of it, or nothing: shows `failure` and answers true, and
// the handler ends there, so that the rows shown never pass for the whole table; the rows read
// stay. A walk whose first step got no answer from an agent that the connection check found
// gone (WalkResult::lostSaid) answers false without a word: "Connection lost!" has said it, and
// the handler goes on as after any failed check (a decision that needs the table asks
// PastBound).
// A list that had no room for all of a whole table's rows (ListRoom) keeps the rows it holds and
// says that it is not whole (ListNotWholeText); the handler goes on. The table's end and
// noSuchName where the agent's view ends answer false without a word.
bool EndedPastBound(const WalkResult& walk, const QString& failure = TableReadFailedText());
bool EndedPastBound(const SNMPTable& walk, const QString& failure = TableReadFailedText());
// EndedPastBound for a handler that has nothing to do without the whole table (an Apply over it,
// the names it offers): true also after "Connection lost!" when the walk got no answer, which
// says nothing of the table either (nothing more is shown then).
bool StoppedInsideTable(const WalkResult& walk, const QString& failure = TableReadFailedText());

// The read that the rows of a list came from, kept beside the list for a later handler that
// writes from them (Apply over the rows FormShow listed). Nothing read yet, or a read that
// stopped inside its table (or after "Connection lost!" got no answer), is no ground for a
// write: StandOn ends the handler there with the read's failure text, before anything is sent.
// A list with room for fewer rows than its table (ListRoom) is not whole either: a write over
// the rows it covers reads them again (or says why it writes nothing).
// A list that each showing reads again begins its read (Begin) as the showing begins, so that a
// showing that stops before its read, or whose read fails, leaves no row of an earlier showing
// to delete.
class ListedRead {
public:
    ListedRead() = default;
    // `failure`: what the dialog shows when the read fails, said also while no read has ended.
    explicit ListedRead(QString failure) : failure_(std::move(failure)) {}

    // A new read begins: until it ends, the list stands on nothing.
    void Begin()
    {
        whole_ = false;
        readToEnd_ = false;
        getFailed_ = false;
    }
    // A GET of the read (a row's own value, whether a row is listed at all) gave `result`, just
    // now: one that told nothing (no answer, or a refusal other than noSuchName, which says that
    // the object is absent) left its row out or unknown, and the read is not whole.
    void NoteGet(SnmpResult result);
    // How the read ended (its walk, whole when it read none, and the GETs noted since Begin),
    // and what the dialog shows for its failure.
    void Ended(const WalkResult& walk, const QString& failure = TableReadFailedText());
    bool Whole() const { return whole_; }
    // Before a write decided from the listed rows: throws platform::HandlerStop with the
    // read's failure text unless the read was whole.
    void StandOn() const;
    // Before a write to one row the list shows (Delete of the row picked): as StandOn, except
    // that a list with no room for every row of a read that reached its table's end (ListRoom)
    // still names rows the device holds.
    void StandOnListedRow() const;

private:
    bool whole_ = false;
    bool readToEnd_ = false;
    bool getFailed_ = false;
    QString failure_ = TableReadFailedText();
};

// What a caller takes of a table's rows: every row (the default), or
// - FirstRows(n): the first n and no step after them, as at the table's end, for a caller that
//   has no use for rows beyond them (the port map of a device with n ports);
// - ListRoom(n): a list with room for n rows: the walk hands over the first n and goes on to
//   the table's end without handing over more, counting them (WalkResult::unlisted), so that
//   EndedPastBound can say that the list is not whole; a table that passes its maximum, or a
//   step that fails, ends the walk inside the table as in any other walk.
struct RowsTaken {
    int count = 0;  // 0: every row
    bool listRoom = false;
};
inline RowsTaken FirstRows(int count) { return {count, false}; }
inline RowsTaken ListRoom(int count) { return {count, true}; }

// Walks the table under `entryOid` (ending with a dot) over `columns`, one GET-NEXT per row,
// handing each row to `row` (TableWalk: each cell on the row its OID names, a hole left
// empty). The table holds at most `maxRows` rows on the device: the walk ends there, as a
// failure, whatever the agent answers; an answer that does not move forward ends it the same
// way. Ends at the end of the table or at the first failed request; the rows handed over so
// far stand. `taken` says how many rows the caller takes (RowsTaken).
WalkResult WalkTable(const std::string& entryOid, const std::vector<int32_t>& columns, int maxRows,
                     const std::function<void(const TableRow&)>& row, const DeviceTarget& target = {},
                     RowsTaken taken = {});

// The table's first row handed to `row`, read with one GET-NEXT: rows 1 when there is one, 0
// when the table is empty; a failed step is a walk that stopped inside the table (overran),
// which knows nothing of whether the table has rows (EndedPastBound says so).
WalkResult FirstRow(const std::string& entryOid, const std::vector<int32_t>& columns,
                    const std::function<void(const TableRow&)>& row, const DeviceTarget& target = {});

// Whether the table under `entryOid` has a row in `column`: FirstRow of that column.
WalkResult AnyRow(const std::string& entryOid, int32_t column, const DeviceTarget& target = {});

// ---- Row creation and destruction -------------------------------------------------------------

// One SET: `columns` in order, then the row status `rowStatusOid` := createAndGo (4).
SnmpResult CreateAndGo(const std::string& rowStatusOid, std::span<const SSnmpOidTypeValue> columns,
                       const DeviceTarget& target = {});

// CreateAndGo, then `success` or `failure` shown as its result says. True on success.
bool CreateAndReport(const std::string& rowStatusOid, std::span<const SSnmpOidTypeValue> columns,
                     const QString& success, const QString& failure);

// One SET: the row status := createAndWait (5) followed by `columns`; when it succeeds, a
// second SET: the row status := active (1). The first failure is the result.
SnmpResult CreateAndWaitThenActive(const std::string& rowStatusOid, std::span<const SSnmpOidTypeValue> columns,
                                   const DeviceTarget& target = {});

// One SET of the row status := destroy (6), asking nothing first.
SnmpResult Destroy(const std::string& rowStatusOid, const DeviceTarget& target = {});

// Destroy; shows `failureMessage` when it fails. True on success.
bool DestroyRow(const std::string& rowStatusOid, const QString& failureMessage, const DeviceTarget& target = {});

}  // namespace screen
