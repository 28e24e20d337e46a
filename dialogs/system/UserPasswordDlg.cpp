#include "dialogs/system/UserPasswordDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/system/AddUserDlg.h"
#include "dialogs/system/UserTable.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TUserPasswordDialog* UserPasswordDialog = nullptr;

namespace user_password {

// The user table: the device keeps two accounts, but a device may list more than it should.
constexpr int UserTableMaxRows = 8 * tablemax::Users;

const std::string DefaultAccountName = "qorv";

TUserPasswordDialog& Instance(TUserPasswordDialog& self)
{
    return UserPasswordDialog != nullptr ? *UserPasswordDialog : self;
}

}  // namespace user_password

TUserPasswordDialog::TUserPasswordDialog(QWidget* parent)
    : TDeviceDialog(parent, "UserPasswordDialog", "User & Password Dialog")
{
    UserNameComboBox = AddCombo("UserNameComboBox", {}, [this] { UserNameComboBoxChange(); });
    UserPasswordEdit1 = screen::NewEdit(this, "UserPasswordEdit1", true);
    UserPasswordEdit1->setEchoMode(QLineEdit::Password);
    UserPasswordEdit2 = screen::NewEdit(this, "UserPasswordEdit2", true);
    Label1 = screen::BuddyLabel(this, "User Name: ", UserNameComboBox, "Label1");
    Label2 = screen::BuddyLabel(this, "Password :", UserPasswordEdit1, "Label2");
    Label3 = screen::BuddyLabel(this, "Privilege : ", UserPasswordEdit2, "Label3");
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [this] { DeleteBtnClick(); });
    CancelBtn = AddExitButton();

    auto* fields = new QFormLayout;
    fields->addRow(Label1, UserNameComboBox);
    fields->addRow(Label2, UserPasswordEdit1);
    fields->addRow(Label3, UserPasswordEdit2);
    LayOutAboveButtons(fields, {AddBtn, DeleteBtn}, CancelBtn);
}

void TUserPasswordDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    for (TUserRecord& record : UserRecord)
        record.Password.clear();
    UserPasswordEdit1->clear();
}

void TUserPasswordDialog::FormShow()
{
    screen::BeginDeviceHandler();
    // Nothing of an earlier walk is kept, passwords least of all.
    UserCount = 0;
    UserRecord = {};
    UserRowStatusOid = {};
    UsersRead.Begin();

    // A device may list more accounts than it should; there is room for two, and the operator
    // is told when the device has more.
    const screen::WalkResult walk = screen::WalkTable(UserEntryOid, {2, 3, 4}, user_password::UserTableMaxRows, [this](const screen::TableRow& row) {
        TUserRecord& record = UserRecord[static_cast<size_t>(UserCount)];
        UserRowStatusOid[static_cast<size_t>(UserCount)] = UserEntryOid + "4." + row.index;
        record.Password = row.Value(0);
        record.Level = row.Value(1);
        record.Name = UserNameOfIndex(row.index);
        ++UserCount;
    }, {}, screen::ListRoom(MaxUserCount));

    UserNameComboBox->clear();
    for (int32_t i = 0; i < UserCount; ++i)
        UserNameComboBox->addItem(QString::fromLatin1(UserRecord[static_cast<size_t>(i)].Name));
    UserNameComboBox->setCurrentIndex(UserCount > 0 ? 0 : -1);
    ShowRecord(0);
    UsersRead.Ended(walk);
    screen::EndedPastBound(walk);
}

void TUserPasswordDialog::ShowRecord(int index)
{
    // No account to show (an empty or failed walk): the fields keep what they showed.
    if (index < 0 || index >= UserCount)
        return;
    const TUserRecord& record = UserRecord[static_cast<size_t>(index)];
    screen::ShowValue(*UserPasswordEdit1, record.Password);
    if (record.Level == "1")
        UserPasswordEdit2->setText("superUser");
    else if (record.Level == "2")
        UserPasswordEdit2->setText("user");
}

void TUserPasswordDialog::UserNameComboBoxChange() { ShowRecord(UserNameComboBox->currentIndex()); }

void TUserPasswordDialog::AddBtnClick()
{
    if (UserCount >= MaxUserCount) {
        platform::ui::ShowMessage(QString("Table is full.\n\nUser account's limit number is %1").arg(MaxUserCount));
        return;
    }
    // Fewer accounts than the limit is room for one more only when the read was whole.
    UsersRead.StandOn();
    if (AddUserDialog != nullptr)
        platform::ui::ShowModal(*AddUserDialog);
    user_password::Instance(*this).FormShow();
}

void TUserPasswordDialog::DeleteBtnClick()
{
    // The account comes from the walk: one read in part, or never read this showing, names none.
    UsersRead.StandOnListedRow();
    const int index = UserNameComboBox->currentIndex();
    if (index < 0 || index >= UserCount)
        return;  // no account selected
    if (UserRecord[static_cast<size_t>(index)].Name == user_password::DefaultAccountName) {
        platform::ui::ShowMessage("Default User can't be delete!");
        return;
    }
    screen::DestroyAndReport(UserRowStatusOid[static_cast<size_t>(index)], "Delete user success.", "Delete user failed!");
    user_password::Instance(*this).FormShow();
}
