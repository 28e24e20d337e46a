// The system forms whose port list reads when a port is picked: after a pick whose read failed,
// a write untouched sends nothing of the port read before and says that read's failure; after
// a whole pick it does what it always did.

#include <chrono>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/system/RemoteCPEManagementDlg.h"
#include "tests/snmp_ui/FailedPick.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tests/system/AccessTableTest.h"
#include "tools/devicesim/ProxyModule.h"

namespace system_failed_pick {

class SystemFailedPickTest : public FailedPickTest<AccessTableTest> {
protected:
    void TearDown() override
    {
        ManagementPvcMissing = 0;
        FailedPickTest<AccessTableTest>::TearDown();
    }

    // The proxy set up on every port as the operator does it (the CPEs answer after it), and a
    // second PVC on port 1's CPE, so that the two ports' CPEs list different PVCs.
    void SetUpProxy()
    {
        devicesim::ProxyModuleOf(agent->Mib())->SetSettings({"lqz_", std::chrono::milliseconds(60000)});
        cpe->FormShow();
        cpe->RemoteCPEManagementComboBox->setCurrentIndex(0);
        cpe->CPECommunityEdit->setText("cpe-secret");
        cpe->HostIPAddressEdit->setText("10.0.0.5");
        cpe->ApplyBtnClick();
        devicesim::MibStore& port1 = *devicesim::ProxyModuleOf(agent->Mib())->Cpe(1);
        const std::string pvc = ".140000.1.32";
        port1.Set(devicesim::ParseOid(std::string(devicesim::CpeMibRootText) + ".2.3.1.7" + pvc),
                  snmp::AsnValue::MakeInteger(1));
        port1.Set(devicesim::ParseOid(".1.3.6.1.2.1.37.1.7.1.13" + pvc), snmp::AsnValue::MakeInteger(1));
        port1.Set(devicesim::ParseOid(".1.3.6.1.2.1.37.1.7.1.11" + pvc), snmp::AsnValue::MakeInteger(2));
        user.Clear();
    }

    GlobalDialog<TRemoteCPEManagementDialog> cpe{RemoteCPEManagementDialog};
};

TEST_F(SystemFailedPickTest, AWriteAfterAPickWhoseReadFailedSendsNothingOfThePortReadBefore)
{
    std::vector<FailedPickCase> cases;
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"}) {
        cases.push_back({"remote CPE PVC Delete", model, [this]() -> QDialog& { return *cpe; },
                         [this] { SetUpProxy(); },
                         [this] {
                             // Port 1's CPE lists 1/32 and 8/35; 8/35 picked, then port 2, whose
                             // CPE lists 8/35 alone.
                             Select(*cpe->PVCListView, "8");
                             operator_acts::Choose(*cpe->CPEPortNumComboBox, 1);
                         },
                         [this] { cpe->DeleteBtnClick(); }, "Get port-2 CPE's information failed!",
                         [] { return SetTexts{{".1.3.6.1.2.1.37.1.7.1.13.140000.8.35=6"}}; }, {}, {}, {},
                         // A refused information read does not stop the PVC walk, whose own
                         // refusal Delete then says.
                         "Get snmp information failed."});
    }
    for (const FailedPickCase& c : cases)
        Check(c);
}

}  // namespace system_failed_pick
