// The general information screen against the simulated device: the read, the changed-fields
// SET with its length checks, the read-back, and a silent device.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs/system/SystemGeneralInfo.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/system/SystemDialogTest.h"

namespace {

using snmp::AsnValue;

const snmp::Oid SysContact = devicesim::ParseOid(".1.3.6.1.2.1.1.4.0");
const snmp::Oid SysName = devicesim::ParseOid(".1.3.6.1.2.1.1.5.0");
const snmp::Oid SysServices = devicesim::ParseOid(".1.3.6.1.2.1.1.7.0");

// The tests read fields 3, 4 and 5 as contact, name and location, field 7 as vendor information,
// and LastReadTexts 0, 1 and 3 as the last read contact, name and vendor texts.
class SystemGeneralInfoTest : public SystemDialogTest {
protected:
    // The dialog as the menu shows it: read first.
    void Open()
    {
        // Clearing the log and messages after the read leaves each test only the traffic of the
        // action it checks.
        dialog->RefreshBtnClick();
        agent->ClearLog();
        user.Clear();
    }

    GlobalDialog<TSystemGeneralInfoDlg> dialog{SystemGeneralInfoDlg};
};

TEST_F(SystemGeneralInfoTest, RefreshFillsEveryFieldFromOneGet)
{
    // Before any refresh, the memo still holds its placeholder text.
    EXPECT_EQ(dialog->TransCapabilityMemo->toPlainText(), "TransCapabilityMemo");
    agent->ClearLog();
    dialog->RefreshBtnClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Requests(snmp::pdu::GetRequest), 2u);  // the connection check and the screen's one GET

    EXPECT_EQ(dialog->SystemGeneralInfo1->text(), "KWO_L_DC IP DSLAM, 48 ADSL2+ ports");
    // Only the day, hour and minute part of the uptime is fixed; the seconds are not asserted.
    EXPECT_TRUE(dialog->SystemGeneralInfo2->text().startsWith("3-Days 0-Hr 0-Min "));
    EXPECT_EQ(dialog->SystemGeneralInfo3->text(), "support@example.net");
    EXPECT_EQ(dialog->SystemGeneralInfo4->text(), "KWO_L_DC");
    EXPECT_EQ(dialog->SystemGeneralInfo5->text(), "lab rack 1");
    EXPECT_EQ(dialog->SystemGeneralInfo6->text(), "physical,datalink,internet,end-to-end,applications");
    EXPECT_EQ(dialog->SystemGeneralInfo7->text(), "Example Networks, access products");
    EXPECT_EQ(dialog->SystemGeneralInfo8->text(), "HW 2.1");
    EXPECT_EQ(dialog->SystemGeneralInfo9->text(), "CP 3.4.12");
    EXPECT_EQ(dialog->SystemGeneralInfo10->text(), "enable");
    EXPECT_EQ(dialog->SystemGeneralInfo11->text(), "adsl");
    EXPECT_EQ(dialog->SystemGeneralInfo12->text(), "dmt");
    EXPECT_EQ(dialog->SystemGeneralInfo13->text(), "DSP 4.1.17");
    EXPECT_EQ(dialog->TransCapabilityMemo->toPlainText(),
              "ansit1413 , etsi , adslPlusPotsNonOverlapped , q9923Readsl2PotsNonOverlapped , "
              "q9925Adsl2PlusPotsNonOverlapped , q9923Adsl2PotsNonOverlapped .");
    // LastReadTexts keeps the device's texts, which the apply compares against to find changed
    // fields.
    EXPECT_EQ(dialog->LastReadTexts[0], "support@example.net");
    EXPECT_EQ(dialog->LastReadTexts[3], "Example Networks, access products");
}

TEST_F(SystemGeneralInfoTest, HiddenFieldsKeepTheirTextForAnUnknownValue)
{
    dialog->RefreshBtnClick();
    // The dialog does not map these two values, so fields 6 and 10 keep the text of the first
    // refresh.
    agent->Mib().Set(SysServices, AsnValue::MakeInteger(72));
    agent->Mib().Set(Private(".6.1.6.0"), AsnValue::MakeInteger(9));
    dialog->RefreshBtnClick();
    EXPECT_EQ(dialog->SystemGeneralInfo6->text(), "physical,datalink,internet,end-to-end,applications");
    EXPECT_EQ(dialog->SystemGeneralInfo10->text(), "enable");
}

TEST_F(SystemGeneralInfoTest, TransmissionCapabilitiesAreReadOnlyAsFarAsTheValueGoes)
{
    struct Case {
        std::string octets;
        QString memo;
    };
    // The memo lists names only from the octets present, so fewer than four octets still work and
    // extra octets beyond four are also read. An empty value or one with no listed bit gives an
    // empty memo.
    const Case cases[] = {
        {std::string("\xC0", 1), "ansit1413 , etsi ."},  // one octet of the four
        {std::string("\x00\x00\x00\x00", 4), ""},         // no listed bit
        {std::string("\x00\x03\xDC\xC0", 4), ""},         // only unlisted bits
        {"", ""},
        {std::string("\x00\x00\x00\x01\xFF\xFF", 6), "q9921GspanPlusPotsNonOverlapped ."},
    };
    for (const Case& c : cases) {
        agent->Mib().Set(Private(".2.1.3.0"), AsnValue::MakeOctets(c.octets));
        dialog->RefreshBtnClick();
        EXPECT_EQ(dialog->TransCapabilityMemo->toPlainText(), c.memo) << c.octets.size() << " octets";
    }
}

TEST_F(SystemGeneralInfoTest, NothingChangedStillReadsBack)
{
    Open();
    // Even with nothing to send, apply still refreshes. That gives three GETs: apply's connection
    // check, then the refresh's check and its GET.
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Nothing changed."}));
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Requests(snmp::pdu::GetRequest), 3u);  // apply's check, refresh's check and its GET
}

// A 100-character vendor text passes because that field has no length check. It goes as the only
// binding at Private ".6.1.1.0" and is read back into LastReadTexts[3].
TEST_F(SystemGeneralInfoTest, OnlyTheVendorInformationChangedGivesOneItemWithoutALengthCheck)
{
    Open();
    const std::string vendor(100, 'v');
    dialog->SystemGeneralInfo7->setText(QString::fromStdString(vendor));
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].bindings.size(), 1u);
    EXPECT_EQ(sets[0].bindings[0].name, Private(".6.1.1.0"));
    EXPECT_EQ(Octets(Private(".6.1.1.0")), vendor);
    EXPECT_EQ(dialog->LastReadTexts[3], vendor);  // read back
}

// The device's 70-character contact is shown in full. Shortening it to 63 is still over the 62
// limit, so the apply blocks every field, the name included. No SET is sent and no read-back
// overwrites the typed name.
TEST_F(SystemGeneralInfoTest, ALongDeviceContactIsShownWholeAndAShortenedOneOverTheLimitBlocksEverything)
{
    agent->Mib().Set(SysContact, AsnValue::MakeOctets(std::string(70, 'c')));
    Open();
    EXPECT_EQ(dialog->SystemGeneralInfo3->text().size(), 70);

    dialog->SystemGeneralInfo3->setText(QString(63, 'c'));
    dialog->SystemGeneralInfo4->setText("new name");
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Error: Max length of Contact is 62!"}));
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Requests(snmp::pdu::GetRequest), 1u);  // only the connection check: no read-back
    EXPECT_EQ(dialog->SystemGeneralInfo4->text(), "new name");
    EXPECT_EQ(Octets(SysName), "KWO_L_DC");
}

// The edit's limit of 62 stops typing, but setText may put in a longer text, and deleting from it
// is allowed (70 becomes 69).
TEST_F(SystemGeneralInfoTest, TypingStopsAtTheLimitButAnOverLongTextMayBeShortened)
{
    QLineEdit& contact = *dialog->SystemGeneralInfo3;
    contact.setText(QString(62, 'x'));
    contact.setFocus();
    contact.end(false);
    contact.insert("y");
    EXPECT_EQ(contact.text().size(), 62);

    contact.setText(QString(70, 'x'));
    contact.end(false);
    contact.backspace();
    EXPECT_EQ(contact.text().size(), 69);
}

// Both changed fields go in one SET, contact binding before name binding.
TEST_F(SystemGeneralInfoTest, ContactAndNameTravelInOneSetContactFirst)
{
    Open();
    dialog->SystemGeneralInfo3->setText("ops@example.org");
    dialog->SystemGeneralInfo4->setText("dslam-7");
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].bindings.size(), 2u);
    EXPECT_EQ(sets[0].bindings[0].name, SysContact);
    EXPECT_EQ(sets[0].bindings[0].value.bytes, "ops@example.org");
    EXPECT_EQ(sets[0].bindings[1].name, SysName);
    EXPECT_EQ(Octets(SysName), "dslam-7");
}

// A device text that is not UTF-8 is shown with a replacement character; left alone, it is
// neither sent back nor counted as changed.
TEST_F(SystemGeneralInfoTest, OnlyTheFieldTheOperatorChangedIsSentAndTheOthersKeepTheirBytes)
{
    // The invalid UTF-8 bytes only display as replacement characters. Because the untouched fields
    // are not counted as changed, the device's original bytes are never overwritten with the
    // replacement text.
    const std::string latin1Name = "caf\xE9-dslam";
    agent->Mib().Set(SysName, AsnValue::MakeOctets(latin1Name));
    agent->Mib().Set(SysContact, AsnValue::MakeOctets("ops \xFF\xFE"));
    Open();
    dialog->SystemGeneralInfo5->setText("lab rack 2");
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].bindings.size(), 1u);
    EXPECT_EQ(sets[0].bindings[0].name, devicesim::ParseOid(".1.3.6.1.2.1.1.6.0"));
    EXPECT_EQ(Octets(SysName), latin1Name);
    EXPECT_EQ(Octets(SysContact), "ops \xFF\xFE");

    // Nothing changed at all: nothing is sent.
    user.Clear();
    agent->ClearLog();
    // After the first apply's read-back, every field matches the last read texts again.
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Nothing changed."}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(SystemGeneralInfoTest, ARefusedSetSaysSoAndTheReadBackShowsWhatTheDeviceHolds)
{
    Open();
    // The read-back after the refused SET puts the device's name back in the field.
    RefuseSets(SysName);
    dialog->SystemGeneralInfo4->setText("refused");
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!"}));
    EXPECT_EQ(dialog->SystemGeneralInfo4->text(), "KWO_L_DC");
}

TEST_F(SystemGeneralInfoTest, TheDspVersionComesFromTheFirstDslLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"KWO_L_DC", ".1.3.6.1.2.1.10.94.1.1.2.1.3.5"},
        {"KWO_S_AC", ".1.3.6.1.2.1.10.94.1.1.2.1.3.5"},
        {"KWO_VOVE_M_DC", ".1.3.6.1.2.1.10.94.1.1.2.1.3.6"},
    };
    // Each model keeps the DSP version on a different line index. The value is set read-only on
    // that OID, and the last binding of the last logged request must be that OID.
    for (const auto& [model, oid] : cases) {
        UseDevice(model);
        agent->Mib().Set(devicesim::ParseOid(oid), AsnValue::MakeOctets(std::string("DSP of ") + model),
                         devicesim::Access::ReadOnly);
        dialog->RefreshBtnClick();
        EXPECT_EQ(dialog->SystemGeneralInfo13->text(), QString("DSP of ") + model);
        const auto gets = agent->Log();
        ASSERT_FALSE(gets.empty());
        EXPECT_EQ(LastOf(LastOf(gets).bindings).name, devicesim::ParseOid(oid)) << model;
    }
}

TEST_F(SystemGeneralInfoTest, ASilentDeviceClearsOnlyTheMemo)
{
    Open();
    // The failed read clears only the memo. The fields and LastReadTexts keep the earlier read.
    SilenceDevice();
    dialog->RefreshBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Get System General Information failed!"}));
    EXPECT_EQ(dialog->TransCapabilityMemo->toPlainText(), "");
    EXPECT_EQ(dialog->SystemGeneralInfo4->text(), "KWO_L_DC");
    EXPECT_EQ(dialog->LastReadTexts[1], "KWO_L_DC");

    user.Clear();
    dialog->SystemGeneralInfo4->setText("x");
    // Both the SET and its read-back each report the lost connection before their own failure
    // message.
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Connection lost!", "Set failed!", "Connection lost!", "Get System General Information failed!"}));
}

}  // namespace
