#pragma once
// The four GET-NEXT walks that fill the port/PVC cache, one row per step. Each step makes the
// current agent the default agent and sends one GET-NEXT through a fresh SNMPGet.
//
// A step answers 0 when it read a row (and moved its cursor), 1 when the walk is over (the
// answer has left the step's column), or the request's result code. An answer that would not
// move the walk forward, in OID order or in the cursor (a device that numbers its rows
// otherwise than expected), stops the walk with 255 instead of asking for the same row again:
// the rows after it were not read, and the cache must not count as filled.
// A number that does not convert raises platform::EConvertError to the caller.

#include <cstdint>
#include <string>

#include "snmp/PortPvcCache.h"
#include "snmp/Snmpunit.h"
#include "snmp/SharedOids.h"
#include "snmp/TableBounds.h"

// Private ATM layer table (AtmLayerEntryOid), index ATM interface; column 1: the DSL line below it.
inline const std::string AtmLayerLowerIfIndexOid = AtmLayerEntryOid + "1.";
// Private PVC table, index ATM interface, VPI, VCI; column 12: the PVC's AAL5 interface.
inline const std::string PvcEntryOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.4.1.";
inline const std::string PvcAal5IfIndexOid = PvcEntryOid + "12.";
// Private PVC table, column 13: mode bits (BITS).
inline const std::string PvcModeOid = PvcEntryOid + "13.";
// Private EOA table, index EOA interface; column 2: the AAL5 interface below it.
inline const std::string EoaEntryOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".4.1.1.";
inline const std::string EoaLowerIfIndexOid = EoaEntryOid + "2.";

// The most rows each walk meets on a device: an ATM interface per port, a PVC, an EOA
// interface and a bridge port per PVC (and one per uplink, which ends the bridge-port walk).
inline constexpr int AtmLayerMaxRows = tablemax::Ports;
inline constexpr int PvcMaxRows = tablemax::Pvcs;
inline constexpr int EoaMaxRows = tablemax::Pvcs;
inline constexpr int BridgePortMaxRows = tablemax::Pvcs + tablemax::Uplinks;

struct AtmLayerCursor {
    int32_t AtmIfIndex = 0;
    int32_t PortNumber = 0;
};

// The EOA walk and the bridge-port walk: the row's value and index.
struct IndexValueCursor {
    int32_t Value = 0;
    int32_t Index = 0;
};

// AtmIfIndex := the row's index; PortNumber := the line below it less DslLineIfIndexBase, + 1.
SnmpResult WalkAtmLayerStep(AtmLayerCursor& cursor);

// AtmIfIndex, Vpi, Vci := the row's index; PvcIfIndex := its value. Then one GET of the
// PVC's encapsulation and mode bits: EncapsType := the encapsulation, PvcMode := 0, 1 or 2 for
// a first mode octet of exactly 0x80, 0x40 or 0x20 (any other or no octet leaves it). When that
// GET fails, both keep the previous row's values. The result is that of the GET-NEXT.
SnmpResult WalkPvcStep(PvcWalkCursor& cursor);

// Value := the AAL5 interface below the EOA interface; Index := the EOA interface.
SnmpResult WalkEoaStep(IndexValueCursor& cursor);

// Value := the bridge port's interface; Index := Value - EoaIfIndexBase + 1 (bridge port n of
// a PVC sits on EOA interface EoaIfIndexBase + n - 1), which the next step asks for. An Ethernet
// uplink's interface (value "1" or "2") ends the walk.
SnmpResult WalkBridgePortStep(IndexValueCursor& cursor);
