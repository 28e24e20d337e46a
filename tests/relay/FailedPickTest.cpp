// The relay forms whose PVC list reads when an item is picked: after a pick whose read failed, a
// write untouched sends nothing of the item read before and says that read's failure; after a
// whole pick it does what it always did.

#include <string>

#include <QComboBox>
#include <QTabWidget>

#include "dialogs/relay/DHCPRelayConfigurationDlg.h"
#include "snmp/AgentState.h"
#include "tests/relay/RelayTest.h"
#include "tests/snmp_ui/FailedPick.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tools/devicesim/Models.h"

namespace relay_failed_pick {

class RelayFailedPickTest : public FailedPickTest<RelayTest> {
protected:
    GlobalDialog<TDHCPRelayConfigurationDialog> relay{DHCPRelayConfigurationDialog};

    static int LastPort(const char* model) { return devicesim::FindModel(model)->dslPorts; }
    void SetRemoteId(int bridgePort, const std::string& remoteId)
    {
        agent->Mib().Set(devicesim::ParseOid(DhcpRelayRemoteIdOid + std::to_string(bridgePort)),
                         snmp::AsnValue::MakeOctets(remoteId));
    }
};

TEST_F(RelayFailedPickTest, AWriteAfterAPickWhoseReadFailedSendsNothingOfTheItemReadBefore)
{
    std::vector<FailedPickCase> cases;
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"}) {
        const std::string lastPvc = "Port" + std::to_string(LastPort(model)) + "(0/33)";
        cases.push_back(
            {"DHCP relay remote ID Apply", model, [this]() -> QDialog& { return *relay; },
             [this, model] {
                 // The form reads from the SNMP defaults as the handlers before it left them.
                 UseCurrentAgentAsDefault();
                 // A PVC on the first port and one on the model's last (bridge ports 1 and 2), each
                 // with a remote ID of its own.
                 Give({{1, 0, 35}, {LastPort(model), 0, 33}});
                 SetRemoteId(1, "rid-first");
                 SetRemoteId(2, "rid-last");
             },
             [this] { operator_acts::Choose(*relay->RemoteIDComboBox, 1); }, [this] { relay->ApplyBtn2Click(); },
             QString::fromStdString("Get " + lastPvc + "'s remote ID failed!"),
             [] {
                 const std::string remoteId = OidToText(devicesim::ParseOid(DhcpRelayRemoteIdOid + "2"));
                 return ::SetTexts{{remoteId + "=0x" + Hex("rid-last")}};
             },
             {"Set success."},
             // The operator turns to the remote ID page, whose showing lists the PVCs.
             [this] {
                 relay->PageControl1->setCurrentIndex(0);
                 relay->PageControl1->setCurrentIndex(1);
             }});
    }
    for (const FailedPickCase& c : cases)
        Check(c);
}

}  // namespace relay_failed_pick
