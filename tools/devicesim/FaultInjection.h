#pragma once
// Pieces of the agent's fault injection that are more than a flag.

#include <cstdint>
#include <deque>
#include <unordered_set>

#include "platform/snmp/Asn.h"

namespace devicesim {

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
