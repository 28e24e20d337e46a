/*
 * Turns one decoded SNMPv1 request into its GetResponse against a MibStore. HandleRequest picks
 * GET, GETNEXT or SET by PDU type, and lets a SET through only with the write permission that
 * PermissionOf derives from the community. Every answer copies the request ID, and an error answer
 * echoes the request's bindings with a status and a 1-based index. SET checks all bindings through
 * SetOne before it applies any.
 */
#include "tools/devicesim/RequestHandler.h"

#include "tools/devicesim/DeviceSim.h"

namespace devicesim {

namespace {

snmp::Pdu Answer(const snmp::Pdu& request)
{
    snmp::Pdu answer;
    answer.type = snmp::pdu::GetResponse;
    answer.requestId = request.requestId;
    return answer;
}

// SNMP error indexes count bindings from 1, so position 0 gives 1.
int32_t IndexOf(size_t position)
{
    return static_cast<int32_t>(position + 1);
}

snmp::Pdu Get(const MibStore& mib, const snmp::Pdu& request)
{
    snmp::Pdu answer = Answer(request);
    answer.bindings.reserve(request.bindings.size());
    for (size_t i = 0; i < request.bindings.size(); ++i) {
        const snmp::Oid& name = request.bindings[i].name;
        auto value = mib.Get(name);
        if (!value)
            return ErrorAnswer(request, snmp::error::NoSuchName, IndexOf(i));
        answer.bindings.push_back({name, std::move(*value)});
    }
    return answer;
}

snmp::Pdu GetNext(const MibStore& mib, const snmp::Pdu& request)
{
    snmp::Pdu answer = Answer(request);
    answer.bindings.reserve(request.bindings.size());
    for (size_t i = 0; i < request.bindings.size(); ++i) {
        // Past the last object of the MIB there is no next object, so the request fails at that
        // binding.
        auto next = mib.Next(request.bindings[i].name);
        if (!next)
            return ErrorAnswer(request, snmp::error::NoSuchName, IndexOf(i));
        answer.bindings.push_back(std::move(*next));
    }
    return answer;
}

// The error status that the binding would cause; with `apply`, applies it.
int32_t SetOne(MibStore& mib, const snmp::VarBind& binding, bool apply)
{
    auto access = mib.AccessOf(binding.name);
    if (access) {
        // SNMPv1 has no readOnly answer for an object that cannot be written (RFC 1157 4.1.5):
        // it is not in the SET's view.
        if (*access == Access::ReadOnly)
            return snmp::error::NoSuchName;
        auto current = mib.Get(binding.name);
        // A value whose ASN.1 type differs from the stored one gets badValue, such as an OCTET
        // STRING sent for an INTEGER.
        if (current && current->type != binding.value.type)
            return snmp::error::BadValue;
    }
    auto handler = mib.HandlerFor(binding.name);
    if (!access && !handler)
        return snmp::error::NoSuchName;
    if (!mib.SizeFits(binding.name, binding.value))
        return snmp::error::BadValue;
    // A handler does both the check and, with apply, the write; a plain object is stored with the
    // access it already has.
    if (handler)
        return handler(mib, binding.name, binding.value, apply);
    if (apply)
        mib.Set(binding.name, binding.value, *access);
    return snmp::error::NoError;
}

snmp::Pdu Set(MibStore& mib, const snmp::Pdu& request)
{
    // The first pass only checks. A request with any refused binding therefore changes nothing:
    // for two bindings where the second is read-only, the answer is noSuchName at index 2.
    for (size_t i = 0; i < request.bindings.size(); ++i) {
        int32_t status = SetOne(mib, request.bindings[i], false);
        if (status != snmp::error::NoError)
            return ErrorAnswer(request, status, IndexOf(i));
    }
    // A failure in this pass leaves the bindings applied before it in place.
    for (size_t i = 0; i < request.bindings.size(); ++i) {
        // A handler that accepted a binding and then fails to apply it is a fault of the
        // device; report it rather than claim success.
        if (SetOne(mib, request.bindings[i], true) != snmp::error::NoError)
            return ErrorAnswer(request, snmp::error::GenErr, IndexOf(i));
    }
    snmp::Pdu answer = Answer(request);
    answer.bindings = request.bindings;
    return answer;
}

}  // namespace

Permission PermissionOf(const std::string& community, const std::string& readCommunity,
                        const std::string& writeCommunity)
{
    // The write community is tested first, so when both communities are the same string the
    // permission is Write.
    if (community == writeCommunity)
        return Permission::Write;
    if (community == readCommunity)
        return Permission::Read;
    return Permission::None;
}

snmp::Pdu ErrorAnswer(const snmp::Pdu& request, int32_t status, int32_t index)
{
    snmp::Pdu answer = Answer(request);
    answer.errorStatus = status;
    answer.errorIndex = index;
    answer.bindings = request.bindings;
    return answer;
}

snmp::Pdu HandleRequest(MibStore& mib, const snmp::Pdu& request, uint8_t pduType,
                        Permission permission)
{
    switch (pduType) {
    case snmp::pdu::GetRequest:
        return Get(mib, request);
    case snmp::pdu::GetNextRequest:
        return GetNext(mib, request);
    case snmp::pdu::SetRequest:
        // Without write permission a SET gets noSuchName at the first binding, or at index 0 when
        // the request has no bindings.
        if (permission != Permission::Write)
            return ErrorAnswer(request, snmp::error::NoSuchName, request.bindings.empty() ? 0 : 1);
        return Set(mib, request);
    default:
        return ErrorAnswer(request, snmp::error::GenErr, 0);
    }
}

}  // namespace devicesim
