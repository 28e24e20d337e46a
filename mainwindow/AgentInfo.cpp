/*
 * Defines the program's one agent list. Each member holds the one mutex for its whole body, so the
 * UI thread and the reachability poller never see the vector half-changed.
 */
#include "mainwindow/AgentInfo.h"

#include <algorithm>

TAgentInfoList AgentInfoList;

int TAgentInfoList::Count() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(records_.size());
}

AgentRecord TAgentInfoList::At(int index) const
{
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(records_.size()))
        return nullptr;
    return records_[static_cast<size_t>(index)];
}

int TAgentInfoList::IndexOf(const AgentRecord& record) const
{
    std::lock_guard lock(mutex_);
    // Shared pointers compare by identity, not by texts: two agents with the same address are
    // still told apart.
    const auto found = std::find(records_.begin(), records_.end(), record);
    return found == records_.end() ? -1 : static_cast<int>(found - records_.begin());
}

void TAgentInfoList::Append(AgentRecord record)
{
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
}

void TAgentInfoList::RemoveAt(int index)
{
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(records_.size()))
        return;
    records_.erase(records_.begin() + index);
}

bool TAgentInfoList::Replace(const AgentRecord& record, AgentRecord replacement)
{
    std::lock_guard lock(mutex_);
    const auto found = std::find(records_.begin(), records_.end(), record);
    if (found == records_.end())
        return false;
    *found = std::move(replacement);
    return true;
}

void TAgentInfoList::Clear()
{
    std::lock_guard lock(mutex_);
    records_.clear();
}

std::vector<AgentRecord> TAgentInfoList::Snapshot() const
{
    std::lock_guard lock(mutex_);
    // A copy of the vector, walked without the lock; its records stay shared, not copied.
    return records_;
}
