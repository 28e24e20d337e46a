// The global access control list against the simulated device.

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/acl_qos/GlobalACLConfigurationDlg.h"
#include "tests/acl_qos/AclTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/AclModule.h"

namespace {

// Expected for every add the device refuses: an address that is not unicast, a table already full
// on the device, or a silent device.
const QString AddFailed =
    "Add Global ACL MAC Address failed!\nMaybe the MAC Address is Not unicast MAC Address or existed.";
const QString DeleteFailed =
    "Delete Global ACL MAC Address failed!\nMaybe the MAC Address is not existed or connection lost.";

class GlobalAclTest : public AclTest {
protected:
    // The first column of each top-level row, in the view's order.
    QStringList Listed() const
    {
        QStringList rows;
        for (int i = 0; i < dialog->GlobalACLListView->topLevelItemCount(); ++i)
            rows << dialog->GlobalACLListView->topLevelItem(i)->text(0);
        return rows;
    }
    // Showing the form reads the device's table. The log and messages are cleared afterwards, so
    // each test sees only what its own action sends and reports.
    void Open()
    {
        dialog->FormShow();
        agent->ClearLog();
        user.Clear();
    }
    GlobalDialog<TGlobalACLConfigurationDialog> dialog{GlobalACLConfigurationDialog};
};

// The address becomes the row's index as six decimal octets: 1a, 2b, 3c, 4d, 5e give 26, 43, 60,
// 77, 94. The value 4 creates the row; the delete tests send 6.
TEST_F(GlobalAclTest, AnAddressTypedInLowerCaseIsOneCreateAndIsListedInUpperCase)
{
    Open();
    dialog->MACAddressEdit->setText("00:1a:2b:3c:4d:5e");
    dialog->AddBtnClick();
    EXPECT_EQ(SetTexts(), std::vector<std::string>{"P.13.1.1.5.0.26.43.60.77.94=4"});
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Listed(), QStringList({"00:1A:2B:3C:4D:5E"}));
    EXPECT_TRUE(dialog->MACAddressEdit->text().isEmpty());
}

TEST_F(GlobalAclTest, ASelectedRowIsDeletedByTheAddressItPutInTheEdit)
{
    // Two rows, 00:1A:00:00:00:00 and 00:1A:00:00:00:01, as the assertion below shows.
    devicesim::FillGlobalAcl(agent->Mib(), 2);
    Open();
    ASSERT_EQ(Listed(), QStringList({"00:1A:00:00:00:00", "00:1A:00:00:00:01"}));
    // Selecting a row copies its address into the edit. Delete then goes by the edit's text.
    dialog->GlobalACLListView->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(dialog->MACAddressEdit->text(), "00:1A:00:00:00:01");
    dialog->DeleteBtnClick();
    EXPECT_EQ(SetTexts(), std::vector<std::string>{"P.13.1.1.5.0.26.0.0.0.1=6"});
    EXPECT_EQ(Listed(), QStringList({"00:1A:00:00:00:00"}));
}

TEST_F(GlobalAclTest, At256RowsAddAsksNothingOfTheDeviceWhileDeleteStillWorks)
{
    devicesim::FillGlobalAcl(agent->Mib(), devicesim::GlobalAclLimit);
    Open();
    ASSERT_EQ(dialog->GlobalACLListView->topLevelItemCount(), 256);
    dialog->MACAddressEdit->setText("00:11:22:33:44:55");
    // The dialog refuses on its own count of 256 listed rows, so the device is never asked.
    dialog->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Global ACL maximum count is 256.you can't add it anymore."}));
    EXPECT_TRUE(agent->Log().empty());

    dialog->MACAddressEdit->setText("00:1A:00:00:00:07");
    dialog->DeleteBtnClick();
    EXPECT_EQ(SetTexts(), std::vector<std::string>{"P.13.1.1.5.0.26.0.0.0.7=6"});
    EXPECT_EQ(dialog->GlobalACLListView->topLevelItemCount(), 255);
}

// The table was empty when the form was shown, so the dialog's own limit does not stop the add and
// the device refuses it. The list afterwards shows the device's 256 rows, so the failed add led to
// a fresh read.
TEST_F(GlobalAclTest, TheDeviceRefusesAFullTable)
{
    // Rows the device holds beyond what the dialog listed at its last showing.
    Open();
    devicesim::FillGlobalAcl(agent->Mib(), devicesim::GlobalAclLimit);
    dialog->MACAddressEdit->setText("00:11:22:33:44:55");
    dialog->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({AddFailed}));
    EXPECT_EQ(dialog->GlobalACLListView->topLevelItemCount(), 256);
}

class GlobalAclRefusedAddress : public GlobalAclTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GlobalAclRefusedAddress, IsReportedAndNotListed)
{
    Open();
    dialog->MACAddressEdit->setText(GetParam());
    dialog->AddBtnClick();
    // Exactly one SET goes out, and the device refuses it. The edit is emptied even on this
    // failure.
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts(), QStringList({AddFailed}));
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_TRUE(dialog->MACAddressEdit->text().isEmpty());
}

// Each of these has the low bit of its first octet set (01, FF, 33), which makes it multicast or
// broadcast.
INSTANTIATE_TEST_SUITE_P(NotUnicast, GlobalAclRefusedAddress,
                         ::testing::Values("01:00:5E:00:00:01", "FF:FF:FF:FF:FF:FF", "33:33:00:00:00:01"));

TEST_F(GlobalAclTest, DeletingAnAddressTheDeviceDoesNotHoldIsReported)
{
    Open();
    dialog->MACAddressEdit->setText("00:11:22:33:44:55");
    dialog->DeleteBtnClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts(), QStringList({DeleteFailed}));
}

struct WrongText {
    const char* text;
    const char* message;
};

class GlobalAclWrongText : public GlobalAclTest, public ::testing::WithParamInterface<WrongText> {};

// Each text is tried with both Add and Delete. Each must give its message, leave the text as it
// was and send nothing.
TEST_P(GlobalAclWrongText, IsRefusedWithItsMessageAndNothingSent)
{
    Open();
    for (auto handler : {&TGlobalACLConfigurationDialog::AddBtnClick, &TGlobalACLConfigurationDialog::DeleteBtnClick}) {
        user.Clear();
        dialog->MACAddressEdit->setText(GetParam().text);
        // The edit's own text after setText is the baseline, not the parameter, so only a change
        // made by the handler counts.
        const QString typed = dialog->MACAddressEdit->text();
        ((*dialog).*handler)();
        EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().message}));
        EXPECT_EQ(dialog->MACAddressEdit->text(), typed);
    }
    EXPECT_TRUE(Sets().empty());
}

// "00:11:22" and the empty text fail on length; the texts with the right length but misplaced
// colons or a non-hex digit fail on content.
INSTANTIATE_TEST_SUITE_P(Texts, GlobalAclWrongText,
                         ::testing::Values(WrongText{"00:11:22:33:44:5G", "MAC Address is wrong"},
                                           WrongText{"00:11:22", "MAC Address length is wrong"},
                                           WrongText{"", "MAC Address length is wrong"},
                                           // Colons out of place would make an index of other than six octets.
                                           WrongText{"0:011:22:33:44:55", "MAC Address is wrong"},
                                           WrongText{"001122:33:44:55:6", "MAC Address is wrong"}));

TEST_F(GlobalAclTest, ASilentDeviceShowsTheAddMessageBetweenTwoConnectionMessages)
{
    Open();
    SilenceDevice();
    dialog->MACAddressEdit->setText("00:11:22:33:44:55");
    dialog->AddBtnClick();
    // The add's failure is reported between two connection messages.
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", AddFailed, "Connection lost!"}));
    EXPECT_TRUE(Listed().isEmpty());
}

// Typing puts a colon after each pair of digits, as "0011" gives "00:11:". Backspace after a colon
// takes the colon out with the digit. Digits past the twelfth are dropped, and the letters keep
// the case they were typed in.
TEST_F(GlobalAclTest, TypingPutsTheColonsInAndBackspaceTakesThemOut)
{
    QLineEdit& edit = *dialog->MACAddressEdit;
    QTest::keyClicks(&edit, "0011");
    EXPECT_EQ(edit.text(), "00:11:");
    edit.setText("00:1");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "00");
    QTest::keyClicks(&edit, "2");
    EXPECT_EQ(edit.text(), "00:2");
    edit.clear();
    QTest::keyClicks(&edit, "001a2b3c4d5e77");
    EXPECT_EQ(edit.text(), "00:1a:2b:3c:4d:5e");
}

}  // namespace
