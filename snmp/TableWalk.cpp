#include "snmp/TableWalk.h"

#include <cstdlib>

#include "platform/ClassLibrary.h"
#include "platform/snmp/Asn.h"
#include "snmp/ReadLedger.h"

namespace {

// The sub-identifiers of an index text; a part that is no number counts as 0.
std::vector<uint32_t> SubIdentifiers(const std::string& index)
{
    std::vector<uint32_t> parts;
    size_t start = 0;
    while (start <= index.size()) {
        size_t dot = index.find('.', start);
        if (dot == std::string::npos)
            dot = index.size();
        // Answers print sub-identifiers as signed 32-bit numbers: "-1" is 4294967295.
        const long long number = std::strtoll(index.c_str() + start, nullptr, 10);
        parts.push_back(static_cast<uint32_t>(number));
        start = dot + 1;
    }
    return parts;
}

// Whether a failed step leaves the walk inside its table, the rows after it unread. noSuchName
// is where the agent's view ends (SNMPv1's end of a walk), the table's end too. An agent that
// refused the step with any other status answered but could not go on. A step that got no
// answer, at the first row as at any later one, read nothing of what follows: an empty list
// after it is no empty table.
bool StopsInsideTable(SnmpResult result)
{
    if (result == SnmpResultAgentError)
        return SnmpRequestErrorStatus() != snmp::error::NoSuchName;
    return true;
}

}  // namespace

int CompareRowIndexes(const std::string& a, const std::string& b)
{
    if (a == b)
        return 0;
    const std::vector<uint32_t> x = SubIdentifiers(a);
    const std::vector<uint32_t> y = SubIdentifiers(b);
    for (size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return a < b ? -1 : (a == b ? 0 : 1);
}

TableWalk::TableWalk(std::string entryOid, std::vector<int32_t> columns, int maxRows, std::string agent,
                     std::string community)
    : entryOid_(std::move(entryOid)), numbers_(std::move(columns)), maxRows_(maxRows), agent_(std::move(agent)),
      community_(std::move(community))
{
    columns_.reserve(numbers_.size());
    for (const int32_t number : numbers_) {
        Column column;
        column.prefix = entryOid_ + std::to_string(number) + ".";
        // The entry ends with a dot: the doubled dot is an empty component, which the OID
        // conversion skips, so the first request asks for the column's first object.
        column.next = entryOid_ + "." + std::to_string(number);
        columns_.push_back(std::move(column));
    }
}

SnmpResult TableWalk::Next()
{
    const SnmpResult result = Step();
    // How the walk ended is what a later write may stand on, for the columns it read.
    if (result != SnmpResultOk) {
        std::vector<std::string> walked;
        walked.reserve(columns_.size());
        for (const Column& column : columns_)
            walked.push_back(column.prefix);
        readledger::NoteWalkEnd(agent_, walked, !Overran());
    }
    return result;
}

SnmpResult TableWalk::Step()
{
    index_.clear();
    values_.clear();
    oids_.clear();
    FreeRawCopies(raws_);
    if (columns_.empty())
        return SnmpResultEndOfTable;
    // More columns than raw slots: refused unsent, as the request core refuses them.
    if (columns_.size() > RawSlotCount)
        return SnmpResultFailed;
    if (overran_)
        return SnmpResultFailed;

    // Ask every column that is still inside the table and holds no answer for a later row:
    // all of them in one request while the table has no holes.
    TextList asked;
    std::vector<size_t> askedColumns;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (!columns_[i].done && !columns_[i].pending) {
            asked.push_back(columns_[i].next);
            askedColumns.push_back(i);
        }
    if (!asked.empty()) {
        TextList answers;
        RawSlots raws;
        SnmpResult result;
        try {
            // The walk records how it ended itself: a step taken again may still reach the end.
            const readledger::UnrecordedReads unrecorded;
            result = SnmpRequest(asked, answers, snmp::pdu::GetNextRequest, raws, agent_, community_);
        } catch (const platform::ClassLibraryError&) {
            result = SnmpResultException;
        }
        if (result == SnmpResultEndOfTable) {
            // The request core's answer for a step that does not move forward: the agent went
            // back or repeated itself inside the table, and the rows after it were never read.
            overran_ = true;
            return SnmpResultFailed;
        }
        // A failed step may be taken again; the walk is broken off only while it stands.
        brokenOff_ = result != SnmpResultOk && StopsInsideTable(result);
        unanswered_ = rows_ == 0 && result == SnmpResultFailed;
        if (result != SnmpResultOk)
            return result;
        for (size_t k = 0; k < askedColumns.size(); ++k) {
            Column& column = columns_[askedColumns[k]];
            const std::string& oid = TextAt(asked, static_cast<int>(k));
            if (!oid.starts_with(column.prefix) || oid.size() == column.prefix.size()) {
                column.done = true;
                continue;
            }
            column.next = oid;
            column.index = oid.substr(column.prefix.size());
            column.value = TextAt(answers, static_cast<int>(k));
            column.raw = raws[k];
            column.pending = true;
        }
    }

    // The row is the lowest index answered; the columns that answered it give its cells.
    const Column* lowest = nullptr;
    for (const Column& column : columns_)
        if (column.pending && (lowest == nullptr || CompareRowIndexes(column.index, lowest->index) < 0))
            lowest = &column;
    if (lowest == nullptr)
        return SnmpResultEndOfTable;
    if (rows_ >= maxRows_) {
        overran_ = true;
        return SnmpResultFailed;
    }
    index_ = lowest->index;
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& column = columns_[i];
        oids_.push_back(column.prefix + index_);
        if (column.pending && column.index == index_) {
            values_.push_back(std::move(column.value));
            raws_[i] = std::move(column.raw);
            column.pending = false;
            column.raw.reset();
        } else {
            values_.push_back("");
        }
    }
    ++rows_;
    return SnmpResultOk;
}
