// What a failed read leaves in the alarm dialogs' hand-written writes: the alarm inputs' and
// output's buttons after a read that failed (its reset state), and a port's thresholds that a
// failed read left (another port's values, or one typed before that read). Nothing of it goes
// out; the failed read's own failure is said; what the operator set since goes out, the button
// the failed read left clicked again included.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QRadioButton>

#include "dialogs/alarm/AlarmIOControlDlg.h"
#include "dialogs/alarm/AlarmProfileDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/SharedOids.h"
#include "tests/alarm/AlarmTestSupport.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/InterfacesModule.h"

namespace unfilled_alarm {

using SetList = std::vector<std::vector<std::string>>;

class AlarmIOUnfilledTest : public AlarmSettingTest {
protected:
    void SetUp() override
    {
        AlarmSettingTest::SetUp();
        UseDevice("KWO_VOVE_L_DC");
        Show();
    }
    void Show()
    {
        platform::ui::RunHandler([&] { dialog->FormShow(); });
    }
    void Apply()
    {
        Forget();
        platform::ui::RunHandler([&] { dialog->ApplyBtnClick(); });
    }
    static SetList Written(int mode, int profile, int enable)
    {
        return {{Canonical(AlarmOutputModeOid) + "=i:" + std::to_string(mode),
                 Canonical(AlarmInputProfileOid) + "=i:" + std::to_string(profile),
                 Canonical(AlarmInputEnableOid) + "=i:" + std::to_string(enable)}};
    }

    GlobalDialog<TAlarmIOControlDialog> dialog{AlarmIOControlDialog};
};

// After a read that failed each way, the reset state of that read (every input disabled, no
// output mode) is sent by no Apply: "Get Alarm I/O Control failed!" and no SET.
TEST_F(AlarmIOUnfilledTest, NothingOfAFailedReadGoesOut)
{
    for (const auto& [modeName, mode] : read_failure::Modes) {
        const auto faults = read_failure::GetFaultsFor(mode, devicesim::ParseOid(AlarmInputValueOid));
        if (!faults)
            continue;
        SCOPED_TRACE(modeName);
        ExpectSilentAgent();
        agent->SetFaults(*faults);
        Forget();
        platform::ui::RunHandler([&] { dialog->RefreshBtnClick(); });
        EXPECT_EQ(user.MessageTexts(), read_failure::GetCheckWords(mode) << "Get Alarm I/O Control failed!");
        agent->SetFaults({});
        Apply();
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get Alarm I/O Control failed!"});
    }
}

// The operator's buttons go out once every input and the output is theirs; a click on the
// button the failed read left checked is a choice as well.
TEST_F(AlarmIOUnfilledTest, TheOperatorsChoiceOfEveryInputAndTheOutputGoesOut)
{
    SilenceDevice();
    Show();
    agent->SetFaults({});
    dialog->Input1ProfileClose->click();
    dialog->Input2ProfileOpen->click();
    dialog->Input3Mask->click();  // checked by the failed read, chosen again
    dialog->Output3->click();
    Apply();  // input 4 is still as the failed read left it
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get Alarm I/O Control failed!"});

    dialog->Input4Mask->click();
    Apply();
    // Profile: every input but the open one (input 2, 0x4); enable: inputs 1 and 2.
    EXPECT_EQ(SetTexts(), Written(2, 0x8 | 0x2 | 0x1, 0x8 | 0x4));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set success."});
}

// Each input's value is its three buttons and the output's its four: a click on any of them,
// the one the failed read left checked included, is the operator's choice of that value. Apply
// goes out only when all five values are chosen.
struct Choice {
    const char* name;
    std::vector<const char*> clicks;  // the buttons the operator clicks after the failed read
    SetList sent;
};

TEST_F(AlarmIOUnfilledTest, EachInputAndTheOutputGoOnlyOnceChosen)
{
    const Choice choices[] = {
        {"input 1 left", {"Input2ProfileClose", "Input3ProfileOpen", "Input4Mask", "Output2"}, {}},
        {"input 2 left", {"Input1ProfileOpen", "Input3Mask", "Input4ProfileClose", "Output3"}, {}},
        {"input 3 left", {"Input1Mask", "Input2ProfileOpen", "Input4ProfileClose", "Output4"}, {}},
        {"the output left", {"Input1ProfileClose", "Input2Mask", "Input3ProfileOpen", "Input4ProfileOpen"}, {}},
        {"every input disabled", {"Input1Mask", "Input2Mask", "Input3Mask", "Input4Mask", "Output2"}, Written(1, 0xF, 0)},
        {"every input closed", {"Input1ProfileClose", "Input2ProfileClose", "Input3ProfileClose", "Input4ProfileClose",
                                "Output4"},
         Written(3, 0xF, 0xF)},
        {"every input open",
         {"Input1ProfileOpen", "Input2ProfileOpen", "Input3ProfileOpen", "Input4ProfileOpen", "Output1"},
         Written(0, 0, 0xF)},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        SilenceDevice();
        Show();
        agent->SetFaults({});
        for (const char* name : choice.clicks) {
            auto* button = dialog->findChild<QRadioButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            button->click();
        }
        Apply();
        EXPECT_EQ(SetTexts(), choice.sent);
        EXPECT_EQ(user.MessageTexts(),
                  QStringList{choice.sent.empty() ? "Get Alarm I/O Control failed!" : "Set success."});
    }
}

// Read whole, every button shows the device's settings and goes out as it stands.
TEST_F(AlarmIOUnfilledTest, AWholeReadSendsWhatItShows)
{
    agent->Mib().Set(devicesim::ParseOid(AlarmOutputModeOid), snmp::AsnValue::MakeInteger(1));
    agent->Mib().Set(devicesim::ParseOid(AlarmInputEnableOid), snmp::AsnValue::MakeInteger(0x6));
    agent->Mib().Set(devicesim::ParseOid(AlarmInputProfileOid), snmp::AsnValue::MakeInteger(0x2));
    Show();
    Apply();
    // Disabled inputs 1 and 4 go with their profile bits set.
    EXPECT_EQ(SetTexts(), Written(1, 0x8 | 0x2 | 0x1, 0x6));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set success."});
}

// ---- The alarm thresholds ----------------------------------------------------------------------

class AlarmThresholdUnfilledTest : public AlarmSettingTest {
protected:
    void SetUp() override
    {
        AlarmSettingTest::SetUp();
        for (int port : {1, 2})
            devicesim::SetInterfaceStatus(agent->Mib(), 4 + port, 1, 1);
        Show();
        Forget();
    }
    void Show()
    {
        platform::ui::RunHandler([&] { dialog->FormShow(); });
    }
    void ApplyTab1()
    {
        Forget();
        platform::ui::RunHandler([&] { dialog->ApplyBtn1Click(); });
    }
    // The port (from 1) picked, as the window does: its four tabs are read.
    void PickPort(int port)
    {
        dialog->AlarmProfileComboBox->setCurrentIndex(port - 1);
        emit dialog->AlarmProfileComboBox->activated(port - 1);
    }
    // The first object of tab 1's read and of the showing's.
    static snmp::Oid FirstThreshold(int port) { return devicesim::ParseOid(Canonical(TAlarmProfileDialog::SetOid(0, port))); }
    std::string Admin(int port) const { return Canonical(IfAdminStatusOid + std::to_string(4 + port)); }
    std::string Threshold(int position, int port) const { return Canonical(TAlarmProfileDialog::SetOid(position, port)); }

    GlobalDialog<TAlarmProfileDialog> dialog{AlarmProfileDialog};
};

// A value typed for port 1 stays on screen when port 2's read fails: it is not written to port
// 2, and no port goes down for it. A value typed after that read is written, the one it left
// typed again included.
TEST_F(AlarmThresholdUnfilledTest, AValueTypedForAnotherPortIsNotWritten)
{
    dialog->Edits[0]->setText("5");
    SilenceGetsUnder(FirstThreshold(2));
    PickPort(2);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get alarm profile information failed!"});
    agent->SetFaults({});
    ApplyTab1();
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get alarm profile information failed!"});

    dialog->Edits[1]->setText("6");
    ApplyTab1();  // the 5 is still port 1's
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";

    // The value the failed read left, typed again, is the operator's.
    dialog->Edits[0]->clear();
    dialog->Edits[0]->setText("5");
    ApplyTab1();
    EXPECT_EQ(SetTexts(), (SetList{{Admin(2) + "=i:2"}, {Threshold(0, 2) + "=i:5", Threshold(1, 2) + "=i:6"},
                                   {Admin(2) + "=i:1"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set alarm profile success."});
}

// A showing whose read fails each way leaves what was typed before it: no Apply writes that,
// and the showing's failure is said.
TEST_F(AlarmThresholdUnfilledTest, AValueTypedBeforeAFailedShowingIsNotWritten)
{
    for (const auto& [modeName, mode] : read_failure::Modes) {
        const auto faults = read_failure::GetFaultsFor(mode, FirstThreshold(1));
        if (!faults)
            continue;
        SCOPED_TRACE(modeName);
        dialog->Edits[0]->setText("5");
        ExpectSilentAgent();
        agent->SetFaults(*faults);
        Forget();
        Show();
        EXPECT_EQ(user.MessageTexts(), read_failure::GetCheckWords(mode) << "Get Alarm Profile information failed");
        agent->SetFaults({});
        ApplyTab1();
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get Alarm Profile information failed"});
        Show();  // read whole again
    }
    dialog->Edits[0]->setText("123");
    ApplyTab1();
    EXPECT_EQ(SetTexts(), (SetList{{Admin(1) + "=i:2"}, {Threshold(0, 1) + "=i:123"}, {Admin(1) + "=i:1"}}));
}

// Apply with nothing typed takes the port down and up ("Nothing changed.") only on a whole read of
// that port: after a read that failed (a first showing, a showing again, another port picked) it
// sends nothing and says that read's failure, not that a blank is no number.
TEST_F(AlarmThresholdUnfilledTest, NothingTypedAfterAFailedReadLeavesThePortUp)
{
    const struct {
        const char* name;
        int port;              // the port whose read fails
        bool firstShowing;
        QString failure;
    } situations[] = {
        {"a first showing", 1, true, "Get Alarm Profile information failed"},
        {"a showing again", 1, false, "Get Alarm Profile information failed"},
        {"port 2 picked", 2, false, "Get alarm profile information failed!"},
    };
    for (const auto& s : situations) {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            const auto faults = read_failure::GetFaultsFor(mode, FirstThreshold(s.port));
            if (!faults)
                continue;
            SCOPED_TRACE(std::string(s.name) + ", " + modeName);
            std::unique_ptr<TAlarmProfileDialog> first;
            TAlarmProfileDialog* form = dialog.get();
            if (s.firstShowing) {
                first = std::make_unique<TAlarmProfileDialog>();
                form = first.get();
            }
            ExpectSilentAgent();
            agent->SetFaults(*faults);
            if (s.port == 1) {
                platform::ui::RunHandler([&] { form->FormShow(); });
            } else {
                form->AlarmProfileComboBox->setCurrentIndex(1);
                emit form->AlarmProfileComboBox->activated(1);
            }
            agent->SetFaults({});
            Forget();
            platform::ui::RunHandler([&] { form->ApplyBtn1Click(); });
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), QStringList{s.failure});
            platform::ui::RunHandler([&] { form->FormShow(); });  // read whole again
        }
    }
    Forget();
    platform::ui::RunHandler([&] { dialog->ApplyBtn1Click(); });
    EXPECT_EQ(SetTexts(), (SetList{{Admin(1) + "=i:2"}, {Admin(1) + "=i:1"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Nothing changed."});
}

}  // namespace unfilled_alarm
