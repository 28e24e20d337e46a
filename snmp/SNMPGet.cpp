/*
 * Collects OIDs, sends them as one GET or GET-NEXT to the default agent, and keeps the answered
 * OIDs, values and raw copies for reading by position. The raw copies of the previous answer are
 * dropped before each request.
 */
#include "platform/ClassLibrary.h"
#include "snmp/Snmpunit.h"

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

std::string SNMPGet::Value(int position) const { return TextAt(ValueList, position); }

std::string SNMPGet::Oid(int position) const { return TextAt(OidList, position); }

const std::string* SNMPGet::RawValue(int position) const
{ return RawCopyAt(RawValues, position); }

void SNMPGet::Clear()
{
    OidList.clear();
    ValueList.clear();
    FreeRawValues();
}

void SNMPGet::FreeRawValues()
{
    FreeRawCopies(RawValues);
}
