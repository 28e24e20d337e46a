#include "tools/devicesim/DeviceSim.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace devicesim {

MibStore::MibStore() = default;
MibStore::~MibStore() = default;

void MibStore::Set(const snmp::Oid& name, snmp::AsnValue value, Access access)
{
    std::lock_guard lock(mutex_);
    objects_[name] = Entry{std::move(value), access, {}};
}

void MibStore::SetLive(const snmp::Oid& name, uint8_t type, Producer producer, Access access)
{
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

size_t MibStore::RemoveSubtree(const snmp::Oid& prefix)
{
    std::lock_guard lock(mutex_);
    auto first = objects_.lower_bound(prefix);
    auto last = first;
    while (last != objects_.end() && last->first.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), last->first.begin()))
        ++last;
    size_t count = static_cast<size_t>(std::distance(first, last));
    objects_.erase(first, last);
    return count;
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
    if (handlers_.empty())
        return {};
    // Longest registered prefix first.
    snmp::Oid prefix = name;
    for (;;) {
        auto found = handlers_.find(prefix);
        if (found != handlers_.end())
            return found->second;
        if (prefix.empty())
            return {};
        prefix.pop_back();
    }
}

void MibStore::RouteCommunity(CommunityRoute route)
{
    std::lock_guard lock(mutex_);
    route_ = std::move(route);
}

MibStore* MibStore::RoutedStore(const std::string& community) const
{
    CommunityRoute route;
    {
        std::lock_guard lock(mutex_);
        route = route_;
    }
    return route ? route(community) : nullptr;
}

}  // namespace devicesim
