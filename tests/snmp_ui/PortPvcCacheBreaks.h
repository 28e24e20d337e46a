#pragma once
// The port/PVC cache refresh stopped inside one of its four walks, for tests of what a later
// handler does with the cache that refresh left in part: each walk's column, and the ways a walk
// of it stops there (a refused first step, no answer after two rows, "Connection lost!" before
// a first step that gets no answer either).

#include <cstddef>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/snmp/Asn.h"
#include "snmp/SharedOids.h"
#include "tools/devicesim/DeviceSim.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/FaultInjection.h"

namespace cache_break {

struct Walk {
    const char* name;
    std::string column;
};

inline const Walk Walks[] = {
    {"ATM layer", ".1.3.6.1.4.1." + PrivateMibRoot + ".1.2.1.1"},
    {"PVC", ".1.3.6.1.4.1." + PrivateMibRoot + ".1.4.1.12"},
    {"EOA", ".1.3.6.1.4.1." + PrivateMibRoot + ".4.1.1.2"},
    {"bridge port", ".1.3.6.1.2.1.17.1.4.1.2"},
};

enum class Way { GenErrAtFirstStep, NoAnswerAfterTwoRows, ConnectionLostThenNoAnswer };

struct NamedWay {
    const char* name;
    Way way;
};

inline constexpr NamedWay Ways[] = {
    {"genErr at the first step", Way::GenErrAtFirstStep},
    {"no answer after two rows", Way::NoAnswerAfterTwoRows},
    {"Connection lost! then no answer", Way::ConnectionLostThenNoAnswer},
};

// The device's faults for a refresh whose walk of `walk` stops `way`; the other walks are whole.
inline devicesim::Faults FaultsFor(const Walk& walk, Way way)
{
    const snmp::Oid column = devicesim::ParseOid(walk.column);
    if (way == Way::GenErrAtFirstStep)
        return read_failure::FaultsFor(read_failure::Mode::GenErrAtFirstStep, column);
    if (way == Way::ConnectionLostThenNoAnswer)
        return read_failure::FaultsFor(read_failure::Mode::ConnectionLostThenNoAnswer, column);
    devicesim::Faults faults;
    faults.walkBreak = devicesim::WalkBreak{column, 2, snmp::error::NoError};
    return faults;
}

// Whether `shown` is what a reader whose refresh stopped `way` shows when it says `failure`
// for it: the failure last, after nothing else but "Connection lost!" when the agent went silent
// (the handler's connection check and the refresh's own each say it, unless it was said
// before).
inline bool RefreshFailureShown(const QStringList& shown, Way way, const QString& failure)
{
    if (shown.isEmpty() || shown.back() != failure)
        return false;
    const QStringList before = shown.mid(0, shown.size() - 1);
    if (way != Way::ConnectionLostThenNoAnswer)
        return before.isEmpty();
    return before.count("Connection lost!") == before.size();
}

// Every walk broken every way, for a loop over all of them.
struct Case {
    const Walk* walk;
    NamedWay way;
    std::string Name() const { return std::string("the ") + walk->name + " walk, " + way.name; }
};

inline std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const Walk& walk : Walks)
        for (const NamedWay& way : Ways)
            cases.push_back({&walk, way});
    return cases;
}

}  // namespace cache_break
