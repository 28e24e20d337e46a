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

struct BrokenWalk {
    std::string agent;
    std::string entry;
    uint64_t handler = 0;
    std::string failure = DefaultFailure;
    bool said = false;  // its handler showed the failure (or "Connection lost!")
};

struct Ledger {
    bool kept = false;  // this thread runs the dialogs' handlers
    int exempt = 0;      // inside RestoringWrites
    int unrecorded = 0;  // inside UnrecordedReads
    std::vector<BrokenWalk> broken;
};

thread_local Ledger ledger;

[[noreturn]] void Refuse(const BrokenWalk& walk)
{
    const bool saidHere = walk.said && walk.handler == platform::CurrentHandler();
    throw platform::HandlerStop{saidHere ? std::string() : walk.failure};
}

// A read of this handler ended, whole or not; what earlier handlers left is no concern of it.
void NoteRead(const std::string& agent, const std::string& entry, bool reachedEnd)
{
    const uint64_t handler = platform::CurrentHandler();
    auto& broken = ledger.broken;
    // A walk of a table that reached its end stands for that table from now on (the read taken
    // again before the write).
    broken.erase(std::remove_if(broken.begin(), broken.end(),
                                [&](const BrokenWalk& walk) {
                                    return walk.handler != handler ||
                                           (!entry.empty() && walk.agent == agent && walk.entry == entry);
                                }),
                 broken.end());
    if (!reachedEnd)
        broken.push_back({agent, entry, handler});
}

}  // namespace

void BeginHandler()
{
    ledger.kept = true;
    platform::StartHandlerOutside();
}

void NoteWalkEnd(const std::string& agent, const std::string& entryOid, bool reachedEnd)
{
    if (!ledger.kept)
        return;
    NoteRead(agent.empty() ? SnmpDefaultAgent().agentIP : agent, entryOid, reachedEnd);
}

void NoteRequestFailed()
{
    if (ledger.kept && ledger.unrecorded == 0)
        NoteRead("", "", false);
}

void NoteFailureShown(const std::string& failure)
{
    for (BrokenWalk& walk : ledger.broken)
        if (walk.handler == platform::CurrentHandler() && !walk.said) {
            if (!failure.empty())
                walk.failure = failure;
            walk.said = true;
        }
}

void CheckWrite()
{
    if (!ledger.kept || ledger.exempt > 0)
        return;
    for (const BrokenWalk& walk : ledger.broken)
        if (walk.handler == platform::CurrentHandler())
            Refuse(walk);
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
