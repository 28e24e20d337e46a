#pragma once
// A dialog test with a simulated device as the selected agent: the current agent, the model
// with its port count and the interface-index bases set as agent selection, model detection
// and the status monitor set them.

#include <memory>
#include <string>

#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "tests/platform_ui/DialogTestHarness.h"
#include "tests/snmp/SharedState.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

class DeviceDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        UseDevice("KWO_L_DC");
    }
    void TearDown() override
    {
        agent.reset();
        DialogTest::TearDown();
        ResetSnmpSharedState();
    }

    // Replaces the device by one of `model`, selected with its own port count.
    void UseDevice(const std::string& model, const std::string& address = "127.0.0.1")
    {
        agent.reset();
        agent = std::make_unique<devicesim::Agent>(model, address);
        snmp::SetAgentPort(agent->Port());
        SetCurrentAgent({address, "public", "private"});
        SetCurrentDevice(model, devicesim::FindModel(model)->dslPorts);
        IfIndexBaseTable.Fill(model);
    }

    // The device stops answering; the SNMP time-out is shortened for it.
    void SilenceDevice()
    {
        devicesim::Faults silent;
        silent.noAnswer = true;
        agent->SetFaults(silent);
        ExpectSilentAgent();
    }

    std::unique_ptr<devicesim::Agent> agent;
};
