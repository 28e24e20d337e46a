#pragma once
// The managed devices ("agents"): one TAgentInfo per device, in AgentInfoList, whose order is
// the order of the rows of the main window's agent list.
//
// The UI thread appends and removes records while the reachability poller walks the list and
// writes each record's Online flag. Records are shared, so a record the poller has taken stays
// valid, texts and all, until the poller lets go of it, even when its row is deleted meanwhile.
// A record's texts never change after creation; Online is an atomic word.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/LiveInstance.h"

class TAgentInfo {
public:
    TAgentInfo(std::string ipAddress, std::string description, std::string readCommunity,
               std::string writeCommunity)
        : IPAddress(std::move(ipAddress)),
          Description(std::move(description)),
          ReadCommunity(std::move(readCommunity)),
          WriteCommunity(std::move(writeCommunity))
    {
    }

    const std::string IPAddress;
    const std::string Description;
    const std::string ReadCommunity;
    const std::string WriteCommunity;
    // 1 when the agent answered the reachability poller's last probe; never stored in the file.
    std::atomic<int32_t> Online{0};

    // The caption of the agent's row: address, then the description in brackets.
    std::string Caption() const { return IPAddress + "(" + Description + ")"; }
};

using AgentRecord = std::shared_ptr<TAgentInfo>;

class TAgentInfoList {
public:
    int Count() const;
    // The record at `index`, or nullptr when there is none.
    AgentRecord At(int index) const;
    // The position of `record`, or -1 when it is no longer in the list.
    int IndexOf(const AgentRecord& record) const;
    void Append(AgentRecord record);
    // Removes the record at `index`; nothing for a position outside the list.
    void RemoveAt(int index);
    // Puts `replacement` in the place of `record`; false when `record` is no longer listed.
    bool Replace(const AgentRecord& record, AgentRecord replacement);
    void Clear();
    std::vector<AgentRecord> Snapshot() const;

private:
    mutable std::mutex mutex_;
    std::vector<AgentRecord> records_;
};

// The program's one agent list.
extern TAgentInfoList AgentInfoList;

// The main window's agent list view as the add-agent dialog extends it; the live one (its
// LiveInstance) is the main window once it has started, null before and after.
class AgentRowList {
public:
    // A row for an agent appended to AgentInfoList: its caption and image 1.
    virtual void AppendAgentRow(const TAgentInfo& agent) = 0;

protected:
    ~AgentRowList() = default;
};
