// The system screens that write every field, shown again after a showing that read them whole
// while the device fails: nothing the earlier showing read goes out; after a whole re-showing
// they write what that showing read.

#include <QComboBox>
#include <QRadioButton>

#include "dialogs/system/RemoteDSLAMDlg.h"
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReShowing.h"
#include "tests/system/AccessTableTest.h"

namespace system_re_showing {

using snmp::AsnValue;

class SystemReShowingTest : public ReShowingTest<AccessTableTest> {
protected:
    void TearDown() override
    {
        SntpServerCount = 0;
        SntpServerListRead = {};
        ReShowingTest<AccessTableTest>::TearDown();
    }
    void SetInteger(const snmp::Oid& oid, int64_t value) { agent->Mib().Set(oid, AsnValue::MakeInteger(value)); }

    GlobalDialog<TSNTPProtocolConfigurationDialog> sntp{SNTPProtocolConfigurationDialog};
    GlobalDialog<TRemoteDSLAMDialog> remote{RemoteDSLAMDialog};
};

TEST_F(SystemReShowingTest, AReShowingWhoseReadFailsSendsNothingTheEarlierShowingRead)
{
    const std::string root = ".1.3.6.1.4.1." + PrivateMibRoot;
    const std::string root2 = ".1.3.6.1.4.1." + PrivateMibRoot2;
    const snmp::Oid sntpStatus = Private(".11.1.1.0");
    const snmp::Oid remoteStatus = Private2(".6.1.1.0");
    std::vector<ReShowingCase> cases;
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"})
        cases.push_back({"SNTP status", model, [this]() -> QDialog& { return *sntp; }, sntpStatus,
                         [&] { SetInteger(sntpStatus, 2); }, [&] { SetInteger(sntpStatus, 1); },
                         [this] { sntp->ApplyButtonClick(); }, "Get SNTP protocol status failed.",
                         {root + ".11.1.1.0=1"}});
    for (const char* model : {"KWO_VOVE_M_AC", "KWO_VOVE_L_DC"})
        cases.push_back({"remote DSLAM status", model, [this]() -> QDialog& { return *remote; }, remoteStatus,
                         [&] { SetInteger(remoteStatus, 1); }, [&] { SetInteger(remoteStatus, 0); },
                         [this] { remote->btnApplyClick(); }, "Get Status failed!", {root2 + ".6.1.1.0=0"}});
    for (const ReShowingCase& c : cases)
        Check(c);
}

}  // namespace system_re_showing
