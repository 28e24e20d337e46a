/*
 * Gives dot1dBasePortIfIndex's column OID, parsed on the first call and shared after.
 */
#include "tools/devicesim/BridgeBasePort.h"

#include "tools/devicesim/DeviceSim.h"

namespace devicesim {

const snmp::Oid& Dot1dBasePortIfIndex()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.17.1.4.1.2");
    return oid;
}

}  // namespace devicesim
