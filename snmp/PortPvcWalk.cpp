#include "snmp/PortPvcWalk.h"

#include <limits>
#include <tuple>
#include <vector>

#include "platform/ClassLibrary.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/ReadLedger.h"

namespace {

// A walk of the cache that stops before it has left its column: the rows after the stop are
// missing, so the cache must not pass as filled.
constexpr SnmpResult StoppedShort = SnmpResultFailed;

// One GET-NEXT of `oidText` on the current agent. `rowIndex` receives the answer's OID text
// after `column` and `value` its value; 1 when the answer has left the column.
SnmpResult NextInColumn(const std::string& column, const std::string& oidText, std::string& rowIndex,
                        std::string& value)
{
    UseCurrentAgentAsDefault();
    SNMPGet request;
    request.AddOid(oidText);
    SnmpResult result;
    {
        // The walk records how it ended (snmp/PortPvcRefresh.cpp), a failed step with it.
        const readledger::UnrecordedReads unrecorded;
        result = request.GetNext();
    }
    // The request core ends a walk whose answer does not move forward as a table's end; here
    // that answer still lies inside the column.
    if (result == SnmpResultEndOfTable)
        return StoppedShort;
    if (result != SnmpResultOk)
        return result;
    const std::string answered = request.Oid(0);
    if (!answered.starts_with(column))
        return SnmpResultEndOfTable;
    rowIndex = answered.substr(column.size());
    value = request.Value(0);
    return SnmpResultOk;
}

// The first `count` dot-separated numbers of a row index; a missing or malformed one raises
// the conversion error.
std::vector<int32_t> IndexNumbers(const std::string& rowIndex, size_t count)
{
    std::vector<int32_t> numbers;
    size_t start = 0;
    while (numbers.size() < count) {
        const size_t dot = rowIndex.find('.', start);
        numbers.push_back(platform::StrToInt(rowIndex.substr(start, dot == std::string::npos ? dot : dot - start)));
        start = dot == std::string::npos ? rowIndex.size() : dot + 1;
    }
    return numbers;
}

int32_t Saturated(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string Text(int32_t number) { return std::to_string(number); }

// The PVC's encapsulation and mode bits, asked for with one GET.
void ReadPvcDetails(const std::string& rowIndex, PvcWalkCursor& cursor)
{
    SNMPGet request;
    request.AddOid(AtmVccAal5EncapsTypeOid + rowIndex);
    request.AddOid(PvcModeOid + rowIndex);
    if (request.Get() != SnmpResultOk)
        return;
    cursor.EncapsType = platform::StrToInt(request.Value(0));
    const std::string* mode = request.RawValue(1);
    if (mode == nullptr || mode->empty())
        return;
    switch (static_cast<uint8_t>((*mode)[0])) {
    case 0x80:
        cursor.PvcMode = 0;
        break;
    case 0x40:
        cursor.PvcMode = 1;
        break;
    case 0x20:
        cursor.PvcMode = 2;
        break;
    default:
        break;
    }
}

}  // namespace

SnmpResult WalkAtmLayerStep(AtmLayerCursor& cursor)
{
    std::string rowIndex, value;
    const SnmpResult result =
        NextInColumn(AtmLayerLowerIfIndexOid, AtmLayerLowerIfIndexOid + Text(cursor.AtmIfIndex), rowIndex, value);
    if (result != SnmpResultOk)
        return result;
    const int32_t atmIfIndex = IndexNumbers(rowIndex, 1)[0];
    if (atmIfIndex <= cursor.AtmIfIndex)
        return StoppedShort;
    cursor.AtmIfIndex = atmIfIndex;
    cursor.PortNumber = Saturated(int64_t{platform::StrToInt(value)} - IfIndexBaseTable[DslLineIfIndexBase] + 1);
    return SnmpResultOk;
}

SnmpResult WalkPvcStep(PvcWalkCursor& cursor)
{
    std::string rowIndex, value;
    const SnmpResult result = NextInColumn(
        PvcAal5IfIndexOid,
        PvcAal5IfIndexOid + Text(cursor.AtmIfIndex) + "." + Text(cursor.Vpi) + "." + Text(cursor.Vci), rowIndex,
        value);
    if (result != SnmpResultOk)
        return result;
    const std::vector<int32_t> index = IndexNumbers(rowIndex, 3);
    if (std::tie(index[0], index[1], index[2]) <= std::tie(cursor.AtmIfIndex, cursor.Vpi, cursor.Vci))
        return StoppedShort;
    cursor.AtmIfIndex = index[0];
    cursor.Vpi = index[1];
    cursor.Vci = index[2];
    cursor.PvcIfIndex = platform::StrToInt(value);
    ReadPvcDetails(rowIndex, cursor);
    return SnmpResultOk;
}

SnmpResult WalkEoaStep(IndexValueCursor& cursor)
{
    std::string rowIndex, value;
    const SnmpResult result =
        NextInColumn(EoaLowerIfIndexOid, EoaLowerIfIndexOid + Text(cursor.Index), rowIndex, value);
    if (result != SnmpResultOk)
        return result;
    const int32_t eoaIfIndex = IndexNumbers(rowIndex, 1)[0];
    if (eoaIfIndex <= cursor.Index)
        return StoppedShort;
    cursor.Value = platform::StrToInt(value);
    cursor.Index = eoaIfIndex;
    return SnmpResultOk;
}

SnmpResult WalkBridgePortStep(IndexValueCursor& cursor)
{
    std::string rowIndex, value;
    const SnmpResult result =
        NextInColumn(Dot1dBasePortIfIndexOid, Dot1dBasePortIfIndexOid + Text(cursor.Index), rowIndex, value);
    if (result != SnmpResultOk)
        return result;
    if (value == "1" || value == "2")
        return SnmpResultEndOfTable;
    const int32_t ifIndex = platform::StrToInt(value);
    const int32_t bridgePort = Saturated(int64_t{ifIndex} - IfIndexBaseTable[EoaIfIndexBase] + 1);
    // The next request asks for this bridge port; one at or below the last would ask again.
    if (bridgePort <= cursor.Index)
        return StoppedShort;
    cursor.Value = ifIndex;
    cursor.Index = bridgePort;
    return SnmpResultOk;
}
