/*
 * Implements the simulator's object store: an OID-ordered map from name to entry (value, access
 * and an optional producer), longest-prefix tables of SET handlers and octet-string size limits,
 * and a community router. The members that read or change these take the one mutex. SubtreeRange
 * and ValueOf take no lock and are only called with the mutex already held. A live entry calls its
 * producer on every read, under the lock, and the stored type replaces the producer's type. The
 * map's order gives Next its successor and subtree walks their contiguous ranges.
 */
#include "tools/devicesim/DeviceSim.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace devicesim {

namespace {

// The entry of `table` with the longest key that is `name` or a prefix of it.
template <typename Value>
const Value* LongestPrefix(const std::map<snmp::Oid, Value>& table, const snmp::Oid& name)
{
    // Returning early on an empty table avoids copying the name.
    if (table.empty())
        return nullptr;
    snmp::Oid prefix = name;
    // The lookup tries the full name, then drops one arc at a time down to the empty OID. With
    // handlers at a.b, the name a.b.c.d is found after two pops, and an entry at the empty OID
    // matches every name.
    for (;;) {
        auto found = table.find(prefix);
        if (found != table.end())
            return &found->second;
        if (prefix.empty())
            return nullptr;
        prefix.pop_back();
    }
}

}  // namespace

MibStore::MibStore() = default;
MibStore::~MibStore() = default;

void MibStore::Set(const snmp::Oid& name, snmp::AsnValue value, Access access)
{
    std::lock_guard lock(mutex_);
    // Set also clears any producer, so it turns a live entry into a fixed one.
    objects_[name] = Entry{std::move(value), access, {}};
}

void MibStore::SetLive(const snmp::Oid& name, uint8_t type, Producer producer, Access access)
{
    // Only the type is kept, and ValueOf stamps it onto every value the producer returns.
    snmp::AsnValue typeOnly;
    typeOnly.type = type;
    std::lock_guard lock(mutex_);
    objects_[name] = Entry{std::move(typeOnly), access, std::move(producer)};
}

bool MibStore::Remove(const snmp::Oid& name)
{
    std::lock_guard lock(mutex_);
    return objects_.erase(name) != 0;
}

std::pair<std::map<snmp::Oid, MibStore::Entry>::const_iterator, std::map<snmp::Oid, MibStore::Entry>::const_iterator>
MibStore::SubtreeRange(const snmp::Oid& prefix) const
{
    // Keys compare lexicographically, so every key starting with prefix follows lower_bound
    // contiguously. The prefix itself is included if it is held.
    auto first = objects_.lower_bound(prefix);
    auto last = first;
    while (last != objects_.end() && last->first.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), last->first.begin()))
        ++last;
    return {first, last};
}

size_t MibStore::RemoveSubtree(const snmp::Oid& prefix)
{
    std::lock_guard lock(mutex_);
    const auto [first, last] = SubtreeRange(prefix);
    // The count is taken before the erase, which invalidates the range.
    size_t count = static_cast<size_t>(std::distance(first, last));
    objects_.erase(first, last);
    return count;
}

std::vector<snmp::VarBind> MibStore::Subtree(const snmp::Oid& prefix) const
{
    std::lock_guard lock(mutex_);
    const auto [first, last] = SubtreeRange(prefix);
    std::vector<snmp::VarBind> objects;
    for (auto at = first; at != last; ++at)
        objects.push_back({at->first, ValueOf(at->second)});
    return objects;
}

snmp::AsnValue MibStore::ValueOf(const Entry& entry) const
{
    if (!entry.producer)
        return entry.value;
    snmp::AsnValue value = entry.producer();
    value.type = entry.value.type;
    return value;
}

std::optional<snmp::AsnValue> MibStore::Get(const snmp::Oid& name) const
{
    std::lock_guard lock(mutex_);
    auto found = objects_.find(name);
    if (found == objects_.end())
        return std::nullopt;
    return ValueOf(found->second);
}

std::optional<Access> MibStore::AccessOf(const snmp::Oid& name) const
{
    std::lock_guard lock(mutex_);
    auto found = objects_.find(name);
    if (found == objects_.end())
        return std::nullopt;
    return found->second.access;
}

std::optional<snmp::VarBind> MibStore::Next(const snmp::Oid& name) const
{
    std::lock_guard lock(mutex_);
    // upper_bound returns the first name strictly after the given one, so the name need not be
    // held, as GETNEXT requires.
    auto next = objects_.upper_bound(name);
    if (next == objects_.end())
        return std::nullopt;
    return snmp::VarBind{next->first, ValueOf(next->second)};
}

size_t MibStore::Size() const
{
    std::lock_guard lock(mutex_);
    return objects_.size();
}

void MibStore::OnSet(const snmp::Oid& prefix, SetHandler handler)
{
    std::lock_guard lock(mutex_);
    handlers_[prefix] = std::move(handler);
}

MibStore::SetHandler MibStore::HandlerFor(const snmp::Oid& name) const
{
    std::lock_guard lock(mutex_);
    const SetHandler* handler = LongestPrefix(handlers_, name);
    // The handler is returned by value, so the caller runs it after this lock is released;
    // handlers themselves call Get and Set on the store.
    return handler ? *handler : SetHandler{};
}

void MibStore::LimitSize(const snmp::Oid& prefix, size_t minSize, size_t maxSize)
{
    std::lock_guard lock(mutex_);
    sizes_[prefix] = {minSize, maxSize};
}

bool MibStore::SizeFits(const snmp::Oid& name, const snmp::AsnValue& value) const
{
    // Only octet strings are limited; every other type fits.
    if (value.type != snmp::asn::OctetString)
        return true;
    std::lock_guard lock(mutex_);
    const auto* bounds = LongestPrefix(sizes_, name);
    // Without a registered limit any length fits; the bounds are inclusive.
    return !bounds || (value.bytes.size() >= bounds->first && value.bytes.size() <= bounds->second);
}

void MibStore::RouteCommunity(CommunityRoute route)
{
    std::lock_guard lock(mutex_);
    route_ = std::move(route);
}

MibStore* MibStore::RoutedStore(const std::string& community) const
{
    // The route is copied under the lock and called outside it.
    CommunityRoute route;
    {
        std::lock_guard lock(mutex_);
        route = route_;
    }
    return route ? route(community) : nullptr;
}

}  // namespace devicesim
