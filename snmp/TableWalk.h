#pragma once
// The one walk of a device table that every list of the program goes through: GET-NEXT over a
// list of columns, one row per step, in one request while every column has the row.
//
// Each cell belongs to the row whose index its OID carries. The row of a step is the lowest
// index any column answered; a column whose answer lies beyond it (a hole in that column)
// leaves the cell empty and keeps its answer for the row it belongs to, and is not asked again
// until then. A column that has left the table asks nothing more; the walk goes on while any
// column is still inside it.
//
// A table holds at most `maxRows` rows on the device: a step that finds one more row ends the
// walk as a failure (255), so that an agent whose answers keep moving forward, a table that
// grows while it is read or a hostile agent costs no more than one walk of the table's
// maximum. An answer that does not move forward (the request core's decision) ends the walk
// the same way: the rows after it were never read, and a part of a table must not pass for
// the whole of it. So does a step the agent refuses with an error status other than noSuchName
// (which ends its view, and the walk with it, as the table's end does), and a step that gets
// no answer, the first one included: a walk that read nothing knows nothing of the table, and
// an empty list must not pass for an empty table.

#include <cstdint>
#include <string>
#include <vector>

#include "snmp/Snmpunit.h"

class TableWalk {
public:
    // `entryOid` ends with a dot; `columns` are the column numbers, in the caller's order (at
    // most RawSlotCount). An empty agent means the default agent with its read community.
    TableWalk(std::string entryOid, std::vector<int32_t> columns, int maxRows, std::string agent = {},
              std::string community = {});

    // 0: a row was read; 1: every column has left the table; 255 once more rows came than the
    // table can hold or an answer did not move forward; otherwise the request's result (253
    // for a class-library error inside it, 254 for an error status: noSuchName at the end of
    // the agent's view). After a result other than 0 the row is empty.
    SnmpResult Next();

    // The current row: its index (the returned OID without the entry, the column and its dot),
    // and per position the value ("" for a hole), the OID (the entry, the column and the row's
    // index, also for a hole) and the raw copy (none for a hole).
    const std::string& Index() const { return index_; }
    const TextList& Values() const { return values_; }
    const TextList& Oids() const { return oids_; }
    const RawSlots& Raws() const { return raws_; }
    int Rows() const { return rows_; }
    // Whether the walk stopped inside the table, the rows after its last one unread: it passed
    // the table's maximum, an answer did not move forward, the agent refused a step with an
    // error status other than noSuchName, or a step got no answer.
    bool Overran() const { return overran_ || brokenOff_; }
    // Whether the walk stopped at its first step, which got no answer at all: the agent may be
    // gone, which a connection check before the walk has then said already.
    bool Unanswered() const { return brokenOff_ && unanswered_; }

private:
    SnmpResult Step();

    struct Column {
        std::string prefix;   // entry + column + "."
        std::string next;     // what the next GET-NEXT asks for
        bool pending = false; // holds an answer for a later row
        bool done = false;    // has left the table
        std::string index;
        std::string value;
        RawCopy raw;
    };

    std::string entryOid_;
    std::vector<int32_t> numbers_;
    std::vector<Column> columns_;
    int maxRows_;
    std::string agent_;
    std::string community_;
    int rows_ = 0;
    bool overran_ = false;    // passed the maximum or went back: the walk is over
    bool brokenOff_ = false;  // the last step failed inside the table
    bool unanswered_ = false; // ... and it was the first, with no answer
    std::string index_;
    TextList values_;
    TextList oids_;
    RawSlots raws_;
};

// Orders two row indexes ("1.10.3") sub-identifier by sub-identifier as numbers, the way the
// agent orders them (a prefix first); the texts "-1" .. stand for the largest sub-identifiers.
// Negative, 0 or positive.
int CompareRowIndexes(const std::string& a, const std::string& b);
