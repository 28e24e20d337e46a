/*
 * Sends one GET or GET-NEXT PDU for a list of OID texts and turns the answer back into texts and
 * raw copies. Request opens a session to the given or default agent, converts each text, and
 * rejects answers with another binding count or a GET-NEXT answer that does not move forward.
 * SnmpRequest then tells the read ledger when the answer told nothing; the wrappers only fix the
 * PDU type, agent and community.
 */
#include <algorithm>
#include <string_view>

#include "platform/ClassLibrary.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/SharedOids.h"
#include "snmp/ReadLedger.h"
#include "snmp/SnmpSession.h"
#include "snmp/Snmpunit.h"

static_assert(std::char_traits<char>::length(snmp::EnterpriseNumber) == 4,
              "the interface-group rewrite needs private roots of 13 characters");

namespace {

// Column 4 of the private rule-to-interface mapping table, followed by an interface number
// -1 .. -5: answers print the five largest 32-bit sub-identifiers that way, so a GET-NEXT that
// continues from a returned text must send them back as the numbers they are.
constexpr size_t RewritePrefixLength = 40;

std::string InterfaceGroupRewrite(const std::string& text)
{
    static const std::string mappingColumn = RuleInterfaceMapEntryOid + "4.";
    if (text.size() <= RewritePrefixLength || text.compare(0, mappingColumn.size(), mappingColumn) != 0)
        return text;
    const std::string_view rest = std::string_view(text).substr(mappingColumn.size());
    // For "<column>-1.<rest>", k is 1 and the text becomes "<column>4294967295.<rest>"; -5 becomes
    // 4294967291. Only a "-k" followed by a dot is rewritten.
    for (uint32_t k = 1; k <= 5; ++k) {
        const std::string negative = "-" + std::to_string(k) + ".";
        if (rest.starts_with(negative))
            return mappingColumn + std::to_string(4294967296ULL - k) + "." +
                   text.substr(mappingColumn.size() + negative.size());
    }
    return text;
}

}  // namespace

namespace {
// Per thread and reset at the start of each request, so RequestToldNothing and
// SnmpRequestErrorStatus describe only the last request made on the calling thread.
thread_local int32_t requestErrorStatus = 0;
}  // namespace

int32_t SnmpRequestErrorStatus() { return requestErrorStatus; }

bool WalkMovesForward(const snmp::Oid& asked, const snmp::Oid& answered)
{
    // Sub-identifier by sub-identifier, a prefix before what extends it: OID order.
    return std::lexicographical_compare(asked.begin(), asked.end(), answered.begin(), answered.end());
}

namespace {

SnmpResult Request(TextList& oids, TextList& values, uint8_t pduType, std::span<RawCopy> rawSlots,
                   const std::string& agent, const std::string& community)
{
    requestErrorStatus = 0;
    std::string address = agent;
    std::string sessionCommunity = community;
    // With no agent given, the default agent's read community replaces whatever community was
    // passed.
    if (address.empty()) {
        const SnmpAgentTexts defaults = SnmpDefaultAgent();
        address = defaults.agentIP;
        sessionCommunity = defaults.readCommunity;
    }

    // Raw slots are the caller's array; more OIDs than slots would write past it.
    if (!rawSlots.empty() && oids.size() > rawSlots.size())
        return SnmpResultFailed;

    const snmpunit::SessionHandle session = snmpunit::OpenSession(address, sessionCommunity);
    if (!session)
        return SnmpResultFailed;

    std::vector<snmp::VarBind> bindings;
    bindings.reserve(oids.size());
    for (const std::string& text : oids) {
        snmp::VarBind binding;
        if (!snmp::SnmpMgrStrToOid(InterfaceGroupRewrite(text), binding.name))
            return SnmpResultFailed;
        binding.value = snmp::AsnValue::MakeNull();
        bindings.push_back(std::move(binding));
    }

    const size_t sent = bindings.size();
    std::vector<snmp::Oid> asked;
    // The asked names are kept before the request, because the answer is written back into the
    // same bindings.
    if (pduType == snmp::pdu::GetNextRequest)
        for (const snmp::VarBind& binding : bindings)
            asked.push_back(binding.name);
    int32_t errorStatus = 0;
    int32_t errorIndex = 0;
    if (!snmp::SnmpMgrRequest(session.get(), pduType, bindings, errorStatus, errorIndex))
        return SnmpResultFailed;
    // An error status leaves oids and values untouched; the status goes to both the shared atomic
    // and this thread's status for RequestToldNothing.
    if (errorStatus != snmp::error::NoError) {
        SnmpLastErrorStatus.store(errorStatus);
        requestErrorStatus = errorStatus;
        return SnmpResultAgentError;
    }
    // An answer with another number of bindings does not answer this request.
    if (bindings.size() != sent)
        return SnmpResultFailed;
    // A step that does not move forward returns end of table, which RequestToldNothing does not
    // count as a read that told nothing.
    for (size_t i = 0; i < asked.size(); ++i)
        if (!WalkMovesForward(asked[i], bindings[i].name))
            return SnmpResultEndOfTable;

    // The caller's lists are replaced only here, after every check passed; each earlier return
    // leaves them as they were sent.
    oids.clear();
    values.clear();
    for (size_t i = 0; i < sent; ++i) {
        std::string oidText, valueText;
        VarBindToText(bindings[i], oidText, valueText);
        oids.push_back(std::move(oidText));
        values.push_back(std::move(valueText));
        if (!rawSlots.empty())
            CopyVarBindValue(bindings[i], rawSlots[i]);
    }
    return SnmpResultOk;
}

}  // namespace

SnmpResult SnmpRequest(TextList& oids, TextList& values, uint8_t pduType, std::span<RawCopy> rawSlots,
                       const std::string& agent, const std::string& community)
{
    const SnmpResult result = Request(oids, values, pduType, rawSlots, agent, community);
    // A read that told nothing is no ground for a write of the handler that made it.
    if (RequestToldNothing(result))
        readledger::NoteRequestFailed();
    return result;
}

bool RequestToldNothing(SnmpResult result)
{
    // noSuchName says the object is absent, which is an answer, as ok and end of table are; every
    // other result counts as telling nothing.
    const bool absent = result == SnmpResultAgentError && requestErrorStatus == snmp::error::NoSuchName;
    return result != SnmpResultOk && result != SnmpResultEndOfTable && !absent;
}

// Empty agent and community: Request uses the default agent with its read community.
SnmpResult SnmpGetList(TextList& oids, TextList& values, std::span<RawCopy> rawSlots)
{
    return SnmpRequest(oids, values, snmp::pdu::GetRequest, rawSlots, "", "");
}

SnmpResult SnmpGetNextList(TextList& oids, TextList& values, std::span<RawCopy> rawSlots)
{
    return SnmpRequest(oids, values, snmp::pdu::GetNextRequest, rawSlots, "", "");
}

SnmpResult SnmpGetListFrom(TextList& oids, TextList& values, std::span<RawCopy> rawSlots, const std::string& agent,
                           const std::string& community)
{
    return SnmpRequest(oids, values, snmp::pdu::GetRequest, rawSlots, agent, community);
}

SnmpResult SnmpGetValueFrom(const std::string& oidText, std::string& value, const std::string& agent,
                            const std::string& community)
{
    value.clear();
    TextList oids{oidText};
    TextList values;
    try {
        // An empty span keeps no raw copies and skips Request's slot-count check.
        const SnmpResult result = SnmpGetListFrom(oids, values, {}, agent, community);
        if (!values.empty())
            value = values.front();
        return result;
    } catch (const platform::ClassLibraryError&) {
        // Value stays empty here, since it was cleared before the request.
        return SnmpResultException;
    }
}

SnmpResult SnmpGetValue(const std::string& oidText, std::string& value)
{
    return SnmpGetValueFrom(oidText, value, "", "");
}
