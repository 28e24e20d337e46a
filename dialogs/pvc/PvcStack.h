#pragma once
// The PVC interface stack: the rows that make one PVC on a DSL port, from the port's ATM layer
// up to a bridge port, with their OID texts, the order in which a PVC is created and removed,
// and what is taken back when a step is refused. Every PVC is created and removed here, for the
// PVC dialogs only: the objects other areas address too (a PVC's VPI and VCI, its bridge port's
// columns) are in snmp/SharedOids.h.
//
// Numbers of one PVC (port counted from 0): line ifIndex (PortIfIndexText), ATM ifIndex
// (PortAtmIfIndexText, shared by the port's PVCs), and, chosen when it is created from the
// port/PVC cache, its AAL5 (PVC) ifIndex, EOA ifIndex and bridge port.
//
// The DSL line is held down while a PVC is created or removed and brought up again only when
// it was up; the bridge port is held disabled while its priority and traffic classes are
// written and enabled again at the end, whatever it was before. Failures are reported to the user in
// message boxes, each in its own.

#include <cstdint>
#include <optional>
#include <string>

#include "snmp/PortPvcCache.h"
#include "snmp/PortPvcWalk.h"
#include "snmp/SharedOids.h"

namespace pvc {

// ---- OID texts (each ends with a dot; the index follows) ---------------------------------------

// Private AAL5 table, by PVC ifIndex.0: VPI and VCI.
using ::PvcVciOid;
using ::PvcVpiOid;
// Private EOA table's row status, by EOA ifIndex.
extern const std::string EoaRowStatusOid;
// Private ATM layer table's row status, by ATM ifIndex.
using ::AtmLayerRowStatusOid;
// Private PVC table's OAM loopback location (16 octets), by ATM ifIndex.VPI.VCI.
extern const std::string PvcOamLoopbackLocationOid;
// Bridge port admin status in the limit table (1 enable, 2 disable), by bridge port.
extern const std::string& BridgePortEnableOid;
// The bridge port's row status, MAC limit, default user priority and traffic classes are in
// snmp/SharedOids.h.

// The two Ethernet uplinks' bridge ports, whose MAC limits count with the PVCs'.
inline constexpr int32_t UplinkBridgePorts[] = {385, 386};
// What the device's bridge holds at most, and what each new PVC's bridge port takes of it.
inline constexpr int32_t MacLimitTotal = 4000;
inline constexpr int32_t NewPvcMacLimit = 16;

// The sum of the MAC limits of the uplinks and of every PVC the cache holds, each read with one
// GET; a limit that cannot be read counts 0.
int64_t UsedMacLimit(TPortPvcCache& cache);

// ---- Creation ----------------------------------------------------------------------------------

struct NewPvc {
    int32_t vpi = 0;
    int32_t vci = 0;
    int32_t encapsType = 7;  // atmVccAal5EncapsType: 7 llcmux, 1 vcmux
    int32_t priority = 0;    // the bridge port's default user priority, 0 to 7
};

enum class Creation {
    Made,     // the PVC exists (steps after its bridge port may have failed, each reported)
    RunEnds,  // a layer below the bridge port was refused: what was made is taken back
};

// Creates `pvc` on 0-based `port` into the slot's first free entry (the caller has checked
// that there is one and that the port lacks this VPI/VCI), recording each layer in the entry as
// soon as the device has it, and, for a port's first PVC, the slot's ATM ifIndex and port
// number. The port's first PVC also gets the line settings and, when the device has none, the
// ATM layer row.
Creation CreatePvc(TPortPvcCache& cache, int32_t port, const NewPvc& pvc);

// ---- Removal -----------------------------------------------------------------------------------

enum class Removal {
    Removed,  // every row is gone; the cache entry is free
    Failed,   // a layer was refused: the layers removed before it are back, the user was told
    Gone,     // the cache does not hold this PVC (any more): nothing was sent, the user was told
};

// Removes the PVC `vpi`/`vci` of 1-based `port`: bridge port, EOA row, atmVclTable row.
Removal RemovePvc(TPortPvcCache& cache, int32_t port, int32_t vpi, int32_t vci);

// ---- Priority ----------------------------------------------------------------------------------

// Writes default user priority `priority` (0 to 7) to `bridgePort` and, when `trafficClasses`,
// traffic class priority div 2 for its eight user priorities, the bridge port disabled around
// the writes and enabled at the end in any case. Each failed step is reported and the others
// still run. True when every step succeeded.
bool WriteBridgePortPriority(int32_t bridgePort, int32_t priority, bool trafficClasses);

// Reads the priority of `bridgePort` as the PVC dialogs show it: one GET of the traffic classes
// of user priorities 0 to 3, then one of those of 4 to 7 with the default user priority. Each
// GET that fails says "Get priority failed!". The default user priority's text, none when the
// second GET failed.
std::optional<std::string> ReadBridgePortPriority(int32_t bridgePort);

}  // namespace pvc
