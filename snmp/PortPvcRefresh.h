#pragma once
// Refills the port/PVC cache from the current agent with four GET-NEXT walks: the ATM layer
// (which ATM interface belongs to which port), the PVC table (one more GET per PVC for its
// encapsulation and mode), the EOA table and the bridge ports.
//
// The refresh shows its progress through a view; the waiting dialog is the program's view
// (snmp/ui/PortPvcCacheRefresh.h), tests and benchmarks pass their own.

#include "snmp/PortPvcCache.h"
#include "snmp/Snmpunit.h"

class PortPvcRefreshView {
public:
    virtual ~PortPvcRefreshView() = default;
    // The connection check found the agent silent; the refresh goes on.
    virtual void ConnectionLost() {}
    // Progress 0; the view shows itself.
    virtual void Open() {}
    // Progress from 0 to 100 after each row.
    virtual void Progress(int /*percent*/) {}
    // The refresh has ended: success, failure or an error raised inside it.
    virtual void Close() {}
};

// Clears slots 0 to PortCount - 1 and refills them. 0 on success; otherwise the result code of
// the walk step that failed (254 or 255; 255 also for a walk that stopped before leaving its
// column), with the slots holding what was filled so far and the cache marked as left in part
// (LeftInPart), which no later reader may take for the device's PVCs.
// Dirty is left as it was. A walk that passes the rows its table can hold, or a device value
// that does not convert to the number it stands for, fails the refresh with 255.
// How each walk ended goes into the read ledger (snmp/ReadLedger.h) as the end of any walk of a
// table does: after a walk that stopped inside its table, the handler that refreshed sends no
// SET, whether it looked at this result or not.
SnmpResult RefreshPortPvcCache(TPortPvcCache& cache, PortPvcRefreshView& view);
