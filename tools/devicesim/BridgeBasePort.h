#pragma once
// dot1dBasePortIfIndex, indexed by bridge port: the interface each bridge port stands on. The
// ATM bridge module keeps it; the configuration tables and the other modules read it.

#include "platform/snmp/Asn.h"

namespace devicesim {

const snmp::Oid& Dot1dBasePortIfIndex();

}  // namespace devicesim
