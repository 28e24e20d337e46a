// The system screens that write every field, shown again after a showing that read them whole
// while the device fails: nothing the earlier showing read goes out; after a whole re-showing
// they write what that showing read. A screen that writes only what the operator changed,
// opened while the device fails, says its own read failure for a write of nothing.

#include <memory>

#include <QComboBox>
#include <QRadioButton>

#include "dialogs/system/RemoteDSLAMDlg.h"
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"
#include "dialogs/system/SystemGeneralInfo.h"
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

// System information sends only what the operator changed; its menu reads it, then shows it.
// Opened while the device fails, first or again after a whole opening, Apply with nothing
// changed sends nothing and says the screen's own read failure.
TEST_F(SystemReShowingTest, AnOpeningWhoseReadFailsRefusesApplyWithTheScreensFailure)
{
    const QString failure = "Get System General Information failed!";
    std::unique_ptr<GlobalDialog<TSystemGeneralInfoDlg>> info;
    const auto open = [&] {
        platform::ui::RunHandler([&] { (*info)->RefreshBtnClick(); });
        (*info)->show();
    };
    const struct {
        const char* name;
        bool wholeFirst;
    } cases[] = {{"a first opening", false}, {"an opening after a whole one", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice("KWO_L_DC");
        info.reset();
        info = std::make_unique<GlobalDialog<TSystemGeneralInfoDlg>>(SystemGeneralInfoDlg);
        if (c.wholeFirst) {
            open();
            (*info)->reject();
        }
        SilenceDevice();
        Forget();
        open();
        EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", failure}));
        agent->SetFaults({});  // the device answers again
        Forget();
        platform::ui::RunHandler([&] { (*info)->ApplyBtnClick(); });
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{failure});
        (*info)->reject();
    }
}

}  // namespace system_re_showing
