#pragma once
// A diagnostics dialog test: a device dialog test with the device's diagnostics module at hand,
// the port pop-up opener, and a wait for a dialog's timers to finish their run.

#include <functional>

#include <QTest>

#include "dialogs/common/Chart.h"
#include "dialogs/common/PortChoice.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tools/devicesim/DiagnosticsModule.h"
#include "tools/devicesim/InterfacesModule.h"

class DiagnosticsDialogTest : public DeviceDialogTest {
protected:
    void TearDown() override
    {
        InstallPortOpener({});
        DeviceDialogTest::TearDown();
    }

    std::shared_ptr<devicesim::DiagnosticsModule> Module() const { return devicesim::DiagnosticsModuleOf(agent->Mib()); }

    uint32_t Line(int32_t port) const { return devicesim::LineIfIndex(*devicesim::FindModel(agent->Model()), port); }
    void SetLine(int32_t port, int32_t admin, int32_t oper) { devicesim::SetInterfaceStatus(agent->Mib(), Line(port), admin, oper); }

    // Runs the event loop until `done`; false when it took longer than a minute of real time.
    static bool RunUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 60000); }

    static std::vector<double> Values(const chart::TChart& chart)
    {
        std::vector<double> values;
        for (const auto& point : chart.Points())
            values.push_back(point.value);
        return values;
    }

    // The SETs the device received to objects under `prefix`, as (OID, number or octets).
    std::vector<std::pair<snmp::Oid, snmp::AsnValue>> SetsUnder(const snmp::Oid& prefix) const
    {
        std::vector<std::pair<snmp::Oid, snmp::AsnValue>> found;
        for (const auto& request : Sets())
            for (const auto& binding : request.bindings)
                if (binding.name.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), binding.name.begin()))
                    found.emplace_back(binding.name, binding.value);
        return found;
    }
};
