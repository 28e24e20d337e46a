#include "dialogs/multicast/MvrPvcRows.h"

#include "platform/ClassLibrary.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"

int32_t BridgePortOfPvcLabel(const std::string& label)
{
    const int32_t port = platform::StrToIntDef(PvcLabelPort(label), 0);
    const int32_t vpi = platform::StrToIntDef(PvcLabelVpi(label), -1);
    const int32_t vci = platform::StrToIntDef(PvcLabelVci(label), -1);
    if (port < 1 || port > SearchedSlotCount() || vpi < 0 || vci < 0)
        return 0;
    return PvcBridgePort(*PortPvcSlotAt(PortPvcCache, port - 1), vpi, vci);
}
