// The line profile dialog against the simulated device: the rates in steps of 32, the SETs of
// an Apply in order (line down, maximum rate, batch, standards, line up), what is sent when a
// field alone changed, and the device's refusals.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "dialogs/line/LineConfigObjects.h"
#include "dialogs/line/LineProfileDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/RowStatus.h"
#include "tests/snmp_ui/OpenedDialogTest.h"
#include "tools/devicesim/InterfacesModule.h"

namespace {

// Port 1 of KWO_L_DC: line ifIndex 5, ATM ifIndex 149.
constexpr int Port1 = 0;
const std::string Line1 = "5";

// OIDs in the text form SetItemTexts reports; Admin gives the prefix of the admin-status SET that
// Around completes with 2 (down) and 1 (up).
std::string Text(const std::string& oid) { return OidToText(devicesim::ParseOid(oid)); }
std::string Lci() { return line::LineConfigIndex(Port1); }
std::string Adsl(int column) { return Text(line::AdslLineConfOid(column, Lci())); }
std::string Admin() { return Text(IfAdminStatusOid + Line1) + "="; }
// 832000 bit/s is 832 kbit/s, which is 26 × 32 and so already a whole step.
constexpr uint32_t AturMaxRate = 832000;

using SetList = std::vector<std::vector<std::string>>;

class LineProfileTest : public OpenedDialogTest<TLineProfileDialog, &LineProfileDialog> {
protected:
    void SetUp() override
    {
        // The device is prepared first and Open is called last, so the dialog's first read sees
        // ifIndex 5 up and the whole-step ATU-R rates.
        DeviceDialogTest::SetUp();
        devicesim::SetInterfaceStatus(agent->Mib(), 5, AdminStatusUp, AdminStatusUp);
        // Rates in whole steps of 32 kbit/s, as Apply writes them: an untouched rate is not sent.
        for (const int column : {27, 28})
            agent->Mib().Set(devicesim::ParseOid(Adsl(column)), snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, AturMaxRate));
        Open();
    }

    // An Apply's SETs between the line going down and coming up again.
    static SetList Around(SetList writes)
    {
        // Each inner vector is one SET request; the batch requests sit between the line-down and
        // line-up requests.
        writes.insert(writes.begin(), {Admin() + "2"});
        writes.push_back({Admin() + "1"});
        return writes;
    }

};

TEST_F(LineProfileTest, ShowsThePortAsTheDeviceHoldsIt)
{
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Dialog().LineProfileComboBox1->count(), 48);
    EXPECT_EQ(Dialog().LineProfileComboBox3->currentText(), "interleaved Only");
    EXPECT_EQ(Dialog().LineProfileComboBox7->currentText(), "adsl2NonovlpM1");
    EXPECT_EQ(Dialog().LineProfileEdit13->text(), "8032");
    EXPECT_EQ(Dialog().LineProfileEdit21->text(), "832");
    EXPECT_EQ(Dialog().LineProfileEdit6->text(), "70");
    // Port 1 runs ADSL2 and ADSL2+, which make the annex boxes available.
    EXPECT_TRUE(Dialog().ADSL2CheckBox->isChecked());
    EXPECT_TRUE(Dialog().ADSL2PlusCheckBox->isChecked());
    EXPECT_FALSE(Dialog().GdmtCheckbox->isChecked());
    EXPECT_TRUE(Dialog().AnnexMCheckBox->isEnabled());
}

TEST_F(LineProfileTest, RatesGoUpToTheNextStepOf32BeforeTheirChecks)
{
    // Each case gives the field as a member pointer, the typed text, the text after rounding up,
    // the expected messages and the SETs.
    const struct {
        QLineEdit* TLineProfileDialog::*field;
        const char* typed;
        const char* normalised;
        QStringList messages;
        SetList sets;
    } cases[] = {
        {&TLineProfileDialog::LineProfileEdit12, "1000", "1024", {},
         Around({{Adsl(11) + "=1024000", Adsl(12) + "=1024000"}})},
        {&TLineProfileDialog::LineProfileEdit13, "28001", "28032",
         {"ATUC Maximum TX Rate's value should be between 64~28000"}, {}},
        {&TLineProfileDialog::LineProfileEdit13, "28000", "28000", {"set Line Profile success"},
         Around({{Adsl(13) + "=28000000", Adsl(14) + "=28000000"},
                 {Text(AtmLayerMaxRateOid + "149") + "=28000"}})},
    };
    for (const auto& c : cases) {
        // Refresh resets the fields from the device, and the log and messages are cleared, so each
        // case sees only its own Apply.
        Dialog().RefreshBtnClick();
        agent->ClearLog();
        user.Clear();
        QLineEdit* field = Dialog().*c.field;
        field->setText(c.typed);
        Dialog().ApplyBtnClick();
        EXPECT_EQ(field->text(), c.normalised) << c.typed;
        EXPECT_EQ(user.MessageTexts(), c.messages) << c.typed;
        EXPECT_EQ(SetItemTexts(), c.sets) << c.typed;
    }
}

TEST_F(LineProfileTest, NothingChangedStillTakesTheLineDownAndUpAndReadsBack)
{
    Dialog().ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Nothing Changed"}));
    EXPECT_EQ(SetItemTexts(), Around({}));
    ASSERT_FALSE(agent->Log().empty());
    // The device is read back even when no field changed.
    EXPECT_EQ(agent->Log().back().pduType, snmp::pdu::GetRequest);  // the read-back
}

TEST_F(LineProfileTest, EveryFieldChangedGoesAsOneBatchOfAllItsItems)
{
    // Every field of the table but the maximum rate, which has requests of its own.
    Dialog().LineProfileComboBox3->setCurrentIndex(0);
    Dialog().LineProfileComboBox2->setCurrentIndex(2);
    Dialog().LineProfileComboBox6->setCurrentIndex(1);
    Dialog().LineProfileComboBox7->setCurrentIndex(3);
    QLineEdit* margins[] = {Dialog().LineProfileEdit6,  Dialog().LineProfileEdit7,  Dialog().LineProfileEdit8,
                            Dialog().LineProfileEdit9,  Dialog().LineProfileEdit15, Dialog().LineProfileEdit16,
                            Dialog().LineProfileEdit17, Dialog().LineProfileEdit23, Dialog().LineProfileEdit24,
                            Dialog().LineProfileEdit25};
    for (QLineEdit* margin : margins)
        margin->setText("111");
    for (QLineEdit* time : {Dialog().LineProfileEdit10, Dialog().LineProfileEdit11, Dialog().LineProfileEdit18,
                            Dialog().LineProfileEdit19})
        time->setText("222");
    Dialog().LineProfileEdit14->setText("33");
    Dialog().LineProfileEdit22->setText("44");
    Dialog().LineProfileEdit12->setText("64");
    Dialog().LineProfileEdit20->setText("64");
    Dialog().LineProfileEdit21->setText("640");
    Dialog().ApplyBtnClick();

    EXPECT_TRUE(user.MessageTexts().isEmpty());
    const SetList sets = SetItemTexts();
    ASSERT_EQ(sets.size(), 3u);
    const std::string lci = Lci();
    // Margins typed as 111 and times as 222 go unchanged. Rates go in bit/s: 64 becomes 64000, and
    // 640 (20 × 32) becomes 640000.
    const std::vector<std::string> batch{
        Text(DslLineTypeOid + lci) + "=2", Adsl(2) + "=3",    Adsl(4) + "=111",       Adsl(5) + "=111",
        Adsl(7) + "=111",                  Adsl(8) + "=111",  Adsl(11) + "=64000",    Adsl(12) + "=64000",
        Adsl(15) + "=33",                  Adsl(18) + "=111", Adsl(21) + "=111",      Adsl(22) + "=111",
        Adsl(25) + "=64000",               Adsl(26) + "=64000", Adsl(27) + "=640000", Adsl(28) + "=640000",
        Adsl(29) + "=44",                  Text(DslLineTrellisOid + lci) + "=2", Adsl(6) + "=111",
        Adsl(19) + "=111",                 Adsl(20) + "=111", Text(DslLinePsdMaskOid + lci) + "=32768",
        Adsl(9) + "=222",                  Adsl(10) + "=222", Adsl(23) + "=222",      Adsl(24) + "=222"};
    EXPECT_EQ(sets[1], batch);
    // The field shows the value read back after Apply, which is the one written.
    EXPECT_EQ(Dialog().LineProfileEdit24->text(), "111");  // read back from the device
}

TEST_F(LineProfileTest, AStandardsBoxAloneSendsTheAnnexTypeThenTheMaskWithItsStartBin)
{
    // Ticking G.dmt beside the device's ADSL2 and ADSL2+ sends the annex type (5) alone first,
    // then the mask together with start bin 6.
    Dialog().GdmtCheckbox->setChecked(true);
    Dialog().ApplyBtnClick();
    EXPECT_EQ(SetItemTexts(), Around({{Text(DslLineAnnexTypeOid + Lci()) + "=5"},
                                  {Text(DslStandardsMaskOid + Line1) + "=0x2000002800000000",
                                   Text(DslLineTxStartBinOid + Lci()) + "=6"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"set Line Profile success"}));
    EXPECT_TRUE(Dialog().GdmtCheckbox->isChecked());
}

TEST_F(LineProfileTest, UntickingTheLastAdsl2StandardClearsAndDisablesTheAnnexes)
{
    // Annex M stays ticked while ADSL2+ remains; only unticking the last ADSL2 standard clears it
    // and disables both annex boxes.
    Dialog().AnnexMCheckBox->setChecked(true);
    Dialog().ADSL2CheckBox->setChecked(false);
    EXPECT_TRUE(Dialog().AnnexMCheckBox->isChecked());
    Dialog().ADSL2PlusCheckBox->setChecked(false);
    EXPECT_FALSE(Dialog().AnnexMCheckBox->isChecked());
    EXPECT_FALSE(Dialog().AnnexMCheckBox->isEnabled());
    EXPECT_FALSE(Dialog().AnnexLCheckBox->isEnabled());
}

TEST_F(LineProfileTest, ARefusedBatchLeavesTheStandardsAloneAndBringsTheLineBackUp)
{
    // Refusing column 4 fails the batch: the standards' SETs are skipped, but the line-up request
    // is still sent.
    RefuseSets(devicesim::ParseOid(Adsl(4)));
    Dialog().LineProfileEdit6->setText("100");
    Dialog().GdmtCheckbox->setChecked(true);
    Dialog().ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"set Line Profile failed"}));
    EXPECT_EQ(SetItemTexts(), Around({{Adsl(4) + "=100"}}));
}

TEST_F(LineProfileTest, AShortMaskReadsItsMissingOctetsAsClear)
{
    // A one-octet mask, 0xA0: T1.413 and G.dmt are read from it, and every missing octet reads as
    // clear.
    agent->Mib().Set(devicesim::ParseOid(DslStandardsMaskOid + Line1), snmp::AsnValue::MakeOctets(std::string("\xA0", 1)));
    Dialog().RefreshBtnClick();
    EXPECT_TRUE(Dialog().GdmtCheckbox->isChecked());
    EXPECT_TRUE(Dialog().T1413CheckBox->isChecked());
    EXPECT_FALSE(Dialog().ADSL2CheckBox->isChecked());
    EXPECT_FALSE(Dialog().AnnexMCheckBox->isChecked());
}

TEST_F(LineProfileTest, ASilentAgentGetsTheFailuresAndKeepsTheFields)
{
    // The silent device gives two messages on Refresh, and the fields keep the last values read
    // (8032).
    SilenceDevice();
    platform::ui::RunHandler([&] { Dialog().RefreshBtnClick(); });
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Get Line Profile failed"}));
    EXPECT_EQ(Dialog().LineProfileEdit13->text(), "8032");
    user.Clear();
    Dialog().LineProfileEdit6->setText("100");
    // The standards the read before ticked count as changed after a failed read: not written
    // until the operator sets them.
    platform::ui::RunHandler([&] { Dialog().ApplyBtnClick(); });
    // After a failed read, Apply reports that read's failure instead of writing.
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Line Profile failed"}));
    for (QCheckBox* box : {Dialog().GdmtCheckbox, Dialog().T1413CheckBox, Dialog().GliteCheckbox, Dialog().AnnexLCheckBox,
                           Dialog().ADSL2CheckBox, Dialog().ADSL2PlusCheckBox, Dialog().AnnexMCheckBox}) {
        // Clicking each box twice leaves it as it was but counts it as set by the operator, so the
        // next Apply writes. It then reaches the silent device and fails.
        box->click();
        box->click();
    }
    user.Clear();
    platform::ui::RunHandler([&] { Dialog().ApplyBtnClick(); });
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "set Line Profile failed"}));
}

}  // namespace
