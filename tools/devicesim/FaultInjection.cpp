/*
 * Carries out the fault injections that keep state or convert values. Retype moves a value's
 * content into another ASN.1 tag as a number, octets or an OID. RetryFilter keeps a bounded
 * first-in-first-out record of keys so that only a repeated datagram gets through. WalkBreakSteps
 * follows GET-NEXT walks of one entry: Take is called before a request is answered and counts its
 * step, and Answered is called with the reply and records the names a continuing walk will ask
 * from. Take uses that record to tell a continuing walk from a new one.
 */
#include "tools/devicesim/FaultInjection.h"

#include <algorithm>
#include <string>

namespace devicesim {

namespace {

// Tags whose content is the 32-bit `number` field; Counter64 is left out because it keeps its
// value in `counter64`.
bool HoldsNumber(uint8_t type)
{
    switch (type) {
    case snmp::asn::Integer:
    case snmp::asn::Counter32:
    case snmp::asn::Gauge32:
    case snmp::asn::TimeTicks:
    case snmp::asn::UInteger32:
        return true;
    default:
        return false;
    }
}

// Tags whose content is the `bytes` string; a Sequence is handled as raw octets here.
bool HoldsOctets(uint8_t type)
{
    switch (type) {
    case snmp::asn::OctetString:
    case snmp::asn::Bits:
    case snmp::asn::Opaque:
    case snmp::asn::IpAddress:
    case snmp::asn::Sequence:
        return true;
    default:
        return false;
    }
}

// Gives the content as an unsigned 64-bit number: Counter64 as is, a numeric tag's `number` cast
// (a negative Integer wraps), and any other tag the length of `bytes`. For example, the
// OctetString "abc" gives 3.
uint64_t NumberOf(const snmp::AsnValue& value)
{
    if (value.type == snmp::asn::Counter64)
        return value.counter64;
    if (HoldsNumber(value.type))
        return static_cast<uint64_t>(value.number);
    return value.bytes.size();
}

// Gives the content as octets: an OID becomes dotted text with a leading dot, so {1,3,6} gives
// ".1.3.6". Null gives nothing, and numbers become decimal text.
std::string OctetsOf(const snmp::AsnValue& value)
{
    if (HoldsOctets(value.type))
        return value.bytes;
    if (value.type == snmp::asn::ObjectIdentifier) {
        std::string text;
        for (uint32_t arc : value.oid)
            text += "." + std::to_string(arc);
        return text;
    }
    if (value.type == snmp::asn::Null)
        return {};
    if (value.type == snmp::asn::Counter64)
        return std::to_string(value.counter64);
    return std::to_string(value.number);
}

}  // namespace

// Integer keeps the low 32 bits and reads them as signed, so a Counter64 of 4294967295 becomes -1.
// The other numeric tags keep the low 32 bits unsigned. An OID is kept only when the source is an
// OID; otherwise it becomes {0,0}.
snmp::AsnValue Retype(const snmp::AsnValue& value, uint8_t type)
{
    using snmp::AsnValue;
    if (type == snmp::asn::Integer)
        return AsnValue::MakeInteger(static_cast<int32_t>(static_cast<uint32_t>(NumberOf(value))));
    if (HoldsNumber(type))
        return AsnValue::MakeUnsigned(type, static_cast<uint32_t>(NumberOf(value)));
    if (type == snmp::asn::Counter64)
        return AsnValue::MakeCounter64(NumberOf(value));
    if (type == snmp::asn::IpAddress) {
        uint32_t number = static_cast<uint32_t>(NumberOf(value));
        // The number's four bytes in big-endian order, so 0xC0A80101 gives C0 A8 01 01. A source
        // holding octets gives its length through NumberOf, not its bytes.
        std::string octets = {static_cast<char>(number >> 24), static_cast<char>(number >> 16),
                              static_cast<char>(number >> 8), static_cast<char>(number)};
        return AsnValue::MakeOctets(octets, type);
    }
    if (type == snmp::asn::Sequence)
        return AsnValue::MakeOctets({}, type);  // empty contents: always well formed
    if (HoldsOctets(type))
        return AsnValue::MakeOctets(OctetsOf(value), type);
    if (type == snmp::asn::ObjectIdentifier)
        return AsnValue::MakeOid(value.type == snmp::asn::ObjectIdentifier ? value.oid
                                                                           : snmp::Oid{0, 0});
    // Null and any tag the codec does not know: a value without contents.
    AsnValue other;
    other.type = type;
    return other;
}

// A repeat returns false and does not move its key, so keys age from their first sighting. With
// capacity 2, the keys A, B, C evict A, and a later A counts as a first sighting again.
bool RetryFilter::FirstSighting(uint64_t key)
{
    if (seen_.count(key))
        return false;
    if (order_.size() >= capacity_) {
        seen_.erase(order_.front());
        order_.pop_front();
    }
    order_.push_back(key);
    seen_.insert(key);
    return true;
}

void RetryFilter::Clear()
{
    order_.clear();
    seen_.clear();
}

namespace {

// Answered objects a walk keeps: far more than the columns of any table.
constexpr size_t AnsweredBound = 4096;

// Prefix test: a name equal to the entry also counts as under it.
bool Under(const snmp::Oid& entry, const snmp::Oid& name)
{
    return name.size() >= entry.size() && std::equal(entry.begin(), entry.end(), name.begin());
}

}  // namespace

// Only the first binding of a GET-NEXT is looked at. A refused or dropped step is still counted,
// so its retry asks from the same answered name and is refused again.
WalkBreakSteps::Step WalkBreakSteps::Take(const WalkBreak& fault, uint8_t pduType, const snmp::Pdu& request)
{
    if (pduType != snmp::pdu::GetNextRequest || request.bindings.empty())
        return Step::Answer;
    const snmp::Oid& asked = request.bindings.front().name;
    if (!Under(fault.entry, asked))
        return Step::Answer;
    // Asked from no object of the current walk: a walk begins. A step taken again (its retry)
    // asks from the same object as the first try and counts again.
    if (!answered_.contains(asked))
        Clear();
    // With rowsAnswered 2, steps 1 and 2 are answered, and step 3 and every later step of that
    // walk are not.
    if (++steps_ <= fault.rowsAnswered)
        return Step::Answer;
    return fault.errorStatus != snmp::error::NoError ? Step::Refuse : Step::Drop;
}

// An error answer adds nothing, so a refusal never extends the walk. Names outside the entry, and
// names already recorded, are skipped, so the deque holds each name once. Past 4096 names the
// oldest is forgotten in both containers.
void WalkBreakSteps::Answered(const WalkBreak& fault, const snmp::Pdu& answer)
{
    if (answer.errorStatus != snmp::error::NoError)
        return;
    for (const snmp::VarBind& binding : answer.bindings) {
        if (!Under(fault.entry, binding.name) || !answered_.insert(binding.name).second)
            continue;
        answeredOrder_.push_back(binding.name);
        if (answeredOrder_.size() > AnsweredBound) {
            answered_.erase(answeredOrder_.front());
            answeredOrder_.pop_front();
        }
    }
}

// Take calls this when a walk starts, so the step count and the answered names always belong to
// one walk.
void WalkBreakSteps::Clear()
{
    steps_ = 0;
    answeredOrder_.clear();
    answered_.clear();
}

}  // namespace devicesim
