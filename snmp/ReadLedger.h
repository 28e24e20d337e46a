#pragma once
// What the reads of the device's tables leave a write to stand on. A SET decided from a table
// (which rows to create, destroy or leave, whether the table is full, a free ID) is sound only
// when the read of that table reached its end. The walk records how each walk of a handler
// ended; the SET core asks before it sends, so that no handler can write on a read that failed
// by forgetting to look: after a walk that stopped inside its table (past its maximum, an
// answer that went back, a refused step, a step that got no answer, after "Connection lost!"
// too), the handler that walked sends no further SET, whatever table it writes.
//
// A broken walk is kept column by column: a later walk of the handler that reaches its table's
// end stands for the columns it read, and only those. It lasts until its handler ends; a
// handler run inside it (while a question of it is open) neither clears it nor adds to it.
//
// A refused SET is not sent: the handler ends there (platform::HandlerStop) with the read's
// failure text, or silently when the handler has said it already. A list with room for fewer
// rows than its whole table (ListRoom) read the table to its end and counts as whole: a write
// over rows it does not show is its dialog's own decision.
//
// Rows that an earlier handler listed (FormShow's list, written by Apply) are held with the
// result of their read (screen::ListedRead); the write asks it. What outlives its handler for
// every dialog (the port/PVC cache) carries its wholeness itself, and a read of it that was left
// in part ends the reading handler (RefuseKeptRead).
//
// Writes that put back what the handler changed (a row made and destroyed again, a port taken
// down and set up again: RestoringWrites) go out whatever a read before them left.
//
// The ledger is kept on the thread that runs the dialogs' handlers (the one that called
// BeginHandler, or runs them through the handler wrapper); the workers' own walks and writes
// are not its concern.

#include <string>
#include <vector>

#include "snmp/Snmpunit.h"

namespace readledger {

// The start of a device handler on this thread: the ledger is kept here from now on; a handler
// called outside the handler wrapper gets a number of its own.
void BeginHandler();

// The walk of the columns `columnOids` (each the table's entry, the column's number and a dot)
// on `agent` ("" for the SNMP layer's default agent) ended: at the table's end (or where the
// agent's view ends), or inside the table.
void NoteWalkEnd(const std::string& agent, const std::vector<std::string>& columnOids, bool reachedEnd);

// A GET (or a GET-NEXT outside a table walk) of this handler got no answer, or an error status
// other than noSuchName (which says that the object is absent): what it would have told is
// unknown, and the handler sends no further SET.
void NoteRequestFailed();

// The requests inside it decide no write: the connection check (the handlers go on after its
// "Connection lost!"), a walk's steps (the walk records how it ended), a port's status read
// before it is taken down whatever it reads.
class UnrecordedReads {
public:
    UnrecordedReads();
    ~UnrecordedReads();
    UnrecordedReads(const UnrecordedReads&) = delete;
    UnrecordedReads& operator=(const UnrecordedReads&) = delete;
};

// The handler showed `failure` for the walks of it that stopped inside their tables ("" when
// "Connection lost!" said it): a SET refused in this handler adds nothing to it.
void NoteFailureShown(const std::string& failure);

// Throws platform::HandlerStop when this handler may send no SET.
void CheckWrite();

// A read of what an earlier read (of this handler or another) left in part: it stands for
// nothing. In a handler, the handler ends here (platform::HandlerStop) with the read's failure,
// or silently when this handler showed the failure of a read already (the failed refill itself,
// said just before); what it would have built is neither shown nor sent. Outside every handler
// on the handlers' thread (a timer, a paint) nothing may end that way: the answer is false and
// the caller reads nothing. Another thread reads it as it stands: true.
bool RefuseKeptRead();

// The SETs inside it put back what the handler changed: they are sent whatever the reads before
// them left.
class RestoringWrites {
public:
    RestoringWrites();
    ~RestoringWrites();
    RestoringWrites(const RestoringWrites&) = delete;
    RestoringWrites& operator=(const RestoringWrites&) = delete;
};

// Everything learnt is forgotten (the program's start).
void Forget();

}  // namespace readledger
