#pragma once
// Pieces of the agent's fault injection that are more than a flag.

#include <cstdint>
#include <deque>
#include <unordered_set>

#include "platform/snmp/Asn.h"

namespace devicesim {

// A device that cannot go on with a walk of one table: the GET-NEXTs of a walk of `entry` are
// answered as usual for its first `rowsAnswered` rows; each step after them is refused with
// `errorStatus` (index 1), or gets no answer when the status is 0. A walk starts with a GET-NEXT
// of the entry or of one of its columns, and each walk counts its rows afresh.
struct WalkBreak {
    snmp::Oid entry;
    int rowsAnswered = 0;
    int32_t errorStatus = snmp::error::GenErr;
};

// What a WalkBreak does with one request: answer it, refuse it or drop it.
class WalkBreakSteps {
public:
    enum class Step { Answer, Refuse, Drop };
    // Counts the request when it is a step of a walk of the entry. The caller serialises calls.
    Step Take(const WalkBreak& fault, uint8_t pduType, const snmp::Pdu& request);
    void Clear() { steps_ = 0; }

private:
    int steps_ = 0;  // steps of the current walk of the entry
};

// `value` with its type tag replaced by `type`, its content carried over in the form that the
// new type holds (a number, octets, an OID), so that the answer still encodes and decodes.
snmp::AsnValue Retype(const snmp::AsnValue& value, uint8_t type);

// Remembers which requests were seen once, so that only a repeat is answered. Bounded: the
// oldest keys are forgotten first.
class RetryFilter {
public:
    explicit RetryFilter(size_t capacity = 4096) : capacity_(capacity) {}
    // True the first time a key is seen (drop that datagram); false for a repeat.
    bool FirstSighting(uint64_t key);
    void Clear();

private:
    size_t capacity_;
    std::deque<uint64_t> order_;
    std::unordered_set<uint64_t> seen_;
};

}  // namespace devicesim
