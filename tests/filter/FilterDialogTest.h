#pragma once
// A filter dialog test: the simulated device with its filter tables, the port/PVC cache read
// afresh; its SETs read as short texts with octet strings in hex, so that a sequence reads as
// one list.

#include <string>
#include <vector>

#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/FilterModule.h"

class FilterDialogTest : public PvcCacheSetTextTest {
protected:
    FilterDialogTest() { setOctets = OctetText::Hex; }

    devicesim::MibStore& Mib() const { return agent->Mib(); }

    int64_t RuleColumn(int column, uint32_t rule) const
    {
        return Number(Private(".10.1.1." + std::to_string(column) + "." + std::to_string(rule)));
    }
    bool RuleExists(uint32_t rule) const { return RuleColumn(15, rule) != -1; }
};
