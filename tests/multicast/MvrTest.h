#pragma once
// A test of the IGMP snooping and MVR dialogs: the simulated device with the PVCs a test gives
// it (their snooping rows made as the device makes them) and the port opener reset; its SETs
// read as short texts with octet strings in hex.

#include <string>
#include <vector>

#include <QStringList>
#include <QTreeWidget>

#include "dialogs/common/PortChoice.h"
#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/MulticastModule.h"

class MvrTest : public PvcCacheSetTextTest {
protected:
    MvrTest() { setOctets = OctetText::Hex; }

    NoPortOpener noPortOpener;

    void Give(const std::vector<devicesim::SimulatedPvc>& pvcs)
    {
        GivePvcs(pvcs);
        devicesim::SyncMulticastPortRows(agent->Mib());
        PortPvcCache.Dirty = 1;
    }

    // A port list of 49 octets with these bridge ports, in hex.
    static std::string PortsHex(const std::vector<uint32_t>& ports) { return Hex(devicesim::PortListOf(ports)); }

    // Each row of a two-column list as its two texts, a space between them.
    static QStringList ListRows(const QTreeWidget& list)
    {
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows << list.topLevelItem(i)->text(0) + " " + list.topLevelItem(i)->text(1);
        return rows;
    }
};
