#pragma once
// The four ways a read of a device table fails that a write must not stand on: no answer at the
// first step, a genErr at the first step, no answer after one row, and "Connection lost!" (the
// connection check gets no answer) before a walk that gets none either, while the agent still
// answers the SETs that follow (a link that drops packets, a device coming back).

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include <QStringList>

#include "platform/snmp/Asn.h"
#include "snmp/SharedOids.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/FaultInjection.h"

namespace read_failure {

enum class Mode { NoAnswerAtFirstStep, GenErrAtFirstStep, NoAnswerAfterOneRow, ConnectionLostThenNoAnswer };

struct NamedMode {
    const char* name;
    Mode mode;
};

inline constexpr NamedMode Modes[] = {
    {"no answer at the first step", Mode::NoAnswerAtFirstStep},
    {"genErr at the first step", Mode::GenErrAtFirstStep},
    {"no answer after one row", Mode::NoAnswerAfterOneRow},
    {"Connection lost! then no answer", Mode::ConnectionLostThenNoAnswer},
};

// The device's faults for a walk of `entry` that fails in `mode`.
inline devicesim::Faults FaultsFor(Mode mode, const snmp::Oid& entry)
{
    devicesim::Faults faults;
    switch (mode) {
    case Mode::NoAnswerAtFirstStep:
        faults.walkBreak = devicesim::WalkBreak{entry, 0, snmp::error::NoError};
        break;
    case Mode::GenErrAtFirstStep:
        faults.walkBreak = devicesim::WalkBreak{entry, 0, snmp::error::GenErr};
        break;
    case Mode::NoAnswerAfterOneRow:
        faults.walkBreak = devicesim::WalkBreak{entry, 1, snmp::error::NoError};
        break;
    case Mode::ConnectionLostThenNoAnswer:
        faults.silentGetsUnder = devicesim::ParseOid(SysDescrOid);
        faults.walkBreak = devicesim::WalkBreak{entry, 0, snmp::error::NoError};
        break;
    }
    return faults;
}

// The device's faults for a GET whose first object is `first` that fails in `mode`: no answer to
// it, genErr, or no answer to anything (the connection check's "Connection lost!" then the GET's
// own time-out). A GET has no rows: "no answer after one row" is no way for it to fail (none).
// These faults refuse SETs too (genErr) or drop them: a test clears them before the write, as
// a device that answers again.
inline std::optional<devicesim::Faults> GetFaultsFor(Mode mode, const snmp::Oid& first)
{
    devicesim::Faults faults;
    switch (mode) {
    case Mode::NoAnswerAtFirstStep:
        faults.silentGetsUnder = first;
        break;
    case Mode::GenErrAtFirstStep:
        faults.errorStatus = snmp::error::GenErr;
        break;
    case Mode::NoAnswerAfterOneRow:
        return std::nullopt;
    case Mode::ConnectionLostThenNoAnswer:
        faults.noAnswer = true;
        break;
    }
    return faults;
}

// What a handler that begins with the connection check says first when its GET fails in `mode`:
// genErr answers the check's GET too, and no answer leaves it unanswered.
inline QStringList GetCheckWords(Mode mode)
{
    return mode == Mode::GenErrAtFirstStep || mode == Mode::ConnectionLostThenNoAnswer ? QStringList{"Connection lost!"}
                                                                                        : QStringList{};
}

// A parameterised test's read: the device as it is (none), or the read failed one of the four ways.
using Read = std::optional<Mode>;
inline const Read Reads[] = {std::nullopt, Mode::NoAnswerAtFirstStep, Mode::GenErrAtFirstStep, Mode::NoAnswerAfterOneRow,
                             Mode::ConnectionLostThenNoAnswer};

inline devicesim::Faults FaultsFor(const Read& read, const snmp::Oid& entry)
{
    return read ? FaultsFor(*read, entry) : devicesim::Faults{};
}

inline const char* NameOf(const Read& read)
{
    static const char* const names[] = {"Whole", "NoAnswerAtFirstStep", "GenErrAtFirstStep", "NoAnswerAfterOneRow",
                                        "ConnectionLostThenNoAnswer"};
    return names[read ? static_cast<int>(*read) + 1 : 0];
}

// A failed test names its read.
inline void PrintTo(Mode mode, std::ostream* os) { *os << NameOf(mode); }

// A parameter's name, "<case>_<read>", for a test over (case index, read).
template <typename Info, std::size_t N>
std::string CaseReadName(const char* const (&cases)[N], const Info& info)
{
    return std::string(cases[std::get<0>(info.param)]) + "_" + NameOf(std::get<1>(info.param));
}

// Whether the walk listed a row before it failed.
inline bool ListedARow(Mode mode) { return mode == Mode::NoAnswerAfterOneRow; }

// What a handler that begins with the connection check says before anything else.
inline QStringList CheckWords(Mode mode, bool checksConnection)
{
    return mode == Mode::ConnectionLostThenNoAnswer && checksConnection ? QStringList{"Connection lost!"} : QStringList{};
}

// What the read says of its failure: "Connection lost!" has said it in that mode.
inline QString ReadWord(Mode mode, const QString& failure)
{
    return mode == Mode::ConnectionLostThenNoAnswer ? QStringLiteral("Connection lost!") : failure;
}

}  // namespace read_failure
