#pragma once
// SNMPv1 request semantics of the simulated device, apart from sockets and faults.

#include <string>

#include "platform/snmp/Asn.h"

namespace devicesim {

class MibStore;

enum class Permission { None, Read, Write };

// What a community may do: the write community everything, the read community GET and
// GET-NEXT, any other nothing (such a request gets no answer).
Permission PermissionOf(const std::string& community, const std::string& readCommunity,
                        const std::string& writeCommunity);

// The GetResponse PDU for a GET, GET-NEXT or SET request from a community with `permission`
// (Read or Write). On error the answer echoes the request's bindings with the error status
// and the 1-based index of the first failing binding. A SET is validated whole before any
// binding is applied; with Read permission a SET fails with noSuchName, as no object is
// writable in that community's view.
snmp::Pdu HandleRequest(MibStore& mib, const snmp::Pdu& request, uint8_t pduType,
                        Permission permission);

// The answer that `request` gets when every request fails with `status` and `index`.
snmp::Pdu ErrorAnswer(const snmp::Pdu& request, int32_t status, int32_t index);

}  // namespace devicesim
