#pragma once
// A simulated device on loopback that the request core talks to as its default agent. A silent
// device ends each try of the manager at once, so silent-agent cases finish quickly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/snmp/SnmpMgr.h"
#include "snmp/Snmpunit.h"
#include "tests/devicesim/AgentLog.h"
#include "tests/snmp/SharedState.h"
#include "tools/devicesim/DeviceSim.h"

class AgentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        snmp::SetAgentPort(agent.Port());
        SetSnmpDefaultAgent({"127.0.0.1", "public", "private"});
    }
    void TearDown() override { ResetSnmpSharedState(); }

    // Defines an object of the simulated device.
    void Serve(const std::string& oidText, snmp::AsnValue value,
               devicesim::Access access = devicesim::Access::ReadWrite)
    {
        agent.Mib().Set(devicesim::ParseOid(oidText), std::move(value), access);
    }

    void Silence(bool silent)
    {
        devicesim::Faults faults;
        faults.noAnswer = silent;
        agent.SetFaults(faults);
    }

    // The bindings of every request the device received, oldest first.
    std::vector<devicesim::ReceivedRequest> Received() const { return agent.Log(); }

    // The log once it holds `count` requests (a dropped request is logged by the device's thread).
    std::vector<devicesim::ReceivedRequest> ReceivedOnce(size_t count) const { return LogOnceItHolds(agent, count); }

    devicesim::Agent agent{"KWO_L_DC"};
};

inline const std::string SysDescr = ".1.3.6.1.2.1.1.1.0";
inline const std::string SysObjectID = ".1.3.6.1.2.1.1.2.0";
inline const std::string SysContact = ".1.3.6.1.2.1.1.4.0";
inline const std::string SysName = ".1.3.6.1.2.1.1.5.0";

inline std::string PrivateOid(const std::string& suffix) { return ".1.3.6.1.4.1." + PrivateMibRoot + suffix; }
