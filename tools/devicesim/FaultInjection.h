#pragma once
// Pieces of the agent's fault injection that are more than a flag.

#include <cstdint>
#include <deque>
#include <set>
#include <unordered_set>

#include "platform/snmp/Asn.h"

namespace devicesim {

// A device that cannot go on with a walk of one table: the GET-NEXTs of a walk of `entry` are
// answered as usual for its first `rowsAnswered` rows; each step after them is refused with
// `errorStatus` (index 1), or gets no answer when the status is 0. A step goes on with a walk
// when it asks from an object the device answered in that walk (its last row); any other GET-NEXT
// under the entry starts a walk (one of the entry or of a column, or one from a cursor at the
// column's start, whatever the length of the index), and each walk counts its rows afresh.
// `entry` may also name a column.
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
    // The answer to a request that Take let through: the objects under the entry that it names
    // are where the walk goes on from.
    void Answered(const WalkBreak& fault, const snmp::Pdu& answer);
    void Clear();

private:
    int steps_ = 0;  // steps of the current walk of the entry
    // The objects answered in the current walk; past the bound the oldest are forgotten (a
    // walk asks from its last rows).
    std::deque<snmp::Oid> answeredOrder_;
    std::set<snmp::Oid> answered_;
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
