#pragma once
// The one road to a device: SNMPv1 GET, GET-NEXT and SET of lists of OID texts over a manager
// session opened for each request, the value and OID texts of the answers, the default agent,
// and the SNMPGet and SNMPTable helpers that every dialog reads through.
//
// Failures are reported as result codes, never shown; the caller picks the message.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"
#include "platform/snmp/Enterprise.h"

// ---- Private MIB roots -------------------------------------------------------------------------

// Appended to ".1.3.6.1.4.1." to form private OIDs. Both are 13 characters long (a four-digit
// enterprise number and ".1300.8.x"); the interface-group rewrite relies on that width.
inline const std::string PrivateMibRoot = std::string(snmp::EnterpriseNumber) + ".1300.8.1";
inline const std::string PrivateMibRoot2 = std::string(snmp::EnterpriseNumber) + ".1300.8.2";

// ---- Lists, raw copies, result codes -----------------------------------------------------------

// An ordered list of texts (OID texts or value texts).
using TextList = std::vector<std::string>;

// A raw copy of one answer value: its bytes with their length, or none.
using RawCopy = std::optional<std::string>;

// SNMPGet and SNMPTable hold one raw slot per OID, and no more than this many.
inline constexpr size_t RawSlotCount = 64;
using RawSlots = std::array<RawCopy, RawSlotCount>;

using SnmpResult = uint8_t;
inline constexpr SnmpResult SnmpResultOk = 0;
inline constexpr SnmpResult SnmpResultEndOfTable = 1;
inline constexpr SnmpResult SnmpResultException = 253;
inline constexpr SnmpResult SnmpResultAgentError = 254;
inline constexpr SnmpResult SnmpResultFailed = 255;

// ---- Default agent -----------------------------------------------------------------------------

// The agent that requests use when they name none. Written by the UI thread, read by workers;
// every read hands out a consistent copy.
struct SnmpAgentTexts {
    std::string agentIP;
    std::string readCommunity;
    std::string writeCommunity;
};

SnmpAgentTexts SnmpDefaultAgent();
void SetSnmpDefaultAgent(const SnmpAgentTexts& agent);

std::string SnmpAgentIP();
std::string SnmpReadCommunity();
std::string SnmpWriteCommunity();
void SetSnmpAgentIP(const std::string& agentIP);
void SetSnmpReadCommunity(const std::string& community);
void SetSnmpWriteCommunity(const std::string& community);

// The error status of the last GET or GET-NEXT answer that carried one; never cleared.
extern std::atomic<int32_t> SnmpLastErrorStatus;
// The error status of the calling thread's last GET or GET-NEXT: the agent's, or 0 when the
// agent answered without one or did not answer at all. It belongs to that one request, so a
// caller can tell an object the agent lacks from a time-out.
int32_t SnmpRequestErrorStatus();
// Whether a request that gave `result` (the last one made) told nothing of its objects: no
// answer, or a refusal other than noSuchName, which says that they are absent. The end of a
// table is an answer.
bool RequestToldNothing(SnmpResult result);

// ---- Value and OID texts -----------------------------------------------------------------------

// ".1.3.6" form, each sub-identifier as a signed 32-bit number (4294967295 -> "-1"); "" for none.
std::string OidToText(const snmp::Oid& oid);

// The binding's OID text and value text; always 0.
int VarBindToText(const snmp::VarBind& binding, std::string& oidText, std::string& valueText);

// The binding's value bytes by type (numbers in the machine's byte order), or none.
void CopyVarBindValue(const snmp::VarBind& binding, RawCopy& slot);

// ---- GET and GET-NEXT --------------------------------------------------------------------------

// Whether a GET-NEXT answer moves a walk forward: `answered` lies after `asked` in OID order.
// The one decision that ends every walk of the program at an agent that repeats an object or
// goes back, whoever wrote the loop.
bool WalkMovesForward(const snmp::Oid& asked, const snmp::Oid& answered);

// One GET (0xA0) or GET-NEXT (0xA1) of every text in `oids`. An empty agent text means the
// default agent with its read community. On success `oids` and `values` hold the answer and,
// when `rawSlots` is given, slot i the raw copy of binding i; on failure both lists stay as
// they were. More OIDs than raw slots is refused with 255 before anything is sent.
// A GET-NEXT answer of which one binding does not move forward (WalkMovesForward) ends the
// walk: 1, as at the end of a table, with both lists as they were.
SnmpResult SnmpRequest(TextList& oids, TextList& values, uint8_t pduType, std::span<RawCopy> rawSlots,
                       const std::string& agent, const std::string& community);

SnmpResult SnmpGetList(TextList& oids, TextList& values, std::span<RawCopy> rawSlots = {});
SnmpResult SnmpGetNextList(TextList& oids, TextList& values, std::span<RawCopy> rawSlots = {});
SnmpResult SnmpGetListFrom(TextList& oids, TextList& values, std::span<RawCopy> rawSlots, const std::string& agent,
                           const std::string& community);

// GET of one OID; `value` is the answer's value text, "" on any failure.
SnmpResult SnmpGetValue(const std::string& oidText, std::string& value);
SnmpResult SnmpGetValueFrom(const std::string& oidText, std::string& value, const std::string& agent,
                            const std::string& community);

// ---- SET ---------------------------------------------------------------------------------------

// One item of a SET. AsnType is 2 INTEGER, 4 OCTET STRING, 0x40 IpAddress or 0x42 Gauge32.
// An OCTET STRING with an empty ValueText sends the first RawLength bytes of RawBytes. An
// IpAddress carries the normal dotted text of a checked address (screen::IpAddressItem builds
// it); any other text is refused and nothing is sent.
struct SSnmpOidTypeValue {
    uint8_t AsnType = 0;
    std::string OidText;
    std::string ValueText;
    std::optional<std::string> RawBytes;
    int32_t RawLength = 0;
};

// One SET of all items, in order. An empty agent text means the default agent with its write
// community. An INTEGER or Gauge32 text that does not convert raises platform::EConvertError
// before anything is sent.
SnmpResult SnmpSetList(std::span<const SSnmpOidTypeValue> items);
SnmpResult SnmpSetListFrom(std::span<const SSnmpOidTypeValue> items, const std::string& agent,
                           const std::string& community);

// ---- Reading an answer by position ------------------------------------------------------------

// Entry `position` of `list`, or "" when there is none.
std::string TextAt(const TextList& list, int position);
// The raw copy in slot `position`, or nullptr when the slot is empty or there is none.
const std::string* RawCopyAt(const RawSlots& slots, int position);
// Empties every slot.
void FreeRawCopies(RawSlots& slots);

// ---- SNMPGet -----------------------------------------------------------------------------------

// Up to 64 OIDs fetched with one GET or GET-NEXT on the default agent, read back by position.
class SNMPGet {
public:
    TextList OidList;
    TextList ValueList;
    RawSlots RawValues;

    void AddOid(const std::string& oidText);
    // A class-library error inside the request gives 253.
    SnmpResult Get();
    // 1 when the answer does not move forward (a walk that would repeat itself ends there).
    SnmpResult GetNext();
    std::string Value(int position) const;
    std::string Oid(int position) const;
    // The raw copy at `position`, or nullptr when there is none.
    const std::string* RawValue(int position) const;
    void Clear();

private:
    void FreeRawValues();
};

// ---- SNMPTable ---------------------------------------------------------------------------------

// A GET-NEXT walk of one table, one row per Next(), over the columns given as {n, c1, ..., cn},
// of a table that holds at most `maxRows` rows on the device (TableWalk: each cell on the row
// its OID names, a hole left empty, 255 once the walk passes `maxRows` or an answer does not
// move forward).
class SNMPTable {
public:
    std::string Base;
    std::vector<int32_t> Columns;
    int32_t ColumnCount = 0;
    TextList ValueList;
    TextList OidList;
    RawSlots RawValues;

    SNMPTable(const std::string& base, const std::vector<int32_t>& columnList, int maxRows);
    ~SNMPTable();
    SNMPTable(SNMPTable&&) noexcept;
    SNMPTable& operator=(SNMPTable&&) noexcept;

    // 0: a row was read; 1: the walk has left the table; 255 once the walk passes the table's
    // maximum or the agent's answer does not move forward (it repeats a row or goes back);
    // otherwise a request result code.
    SnmpResult Next();
    std::string Value(int position) const;
    std::string Oid(int position) const;
    const std::string* RawValue(int position) const;
    // Whether the walk stopped inside the table (TableWalk::Overran): it passed the table's
    // maximum, an answer did not move forward, or a request failed there (an error status
    // other than noSuchName, no answer at any step); not at the table's end.
    bool Overran() const;
    // Whether it stopped at its first step, which got no answer (TableWalk::Unanswered).
    bool Unanswered() const;

private:
    std::unique_ptr<class TableWalk> walk_;
};
