/*
 * Sends the row-status SETs and runs two scoped guards that send SETs on the way out. RowUndo
 * destroys the rows recorded by Created, the last first, unless Keep empties its list.
 * PortDownScope reads a port's admin status, sets it down, and sets it up again once, from Restore
 * or its destructor. Both clean-up paths go through SetQuietly, so a failing or raising SET never
 * leaves a destructor.
 */
#include "snmp/ui/RowRoad.h"

#include <utility>

#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ReadLedger.h"
#include "snmp/RowStatus.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ScalarScreen.h"

namespace screen {

namespace {

// A SET from a clean-up path: it may neither raise nor stop the way out.
bool SetQuietly(const DeviceTarget& target, const std::string& oid, int32_t value)
{
    const SSnmpOidTypeValue item[] = {IntegerItem(oid, std::to_string(value))};
    // It puts back what the handler changed, whatever the reads before it left.
    const readledger::RestoringWrites restoring;
    // The catch keeps an exception from leaving a destructor, which by default is noexcept and
    // would end the program.
    try {
        return SetTo(target, item) == SnmpResultOk;
    } catch (...) {
        return false;
    }
}

}  // namespace

SnmpResult CreateCombined(const std::string& rowStatusOid, std::span<const SSnmpOidTypeValue> columns,
                          const DeviceTarget& target)
{
    // The order matters: createAndWait makes the row, the columns fill it, and createAndGo
    // activates it, all in one request.
    std::vector<SSnmpOidTypeValue> items{IntegerItem(rowStatusOid, std::to_string(RowStatusCreateAndWait))};
    items.insert(items.end(), columns.begin(), columns.end());
    items.push_back(IntegerItem(rowStatusOid, std::to_string(RowStatusCreateAndGo)));
    return SetTo(target, items);
}

bool DestroyAndReport(const std::string& rowStatusOid, const QString& success, const QString& failure,
                      const DeviceTarget& target)
{
    const bool ok = Destroy(rowStatusOid, target) == SnmpResultOk;
    platform::ui::ShowMessage(ok ? success : failure);
    return ok;
}

RowUndo::RowUndo(DeviceTarget target) : target_(std::move(target)) {}

RowUndo::~RowUndo() { Undo(); }

void RowUndo::Created(const std::string& rowStatusOid) { rows_.push_back(rowStatusOid); }

void RowUndo::Keep() { rows_.clear(); }

void RowUndo::Undo()
{
    while (!rows_.empty()) {
        // The entry is popped whatever the SET answered, so each row gets exactly one destroy
        // attempt and none is retried.
        SetQuietly(target_, rows_.back(), RowStatusDestroy);
        rows_.pop_back();
    }
}

PortDownScope::PortDownScope(Kind kind, const std::string& index, DeviceTarget target, WhenUnread unread)
    : target_(std::move(target)), oid_((kind == Line ? IfAdminStatusOid : BridgePortAdminStatusOid) + index)
{
    if (unread == AlwaysBackUp) {
        // AlwaysBackUp counts the port as up, so Restore always sends the up SET.
        wasUp_ = true;
        held_ = true;
    } else {
        TextList oids{oid_};
        TextList values;
        // A status that could not be read is this scope's own rule (the port stays down).
        const readledger::UnrecordedReads unrecorded;
        const bool read = GetFrom(target_, oids, values) == SnmpResultOk && !values.empty();
        wasUp_ = read && values.front() == std::to_string(AdminStatusUp);
        // A failed read still holds the port under DownAnyway but not under OnlyWhenUp, where a
        // false held_ tells the caller to write nothing.
        held_ = read || unread == DownAnyway;
    }
    if (!held_ || (unread == OnlyWhenUp && !wasUp_))
        return;
    const SSnmpOidTypeValue down[] = {IntegerItem(oid_, std::to_string(AdminStatusDown))};
    wentDown_ = SetTo(target_, down) == SnmpResultOk;
}

PortDownScope::~PortDownScope() { Restore(); }

bool PortDownScope::Restore()
{
    // restored_ makes Restore act once, so an explicit call followed by the destructor sends a
    // single SET.
    if (restored_)
        return true;
    restored_ = true;
    return !wasUp_ || SetQuietly(target_, oid_, AdminStatusUp);
}

}  // namespace screen
