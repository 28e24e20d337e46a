/*
 * Builds the simulated device's alarm objects in a MibStore: the system severity, the active alarm
 * table, the alarm log, the per-line threshold-reached flags and, on three-uplink models, the
 * alarm inputs and output. One AlarmState, shared by pointer, ties them together. The set handlers
 * for the input settings write into it, and live getters read it back, so the input status and the
 * sensor row's input alarm follow each write. The same state counts reads of the system severity,
 * and the flapping port's mask, time and severity cells are derived from that count.
 */
#include "tools/devicesim/AlarmModule.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

const Oid SystemSeverity = PrivateOid2(".13.1.1.0");
// These two prefixes are kept as text with a trailing dot so that column and index numbers can be
// appended before PrivateOid2 turns the whole string into an OID.
const std::string ActiveAlarmEntry = ".600.1.3.1.1.";
const std::string AlarmLogEntry = ".8.1.1.";
const Oid InputValue = PrivateOid2(".2.1.1.0");
const Oid OutputMode = PrivateOid2(".2.1.2.0");
const Oid InputProfile = PrivateOid2(".2.1.3.0");
const Oid InputEnable = PrivateOid2(".2.1.4.0");
const Oid InputStatus = PrivateOid2(".2.1.5.0");

constexpr int32_t SeverityMajor = 2;
constexpr int32_t SeverityMinor = 3;
constexpr int32_t SeverityWarning = 4;
constexpr int32_t SeverityNone = 99;
constexpr int32_t LossOfSignal = 0x2;
// InputAlarm is the bit ORed into the sensor row's mask while the input status is nonzero;
// LossOfSignal is the flapping port's whole mask while its alarm is raised.
constexpr uint32_t InputAlarm = 0x8;
// 2023-11-14 22:13:20 UTC, and the alarms raised in the hours before it.
constexpr int32_t BaseTime = 1700000000;

// One row of the active alarm table; the mask is unsigned so that bit 31 fits.
struct ActiveAlarm {
    int32_t module;
    int32_t item;
    uint32_t mask;
    int32_t time;
    int32_t severity;
};

// The sensor row first; the flapping port's row is made live below.
const ActiveAlarm ActiveAlarms[] = {
    {1, 1, 0x4, BaseTime - 7200, SeverityMinor},
    {2, 7, 0x80000000u, BaseTime - 86400, SeverityWarning},
    {2, 12, 0x80007FFEu, BaseTime - 600, SeverityMajor},
    {3, 5, 0x60, BaseTime - 3600, SeverityMinor},
    {4, 1, 0, BaseTime - 172800, SeverityNone},
};

const char* const LogLines[] = {
    "2023-11-12 08:00:05 GE port-1 [LINKUP] cleared",
    "2023-11-14 20:13:20 Alarm Sensor [TEMP] raised, severity Minor",
    "2023-11-14 21:13:20 DSLPM port-5 [ES_NE_15_MIN] raised",
    "2023-11-14 22:03:20 DSL port-12 [LOS] raised, severity Major",
};

// Live getters read these settings from whichever call serves a request. The mutex guards the four
// settings. severityReads is atomic and is read without the lock.
struct AlarmState {
    std::mutex mutex;
    int32_t value = FactoryAlarmInputValue;
    int32_t mode = FactoryAlarmOutputMode;
    int32_t profile = FactoryAlarmInputProfile;
    int32_t enable = FactoryAlarmInputEnable;
    std::atomic<uint32_t> severityReads{0};

    // Each input has one bit, set while the input is enabled and its value differs from its
    // profile. With the factory values, 0x9 ^ 0x4 is 0xD, and masking with enable 0xE gives 0xC,
    // so inputs 1 and 2 start raised.
    int32_t Status()
    {
        std::lock_guard lock(mutex);
        return enable & (value ^ profile) & 0xF;
    }
};

// Builds entry.column.module.item; for example, column 3, module 2, item 12 appends 3.2.12 to the
// ActiveAlarmEntry prefix.
Oid AlarmCell(int32_t column, int32_t module, int32_t item)
{
    return PrivateOid2(ActiveAlarmEntry + std::to_string(column) + "." + std::to_string(module) + "." +
                    std::to_string(item));
}

bool IsInteger(const AsnValue& value) { return value.type == snmp::asn::Integer; }

// An INTEGER setting of the alarm inputs and output, kept in the state so that the status
// follows it.
MibStore::SetHandler Setting(const std::shared_ptr<AlarmState>& state, int32_t AlarmState::*member, int32_t high)
{
    // A non-INTEGER or out-of-range value gets badValue with or without apply. Only when apply is
    // set does the handler update the state and then the stored object, holding the lock so that
    // Status never sees a half-applied write.
    return [state, member, high](MibStore& mib, const Oid& name, const AsnValue& value, bool apply) -> int32_t {
        if (!IsInteger(value) || value.number < 0 || value.number > high)
            return snmp::error::BadValue;
        if (apply) {
            std::lock_guard lock(state->mutex);
            (*state).*member = static_cast<int32_t>(value.number);
            mib.Set(name, value, Access::ReadWrite);
        }
        return snmp::error::NoError;
    };
}

void InstallActiveAlarms(MibStore& mib, const ModelInfo& model, const std::shared_ptr<AlarmState>& state)
{
    // Each refresh of the list reads the severity first: the flapping alarm changes then.
    mib.SetLive(SystemSeverity, snmp::asn::Integer, [state] {
        state->severityReads.fetch_add(1);
        return AsnValue::MakeInteger(SeverityMajor);
    });
    // Rows of modules other than 1 whose item exceeds the model's DSL port count are skipped; for
    // example, the item 12 row is skipped on a model with fewer than 12 ports. The sensor row is
    // always kept.
    for (const ActiveAlarm& alarm : ActiveAlarms) {
        if (alarm.module != 1 && alarm.item > model.dslPorts)
            continue;
        // On three-uplink models the sensor row's mask is computed at each read: 0x4 with no input
        // raised, and 0xC with the factory settings. Its time and severity stay fixed.
        if (alarm.module == 1 && IsThreeUplink(model)) {
            // The input alarm follows the alarm inputs' status.
            mib.SetLive(AlarmCell(3, 1, alarm.item), snmp::asn::Integer, [state, mask = alarm.mask] {
                return AsnValue::MakeInteger(static_cast<int32_t>(mask | (state->Status() != 0 ? InputAlarm : 0)));
            });
            mib.Set(AlarmCell(4, 1, alarm.item), AsnValue::MakeInteger(alarm.time), Access::ReadOnly);
            mib.Set(AlarmCell(5, 1, alarm.item), AsnValue::MakeInteger(alarm.severity), Access::ReadOnly);
            continue;
        }
        mib.Set(AlarmCell(3, alarm.module, alarm.item), AsnValue::MakeInteger(static_cast<int32_t>(alarm.mask)),
                Access::ReadOnly);
        mib.Set(AlarmCell(4, alarm.module, alarm.item), AsnValue::MakeInteger(alarm.time), Access::ReadOnly);
        mib.Set(AlarmCell(5, alarm.module, alarm.item), AsnValue::MakeInteger(alarm.severity), Access::ReadOnly);
    }
    // An odd count means raised. The first refresh reads 1 and shows loss of signal with severity
    // Major. The next reads 2 and shows mask 0 and severity 99. Only severity reads advance the
    // count; reading these cells does not.
    const auto raised = [state] { return state->severityReads.load() % 2 == 1; };
    mib.SetLive(AlarmCell(3, 2, FlappingAlarmPort), snmp::asn::Integer,
                [raised] { return AsnValue::MakeInteger(raised() ? LossOfSignal : 0); });
    // Raised or cleared a minute later at each change.
    mib.SetLive(AlarmCell(4, 2, FlappingAlarmPort), snmp::asn::Integer, [state] {
        // One minute is added per severity read, wrapping every 1000 reads: after 1 read the time
        // is BaseTime - 240, and after 2 reads it is BaseTime - 180.
        return AsnValue::MakeInteger(BaseTime - 300 + static_cast<int32_t>(state->severityReads.load() % 1000) * 60);
    });
    mib.SetLive(AlarmCell(5, 2, FlappingAlarmPort), snmp::asn::Integer,
                [raised] { return AsnValue::MakeInteger(raised() ? SeverityMajor : SeverityNone); });
}

void InstallAlarmInputs(MibStore& mib, const std::shared_ptr<AlarmState>& state)
{
    // InputValue gets no set handler and stays read-only. The other three become writable through
    // the handlers below, with upper bounds 3, 15 and 15.
    mib.Set(InputValue, AsnValue::MakeInteger(FactoryAlarmInputValue), Access::ReadOnly);
    mib.Set(OutputMode, AsnValue::MakeInteger(FactoryAlarmOutputMode), Access::ReadWrite);
    mib.Set(InputProfile, AsnValue::MakeInteger(FactoryAlarmInputProfile), Access::ReadWrite);
    mib.Set(InputEnable, AsnValue::MakeInteger(FactoryAlarmInputEnable), Access::ReadWrite);
    mib.SetLive(InputStatus, snmp::asn::Integer, [state] { return AsnValue::MakeInteger(state->Status()); });
    mib.OnSet(OutputMode, Setting(state, &AlarmState::mode, 3));
    mib.OnSet(InputProfile, Setting(state, &AlarmState::profile, 15));
    mib.OnSet(InputEnable, Setting(state, &AlarmState::enable, 15));
}

void InstallThresholdFlags(MibStore& mib, const ModelInfo& model)
{
    // Line ifIndexes start at 5, or 6 on three-uplink models, so port 0 is ifIndex 5 or 6. The
    // flags are indexed by that ifIndex, not by the port number.
    const int32_t lineBase = IsThreeUplink(model) ? 6 : 5;
    for (int32_t port = 0; port < model.dslPorts; ++port) {
        const std::string line = "." + std::to_string(port + lineBase);
        for (int32_t column = 2; column <= 13; ++column)
            mib.Set(PrivateOid(".2.18.1." + std::to_string(column) + line),
                    AsnValue::MakeInteger(FactoryThresholdReached(true, port, column) ? 1 : 0), Access::ReadOnly);
        for (int32_t column = 2; column <= 11; ++column)
            mib.Set(PrivateOid(".2.17.1." + std::to_string(column) + line),
                    AsnValue::MakeInteger(FactoryThresholdReached(false, port, column) ? 1 : 0), Access::ReadOnly);
    }
}

}  // namespace

bool FactoryThresholdReached(bool atuc, int32_t port, int32_t column)
{
    // A flag is reached when the sum is a multiple of 3, with ATU-R shifted by one. For port 0,
    // ATU-C column 3 (0+3) and ATU-R column 2 (0+2+1) are reached.
    return (port + column + (atuc ? 0 : 1)) % 3 == 0;
}

void InstallAlarmModule(MibStore& mib, const ModelInfo& model)
{
    // The state outlives this function through the closures that capture it.
    auto state = std::make_shared<AlarmState>();
    InstallActiveAlarms(mib, model, state);
    int32_t row = 1;
    // The log lines take rows 1 to 4 of column 2, in array order.
    for (const char* line : LogLines)
        mib.Set(PrivateOid2(AlarmLogEntry + "2." + std::to_string(row++)), AsnValue::MakeOctets(line),
                Access::ReadOnly);
    if (IsThreeUplink(model))
        InstallAlarmInputs(mib, state);
    InstallThresholdFlags(mib, model);
}

}  // namespace devicesim
