#pragma once
// A diagnostics dialog test: a device dialog test with the device's diagnostics module at hand,
// the port pop-up opener, and the program's time on a test clock that the test moves on: the
// dialogs' polls and waits run in milliseconds and at the exact program time they name.

#include <chrono>
#include <functional>
#include <optional>

#include <QTest>

#include "dialogs/common/Chart.h"
#include "dialogs/common/PortChoice.h"
#include "platform/Time.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tools/devicesim/DiagnosticsModule.h"
#include "tools/devicesim/InterfacesModule.h"

class DiagnosticsDialogTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        clock.emplace();
    }
    void TearDown() override
    {
        InstallPortOpener({});
        DeviceDialogTest::TearDown();
    }

    std::shared_ptr<devicesim::DiagnosticsModule> Module() const { return devicesim::DiagnosticsModuleOf(agent->Mib()); }

    uint32_t Line(int32_t port) const { return devicesim::LineIfIndex(*devicesim::FindModel(agent->Model()), port); }
    void SetLine(int32_t port, int32_t admin, int32_t oper) { devicesim::SetInterfaceStatus(agent->Mib(), Line(port), admin, oper); }

    // Moves the program's clock on by `by` and runs the timers it made due.
    void Advance(std::chrono::milliseconds by)
    {
        clock->Advance(by);
        QCoreApplication::processEvents();
    }

    // Runs the event loop, moving the program's clock on by `step` at a time, until `done`; false
    // when that took longer than a minute of real time. Real time passes too, for the work that
    // runs on it (a file transfer).
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds step = std::chrono::milliseconds(100))
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (;;) {
            // Events (and the real-time work) get their turn before the program's clock moves on.
            if (QTest::qWaitFor(done, 1))
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            clock->Advance(step);
        }
    }

    std::optional<platform::TestClock> clock;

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
