#pragma once
// The simulated device: an SNMPv1 agent on UDP with a typed, ordered MIB store per model, for
// tests (started in-process) and for the kwo-devicesim executable.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <vector>

#include "platform/snmp/Asn.h"
#include "tools/devicesim/FaultInjection.h"

namespace devicesim {

enum class Access { ReadOnly, ReadWrite };

// A DisplayString holds at most this many octets unless its object says fewer.
inline constexpr size_t DisplayStringMaxSize = 255;

// Thread-safe typed ordered MIB store. Internally locked: the agent thread reads it while a
// test changes it.
class MibStore {
public:
    // Hook for SETs at or under a prefix (row creation, side effects, validation). Returns an
    // SNMPv1 error status (snmp::error::*). Called for each binding once with apply == false
    // while the whole request is validated, then again with apply == true to apply it. A
    // handler that accepts an object does its own storing when applying. It is asked only
    // after the store's own checks: an existing object that is read-only fails with
    // noSuchName (SNMPv1 has no readOnly answer for it), one that holds another type or an
    // octet string outside its size bounds with badValue, before its handler sees it; a
    // missing object goes to its handler (row creation), and without a handler is noSuchName.
    // Runs on the agent's thread with the store unlocked.
    using SetHandler =
        std::function<int32_t(MibStore&, const snmp::Oid&, const snmp::AsnValue&, bool apply)>;
    // Produces a value at read time (a live counter, sysUpTime). Runs with the store locked: it
    // must not call back into the store.
    using Producer = std::function<snmp::AsnValue()>;

    MibStore();
    ~MibStore();
    MibStore(const MibStore&) = delete;
    MibStore& operator=(const MibStore&) = delete;

    // Defines or replaces an object.
    void Set(const snmp::Oid& name, snmp::AsnValue value, Access access = Access::ReadWrite);
    // Defines an object whose value is produced at each read; its type is `type`.
    void SetLive(const snmp::Oid& name, uint8_t type, Producer producer,
                 Access access = Access::ReadOnly);
    bool Remove(const snmp::Oid& name);
    // Removes every object at or under `prefix`; answers how many.
    size_t RemoveSubtree(const snmp::Oid& prefix);
    std::optional<snmp::AsnValue> Get(const snmp::Oid& name) const;
    std::optional<Access> AccessOf(const snmp::Oid& name) const;
    // The first object after `name` in OID order.
    std::optional<snmp::VarBind> Next(const snmp::Oid& name) const;
    // Every object at or under `prefix`, in OID order: what a walk of that subtree reads, taken
    // from the store at once rather than by stepping with Next.
    std::vector<snmp::VarBind> Subtree(const snmp::Oid& prefix) const;
    size_t Size() const;

    // The handler with the longest prefix at or above `name` wins.
    void OnSet(const snmp::Oid& prefix, SetHandler handler);
    // The handler responsible for `name`, or an empty function.
    SetHandler HandlerFor(const snmp::Oid& name) const;

    // The octet counts that an OCTET STRING written at or under `prefix` may have, as its MIB
    // object's SIZE gives them (a DisplayString 0..DisplayStringMaxSize unless it says less);
    // the longest prefix wins. The bounds outlive the objects: a row created later under a
    // bounded column has them too.
    void LimitSize(const snmp::Oid& prefix, size_t minSize, size_t maxSize);
    // Whether `value` may be written to `name`: true for anything but an OCTET STRING, and for
    // one whose length lies within the bounds of `name` (or that has none).
    bool SizeFits(const snmp::Oid& name, const snmp::AsnValue& value) const;

    // A view of something behind the device that answers under a community of its own (the
    // SNMP proxy to a CPE): the store that serves `community` with full access right now, or
    // nullptr (no answer). Asked on the agent's thread, with this store unlocked, for a
    // community that is neither the agent's read nor its write community.
    using CommunityRoute = std::function<MibStore*(const std::string& community)>;
    void RouteCommunity(CommunityRoute route);
    MibStore* RoutedStore(const std::string& community) const;

private:
    struct Entry {
        snmp::AsnValue value;
        Access access = Access::ReadWrite;
        Producer producer;
    };
    snmp::AsnValue ValueOf(const Entry& entry) const;
    // The objects at or under `prefix`; the caller holds the lock.
    std::pair<std::map<snmp::Oid, Entry>::const_iterator, std::map<snmp::Oid, Entry>::const_iterator>
    SubtreeRange(const snmp::Oid& prefix) const;

    mutable std::mutex mutex_;
    std::map<snmp::Oid, Entry> objects_;
    std::map<snmp::Oid, SetHandler> handlers_;
    std::map<snmp::Oid, std::pair<size_t, size_t>> sizes_;
    CommunityRoute route_;
};

// Misbehaviour on demand, for tests of time-outs, retries and error handling.
// The faults apply to requests that are otherwise answered; a foreign community still gets
// nothing.
struct Faults {
    bool noAnswer = false;          // drop every request
    bool answerRetryOnly = false;   // drop the first datagram of each request id, answer a repeat
    std::chrono::milliseconds delay{0};  // answer this late
    int32_t errorStatus = 0;        // != 0: answer every request with this status ...
    int32_t errorIndex = 1;         // ... and this index
    // Answer with every value's type tag replaced by this, its content carried over in the new
    // type's form (a number, octets, an OID) so that the answer still decodes.
    std::optional<uint8_t> wrongType;
    // A broken walk: given the name a GET-NEXT asked for, names the object to answer with
    // (its value from the store) in place of the next one, so that a walk repeats or goes
    // back; none answers as usual. Runs on the agent's thread.
    std::function<std::optional<snmp::Oid>(const snmp::Oid& asked)> nextObject;
    // != 0: the n-th SET request (1-based) after these faults were set is refused with genErr
    // at its first binding and changes nothing; the SETs before and after it are answered as
    // usual. Lets a test fail each step of a sequence of SETs in turn.
    int refusedSet = 0;
    // Set: the device answers this many requests after these faults were set (retries counted),
    // then stops answering: a device lost partway through a handler's reads.
    std::optional<int> answeredBeforeSilence;
    // Set: GET requests whose first object lies at or under this OID get no answer (a device
    // that cannot read that object in time); every other request is answered as usual.
    std::optional<snmp::Oid> silentGetsUnder;
    // A table that never ends: once a column of this entry has no more rows, a GET-NEXT of its
    // last row answers a row after it (the index's last sub-identifier one more), for ever; the
    // walk keeps moving forward.
    std::optional<snmp::Oid> endlessEntry;
    // Holes: objects a GET-NEXT passes over as if the store lacked them (a sparse column).
    std::set<snmp::Oid> hidden;
    // Objects answered with this value in place of the store's (a Gauge32 beyond the 32-bit
    // integers, a text where a number belongs), in GET and GET-NEXT answers.
    std::map<snmp::Oid, snmp::AsnValue> values;
    // A walk of one table refused, or left unanswered, from a given row on.
    std::optional<WalkBreak> walkBreak;
};

struct ReceivedRequest {
    std::string community;
    uint8_t pduType = 0;
    int32_t requestId = 0;
    std::vector<snmp::VarBind> bindings;
};

// One device served on UDP by a thread of its own.
class Agent {
public:
    // Throws std::invalid_argument for an unknown model text or an address that is not an IPv4
    // address; std::runtime_error when the socket cannot be bound. Port 0 binds an ephemeral
    // port.
    explicit Agent(const std::string& model, const std::string& address = "127.0.0.1",
                   uint16_t port = 0, const std::string& readCommunity = "public",
                   const std::string& writeCommunity = "private");
    ~Agent();  // stops its thread
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    uint16_t Port() const;
    const std::string& Address() const;
    const std::string& Model() const;
    MibStore& Mib();

    void SetFaults(const Faults& faults);

    // The well-formed SNMPv1 requests received, whatever their community and whether or not a
    // fault dropped them, oldest first; bounded to the last MaxLogEntries.
    std::vector<ReceivedRequest> Log() const;
    void ClearLog();
    static constexpr size_t MaxLogEntries = 10000;
    // Keeps the last `entries` requests instead (a test that counts the steps of a long walk).
    void KeepLog(size_t entries);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Test convenience: ".1.3.6.1.2.1.1.1.0" (leading dot optional) -> Oid. Throws
// std::invalid_argument for anything else.
snmp::Oid ParseOid(const std::string& dotted);
// The device's two private MIB roots (the enterprise's .1300.8.1 and .1300.8.2) with `suffix`
// (".2.9.1") appended.
snmp::Oid PrivateOid(const std::string& suffix);
snmp::Oid PrivateOid2(const std::string& suffix);

// The model texts an Agent accepts ("KWO_L_DC", ...).
std::vector<std::string> KnownModels();

}  // namespace devicesim
