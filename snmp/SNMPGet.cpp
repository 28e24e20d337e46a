#include "platform/ClassLibrary.h"
#include "snmp/Snmpunit.h"

namespace {

std::string Entry(const TextList& list, int position)
{
    if (position < 0 || static_cast<size_t>(position) >= list.size())
        return "";
    return list[static_cast<size_t>(position)];
}

}  // namespace

void SNMPGet::AddOid(const std::string& oidText) { OidList.push_back(oidText); }

SnmpResult SNMPGet::Get()
{
    FreeRawValues();
    try {
        return SnmpGetList(OidList, ValueList, RawValues);
    } catch (const platform::ClassLibraryError&) {
        return SnmpResultException;
    }
}

SnmpResult SNMPGet::GetNext()
{
    FreeRawValues();
    return SnmpGetNextList(OidList, ValueList, RawValues);
}

std::string SNMPGet::Value(int position) const { return Entry(ValueList, position); }

std::string SNMPGet::Oid(int position) const { return Entry(OidList, position); }

const std::string* SNMPGet::RawValue(int position) const
{
    if (position < 0 || static_cast<size_t>(position) >= RawValues.size() || !RawValues[static_cast<size_t>(position)])
        return nullptr;
    return &*RawValues[static_cast<size_t>(position)];
}

void SNMPGet::Clear()
{
    OidList.clear();
    ValueList.clear();
    FreeRawValues();
}

void SNMPGet::FreeRawValues()
{
    for (RawCopy& slot : RawValues)
        slot.reset();
}
