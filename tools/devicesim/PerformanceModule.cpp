/*
 * Writes every DSL line's ADSL and private status and counter objects, and the uplinks' interface
 * counters, into the store once at install. All of them are read-only except the line action and
 * the uplink counter reset. Each value comes from the port number through EncodedCounter,
 * UplinkCounter, LineState and the rate functions, so a test can predict the value of any cell.
 * InstallPerformanceModule calls InstallLine for each port, then sets up the uplinks and registers
 * the reset handler, which rewrites that uplink's counters in the store.
 */
#include "tools/devicesim/PerformanceModule.h"

#include <algorithm>
#include <iterator>

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/LineModule.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

using snmp::AsnValue;

snmp::Oid Adsl(const std::string& suffix) { return ParseOid(".1.3.6.1.2.1.10.94" + suffix); }

// Appends a column and a single-sub-identifier index to the entry.
snmp::Oid Cell(const snmp::Oid& entry, uint32_t column, uint32_t index)
{
    snmp::Oid oid = entry;
    oid.push_back(column);
    oid.push_back(index);
    return oid;
}

AsnValue Counter(uint32_t value) { return AsnValue::MakeUnsigned(snmp::asn::Counter32, value); }
AsnValue Gauge(uint32_t value) { return AsnValue::MakeUnsigned(snmp::asn::Gauge32, value); }
AsnValue Integer(int32_t value) { return AsnValue::MakeInteger(value); }
AsnValue Octets(std::initializer_list<uint8_t> octets) { return AsnValue::MakeOctets(std::string(octets.begin(), octets.end())); }

// Fills columns 1 to `columns` inclusive; fast adds 500 to each encoded value.
void Counters(MibStore& mib, const snmp::Oid& entry, PerfTable table, uint32_t columns, uint32_t index, int32_t port,
              bool fast = false)
{
    for (uint32_t column = 1; column <= columns; ++column)
        mib.Set(Cell(entry, column, index), Counter(EncodedCounter(table, column, port, fast)), Access::ReadOnly);
}

bool IsDown(int32_t port) { return std::find(std::begin(DownPorts), std::end(DownPorts), port) != std::end(DownPorts); }

// UplinkIfXColumns are passed to UplinkCounter as 100 + column, so ifXTable column 2 becomes 102
// and cannot collide with ifTable column 2.
constexpr uint32_t UplinkIfColumns[] = {10, 11, 13, 14, 15, 16, 17, 19, 20};
constexpr uint32_t UplinkIfXColumns[] = {2, 3, 4, 5};
const snmp::Oid& IfEntry()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.2.2.1");
    return oid;
}
const snmp::Oid& IfXEntry()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.31.1.1.1");
    return oid;
}
const snmp::Oid& UplinkReset()
{
    static const snmp::Oid oid = PrivateOid(".6.5.1.2");
    return oid;
}

// With zero set, only the listed counter columns are overwritten with 0; the physical address and
// the other ifTable columns stay as they are.
void SetUplinkCounters(MibStore& mib, uint32_t uplink, bool zero)
{
    for (const uint32_t column : UplinkIfColumns)
        mib.Set(Cell(IfEntry(), column, uplink), Counter(zero ? 0 : UplinkCounter(column, uplink)), Access::ReadOnly);
    for (const uint32_t column : UplinkIfXColumns)
        mib.Set(Cell(IfXEntry(), column, uplink), Counter(zero ? 0 : UplinkCounter(100 + column, uplink)),
                Access::ReadOnly);
}

void InstallLine(MibStore& mib, const ModelInfo& model, int32_t port)
{
    const LineValues line = FactoryLineValues(port);
    const uint32_t lineIndex = LineIfIndex(model, port);
    // Each line has an interleaved and a fast channel row at fixed offsets from its line ifIndex;
    // for example, line ifIndex 5 gives rows 53 and 101.
    const uint32_t interleaved = lineIndex + 48;
    const uint32_t fast = lineIndex + 96;
    const int32_t state = LineState(port);
    const bool data = state == LineStateData;

    mib.Set(Cell(Adsl(".1.1.1.1"), 1, lineIndex), Integer(2), Access::ReadOnly);  // dmt
    mib.Set(Cell(Adsl(".1.1.1.1"), 2, lineIndex), Integer(line.lineType), Access::ReadOnly);

    // Physical entries: SNR margin, attenuation, status, output power, attainable rate.
    for (const auto& [entry, farEnd] : {std::pair{Adsl(".1.1.2.1"), false}, std::pair{Adsl(".1.1.3.1"), true}}) {
        const int32_t end = farEnd ? 1 : 0;
        // SNR margin: 60 + port on the near end and 10 more on the far end in data mode, for
        // example 73 for port 3 far end, and 0 otherwise.
        mib.Set(Cell(entry, 4, lineIndex), Integer(data ? 60 + port + end * 10 : 0), Access::ReadOnly);
        // Attenuation ignores the line state: 100 + 3 × port, plus 50 on the far end.
        mib.Set(Cell(entry, 5, lineIndex), Integer(100 + 3 * port + end * 50), Access::ReadOnly);
        // The status pattern is picked by state: one for data mode, one per end for an idle line,
        // and the training pattern replaces both when the port is training.
        AsnValue status = data ? Octets({0x80, 0x00}) : (farEnd ? Octets({0x00, 0x40}) : Octets({0x20, 0x00}));
        if (state == LineStateTraining)
            status = Octets({0x40, 0x00});
        mib.Set(Cell(entry, 6, lineIndex), status, Access::ReadOnly);
        mib.Set(Cell(entry, 7, lineIndex), Integer(data ? 120 + port - end * 20 : 0), Access::ReadOnly);
        // Attainable rate is the configured maximum of that end plus 96000, and 0 when the line is
        // not in data mode.
        mib.Set(Cell(entry, 8, lineIndex), Gauge(data ? (farEnd ? line.aturMaxRate : line.atucMaxRate) + 96000 : 0),
                Access::ReadOnly);
    }

    // Channel entries of both channels; only the line's own channel carries the rate.
    for (const bool isFast : {false, true}) {
        const uint32_t channel = isFast ? fast : interleaved;
        // A line type of 2 puts the rate on the fast channel; any other type puts it on the
        // interleaved channel. For example, type 3 in data mode fills the interleaved row and
        // leaves the fast row at 0.
        const bool carries = data && (line.lineType == 2) == isFast;
        for (const auto& [entry, farEnd] : {std::pair{Adsl(".1.1.4.1"), false}, std::pair{Adsl(".1.1.5.1"), true}}) {
            mib.Set(Cell(entry, 1, channel), Gauge(isFast ? 0 : 16), Access::ReadOnly);
            mib.Set(Cell(entry, 2, channel), Gauge(carries ? (farEnd ? AturCurrentRate(port) : AtucCurrentRate(port)) : 0),
                    Access::ReadOnly);
            mib.Set(Cell(entry, 3, channel), Gauge(0), Access::ReadOnly);
            mib.Set(Cell(entry, 4, channel), Gauge(isFast ? 68 : 255), Access::ReadOnly);
        }
        // 0 in data mode, 2 while training, 1 when idle; the same value goes into both private
        // channel status tables.
        const int32_t atmStatus = data ? 0 : (state == LineStateTraining ? 2 : 1);
        mib.Set(Cell(PrivateOid(".2.6.1"), 1, channel), Integer(atmStatus), Access::ReadOnly);
        mib.Set(Cell(PrivateOid(".2.13.1"), 1, channel), Integer(atmStatus), Access::ReadOnly);
        // For example, port 3 gives AtucChanPerf column 1 the value 6,001,003 in its interleaved
        // row and 6,001,503 in its fast row.
        Counters(mib, Adsl(".1.1.10.1"), PerfTable::AtucChanPerf, 21, channel, port, isFast);
        Counters(mib, Adsl(".1.1.11.1"), PerfTable::AturChanPerf, 21, channel, port, isFast);
        Counters(mib, PrivateOid(".2.5.1"), PerfTable::AtucChanPerfExt, 13, channel, port, isFast);
        Counters(mib, PrivateOid(".2.14.1"), PerfTable::AturChanPerfExt, 8, channel, port, isFast);
    }

    Counters(mib, Adsl(".1.1.6.1"), PerfTable::AtucPerf, 29, lineIndex, port);
    Counters(mib, Adsl(".1.1.7.1"), PerfTable::AturPerf, 21, lineIndex, port);
    Counters(mib, Adsl(".3.1.20.1"), PerfTable::AturPerfExt, 8, lineIndex, port);
    Counters(mib, PrivateOid(".2.8.1"), PerfTable::AtucPrivatePerf, 26, lineIndex, port);
    Counters(mib, PrivateOid(".2.19.1"), PerfTable::AturPrivatePerf, 5, lineIndex, port);

    // The private line status; its power state (column 32) is the line module's.
    const snmp::Oid status = PrivateOid(".2.9.1");
    mib.Set(Cell(status, 1, lineIndex), Integer(state), Access::ReadOnly);
    mib.Set(Cell(status, 2, lineIndex), Integer(line.standard), Access::ReadOnly);
    // Only these status columns count; for example, column 3 of port 2 is 10,003,002.
    for (const uint32_t column : {3u, 4u, 5u, 7u, 8u, 23u, 33u})
        mib.Set(Cell(status, column, lineIndex), Counter(EncodedCounter(PerfTable::LineStatus, column, port)),
                Access::ReadOnly);
    mib.Set(Cell(status, 9, lineIndex), Integer(data ? 128 : 0), Access::ReadOnly);
    mib.Set(Cell(status, 10, lineIndex), Integer(0), Access::ReadOnly);
    mib.Set(Cell(status, 34, lineIndex), Integer(2), Access::ReadOnly);

    // The private line table: action, the supported and the actual transmission modes.
    const snmp::Oid control = PrivateOid(".2.10.1");
    // The line action is the only writable cell that InstallLine creates.
    mib.Set(Cell(control, 1, lineIndex), Integer(0), Access::ReadWrite);
    mib.Set(Cell(control, 4, lineIndex), AsnValue::MakeOctets(line.standardsMask), Access::ReadOnly);
    // The actual modes echo the supported mask in data mode and are eight zero octets otherwise.
    mib.Set(Cell(control, 5, lineIndex), AsnValue::MakeOctets(data ? line.standardsMask : std::string(8, '\0')),
            Access::ReadOnly);
    mib.Set(Cell(control, 8, lineIndex), AsnValue::MakeOctets(line.standardsMask), Access::ReadOnly);
}

}  // namespace

uint32_t EncodedCounter(PerfTable table, uint32_t column, int32_t port, bool fastChannel)
{
    // Example: AturPerf, column 7, port 12 gives 2 × 1,000,000 + 7 × 1,000 + 12 = 2,007,012, and
    // 2,007,512 with the fast channel flag.
    return static_cast<uint32_t>(table) * 1'000'000u + column * 1'000u + static_cast<uint32_t>(port) +
           (fastChannel ? 500u : 0u);
}

// Example: ifTable column 10 of uplink 2 is 3,000,010,002, and ifXTable column 5 of uplink 1
// (passed as 105) is 3,000,105,001.
uint32_t UplinkCounter(uint32_t column, uint32_t uplink) { return UplinkCounterBase + column * 1'000u + uplink; }

std::string UplinkPhysAddress(uint32_t uplink)
{
    // Only the last octet varies, and it is the uplink number.
    return std::string{0x00, 0x1A, static_cast<char>(0xBC), static_cast<char>(0xDE), static_cast<char>(0xF0),
                       static_cast<char>(uplink)};
}

int32_t LineState(int32_t port)
{
    // The training check comes first, so TrainingPort is training even if DownPorts lists it.
    if (port == TrainingPort)
        return LineStateTraining;
    return IsDown(port) ? LineStateIdle : LineStateData;
}

// For example, port 4 runs at 6,064,000 bit/s from the ATU-C and 656,000 bit/s from the ATU-R.
uint32_t AtucCurrentRate(int32_t port) { return static_cast<uint32_t>(6'000'000 + 16'000 * port); }
uint32_t AturCurrentRate(int32_t port) { return static_cast<uint32_t>(640'000 + 4'000 * port); }

void InstallPerformanceModule(MibStore& mib, const ModelInfo& model)
{
    for (int32_t port = 1; port <= model.dslPorts; ++port)
        InstallLine(mib, model, port);

    // Three-uplink models get three uplink rows, other models two; the handler captures this count
    // to bound the reset index.
    const uint32_t uplinks = IsThreeUplink(model) ? 3 : 2;
    for (uint32_t uplink = 1; uplink <= uplinks; ++uplink) {
        mib.Set(Cell(IfEntry(), 6, uplink), AsnValue::MakeOctets(UplinkPhysAddress(uplink)), Access::ReadOnly);
        SetUplinkCounters(mib, uplink, false);
        snmp::Oid reset = UplinkReset();
        reset.push_back(uplink);
        // Each reset cell starts at 0 and is writable.
        mib.Set(reset, Integer(0), Access::ReadWrite);
    }
    mib.OnSet(UplinkReset(), [uplinks](MibStore& store, const snmp::Oid& name, const AsnValue& value, bool apply) {
        // The name must be the reset column plus a single uplink number from 1 to the uplink
        // count.
        if (name.size() != UplinkReset().size() + 1 || name.back() < 1 || name.back() > uplinks)
            return snmp::error::NoSuchName;
        if (value.type != snmp::asn::Integer)
            return snmp::error::BadValue;
        // Only 1 resets the counters; any other integer is accepted without effect. The handler
        // never stores the value, so the cell keeps reading 0.
        if (apply && value.number == 1)
            SetUplinkCounters(store, name.back(), true);
        return snmp::error::NoError;
    });
}

}  // namespace devicesim
