// The user and add-user dialogs against the simulated device: the walk, the two-account limit,
// add with its character set, delete, and passwords that are never shown in clear.

#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/system/AddUserDlg.h"
#include "dialogs/system/UserPasswordDlg.h"
#include "dialogs/system/UserTable.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/AgentState.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/system/SystemDialogTest.h"

namespace {

using snmp::AsnValue;

// Fixture over SystemDialogTest with helpers that put accounts straight into the device's table,
// script the add-user dialog's modal run, and read back the names the user form lists.
class UserPasswordTest : public SystemDialogTest {
protected:
    // An account put straight into the device's table.
    void DeviceAccount(const std::string& name, const std::string& password, int32_t level)
    {
        // The row index is the name's bytes, one subidentifier each: "op" gives 111.112. The cast
        // through unsigned char keeps bytes above 127 from turning negative before they widen.
        snmp::Oid index;
        for (const char c : name)
            index.push_back(static_cast<unsigned char>(c));
        // Builds Private(".7.1.1"), then the column, then the name index: column(4) for "op" is
        // .7.1.1.4.111.112, the row-status OID the walk test expects.
        auto column = [&index](uint32_t c) {
            snmp::Oid oid = Private(".7.1.1");
            oid.push_back(c);
            oid.insert(oid.end(), index.begin(), index.end());
            return oid;
        };
        agent->Mib().Set(column(2), AsnValue::MakeOctets(password));
        agent->Mib().Set(column(3), AsnValue::MakeInteger(level));
        agent->Mib().Set(column(4), AsnValue::MakeInteger(1));
    }

    // The add-user dialog as the operator fills it and presses Add.
    void ScriptAdd(const QString& name, const QString& password, int privilege)
    {
        // Captures by copy, so name, password and privilege still hold when the modal is run later
        // from AddBtnClick. The dialog's own Add handler does the sending, and the script returns
        // Rejected as the modal's result.
        user.ScriptModal([=](QDialog& dialog) {
            auto& adding = static_cast<TAddUserDialog&>(dialog);
            adding.FormShow();
            adding.AddUserEdit1->setText(name);
            adding.AddUserEdit2->setText(password);
            // The privilege is a combo index, not the level sent: in the add test, index 1 goes
            // out as 2 in column 3.
            adding.AddUserComboBox->setCurrentIndex(privilege);
            adding.AddBtnClick();
            return static_cast<int>(QDialog::Rejected);
        });
    }

    // Names in the combo's order, which follows the walk: "op" (111) comes before the default
    // "qorv" (113).
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < users->UserNameComboBox->count(); ++i)
            names << users->UserNameComboBox->itemText(i);
        return names;
    }

    // The tests reach the two dialogs through these, over the UserPasswordDialog and AddUserDialog
    // globals.
    GlobalDialog<TUserPasswordDialog> users{UserPasswordDialog};
    GlobalDialog<TAddUserDialog> add{AddUserDialog};
};

TEST_F(UserPasswordTest, TheWalkShowsTheAccountsWithThePasswordAsDots)
{
    DeviceAccount("op", "secret", 2);
    users->FormShow();
    EXPECT_EQ(users->UserCount, 2);
    EXPECT_EQ(Names(), QStringList({"op", "qorv"}));
    EXPECT_EQ(users->UserRowStatusOid[0], ".1.3.6.1.4.1." + PrivateMibRoot + ".7.1.1.4.111.112");
    EXPECT_EQ(users->UserPasswordEdit1->echoMode(), QLineEdit::Password);
    // Six copies of whatever mask character is shown, one per character of "secret", so the test
    // holds for any echo character.
    EXPECT_EQ(users->UserPasswordEdit1->displayText(), QString(6, users->UserPasswordEdit1->displayText().at(0)));
    EXPECT_NE(users->UserPasswordEdit1->displayText(), "secret");
    EXPECT_EQ(users->UserPasswordEdit2->text(), "user");

    // Setting the index alone does not refill the fields; the change handler is called by hand.
    users->UserNameComboBox->setCurrentIndex(1);
    users->UserNameComboBoxChange();
    EXPECT_EQ(users->UserPasswordEdit2->text(), "superUser");
    EXPECT_EQ(users->UserPasswordEdit1->text().size(), 4);
}

TEST_F(UserPasswordTest, AddingAUserSendsTheThreeObjectsUnderTheNamesIndex)
{
    users->FormShow();
    // Clears the log so Sets() holds only the add's SET and not the walk.
    agent->ClearLog();
    ScriptAdd("ab", "pw", 1);
    users->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add user is success!"}));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].bindings.size(), 3u);
    // "ab" indexes as 97.98; the password, level and row status go in one SET.
    EXPECT_EQ(sets[0].bindings[0].name, Private(".7.1.1.2.97.98"));
    EXPECT_EQ(sets[0].bindings[0].value.bytes, "pw");
    EXPECT_EQ(sets[0].bindings[1].name, Private(".7.1.1.3.97.98"));
    EXPECT_EQ(sets[0].bindings[1].value.number, 2);
    EXPECT_EQ(sets[0].bindings[2].name, Private(".7.1.1.4.97.98"));
    EXPECT_EQ(sets[0].bindings[2].value.number, 4);
    EXPECT_EQ(Names(), QStringList({"ab", "qorv"}));  // read back
    EXPECT_TRUE(add->AddUserEdit2->text().isEmpty());  // the password is not kept
    EXPECT_EQ(add->AddUserEdit2->echoMode(), QLineEdit::Password);
}

TEST_F(UserPasswordTest, TwoAccountsFillTheTableAndTheAddDialogDoesNotOpen)
{
    DeviceAccount("op", "secret", 2);
    users->FormShow();
    // The walk counted two accounts, so Add stops before the modal: the only record is the
    // message.
    users->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Table is full.\n\nUser account's limit number is 2"}));
    EXPECT_TRUE(user.Records().size() == 1);
}

TEST_F(UserPasswordTest, TheDeviceRefusesAThirdAccountThatTheLastWalkDidNotKnowOf)
{
    users->FormShow();
    // The form counted one account; the device now holds two and refuses the add, and the form's
    // count then shows 2.
    DeviceAccount("op", "secret", 2);  // added by someone else since
    ScriptAdd("ab", "pw", 0);
    users->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add user is failed!"}));
    EXPECT_EQ(users->UserCount, 2);
}

// The form has room for the two accounts a device holds; a device that gives a third keeps the
// form at two, and the operator is told that the list is not whole.
TEST_F(UserPasswordTest, AThirdRowFromTheDeviceIsNotStoredAndTheOperatorIsTold)
{
    // Together with the default there are three rows; "aa" and "bb" sort before "qorv", so they
    // take the form's two places.
    DeviceAccount("aa", "x", 2);
    DeviceAccount("bb", "y", 2);
    users->FormShow();
    EXPECT_EQ(users->UserCount, 2);
    EXPECT_EQ(Names(), QStringList({"aa", "bb"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Only 2 of the 3 entries on the device are listed."}));
}

// A walk that reached the table's end names its accounts rightly, listed or not: an account
// the form lists is deleted though the device holds one more.
TEST_F(UserPasswordTest, AnAccountListedFromATableWithMoreIsDeleted)
{
    DeviceAccount("aa", "x", 2);
    DeviceAccount("bb", "y", 2);
    users->FormShow();
    ASSERT_EQ(Names(), QStringList({"aa", "bb"}));
    user.Clear();
    users->UserNameComboBox->setCurrentIndex(1);
    // Index 1 is "bb", so the delete writes 6 to column 4 under 98.98.
    platform::ui::RunHandler([&] { users->DeleteBtnClick(); });
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).name, Private(".7.1.1.4.98.98"));
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).value.number, 6);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Delete user success."}));
}

TEST_F(UserPasswordTest, ANameOutsideTheAllowedSetIsShownFromItsIndex)
{
    DeviceAccount("a!", "x", 2);
    users->FormShow();
    EXPECT_EQ(Names(), QStringList({"a!", "qorv"}));
    EXPECT_EQ(UserNameOfIndex("97.33"), "a!");
    // The empty part, "x" and 300 (past a byte) are each dropped, leaving 97 and 98.
    EXPECT_EQ(UserNameOfIndex("97..x.300.98"), "ab");  // parts that are no code are left out
}

TEST_F(UserPasswordTest, TheDefaultAccountCannotBeDeletedAndAnotherIs)
{
    DeviceAccount("op", "secret", 2);
    users->FormShow();
    // "op" (111) sorts before "qorv" (113), so index 1 is the default account, which is refused
    // with no SET.
    users->UserNameComboBox->setCurrentIndex(1);  // qorv
    users->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Default User can't be delete!"}));
    EXPECT_TRUE(Sets().empty());

    user.Clear();
    users->UserNameComboBox->setCurrentIndex(0);
    users->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Delete user success."}));
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).name, Private(".7.1.1.4.111.112"));
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).value.number, 6);
    EXPECT_EQ(Names(), QStringList({"qorv"}));
}

TEST_F(UserPasswordTest, DeleteWithAnEmptyListDoesNothing)
{
    // Removes the default account too, so the walk lists nothing.
    agent->Mib().RemoveSubtree(Private(".7.1.1"));
    users->FormShow();
    EXPECT_EQ(users->UserCount, 0);
    EXPECT_TRUE(users->UserPasswordEdit1->text().isEmpty());
    users->DeleteBtnClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_TRUE(Sets().empty());
}

// A walk that finds no account, or fails, empties the list but leaves the password and
// privilege fields as they were.
TEST_F(UserPasswordTest, AWalkWithoutAccountsKeepsThePasswordAndPrivilegeShown)
{
    // Two ways for the second walk to list nothing: a table with no rows, and a device that does
    // not answer.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"empty table", [this] { agent->Mib().RemoveSubtree(Private(".7.1.1")); }},
        {"silent device", [this] { SilenceDevice(); }},
    };
    for (const auto& [name, emptyTheWalk] : cases) {
        SCOPED_TRACE(name);
        // Each round calls UseDevice and adds "op" anew before the first showing.
        UseDevice("KWO_L_DC");
        DeviceAccount("op", "secret", 2);
        users->FormShow();
        // "op" is listed first, so its password and level 2 ("user") fill the fields.
        ASSERT_EQ(users->UserPasswordEdit1->text(), "secret");
        ASSERT_EQ(users->UserPasswordEdit2->text(), "user");
        emptyTheWalk();
        users->FormShow();
        EXPECT_EQ(users->UserCount, 0);
        EXPECT_EQ(users->UserNameComboBox->count(), 0);
        EXPECT_EQ(users->UserPasswordEdit1->text(), "secret");
        EXPECT_EQ(users->UserPasswordEdit2->text(), "user");
    }
}

TEST_F(UserPasswordTest, AddChecksEmptinessThenTheNameThenThePassword)
{
    struct Case {
        QString name;
        QString password;
        QString message;  // empty: accepted and sent
    };
    // The order of checks shows in the cases: "ab" with no password gives the password message,
    // and "a!b" with the bad "p!" gives the name message, so the name is checked first.
    const Case cases[] = {
        {"", "", "User name is empty."},
        {"ab", "", "Password is empty."},
        {"a b", "p w", ""},
        {"a,b", "#$%&()*+-./:;@[]_{}", ""},
        {"a'b", "Zz09", ""},
        {"a!b", "p!", "Failed! Username include reserved char."},
        {"a?b", "pw", "Failed! Username include reserved char."},
        {QString::fromUtf8("a\xC3\xA9"), "pw", "Failed! Username include reserved char."},
        {"ab", "p\"", "Failed! Password include reserved char."},
        {"ab", "p~", "Failed! Password include reserved char."},
    };
    // The add dialog is shown here without the user form, so it is given the current agent
    // directly.
    UseCurrentAgentAsDefault();  // what the user dialog leaves for the add dialog
    for (const Case& c : cases) {
        // Emptied each round, so an earlier accepted add cannot fill the table and turn a later
        // case into "Table is full".
        agent->Mib().RemoveSubtree(Private(".7.1.1"));
        user.Clear();
        agent->ClearLog();
        add->FormShow();
        add->AddUserEdit1->setText(c.name);
        add->AddUserEdit2->setText(c.password);
        add->AddBtnClick();
        if (c.message.isEmpty()) {
            EXPECT_EQ(user.MessageTexts(), QStringList({"Add user is success!"})) << c.name.toStdString();
            EXPECT_EQ(Sets().size(), 1u);
        } else {
            EXPECT_EQ(user.MessageTexts(), QStringList({c.message})) << c.name.toStdString();
            EXPECT_TRUE(Sets().empty());
            EXPECT_EQ(add->AddUserEdit1->text(), c.name);  // the dialog keeps the input
        }
    }
}

TEST_F(UserPasswordTest, NoPasswordStaysOnceTheDialogsAreClosed)
{
    // show() runs the showing that walks the table, so the default account's password is present.
    users->show();  // reads the table
    EXPECT_FALSE(users->UserPasswordEdit1->text().isEmpty());
    users->hide();
    // Hiding clears the shown password and the stored one, but keeps the name.
    EXPECT_TRUE(users->UserPasswordEdit1->text().isEmpty());
    EXPECT_TRUE(users->UserRecord[0].Password.empty());
    EXPECT_EQ(users->UserRecord[0].Name, "qorv");

    add->show();
    add->AddUserEdit2->setText("typed");
    add->CancelBtn->click();
    EXPECT_TRUE(add->AddUserEdit2->text().isEmpty());
}

TEST_F(UserPasswordTest, TheAddDialogStartsEmptyWithSuperUserEachTime)
{
    // Edits made before FormShow, to prove that FormShow clears the name and puts the combo back
    // on superUser.
    add->AddUserEdit1->setText("x");
    add->AddUserComboBox->setCurrentIndex(1);
    add->FormShow();
    EXPECT_TRUE(add->AddUserEdit1->text().isEmpty());
    EXPECT_EQ(add->AddUserComboBox->currentText(), "superUser");
}

}  // namespace
