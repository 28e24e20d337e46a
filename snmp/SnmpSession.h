#pragma once
// A manager session that closes itself, so that every road out of a request (result code or
// a conversion error) releases it.

#include <memory>
#include <string>

#include "platform/snmp/SnmpMgr.h"

namespace snmpunit {

// Every session waits 2000 ms for an answer and sends once more.
inline constexpr int SessionTimeoutMs = 2000;
inline constexpr int SessionRetries = 1;

struct SessionCloser {
    void operator()(snmp::Session* session) const { snmp::SnmpMgrClose(session); }
};
using SessionHandle = std::unique_ptr<snmp::Session, SessionCloser>;

inline SessionHandle OpenSession(const std::string& agent, const std::string& community)
{
    return SessionHandle(snmp::SnmpMgrOpen(agent, community, SessionTimeoutMs, SessionRetries));
}

}  // namespace snmpunit
