#include "dialogs/system/UserPasswordDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/system/AddUserDlg.h"
#include "dialogs/common/ButtonRowLayout.h"
#include "dialogs/system/UserTable.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TUserPasswordDialog* UserPasswordDialog = nullptr;

namespace {

const std::string DefaultAccountName = "qorv";

TUserPasswordDialog& Instance(TUserPasswordDialog& self)
{
    return UserPasswordDialog != nullptr ? *UserPasswordDialog : self;
}

}  // namespace

TUserPasswordDialog::TUserPasswordDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("UserPasswordDialog");
    setWindowTitle("User & Password Dialog");

    UserNameComboBox = new QComboBox(this);
    UserNameComboBox->setObjectName("UserNameComboBox");
    UserNameComboBox->setEditable(false);
    UserPasswordEdit1 = screen::NewEdit(this, "UserPasswordEdit1", true);
    UserPasswordEdit1->setEchoMode(QLineEdit::Password);
    UserPasswordEdit2 = screen::NewEdit(this, "UserPasswordEdit2", true);
    Label1 = screen::BuddyLabel(this, "User Name: ", UserNameComboBox, "Label1");
    Label2 = screen::BuddyLabel(this, "Password :", UserPasswordEdit1, "Label2");
    Label3 = screen::BuddyLabel(this, "Privilege : ", UserPasswordEdit2, "Label3");
    AddBtn = screen::NewButton(this, "AddBtn", "&Add");
    DeleteBtn = screen::NewButton(this, "DeleteBtn", "&Delete");
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");

    auto* fields = new QFormLayout;
    fields->addRow(Label1, UserNameComboBox);
    fields->addRow(Label2, UserPasswordEdit1);
    fields->addRow(Label3, UserPasswordEdit2);
    LayOutAboveButtons(*this, fields, {AddBtn, DeleteBtn}, CancelBtn);

    using platform::ui::Guarded;
    connect(UserNameComboBox, &QComboBox::activated, this, Guarded([this] { UserNameComboBoxChange(); }));
    connect(AddBtn, &QPushButton::clicked, this, Guarded([this] { AddBtnClick(); }));
    connect(DeleteBtn, &QPushButton::clicked, this, Guarded([this] { DeleteBtnClick(); }));
}

void TUserPasswordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::ui::RunHandler([this] { FormShow(); });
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

    SNMPTable table(UserEntryOid, {3, 2, 3, 4});
    const std::string passwordColumn = UserEntryOid + "2.";
    while (table.Next() == SnmpResultOk) {
        // A device may list more accounts than it should; there is room for two.
        if (UserCount >= MaxUserCount)
            break;
        const std::string indexText = table.Oid(0).substr(passwordColumn.size());
        TUserRecord& record = UserRecord[static_cast<size_t>(UserCount)];
        UserRowStatusOid[static_cast<size_t>(UserCount)] = UserEntryOid + "4." + indexText;
        record.Password = table.Value(0);
        record.Level = table.Value(1);
        record.Name = UserNameOfIndex(indexText);
        ++UserCount;
    }

    UserNameComboBox->clear();
    for (int32_t i = 0; i < UserCount; ++i)
        UserNameComboBox->addItem(QString::fromLatin1(UserRecord[static_cast<size_t>(i)].Name));
    UserNameComboBox->setCurrentIndex(UserCount > 0 ? 0 : -1);
    ShowRecord(0);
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
    if (AddUserDialog != nullptr)
        platform::ui::ShowModal(*AddUserDialog);
    Instance(*this).FormShow();
}

void TUserPasswordDialog::DeleteBtnClick()
{
    const int index = UserNameComboBox->currentIndex();
    if (index < 0 || index >= UserCount)
        return;  // no account selected
    if (UserRecord[static_cast<size_t>(index)].Name == DefaultAccountName) {
        platform::ui::ShowMessage("Default User can't be delete!");
        return;
    }
    const SSnmpOidTypeValue destroy[] = {screen::IntegerItem(UserRowStatusOid[static_cast<size_t>(index)], "6")};
    screen::SetAndReport(destroy, "Delete user success.", "Delete user failed!");
    Instance(*this).FormShow();
}
