#include "snmp/ReadLedger.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/HandlerScope.h"

namespace readledger {

namespace {

// What a device handler shows when a walk of a table stopped inside it and the dialog names no
// failure of its own.
constexpr const char* DefaultFailure = "Get snmp information failed.";

// A read of one handler that a write must not stand on: a walk that stopped inside its table
// (one record per column it walked), or a request that told nothing (no column).
struct BrokenRead {
    std::string agent;
    std::string column;  // "" for a request: no walk stands for it
    uint64_t handler = 0;
    std::string failure = DefaultFailure;
    bool said = false;  // its handler showed the failure (or "Connection lost!")
};

struct Ledger {
    bool kept = false;  // this thread runs the dialogs' handlers
    int exempt = 0;      // inside RestoringWrites
    int unrecorded = 0;  // inside UnrecordedReads
    std::vector<BrokenRead> broken;
};

thread_local Ledger ledger;

[[noreturn]] void Refuse(const BrokenRead& read)
{
    const bool saidHere = read.said && read.handler == platform::CurrentHandler();
    throw platform::HandlerStop{saidHere ? std::string() : read.failure};
}

// A column's OID text as the ledger compares it: with or without its leading dot.
std::string ColumnKey(const std::string& column) { return column.starts_with('.') ? column.substr(1) : column; }

// A read of this handler ended, whole or not, over `columns` ({""} for a request). What a
// handler still under way left stands, the ones this one runs inside included: a run nested in
// another neither clears their reads nor adds to them. What ended handlers left is no concern
// of anyone.
void NoteRead(const std::string& agent, const std::vector<std::string>& columns, bool reachedEnd)
{
    const uint64_t handler = platform::CurrentHandler();
    auto& broken = ledger.broken;
    std::erase_if(broken, [](const BrokenRead& read) { return !platform::HandlerRunning(read.handler); });
    for (const std::string& column : columns) {
        const std::string key = ColumnKey(column);
        const auto same = [&](const BrokenRead& read) {
            return read.handler == handler && read.agent == agent && read.column == key;
        };
        if (reachedEnd) {
            // A walk of a column that reached its end stands for that column from now on (the
            // read taken again before the write); a request is no walk and clears nothing.
            if (!key.empty())
                std::erase_if(broken, same);
        } else if (std::none_of(broken.begin(), broken.end(), same)) {
            broken.push_back({agent, key, handler});
        }
    }
}

// A handler run by the handler wrapper is on the thread the ledger is kept on, even before any
// handler of it began with the connection check (a dialog whose showing reads before it checks).
bool Kept() { return ledger.kept || platform::InsideHandlerRun(); }

}  // namespace

void BeginHandler()
{
    ledger.kept = true;
    platform::StartHandlerOutside();
}

void NoteWalkEnd(const std::string& agent, const std::vector<std::string>& columnOids, bool reachedEnd)
{
    if (!Kept())
        return;
    NoteRead(agent.empty() ? SnmpDefaultAgent().agentIP : agent, columnOids, reachedEnd);
}

void NoteRequestFailed()
{
    if (Kept() && ledger.unrecorded == 0)
        NoteRead("", {""}, false);
}

void NoteFailureShown(const std::string& failure)
{
    for (BrokenRead& read : ledger.broken)
        if (read.handler == platform::CurrentHandler() && !read.said) {
            if (!failure.empty())
                read.failure = failure;
            read.said = true;
        }
}

void CheckWrite()
{
    if (!Kept() || ledger.exempt > 0)
        return;
    for (const BrokenRead& read : ledger.broken)
        if (read.handler == platform::CurrentHandler())
            Refuse(read);
}

bool RefuseKeptRead()
{
    if (!platform::InsideHandlerRun())
        return !ledger.kept;
    const uint64_t handler = platform::CurrentHandler();
    const bool saidHere = std::any_of(ledger.broken.begin(), ledger.broken.end(),
                                      [handler](const BrokenRead& read) { return read.handler == handler && read.said; });
    throw platform::HandlerStop{saidHere ? std::string() : std::string(DefaultFailure)};
}

RestoringWrites::RestoringWrites() { ++ledger.exempt; }

RestoringWrites::~RestoringWrites() { --ledger.exempt; }

UnrecordedReads::UnrecordedReads() { ++ledger.unrecorded; }

UnrecordedReads::~UnrecordedReads() { --ledger.unrecorded; }

void Forget()
{
    ledger.broken.clear();
    ledger.exempt = 0;
    ledger.unrecorded = 0;
}

}  // namespace readledger
