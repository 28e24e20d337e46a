// The ADSL alarm thresholds of a port against the simulated device: the one read of every
// threshold, the ranges, and the SETs of an Apply: the port goes down on every Apply that
// passed the ranges, comes back up when it was up, and the tab is read again after it when the
// last SET succeeded.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/alarm/AlarmProfileDlg.h"
#include "dialogs/common/PortChoice.h"
#include "snmp/SharedOids.h"
#include "tests/ElementOf.h"
#include "tests/alarm/AlarmTestSupport.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/AlarmProfileModule.h"
#include "tools/devicesim/InterfacesModule.h"

namespace {

using snmp::AsnValue;

// AlarmSettingTest supplies the device, the SET log and Canonical.
class AlarmProfileTest : public AlarmSettingTest {
protected:
    void TearDown() override
    {
        // Clears the port opener a test may install, before the base teardown runs, so no later
        // test starts on a chosen port.
        InstallPortOpener({});
        AlarmSettingTest::TearDown();
    }
    // Port n is ifIndex 4 + n, so port 1 is interface 5.
    std::string Admin(int port) const { return Canonical(IfAdminStatusOid + std::to_string(4 + port)); }
    void SetAdmin(int port, int status) { devicesim::SetInterfaceStatus(agent->Mib(), 4 + port, status, 1); }
    // Position 0 is LOF of tab 1 (the standard table, column 2); position 9 LOF of tab 2.
    std::string Threshold(int position, int port) const { return Canonical(TAlarmProfileDialog::SetOid(position, port)); }

    GlobalDialog<TAlarmProfileDialog> dialog{AlarmProfileDialog};
};

// The opener's {true, 5} picks combo index 5, which is "port-6" of 48.
TEST_F(AlarmProfileTest, ShowingReadsEveryThresholdOfThePortPickedOnTheMonitorInOneGet)
{
    InstallPortOpener([] { return PortOpener{true, 5}; });
    dialog->FormShow();
    EXPECT_EQ(dialog->AlarmProfileComboBox->count(), 48);
    EXPECT_EQ(dialog->AlarmProfileComboBox->currentText(), "port-6");
    // Two GETs: one connection check, then a single GET whose 31 bindings carry the port's
    // thresholds.
    EXPECT_EQ(Requests(snmp::pdu::GetRequest), 2u);  // the connection check, then the thresholds
    EXPECT_EQ(LastOf(agent->Log()).bindings.size(), 31u);
    EXPECT_EQ(TAlarmProfileDialog::ReadOid(0, 1), ".1.3.6.1.2.1.10.94.1.1.15.1.2.48.48.48.48.48.48.48.48.48.53..");
    // FactoryThreshold's arguments are port, table and column, here port 6.
    EXPECT_EQ(dialog->Edits[0]->text().toStdString(), std::to_string(devicesim::FactoryThreshold(6, 0, 2)));
    EXPECT_EQ(dialog->Edits[29]->text().toStdString(), std::to_string(devicesim::FactoryThreshold(6, 2, 16)));
    // Position 8 has a hidden edit, yet the value read for it is still kept in LastReadValues.
    EXPECT_EQ(dialog->LastReadValues[8], std::to_string(devicesim::FactoryThreshold(6, 2, 1)));
    EXPECT_TRUE(dialog->Edits[8]->isHidden());
}

TEST_F(AlarmProfileTest, NothingChangedStillTakesTheUpPortDownAndUp)
{
    // Admin status 1 is up, 2 is down.
    SetAdmin(1, 1);
    dialog->FormShow();
    agent->ClearLog();
    user.Clear();
    dialog->ApplyBtn1Click();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Nothing changed."});
    // Each SET carries one binding. Even with nothing changed, the up port is set to 2 and then
    // back to 1.
    EXPECT_EQ(SetTexts(), (std::vector<std::vector<std::string>>{{Admin(1) + "=i:2"}, {Admin(1) + "=i:1"}}));
    EXPECT_EQ(Number(devicesim::ParseOid(Admin(1))), 1);
}

TEST_F(AlarmProfileTest, AChangedFieldIsWrittenWithThePortDownAndTheUpPortComesBack)
{
    SetAdmin(1, 1);
    dialog->FormShow();
    // "007" is sent as the integer 7. After the re-read, the field shows "7".
    dialog->Edits[9]->setText("007");
    agent->ClearLog();
    user.Clear();
    dialog->ApplyBtn2Click();
    EXPECT_EQ(SetTexts(), (std::vector<std::vector<std::string>>{
                              {Admin(1) + "=i:2"}, {Threshold(9, 1) + "=i:7"}, {Admin(1) + "=i:1"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set alarm profile success."});
    EXPECT_EQ(dialog->Edits[9]->text(), "7");
    EXPECT_EQ(Number(devicesim::ParseOid(Admin(1))), 1);
}

TEST_F(AlarmProfileTest, APortThatWasDownStaysDown)
{
    SetAdmin(2, 2);
    // Combo index 1 is port-2, and RefreshBtn1Click reads that port's first tab.
    dialog->AlarmProfileComboBox->setCurrentIndex(1);
    dialog->RefreshBtn1Click();
    dialog->Edits[0]->setText("900");
    agent->ClearLog();
    dialog->ApplyBtn1Click();
    // The port was down when Apply started, so no SET brings it back up.
    EXPECT_EQ(SetTexts(), (std::vector<std::vector<std::string>>{{Admin(2) + "=i:2"}, {Threshold(0, 2) + "=i:900"}}));
    EXPECT_EQ(Number(devicesim::ParseOid(Admin(2))), 2);
}

TEST_F(AlarmProfileTest, APortWhoseStateCannotBeReadIsTakenDownWrittenAndStaysDown)
{
    SetAdmin(1, 1);
    dialog->FormShow();
    // The port's state can no longer be read, so Apply treats it as not up: it takes the port down
    // and leaves it down.
    SilenceGetsUnder(devicesim::ParseOid(Admin(1)));
    dialog->Edits[0]->setText("1");
    agent->ClearLog();
    user.Clear();
    dialog->ApplyBtn1Click();
    EXPECT_EQ(SetTexts(), (std::vector<std::vector<std::string>>{{Admin(1) + "=i:2"}, {Threshold(0, 1) + "=i:1"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set alarm profile success."});
    EXPECT_EQ(Number(devicesim::ParseOid(Admin(1))), 2);
}

TEST_F(AlarmProfileTest, ARefusedWriteStillBringsThePortBackAndTheTabIsReadAgain)
{
    SetAdmin(1, 1);
    dialog->FormShow();
    // Position 17 is on tab 3, which ApplyBtn3Click writes.
    RefuseSets(devicesim::ParseOid(Threshold(17, 1)));
    dialog->Edits[17]->setText("12");
    agent->ClearLog();
    user.Clear();
    dialog->ApplyBtn3Click();
    // The port is still set back up after the refused threshold.
    EXPECT_EQ(LastOf(SetTexts()), std::vector<std::string>{Admin(1) + "=i:1"});
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set alarm profile failed!"});
    // The re-read shows the device's factory value rather than the rejected "12".
    EXPECT_EQ(dialog->Edits[17]->text().toStdString(), std::to_string(devicesim::FactoryThreshold(1, 0, 12)));
}

TEST_F(AlarmProfileTest, AFailedPortUpIsTheLastSetAndTheTabIsNotReadAgain)
{
    SetAdmin(1, 1);
    dialog->FormShow();
    // The port goes down, but the device refuses to set it up again.
    agent->Mib().OnSet(devicesim::ParseOid(Admin(1)),
                       [](devicesim::MibStore& mib, const snmp::Oid& name, const AsnValue& value, bool apply) {
                           // Refuses only the "up" value. Other values are stored in the apply
                           // phase only, so a check phase that succeeds changes nothing.
                           if (value.number == 1)
                               return snmp::error::GenErr;
                           if (apply)
                               mib.Set(name, value);
                           return snmp::error::NoError;
                       });
    dialog->Edits[9]->setText("007");
    agent->ClearLog();
    user.Clear();
    dialog->ApplyBtn2Click();
    EXPECT_EQ(SetTexts(), (std::vector<std::vector<std::string>>{
                              {Admin(1) + "=i:2"}, {Threshold(9, 1) + "=i:7"}, {Admin(1) + "=i:1"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set alarm profile success."});
    // The port-up SET failed, so the tab is not read again and the field keeps the typed "007",
    // even though the message reports success.
    EXPECT_EQ(dialog->Edits[9]->text(), "007");
}

TEST_F(AlarmProfileTest, EachTabChecksItsOwnFieldsAgainstItsRange)
{
    dialog->FormShow();
    struct Case {
        int tab;
        int position;
        const char* text;
        bool passes;
    };
    // Odd tabs allow 0 to 900 and even tabs 0 to 86400, inclusive at both ends, with each position
    // on its own tab.
    const Case cases[] = {{1, 0, "900", true},    {1, 0, "901", false},   {1, 0, "-1", false},
                          {2, 9, "86400", true},  {2, 9, "86401", false}, {3, 17, "901", false},
                          {4, 24, "86400", true}};
    for (const Case& c : cases) {
        // Re-reading before each case puts back any text an earlier case left in a field.
        dialog->FormShow();
        dialog->Edits[c.position]->setText(c.text);
        user.Clear();
        EXPECT_EQ(dialog->CheckThresholdRanges(c.tab), c.passes) << c.text;
        if (!c.passes) {
            EXPECT_EQ(user.MessageTexts(), QStringList{c.tab % 2 == 1 ? "The valid range is between 0 and 900."
                                                                      : "The valid range is between 0 and 86400."});
        }
    }
    // Another tab's empty field does not stop this one.
    dialog->FormShow();
    // Position 10 is on tab 2, so checking tab 1 ignores it.
    dialog->Edits[10]->clear();
    EXPECT_TRUE(dialog->CheckThresholdRanges(1));
}

TEST_F(AlarmProfileTest, ANonNumberStopsTheApplyBeforeAnythingIsSent)
{
    dialog->FormShow();
    dialog->Edits[1]->setText("x");
    agent->ClearLog();
    user.Clear();
    // The non-number is caught before the port is taken down: no SET is sent at all.
    dialog->ApplyBtns[0]->click();
    EXPECT_EQ(user.MessageTexts(), QStringList{"'x' is not a valid integer value"});
    EXPECT_TRUE(Sets().empty());
}

TEST_F(AlarmProfileTest, ASilentAgentIsReportedAndTheFieldsStay)
{
    dialog->FormShow();
    const QString before = dialog->Edits[0]->text();
    SilenceDevice();
    user.Clear();
    dialog->FormShow();
    // Both the connection loss and the failed read are reported, and the edit keeps the text from
    // the first read.
    EXPECT_EQ(user.MessageTexts(), (QStringList{"Connection lost!", "Get Alarm Profile information failed"}));
    EXPECT_EQ(dialog->Edits[0]->text(), before);
}

}  // namespace
