// The line forms whose port or profile list reads when an item is picked: after a pick whose
// read failed, a write untouched sends nothing of the item read before and says that read's
// failure; after a whole pick it does what it always did.

#include <QComboBox>

#include "dialogs/line/LineConfigObjects.h"
#include "dialogs/line/PowerManagementDlg.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/FailedPick.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tools/devicesim/InterfacesModule.h"

namespace line_failed_pick {

class LineFailedPickTest : public FailedPickTest<DeviceDialogTest> {
protected:
    GlobalDialog<TPowerManagementDialog> power{PowerManagementDialog};

    void SetIntegerText(const std::string& oid, int64_t value)
    {
        agent->Mib().Set(devicesim::ParseOid(oid), snmp::AsnValue::MakeInteger(value));
    }
    void LineUp(int port)
    {
        devicesim::SetInterfaceStatus(agent->Mib(), static_cast<uint32_t>(std::stoi(PortIfIndexText(port))), 1, 1);
    }
    static std::string Text(const std::string& oid) { return OidToText(devicesim::ParseOid(oid)); }
};

TEST_F(LineFailedPickTest, AWriteAfterAPickWhoseReadFailedSendsNothingOfTheItemReadBefore)
{
    std::vector<FailedPickCase> cases;
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"}) {
        cases.push_back(
            {"power management Apply", model, [this]() -> QDialog& { return *power; },
             [this] {
                 // Port 1's L2 minimum rate differs from port 2's; both lines up.
                 SetIntegerText(DslLineConfigEntryOid + "41." + line::PowerManagementIndex(0), 300000);
                 LineUp(0);
                 LineUp(1);
             },
             [this] { operator_acts::Choose(*power->PowerManagementComboBox1, 1); },
             [this] { power->ApplyBtnClick(); }, "Get Power Management Information failed",
             [this] {
                 const std::string admin = Text(IfAdminStatusOid + PortIfIndexText(1));
                 return SetTexts{{admin + "=2"}, {admin + "=1"}};
             },
             {"Nothing Changed"}});
    }
    for (const FailedPickCase& c : cases)
        Check(c);
}

}  // namespace line_failed_pick
