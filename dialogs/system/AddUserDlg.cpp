#include "dialogs/system/AddUserDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/common/ButtonRowLayout.h"
#include "dialogs/system/UserTable.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TAddUserDialog* AddUserDialog = nullptr;

namespace {

constexpr int MaxUserTextLength = 62;
constexpr const char* CreateAndGo = "4";

bool AllAllowed(const QString& text)
{
    for (const char32_t code : text.toUcs4())
        if (!IsAllowedUserCharacter(code))
            return false;
    return true;
}

}  // namespace

TAddUserDialog::TAddUserDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("AddUserDialog");
    setWindowTitle("Add User Dialog");

    AddUserEdit1 = screen::NewEdit(this, "AddUserEdit1", false);
    AddUserEdit1->setMaxLength(MaxUserTextLength);
    AddUserEdit2 = screen::NewEdit(this, "AddUserEdit2", false);
    AddUserEdit2->setMaxLength(MaxUserTextLength);
    AddUserEdit2->setEchoMode(QLineEdit::Password);
    AddUserComboBox = new QComboBox(this);
    AddUserComboBox->setObjectName("AddUserComboBox");
    AddUserComboBox->addItems({"superUser", "user"});
    AddUserComboBox->setCurrentIndex(0);
    Label1 = screen::BuddyLabel(this, "User name :", AddUserEdit1, "Label1");
    Label2 = screen::BuddyLabel(this, "Password : ", AddUserEdit2, "Label2");
    Label3 = screen::BuddyLabel(this, "Privilege : ", AddUserComboBox, "Label3");
    AddBtn = screen::NewButton(this, "AddBtn", "&Add");
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");

    auto* fields = new QFormLayout;
    fields->addRow(Label1, AddUserEdit1);
    fields->addRow(Label2, AddUserEdit2);
    fields->addRow(Label3, AddUserComboBox);
    LayOutAboveButtons(*this, fields, {AddBtn}, CancelBtn);

    connect(AddBtn, &QPushButton::clicked, this, platform::ui::Guarded([this] { AddBtnClick(); }));
}

void TAddUserDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::ui::RunHandler([this] { FormShow(); });
}

void TAddUserDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    AddUserEdit2->clear();
}

void TAddUserDialog::FormShow()
{
    AddUserEdit1->clear();
    AddUserEdit2->clear();
    AddUserComboBox->setCurrentIndex(0);
}

void TAddUserDialog::AddBtnClick()
{
    const QString name = AddUserEdit1->text();
    const QString password = AddUserEdit2->text();
    if (name.isEmpty()) {
        platform::ui::ShowMessage("User name is empty.");
        return;
    }
    if (password.isEmpty()) {
        platform::ui::ShowMessage("Password is empty.");
        return;
    }
    if (!AllAllowed(name)) {
        platform::ui::ShowMessage("Failed! Username include reserved char.");
        return;
    }
    if (!AllAllowed(password)) {
        platform::ui::ShowMessage("Failed! Password include reserved char.");
        return;
    }

    // Only characters below 128 pass the checks, so the name's bytes are its codes.
    const std::string index = UserIndexText(screen::ToDevice(name));
    const SSnmpOidTypeValue create[] = {
        screen::OctetStringItem(UserEntryOid + "2" + index, screen::ToDevice(password)),
        screen::IntegerItem(UserEntryOid + "3" + index, std::to_string(AddUserComboBox->currentIndex() + 1)),
        screen::IntegerItem(UserEntryOid + "4" + index, CreateAndGo),
    };
    screen::SetAndReport(create, "Add user is success!", "Add user is failed!");
    AddUserEdit2->clear();  // the password is not kept
    close();
}
