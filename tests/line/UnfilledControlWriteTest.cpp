// What a failed read leaves in the line dialogs' hand-written writes: the power management's
// forced transition, the line profile's standards and rates, the profile a port range is mapped
// to, and the DSL profile made again from an earlier showing's values. After a read that failed (or one
// of another port that the failed read left on screen) nothing goes out that the operator has not
// set since, and the read's failure is said; the operator's own choice goes out, the value the
// failed read left chosen again included; a whole read writes as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "dialogs/line/DSLProfileConfigurationDlg.h"
#include "dialogs/line/DSLProfileMappingDlg.h"
#include "dialogs/line/DslProfileValues.h"
#include "dialogs/line/LineConfigObjects.h"
#include "dialogs/line/LineProfileDlg.h"
#include "dialogs/line/PowerManagementDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/SharedOids.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tools/devicesim/InterfacesModule.h"

namespace unfilled_line {

using operator_acts::Choose;

using read_failure::Mode;
using snmp::AsnValue;
using SetList = std::vector<std::vector<std::string>>;

std::string Text(const std::string& oid) { return OidToText(devicesim::ParseOid(oid)); }


// KWO_L_DC: port p (from 0) has line ifIndex 5 + p.
constexpr int Port1 = 0;
constexpr int Port2 = 1;

class ForceStateUnfilledTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        // The ports' last forced transitions: "L0 To L2 State" on port 1, "To L3 State" on port 2.
        agent->Mib().Set(ForceOid(Port1), AsnValue::MakeInteger(2));
        agent->Mib().Set(ForceOid(Port2), AsnValue::MakeInteger(3));
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        ASSERT_EQ(dialog->PowerManagementComboBox2->currentText(), "L0 To L2 State");
        Forget();
    }

    static snmp::Oid ForceOid(int port) { return devicesim::ParseOid(DslLineForcePowerStateOid + PortIfIndexText(port)); }
    // The first object of the port's read: the state now.
    static snmp::Oid ReadOid(int port) { return devicesim::ParseOid(DslLinePowerStateOid + PortIfIndexText(port)); }

    void Force()
    {
        Forget();
        platform::ui::RunHandler([&] { dialog->ForceStateBtnClick(); });
    }
    SetList Forced(int port, int value) const { return {{OidToText(ForceOid(port)) + "=" + std::to_string(value)}}; }

    GlobalDialog<TPowerManagementDialog> dialog{PowerManagementDialog};
};

// A whole read shows the port's last forced transition, and Force state sends it as read, also
// when a new showing reads the transition the list showed already.
TEST_F(ForceStateUnfilledTest, AWholeReadForcesTheTransitionItShows)
{
    Force();
    EXPECT_EQ(SetItemTexts(), Forced(Port1, 2));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set success."});
    platform::ui::RunHandler([&] { dialog->FormShow(); });
    Force();
    EXPECT_EQ(SetItemTexts(), Forced(Port1, 2));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set success."});
}

// The port's read fails each way: the transition shown is the one read before (here port 1's
// own), which Force state does not send; the operator's choice goes out.
TEST_F(ForceStateUnfilledTest, NoTransitionGoesOutThatAFailedReadLeft)
{
    for (const auto& [modeName, mode] : read_failure::Modes) {
        const auto faults = read_failure::GetFaultsFor(mode, ReadOid(Port1));
        if (!faults)
            continue;
        SCOPED_TRACE(modeName);
        ExpectSilentAgent();
        agent->SetFaults(*faults);
        Forget();
        platform::ui::RunHandler([&] { dialog->RefreshBtnClick(); });
        EXPECT_EQ(user.MessageTexts(), read_failure::GetCheckWords(mode) << "Get Power Management Information failed");
        agent->SetFaults({});
        Force();
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get Power Management Information failed"});
    }
    // The transition the failed read left, chosen again, is the operator's.
    Choose(*dialog->PowerManagementComboBox2, dialog->PowerManagementComboBox2->currentIndex());
    Force();
    EXPECT_EQ(SetItemTexts(), Forced(Port1, 2));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set success."});
}

// Another port whose read fails: the first port's transition stays on screen and is not forced
// on it; a transition the operator picks then is.
TEST_F(ForceStateUnfilledTest, AnotherPortsTransitionIsNotForcedOnAPortWhoseReadFailed)
{
    SilenceGetsUnder(ReadOid(Port2));
    Choose(*dialog->PowerManagementComboBox1, Port2);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get Power Management Information failed"});
    agent->SetFaults({});
    ASSERT_EQ(dialog->PowerManagementComboBox2->currentText(), "L0 To L2 State");
    Force();
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get Power Management Information failed"});

    Choose(*dialog->PowerManagementComboBox2, 3);  // "L2 To L0 State"
    Force();
    EXPECT_EQ(SetItemTexts(), Forced(Port2, 4));

    // Read whole, the port shows its own transition, which goes out untouched.
    agent->Mib().Set(ForceOid(Port2), AsnValue::MakeInteger(3));
    platform::ui::RunHandler([&] { dialog->RefreshBtnClick(); });
    ASSERT_EQ(dialog->PowerManagementComboBox2->currentText(), "To L3 State");
    Force();
    EXPECT_EQ(SetItemTexts(), Forced(Port2, 3));
}

// ---- The line profile --------------------------------------------------------------------------

class LineProfileUnfilledTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        for (int p : {Port1, Port2})
            devicesim::SetInterfaceStatus(agent->Mib(), 5 + p, AdminStatusUp, AdminStatusUp);
        // Rates in whole steps of 32 kbit/s but port 1's ATU-C minimum, 1000 kbit/s, which Apply
        // rounds up to 1024 and so sends.
        for (int p : {Port1, Port2}) {
            for (int column : {27, 28})
                agent->Mib().Set(Adsl(p, column), AsnValue::MakeUnsigned(snmp::asn::Gauge32, 832000));
            for (int column : {11, 12})
                agent->Mib().Set(Adsl(p, column), AsnValue::MakeUnsigned(snmp::asn::Gauge32, p == Port1 ? 1000000 : 1024000));
        }
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        ASSERT_EQ(dialog->LineProfileEdit12->text(), "1000");
        // Port 1 runs ADSL2 and ADSL2+.
        ASSERT_TRUE(dialog->ADSL2CheckBox->isChecked());
        Forget();
    }

    static snmp::Oid Adsl(int port, int column)
    {
        return devicesim::ParseOid(line::AdslLineConfOid(column, line::LineConfigIndex(port)));
    }
    static std::string Admin(int port) { return Text(IfAdminStatusOid + PortIfIndexText(port)) + "="; }
    // The first object of the port's read.
    static snmp::Oid ReadOid(int port) { return devicesim::ParseOid(AdslLineCodingOid + PortIfIndexText(port)); }

    void Apply()
    {
        Forget();
        platform::ui::RunHandler([&] { dialog->ApplyBtnClick(); });
    }
    // A failed read of port 2 after port 1 was read whole: port 1's values stay on screen.
    void PickPort2ThatFails()
    {
        SilenceGetsUnder(ReadOid(Port2));
        Choose(*dialog->LineProfileComboBox1, Port2);
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get Line Profile failed"});
        agent->SetFaults({});
    }
    // An Apply's SETs between port's line going down and coming up again.
    static SetList Around(int port, SetList writes)
    {
        writes.insert(writes.begin(), {Admin(port) + "2"});
        writes.push_back({Admin(port) + "1"});
        return writes;
    }
    std::array<QCheckBox*, 7> Boxes() const
    {
        const TLineProfileDialog& d = *dialog;
        return {d.GdmtCheckbox,  d.T1413CheckBox,     d.GliteCheckbox, d.AnnexLCheckBox,
                d.ADSL2CheckBox, d.ADSL2PlusCheckBox, d.AnnexMCheckBox};
    }

    GlobalDialog<TLineProfileDialog> dialog{LineProfileDialog};
};

// A whole read: the minimum rate the device holds goes up to the next step and is sent; the
// standards it ticked are not sent.
TEST_F(LineProfileUnfilledTest, AWholeReadSendsWhatTheNormalisationChanged)
{
    Apply();
    EXPECT_EQ(SetItemTexts(), Around(Port1, {{Text(line::AdslLineConfOid(11, line::LineConfigIndex(Port1))) + "=1024000",
                                              Text(line::AdslLineConfOid(12, line::LineConfigIndex(Port1))) + "=1024000"}}));
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" / ").toStdString();
}

// The port's read fails each way: the standards ticked by the read before count as changed,
// and Apply would write them, and the minimum rate it showed would be rounded and written.
// Nothing goes out, the line is not touched, and the read's failure is said.
TEST_F(LineProfileUnfilledTest, NothingAFailedReadLeftIsWritten)
{
    for (const auto& [modeName, mode] : read_failure::Modes) {
        const auto faults = read_failure::GetFaultsFor(mode, ReadOid(Port1));
        if (!faults)
            continue;
        SCOPED_TRACE(modeName);
        ExpectSilentAgent();
        agent->SetFaults(*faults);
        Forget();
        platform::ui::RunHandler([&] { dialog->RefreshBtnClick(); });
        EXPECT_EQ(user.MessageTexts(), read_failure::GetCheckWords(mode) << "Get Line Profile failed");
        agent->SetFaults({});
        Apply();
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get Line Profile failed"});
        EXPECT_EQ(dialog->LineProfileEdit12->text(), "1000");
    }
}

// Nothing to send is known only from a whole read of the port: a port that holds no standards and
// rates in whole steps, its read failing (read again, or at a first showing that leaves every
// field blank), is not taken down and up on a "Nothing Changed" guess, and the read's failure is
// said, not that a blank is no number. Every field typed over as shown is the operator's, but the
// standards boxes, untouched, still show the failed read's.
TEST_F(LineProfileUnfilledTest, NothingToSendAfterAFailedReadLeavesTheLineUp)
{
    agent->Mib().Set(devicesim::ParseOid(DslStandardsMaskOid + PortIfIndexText(Port2)),
                     AsnValue::MakeOctets(std::string(8, '\0')));
    Choose(*dialog->LineProfileComboBox1, Port2);
    Apply();
    EXPECT_EQ(SetItemTexts(), Around(Port2, {}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Nothing Changed"});
    enum class After { ReadAgain, EveryFieldTyped, FirstShowing };
    const std::pair<After, const char*> cases[] = {{After::ReadAgain, "port 2 read again"},
                                                   {After::EveryFieldTyped, "port 2 read again, every field typed"},
                                                   {After::FirstShowing, "a first showing"}};
    for (const auto& [modeName, mode] : read_failure::Modes) {
        for (const auto& [after, caseName] : cases) {
            const bool firstShowing = after == After::FirstShowing;
            const auto faults = read_failure::GetFaultsFor(mode, ReadOid(firstShowing ? Port1 : Port2));
            if (!faults)
                continue;
            SCOPED_TRACE(std::string(modeName) + ", " + caseName);
            TLineProfileDialog first;
            TLineProfileDialog& form = firstShowing ? first : *dialog;
            ExpectSilentAgent();
            agent->SetFaults(*faults);
            platform::ui::RunHandler([&] { firstShowing ? form.FormShow() : form.RefreshBtnClick(); });
            agent->SetFaults({});
            if (after == After::EveryFieldTyped) {
                // The texts as shown, before a pick of the rate mode sets the minimum rates.
                std::vector<std::pair<QLineEdit*, QString>> shown;
                for (QLineEdit* field : form.findChildren<QLineEdit*>())
                    shown.emplace_back(field, field->text());
                for (QComboBox* list : form.findChildren<QComboBox*>())
                    if (list != form.LineProfileComboBox1)
                        operator_acts::ChooseShown(*list);
                for (const auto& [field, text] : shown)
                    operator_acts::Type(*field, text);
            }
            Forget();
            platform::ui::RunHandler([&] { form.ApplyBtnClick(); });
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), QStringList{"Get Line Profile failed"});
        }
    }
}

// The standards that another port's read left go out only when the operator has set every box
// since (a box clicked twice keeps the tick the failed read left, now the operator's).
TEST_F(LineProfileUnfilledTest, AnotherPortsStandardsGoOnlyAsTheOperatorSetsThem)
{
    // Port 1's minimum rate is a whole step here: the standards alone are left to write.
    dialog->LineProfileEdit12->setText("1024");
    PickPort2ThatFails();
    Apply();
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get Line Profile failed"});

    const auto boxes = Boxes();
    for (size_t i = 0; i + 1 < boxes.size(); ++i) {
        boxes[i]->click();
        boxes[i]->click();
    }
    Apply();  // Annex M is still as the failed read left it
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get Line Profile failed"});

    LastOf(boxes)->click();
    LastOf(boxes)->click();
    Apply();
    const std::string lci = line::LineConfigIndex(Port2);
    ASSERT_EQ(SetItemTexts().size(), 4u);
    EXPECT_EQ(ElementOf(SetItemTexts(), 1), std::vector<std::string>{Text(DslLineAnnexTypeOid + lci) + "=5"});
    EXPECT_EQ(ElementOf(SetItemTexts(), 2).size(), 2u);
    EXPECT_EQ(user.MessageTexts(), QStringList{"set Line Profile success"});
}

// All the standards go in one write: each box another port's read left holds it back, the
// operator's clicks on all the others notwithstanding.
TEST_F(LineProfileUnfilledTest, EachStandardAnotherPortLeftHoldsTheStandardsBack)
{
    dialog->LineProfileEdit12->setText("1024");  // a whole step: the standards alone are left to write
    PickPort2ThatFails();
    const auto boxes = Boxes();
    for (const QCheckBox* left : boxes) {
        SCOPED_TRACE(left->objectName().toStdString());
        for (QCheckBox* box : boxes)
            if (box != left) {
                box->click();
                box->click();
            }
        Apply();
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get Line Profile failed"});
        // The clicks are taken back by a new failure of the read.
        SilenceGetsUnder(ReadOid(Port2));
        platform::ui::RunHandler([&] { dialog->RefreshBtnClick(); });
        agent->SetFaults({});
    }
}

// A rate the operator types after the failed read is theirs, and it goes out; another port's
// rate, rounded by Apply, does not.
TEST_F(LineProfileUnfilledTest, ARateTypedSinceTheFailedReadGoesOut)
{
    // No standards on port 1, so that the rates alone are left to write.
    agent->Mib().Set(devicesim::ParseOid(DslStandardsMaskOid + PortIfIndexText(Port1)), AsnValue::MakeOctets(std::string(8, '\0')));
    platform::ui::RunHandler([&] { dialog->RefreshBtnClick(); });
    PickPort2ThatFails();
    Apply();
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get Line Profile failed"});

    dialog->LineProfileEdit12->setText("2000");
    Apply();
    const std::string lci = line::LineConfigIndex(Port2);
    EXPECT_EQ(SetItemTexts(), Around(Port2, {{Text(line::AdslLineConfOid(11, lci)) + "=2016000",
                                              Text(line::AdslLineConfOid(12, lci)) + "=2016000"}}));
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" / ").toStdString();
}

// A rate that is no whole step, left on screen by port 1, would be rounded by Apply and so
// sent: none goes onto port 2, whose read failed, whichever rate field holds it. Nor is a rate
// that is no number, as port 1 answered its ATU-C maximum, taken for the operator's: Apply says
// the read's failure, not the text's.
TEST_F(LineProfileUnfilledTest, NoRateAnotherPortLeftIsRoundedOntoAPortWhoseReadFailed)
{
    agent->Mib().Set(devicesim::ParseOid(DslStandardsMaskOid + PortIfIndexText(Port1)), AsnValue::MakeOctets(std::string(8, '\0')));
    const struct {
        const char* name;
        const char* text;
        bool answered;  // the device's answer, else typed before the pick
    } cases[] = {
        {"LineProfileEdit13", "1000", false},
        {"LineProfileEdit20", "1000", false},
        {"LineProfileEdit21", "1000", false},
        {"LineProfileEdit13", "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        if (c.answered)
            agent->Mib().Set(Adsl(Port1, 13), AsnValue::MakeOctets(c.text));
        Choose(*dialog->LineProfileComboBox1, Port1);  // read whole
        ASSERT_NE(dialog->LineProfileComboBox2->currentText(), "fixed");
        // Whole steps, the minimum below the maximum, but in the field of this case.
        const std::pair<QLineEdit*, const char*> rates[] = {{dialog->LineProfileEdit12, "32"},
                                                            {dialog->LineProfileEdit13, "2048"},
                                                            {dialog->LineProfileEdit20, "32"},
                                                            {dialog->LineProfileEdit21, "2048"}};
        for (const auto& [rate, text] : rates)
            if (rate->objectName() != c.name)
                rate->setText(text);
            else if (!c.answered)
                rate->setText(c.text);
        ASSERT_EQ(dialog->findChild<QLineEdit*>(c.name)->text(), c.text);
        Forget();
        PickPort2ThatFails();
        Apply();
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get Line Profile failed"});
    }
}

// In fixed mode each minimum rate takes its maximum's figure: a maximum the operator typed after
// the failed read goes into both; one that read left goes into neither. Of each side in turn,
// the other side's minimum is its maximum already, so that only this side's copy changes.
TEST_F(LineProfileUnfilledTest, InFixedModeTheMinimumFollowsTheOperatorsMaximum)
{
    struct Side {
        const char* name;
        QLineEdit* minimum;
        QLineEdit* maximum;
        int minimumColumn;
        std::vector<int> otherSide;  // its minimum's two columns and its maximum's
        uint32_t otherRate;
        const char* typed;  // the operator's maximum, within the side's range
        std::string sent;   // what that maximum, rounded to its step, sends as the minimum
        const char* said;   // what the write then says, when the case tells
    };
    const Side sides[] = {
        {"ATU-C", dialog->LineProfileEdit12, dialog->LineProfileEdit13, 11, {25, 26, 27}, 832000, "4000", "4000000", "set Line Profile success"},
        {"ATU-R", dialog->LineProfileEdit20, dialog->LineProfileEdit21, 25, {11, 12, 13}, 2048000, "2000", "2016000", nullptr},
    };
    agent->Mib().Set(devicesim::ParseOid(DslStandardsMaskOid + PortIfIndexText(Port1)), AsnValue::MakeOctets(std::string(8, '\0')));
    agent->Mib().Set(Adsl(Port1, 2), AsnValue::MakeInteger(1));  // fixed
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        for (int column : side.otherSide)
            agent->Mib().Set(Adsl(Port1, column), AsnValue::MakeUnsigned(snmp::asn::Gauge32, side.otherRate));
        Choose(*dialog->LineProfileComboBox1, Port1);
        platform::ui::RunHandler([&] { dialog->RefreshBtnClick(); });
        ASSERT_EQ(dialog->LineProfileComboBox2->currentText(), "fixed");
        side.minimum->setText("1024");  // a whole step, so that only the copy changes it
        Forget();
        PickPort2ThatFails();
        ASSERT_NE(side.maximum->text(), "1024");
        Apply();
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get Line Profile failed"});

        side.maximum->setText(side.typed);
        Apply();
        const std::string lci = line::LineConfigIndex(Port2);
        const SetList sets = SetItemTexts();
        ASSERT_FALSE(sets.empty()) << user.MessageTexts().join(" / ").toStdString();
        EXPECT_EQ(FirstOf(sets), std::vector<std::string>{Admin(Port2) + "2"});
        std::vector<std::string> sent;
        for (const auto& set : sets)
            sent.insert(sent.end(), set.begin(), set.end());
        for (int column : {side.minimumColumn, side.minimumColumn + 1})
            EXPECT_NE(std::find(sent.begin(), sent.end(), Text(line::AdslLineConfOid(column, lci)) + "=" + side.sent),
                      sent.end())
                << column;
        if (side.said != nullptr)
            EXPECT_EQ(user.MessageTexts(), QStringList{side.said});
        else
            EXPECT_FALSE(user.MessageTexts().contains("Get Line Profile failed"));
    }
}

// ---- The DSL profile mapping ---------------------------------------------------------------------

class ProfileMappingUnfilledTest : public DeviceDialogTest {
protected:
    void Show() { platform::ui::RunHandler([&] { dialog->FormShow(); }); }
    // Ports 3 to 5 to the profile shown, then Apply.
    void Apply()
    {
        dialog->PortComboBox1->setCurrentIndex(2);
        dialog->PortComboBox2->setCurrentIndex(4);
        Forget();
        platform::ui::RunHandler([&] { dialog->ApplyButtonClick(); });
    }
    // The names the three ports were mapped to, in port order.
    std::vector<std::string> Mapped() const
    {
        std::vector<std::string> names;
        for (const auto& set : Sets())
            for (const auto& binding : set.bindings)
                names.push_back(binding.value.bytes);
        return names;
    }
    void Choose(int item)
    {
        dialog->MappingProfileComboBox->setCurrentIndex(item);
        emit dialog->MappingProfileComboBox->activated(item);
    }

    GlobalDialog<TDSLProfileMappingDialog> dialog{DSLProfileMappingDialog};
};

// A showing that "Connection lost!" stopped before its profile read keeps the names an earlier
// showing listed: the ports are mapped to none of them unless the operator picks it.
TEST_F(ProfileMappingUnfilledTest, AShowingThatReadNoProfileMapsToNoneOfAnEarlierOne)
{
    Show();
    ASSERT_EQ(dialog->MappingProfileComboBox->currentText(), "FAST");
    SilenceDevice();
    Forget();
    Show();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Connection lost!"});
    agent->SetFaults({});
    ASSERT_EQ(dialog->MappingProfileComboBox->currentText(), "FAST");
    Apply();
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});

    Choose(0);  // "FAST", as it stands
    Apply();
    EXPECT_EQ(Mapped(), (std::vector<std::string>{"FAST", "FAST", "FAST"}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set DSL profile mapping success!"});
}

// A profile read that fails each way offers no name; Apply says the read failed (not that no
// profile was chosen) and sends nothing. A whole read maps to the first name it listed.
TEST_F(ProfileMappingUnfilledTest, AFailedProfileReadMapsNothing)
{
    for (const auto& [modeName, mode] : read_failure::Modes) {
        SCOPED_TRACE(modeName);
        Show();
        ExpectSilentAgent();
        agent->SetFaults(read_failure::FaultsFor(mode, devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot2 + ".7.1.1")));
        Forget();
        platform::ui::RunHandler([&] { dialog->RefreshButtonClick(); });
        agent->SetFaults({});
        Apply();
        if (mode == Mode::ConnectionLostThenNoAnswer) {
            // The refresh stopped at "Connection lost!": the names the showing read stand.
            EXPECT_EQ(Mapped(), (std::vector<std::string>{"FAST", "FAST", "FAST"}));
            continue;
        }
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(dialog->MappingProfileComboBox->count(), 0);
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
    }
    Show();
    Apply();
    EXPECT_EQ(Mapped(), (std::vector<std::string>{"FAST", "FAST", "FAST"}));
}

// ---- The DSL profile configuration -------------------------------------------------------------

// A showing that "Connection lost!" stops before it reads keeps an earlier showing's list and
// values: Apply makes no profile again from them, and sends nothing, until a refresh reads them.
class ProfileConfigurationUnfilledTest : public DeviceDialogTest {};

TEST_F(ProfileConfigurationUnfilledTest, AShowingThatReadNoProfileMakesNoProfileAgain)
{
    GlobalDialog<TDSLProfileConfigurationDialog> configuration{DSLProfileConfigurationDialog};
    const auto apply = [&] {
        configuration->ATUCTargetSNREdit->setText("123");
        Forget();
        platform::ui::RunHandler([&] { configuration->ApplyButtonClick(); });
    };
    platform::ui::RunHandler([&] { configuration->FormShow(); });
    ASSERT_EQ(configuration->ProfileNameComboBox->currentText(), "FAST");
    SilenceDevice();
    Forget();
    platform::ui::RunHandler([&] { configuration->FormShow(); });
    EXPECT_EQ(user.MessageTexts(), QStringList{"Connection lost!"});
    agent->SetFaults({});
    apply();
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get DSL profile information failed."});

    // Every value the operator's own: the profile that holds the ports meanwhile would still be
    // taken from the earlier showing's list.
    for (const screen::Field& field : dslprofile::ProfileFields()) {
        QWidget* control = configuration->findChild<QWidget*>(field.control);
        ASSERT_NE(control, nullptr) << field.control;
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            const QString text = edit->text();
            edit->clear();
            edit->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            emit combo->activated(combo->currentIndex());
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            box->click();
            box->click();
        }
    }
    apply();
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get DSL profile information failed."});

    platform::ui::RunHandler([&] { configuration->RefreshButtonClick(); });
    apply();
    EXPECT_FALSE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply a DSL profile success!"});
}

}  // namespace unfilled_line
