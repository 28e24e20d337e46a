// Power management of one port against the simulated device: rates shown in kbit/s and sent in
// bit/s, the items of Apply in their order between the line taken down and brought back, the
// checks in their order, and the forced transition.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/common/PortChoice.h"
#include "dialogs/line/PowerManagementDlg.h"
#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/SharedOids.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/LineModule.h"

namespace {

using snmp::AsnValue;

// The subtree of an OID text that ends with a dot.
snmp::Oid Subtree(std::string oid)
{
    oid.pop_back();
    return devicesim::ParseOid(oid);
}

// Port 2 of KWO_L_DC: line ifIndex 6, profile name "0000000006".
constexpr int Port2 = 1;
const std::string Line2 = "6";
const std::string Name2 = "48.48.48.48.48.48.48.48.48.54";

std::string Column(int column) { return OidToText(devicesim::ParseOid(DslLineConfigEntryOid + std::to_string(column) + "." + Name2)); }
std::string Admin() { return OidToText(devicesim::ParseOid(IfAdminStatusOid + Line2)); }

class PowerManagementTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        SetLine(AdminStatusUp);
        Open(Port2);
    }

    void SetLine(int32_t admin) { devicesim::SetInterfaceStatus(agent->Mib(), 6, admin, admin); }

    // The dialog showing port `p` as a refresh left it; the log and messages cleared.
    void Open(int p)
    {
        dialog->PowerManagementComboBox1->setCurrentIndex(p);
        dialog->RefreshBtnClick();
        Forget();
    }

    void Type(const QString& minRate, const QString& exit, const QString& entry, const QString& time)
    {
        dialog->PowerManagementEdit6->setText(minRate);
        dialog->PowerManagementEdit8->setText(exit);
        dialog->PowerManagementEdit7->setText(entry);
        dialog->PowerManagementEdit9->setText(time);
    }


    // Whether a GET followed the last SET (the read-back).
    bool ReadAfterLastSet() const
    {
        bool read = false;
        for (const auto& request : agent->Log()) {
            if (request.pduType == snmp::pdu::SetRequest)
                read = false;
            else if (request.pduType == snmp::pdu::GetRequest)
                read = true;
        }
        return read;
    }

    GlobalDialog<TPowerManagementDialog> dialog{PowerManagementDialog};
};

TEST_F(PowerManagementTest, TheChosenPortIsShownWithItsRatesInKbitPerSecond)
{
    // Port 2's factory values: L2 minimum 272000, entry 400000, exit 528000 bit/s, both modes.
    EXPECT_EQ(dialog->PowerManagementEdit6->text(), "272");
    EXPECT_EQ(dialog->PowerManagementEdit8->text(), "528");
    EXPECT_EQ(dialog->PowerManagementEdit7->text(), "400");
    EXPECT_EQ(dialog->PowerManagementEdit9->text(), "1800");
    EXPECT_EQ(dialog->PowerManagementComboBox3->currentText(), "L2 & L3 Enable");
    EXPECT_EQ(dialog->PowerManagementEdit1->text(), "L0 operation");

    // The remainder is dropped.
    agent->Mib().Set(devicesim::ParseOid(Column(41)), AsnValue::MakeInteger(8500));
    dialog->RefreshBtnClick();
    EXPECT_EQ(dialog->PowerManagementEdit6->text(), "8");
}

TEST_F(PowerManagementTest, StateAndTransitionValuesSelectTheirTexts)
{
    const struct {
        int32_t value;
        QString state;  // "keep": the edit keeps its text
        int transition;
    } cases[] = {
        {0, "L0 operation", 0}, {1, "keep", 0}, {2, "L2 operation", 1}, {3, "L3 operation", 2},
        {4, "--", 3},           {5, "keep", -1},
    };
    for (const auto& c : cases) {
        dialog->PowerManagementEdit1->setText("keep");
        agent->Mib().Set(devicesim::ParseOid(DslLinePowerStateOid + Line2), AsnValue::MakeInteger(c.value));
        agent->Mib().Set(devicesim::ParseOid(DslLineForcePowerStateOid + Line2), AsnValue::MakeInteger(c.value));
        dialog->RefreshBtnClick();
        EXPECT_EQ(dialog->PowerManagementEdit1->text(), c.state) << c.value;
        EXPECT_EQ(dialog->PowerManagementComboBox2->currentIndex(), c.transition) << c.value;
    }
}

TEST_F(PowerManagementTest, AllFiveChangedGoAsOneSetInTheirOrderWhileTheLineIsDown)
{
    Type("8", "30000", "0", "900");
    dialog->PowerManagementComboBox3->setCurrentIndex(1);  // L2 Enable
    dialog->ApplyBtnClick();

    EXPECT_EQ(SetItemTexts(), (std::vector<std::vector<std::string>>{
                              {Admin() + "=2"},
                              {Column(41) + "=8000", Column(49) + "=30000000", Column(48) + "=0", Column(50) + "=900",
                               Column(37) + "=0x40000000"},
                              {Admin() + "=1"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    // Read back: the device's row holds them and the dialog shows them.
    EXPECT_EQ(Number(devicesim::ParseOid(Column(41) + ".0")), 8000);
    EXPECT_EQ(dialog->PowerManagementEdit6->text(), "8");
}

TEST_F(PowerManagementTest, OnlyTheChangedFieldsAreSent)
{
    dialog->PowerManagementComboBox3->setCurrentIndex(0);  // Disable
    dialog->ApplyBtnClick();
    ASSERT_EQ(SetItemTexts().size(), 3u);
    EXPECT_EQ(SetItemTexts()[1], (std::vector<std::string>{Column(37) + "=0x00000000"}));

    // A shown 8 typed as 08 is a change, sent as 8000.
    agent->Mib().Set(devicesim::ParseOid(Column(41)), AsnValue::MakeInteger(8000));
    Open(Port2);
    dialog->PowerManagementEdit6->setText("08");
    dialog->ApplyBtnClick();
    ASSERT_EQ(SetItemTexts().size(), 3u);
    EXPECT_EQ(SetItemTexts()[1], (std::vector<std::string>{Column(41) + "=8000"}));
}

TEST_F(PowerManagementTest, NothingChangedStillTakesTheLineDownAndBackUp)
{
    dialog->PowerManagementEdit6->setText("5");
    dialog->RefreshBtnClick();  // the read puts back what the device holds
    agent->ClearLog();
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Nothing Changed"}));
    EXPECT_EQ(SetItemTexts(), (std::vector<std::vector<std::string>>{{Admin() + "=2"}, {Admin() + "=1"}}));
}

// The line comes back up only when it was up, also when the write is refused; a line whose
// status could not be read stays down. A refused write is not read back.
TEST_F(PowerManagementTest, TheLineComesBackUpOnlyWhenItWasUp)
{
    enum class Before { Up, Down, Unreadable };
    const struct {
        Before before;
        bool refused;
    } cases[] = {{Before::Up, false},         {Before::Up, true},         {Before::Down, false},
                 {Before::Down, true},        {Before::Unreadable, false}, {Before::Unreadable, true}};
    for (const auto& c : cases) {
        UseDevice("KWO_L_DC");
        if (c.before == Before::Unreadable)
            agent->Mib().Remove(devicesim::ParseOid(Admin()));
        else
            SetLine(c.before == Before::Up ? AdminStatusUp : AdminStatusDown);
        if (c.refused)
            RefuseSets(Subtree(DslLineConfigEntryOid));
        Open(Port2);
        dialog->PowerManagementEdit9->setText("901");
        dialog->ApplyBtnClick();

        std::vector<std::vector<std::string>> expected{{Admin() + "=2"}, {Column(50) + "=901"}};
        if (c.before == Before::Up)
            expected.push_back({Admin() + "=1"});
        const auto label = ::testing::Message() << static_cast<int>(c.before) << "/" << c.refused;
        EXPECT_EQ(SetItemTexts(), expected) << label;
        EXPECT_EQ(user.MessageTexts(), QStringList({c.refused ? "Set failed" : "Set success."})) << label;
        EXPECT_EQ(ReadAfterLastSet(), !c.refused) << label;
    }
}

TEST_F(PowerManagementTest, TheFirstFailingCheckIsShownAndNothingIsSent)
{
    const struct {
        const char* minRate;
        const char* exit;
        const char* entry;
        const char* time;
        QString message;  // empty: accepted
    } cases[] = {
        {"7", "500", "500", "899", "Entry Threshold Rate should be smaller than Exit Threshold Rate"},
        {"7", "500", "400", "899", "Power Management Mode L2 Minimum Rate's value is wrong"},
        {"1025", "500", "400", "900", "Power Management Mode L2 Minimum Rate's value is wrong"},
        {"8", "50000", "40000", "899", "Power Management Mode L2 Entry Threshold Rate's value is wrong"},
        {"8", "30001", "0", "899", "Power Management Mode L2 Exit Threshold Rate's value is wrong"},
        {"8", "500", "-1", "900", "Power Management Mode L2 Entry Threshold Rate's value is wrong"},
        {"8", "500", "400", "899", "Power Management Mode L2 Entry Rate Minimum Time's value is wrong"},
        {"8", "500", "400", "65536", "Power Management Mode L2 Entry Rate Minimum Time's value is wrong"},
        {"8", "30000", "0", "900", ""},
        {"1024", "30000", "29999", "65535", ""},
    };
    for (const auto& c : cases) {
        Open(Port2);
        Type(c.minRate, c.exit, c.entry, c.time);
        dialog->ApplyBtnClick();
        const std::string label = std::string(c.minRate) + "/" + c.exit + "/" + c.entry + "/" + c.time;
        if (c.message.isEmpty()) {
            EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."})) << label;
        } else {
            EXPECT_EQ(user.MessageTexts(), QStringList({c.message})) << label;
            EXPECT_TRUE(Sets().empty()) << label;  // the line is not touched either
        }
    }
}

TEST_F(PowerManagementTest, ATextThatIsNoNumberEndsApplyBeforeTheLineIsTouched)
{
    dialog->PowerManagementEdit9->setText("abc");
    dialog->ApplyBtn->click();
    EXPECT_EQ(user.MessageTexts(), QStringList({"'abc' is not a valid integer value"}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(PowerManagementTest, ASilentAgentGetsTheFailureAndNothingComesUp)
{
    dialog->PowerManagementEdit9->setText("901");
    SilenceDevice();
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Set failed"}));
    // Its status unread, the line is never set up.
    for (const auto& set : SetItemTexts())
        EXPECT_NE(set, std::vector<std::string>{Admin() + "=1"});
}

// A form whose first read failed shows its own first items, no value of the device: an Apply
// that would send them (the mode left at "Disable" beside the typed rates) sends nothing, the
// line not even taken down, and says the read failed. Once a read is whole, the typed rates go
// alone.
TEST_F(PowerManagementTest, AFormNeverReadSendsNoneOfItsOwnFirstItems)
{
    TPowerManagementDialog fresh;
    SilenceDevice();
    platform::ui::RunHandler([&] { fresh.FormShow(); });
    agent->SetFaults({});
    Forget();

    fresh.PowerManagementComboBox1->setCurrentIndex(Port2);
    const auto typeRates = [&] {
        fresh.PowerManagementEdit6->setText("8");
        fresh.PowerManagementEdit8->setText("30000");
        fresh.PowerManagementEdit7->setText("0");
        fresh.PowerManagementEdit9->setText("900");
    };
    typeRates();
    platform::ui::RunHandler([&] { fresh.ApplyBtnClick(); });
    EXPECT_TRUE(SetItemTexts().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Power Management Information failed"}));

    platform::ui::RunHandler([&] { fresh.RefreshBtnClick(); });
    typeRates();
    Forget();
    platform::ui::RunHandler([&] { fresh.ApplyBtnClick(); });
    ASSERT_EQ(SetItemTexts().size(), 3u);
    EXPECT_EQ(ElementOf(SetItemTexts(), 1), (std::vector<std::string>{Column(41) + "=8000", Column(49) + "=30000000",
                                                                      Column(48) + "=0", Column(50) + "=900"}));
}

// A showing whose read failed, the first (its rates left blank) or one after a whole showing (the
// rates that showing read): Apply, nothing touched, sends nothing, the line not even taken down,
// and says that the read failed, not that a blank is no number. The last port of a 16- and of a
// 48-port device.
TEST_F(PowerManagementTest, ApplyAfterAShowingWhoseReadFailedSendsNothingAndSaysThatFailure)
{
    for (const auto& [model, ports] : {std::pair{"KWO_S_DC", 16}, std::pair{"KWO_L_DC", 48}}) {
        for (const bool shownWholeBefore : {false, true}) {
            for (const auto& [name, mode] : read_failure::Modes) {
                const auto faults = read_failure::GetFaultsFor(mode, Subtree(DslLinePowerStateOid));
                if (!faults)
                    continue;
                SCOPED_TRACE(std::string(model) + (shownWholeBefore ? ", shown whole before, " : ", first showing, ") +
                             name);
                UseDevice(model);
                InstallPortOpener([ports] { return PortOpener{true, ports - 1}; });
                TPowerManagementDialog form;
                // Shown and closed as the program does it.
                if (shownWholeBefore) {
                    form.show();
                    form.reject();
                }
                agent->SetFaults(*faults);
                ExpectSilentAgent();
                form.show();
                InstallPortOpener({});
                ASSERT_EQ(form.PowerManagementComboBox1->currentIndex(), ports - 1);
                agent->SetFaults({});
                platform::SetTimeScale(TimeScale);
                Forget();
                platform::ui::RunHandler([&] { form.ApplyBtnClick(); });
                EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
                EXPECT_EQ(user.MessageTexts(), QStringList{"Get Power Management Information failed"});
            }
        }
    }
}

TEST_F(PowerManagementTest, ForceStateSendsTheChosenTransitionAndLeavesTheLineAlone)
{
    const struct {
        int item;
        int32_t sent;
        QString stateAfter;  // the device moves the line to the state the transition names
    } cases[] = {{2, 3, "L3 operation"}, {0, 0, "L0 operation"}, {1, 2, "L2 operation"}, {3, 4, "L0 operation"}};
    const std::string force = OidToText(devicesim::ParseOid(DslLineForcePowerStateOid + Line2));
    for (const auto& c : cases) {
        agent->ClearLog();
        user.Clear();
        dialog->PowerManagementComboBox2->setCurrentIndex(c.item);
        dialog->ForceStateBtnClick();
        EXPECT_EQ(SetItemTexts(), (std::vector<std::vector<std::string>>{{force + "=" + std::to_string(c.sent)}}))
            << c.item;
        EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."})) << c.item;
        dialog->RefreshBtnClick();
        EXPECT_EQ(dialog->PowerManagementEdit1->text(), c.stateAfter) << c.item;
    }
    RefuseSets(Subtree(DslLineForcePowerStateOid));
    user.Clear();
    dialog->ForceStateBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed."}));
}

TEST_F(PowerManagementTest, OpenedFromThePortPopupReadsThePickedPort)
{
    InstallPortOpener([] { return PortOpener{true, 10}; });
    agent->ClearLog();
    dialog->FormShow();
    InstallPortOpener({});
    EXPECT_EQ(dialog->PowerManagementComboBox1->currentIndex(), 10);
    EXPECT_EQ(dialog->PowerManagementComboBox1->count(), 48);
    const int32_t l2 = devicesim::FactoryLineValues(11).l2MinRate;
    EXPECT_EQ(dialog->PowerManagementEdit6->text(), QString::number(l2 / 1000));
}

}  // namespace
