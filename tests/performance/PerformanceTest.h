#pragma once
// A performance dialog test: a device dialog test that reads the GETs the device received (the
// connection checks left out) and changes the device's objects by OID text.

#include <string>
#include <vector>

#include <QTableWidget>

#include "snmp/SharedOids.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tools/devicesim/PerformanceModule.h"

class PerformanceTest : public DeviceDialogTest {
protected:
    // The OID texts of each GET, oldest first, without the connection checks' sysDescr.0.
    std::vector<std::vector<std::string>> Gets() const
    {
        std::vector<std::vector<std::string>> gets;
        const std::string sysDescr = OidToText(devicesim::ParseOid(SysDescrOid));
        for (const auto& request : agent->Log()) {
            if (request.pduType != snmp::pdu::GetRequest)
                continue;
            std::vector<std::string> names;
            for (const auto& binding : request.bindings)
                names.push_back(OidToText(binding.name));
            if (names != std::vector<std::string>{sysDescr})
                gets.push_back(names);
        }
        return gets;
    }
    void SetInteger(const std::string& oid, int32_t value)
    {
        agent->Mib().Set(devicesim::ParseOid(oid), snmp::AsnValue::MakeInteger(value));
    }
    void SetGauge(const std::string& oid, uint32_t value)
    {
        agent->Mib().Set(devicesim::ParseOid(oid), snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, value));
    }
    void SetOctets(const std::string& oid, const std::string& bytes)
    {
        agent->Mib().Set(devicesim::ParseOid(oid), snmp::AsnValue::MakeOctets(bytes));
    }
    void Remove(const std::string& oid) { agent->Mib().Remove(devicesim::ParseOid(oid)); }

    static std::string PrivateText(const std::string& suffix) { return ".1.3.6.1.4.1." + PrivateMibRoot + suffix; }
    static QString CellText(const QTableWidget* grid, int row, int column)
    {
        const QTableWidgetItem* item = grid->item(row, column);
        return item != nullptr ? item->text() : QString("<no cell>");
    }
};

// A string of the given octets whose storage beyond them holds set bits: a decoder that reads
// past the value's length finds them. The storage is on the heap, so a move keeps it.
inline std::string ShortValue(const std::string& octets)
{
    std::string value(64, '\xFF');
    value.replace(0, octets.size(), octets);
    value.resize(octets.size());
    return value;
}
