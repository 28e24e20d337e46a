// The bridging screens that write every field, shown again after a showing that read them whole
// while the device fails: nothing the earlier showing read goes out; after a whole re-showing
// they write what that showing read.

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/bridge/BridgeStatusDlg.h"
#include "dialogs/bridge/RSTPConfigurationDlg.h"
#include "tests/bridge/SpanningTreeTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tests/snmp_ui/ReShowing.h"

namespace bridge_re_showing {

class BridgeReShowingTest : public ReShowingTest<SpanningTreeTest> {
protected:
    NoPortOpener noPortOpener;
    GlobalDialog<TBridgingStatusSetupDialog> status{BridgingStatusSetupDialog};
    GlobalDialog<TRSTPConfigurationDialog> rstp{RSTPConfigurationDialog};
};

TEST_F(BridgeReShowingTest, AReShowingWhoseReadFailsSendsNothingTheEarlierShowingRead)
{
    const std::string root = ".1.3.6.1.4.1." + PrivateMibRoot;
    const std::string root2 = ".1.3.6.1.4.1." + PrivateMibRoot2;
    const snmp::Oid bridging = Private(".6.2.15.0");
    const snmp::Oid rstpStatus = Private2(".4.1.1.0");
    std::vector<ReShowingCase> cases;
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"}) {
        cases.push_back({"bridging status", model, [this]() -> QDialog& { return *status; }, bridging,
                         [&] { SetInteger(bridging, 2); }, [&] { SetInteger(bridging, 1); },
                         [this] { status->ApplyBtnClick(); }, "Get Status of System Protocol failed",
                         {root + ".6.2.15.0=1"}});
        cases.push_back({"RSTP bridge", model, [this]() -> QDialog& { return *rstp; }, rstpStatus,
                         [&] { SetInteger(rstpStatus, 0); }, [&] { SetInteger(rstpStatus, 1); },
                         [this] { rstp->ApplyDSLAMButtonClick(); }, "Get snmp information failed.",
                         {root2 + ".4.1.1.0=1"}});
    }
    for (const ReShowingCase& c : cases)
        Check(c);
}

}  // namespace bridge_re_showing
