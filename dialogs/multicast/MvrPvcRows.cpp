#include "dialogs/multicast/MvrPvcRows.h"

#include "platform/ClassLibrary.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"
#include "snmp/ui/CachedPvcs.h"

int32_t BridgePortOfPvcLabel(const std::string& label)
{
    // A negative VPI or VCI names no PVC here, whatever the cache holds.
    if (platform::StrToIntDef(PvcLabelVpi(label), -1) < 0 || platform::StrToIntDef(PvcLabelVci(label), -1) < 0)
        return 0;
    return PvcLabelBridgePort(PortPvcCache, label).value_or(0);
}
