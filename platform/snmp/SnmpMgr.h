#pragma once
// The SNMP manager calls the access layer is written against: open a session to an agent,
// convert OID texts, send one request and wait for its answer, close the session.
//
// Each session owns its own UDP socket while it is open (a closed session's socket, emptied, may
// serve the same thread's next session). An answer counts only when it comes from the agent's
// address and port, is a well-formed SNMPv1 GetResponse and carries the request's id; anything
// else is dropped and the wait goes on until the time-out. A request waits `timeoutMs`, then
// sends once more for each retry.
//
// The wait is real time: it is how long a peer has to answer, and a busy machine answers late.
// A test does not shorten it for a peer that answers; a peer of a test that drops a request
// ends the wait at once (ExpireRequestWait), as the time-out would have.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"

namespace snmp {

struct Session;

// The UDP port of agents; 161 unless a test or the device simulator's quick start names another.
void SetAgentPort(uint16_t port);
uint16_t AgentPort();

// A session to the agent at `agentAddress` (dotted IPv4 text), or nullptr when none can be
// opened (the address does not convert, no socket).
Session* SnmpMgrOpen(const std::string& agentAddress, const std::string& community, int timeoutMs, int retries);

// Dotted decimal with a leading dot (the dot may be left out). Empty components (two dots in a
// row, a trailing dot) are skipped; anything else that is not a dotted decimal sub-identifier
// of 32 bits fails, and so does a text with no sub-identifier or more than MaxOidLength.
// On failure `oid` is left as it was.
bool SnmpMgrStrToOid(const std::string& text, Oid& oid);

// Sends one request of `pduType` (pdu::GetRequest, pdu::GetNextRequest or pdu::SetRequest).
// On a valid answer: true; `bindings` replaced by the answer's, errorStatus and errorIndex set.
// No valid answer within the time-out and retries: false, `bindings` unchanged.
bool SnmpMgrRequest(Session* session, uint8_t pduType, std::vector<VarBind>& bindings, int32_t& errorStatus,
                    int32_t& errorIndex);

// An OID as the manager names it: ".iso.org.dod.internet.private.enterprises." followed by
// the rest in decimal for the enterprise arc, plain dotted decimal elsewhere.
std::string SnmpMgrOidToStr(const Oid& oid);

bool SnmpMgrClose(Session* session);

// Called with each time-out that a request starts to wait, in milliseconds: once for the first
// try and once per retry. Tests see through it the time-out and retries that a session was
// given; none (the default) observes nothing.
using RequestWaitObserver = std::function<void(std::chrono::milliseconds timeout)>;
void SetRequestWaitObserver(RequestWaitObserver observer);

// For a simulated agent in the test's own process that drops request `requestId`: the try that
// waits for its answer ends now as if its time-out had passed (a retry is sent as usual). No
// effect when no session waits for that id.
void ExpireRequestWait(int32_t requestId);

}  // namespace snmp
