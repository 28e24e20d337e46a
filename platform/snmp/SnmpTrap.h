#pragma once
// The trap service of the manager: one listener per process on the SNMP trap port.
//
// A dedicated thread drains the socket (with a large kernel receive buffer, so that a burst is
// not lost before it is read) into a bounded queue and signals the trap event whenever it has
// queued traps. Datagrams that are not well-formed SNMPv1 traps are counted and dropped, as
// are traps that find the queue full. A receiver waits on the event, resets it, then takes
// traps with SnmpMgrGetTrapEx until none is left.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"

namespace snmp {

// The UDP port traps are received on; 162 unless a test or the quick start names another
// (0: an ephemeral port, see TrapListenPort). Takes effect at the next SnmpMgrTrapListen.
void SetTrapPort(uint16_t port);
uint16_t TrapPort();

// The manual-reset event that the listener signals when it has queued traps.
class TrapEvent;

// Waits until the event is signalled; a negative time-out waits without limit. True when it
// is signalled (it stays so until reset).
bool WaitTrapEvent(TrapEvent* event, std::chrono::milliseconds timeout = std::chrono::milliseconds(-1));
void ResetTrapEvent(TrapEvent* event);

// Starts the listener when it does not run yet and answers its event; nullptr when the trap
// port cannot be bound (in use, or a privileged port without the right). A later call after a
// failure tries again.
TrapEvent* SnmpMgrTrapListen();

// One received trap with every field of the Trap-PDU, plus where the datagram came from.
struct ReceivedTrap {
    Oid enterprise;
    std::string agentAddress;   // the Trap-PDU's agent-addr field, 4 octets in network order
    std::string sourceAddress;  // the datagram's sender, 4 octets in network order
    uint16_t sourcePort = 0;
    int32_t genericTrap = 0;
    int32_t specificTrap = 0;
    std::string community;
    uint32_t timeStamp = 0;
    std::vector<VarBind> bindings;
};

// Takes the oldest queued trap; false when none is left (or no listener runs).
bool SnmpMgrGetTrapEx(ReceivedTrap& trap);

struct TrapListenerCounters {
    uint64_t received = 0;   // traps queued
    uint64_t malformed = 0;  // datagrams that were not SNMPv1 traps, dropped
    uint64_t overflow = 0;   // traps dropped because the queue was full (by count or by bytes)
    uint64_t queuedBytes = 0;  // the memory the queued traps hold now, every block they own
};
TrapListenerCounters TrapCounters();

// Waits until the listener has dealt with more than `handled` datagrams in all (queued, dropped
// for a full queue or as malformed: the sum of those counters), or `timeout` has passed; true
// when it has. For a sender that paces itself by the listener (tests, benchmarks); it holds
// the listener while it waits, so the receiver's next take waits with it.
bool WaitTrapsHandled(uint64_t handled, std::chrono::milliseconds timeout);

// The port the running listener is bound to (0 when none runs).
uint16_t TrapListenPort();

// The kernel receive buffer the running listener got, in bytes as the kernel counts them
// (0 when none runs): what a burst may fill before the listener thread reads it.
int TrapReceiveBufferBytes();

// Stops the listener and drops what it still holds; its event is then no longer valid.
// Tests use it to start afresh on another port.
void SnmpMgrTrapClose();

// Traps the queue holds at most, by count and by bytes (a few thousand traps near the datagram
// limit would otherwise take hundreds of megabytes); beyond either a trap is dropped and
// counted as overflow.
inline constexpr size_t TrapQueueCapacity = 200000;
inline constexpr size_t TrapQueueByteCapacity = 64 * 1024 * 1024;

}  // namespace snmp
