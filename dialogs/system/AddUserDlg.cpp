/*
 * Builds the add-user dialog: a name, a password and a privilege, checked for emptiness and for
 * allowed characters, then created as one row whose index is built from the name. The password is
 * cleared whenever the dialog hides and again after an add, and FormShow resets every field.
 * AddBtnClick reports the result of the create and then closes the dialog.
 */
#include "dialogs/system/AddUserDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/system/UserTable.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TAddUserDialog* AddUserDialog = nullptr;

namespace add_user {

constexpr int MaxUserTextLength = 62;

// Returns true when every code point passes IsAllowedUserCharacter. An empty text passes too, so
// emptiness is left to the NonEmpty checks.
bool AllAllowed(const QString& text)
{
    // toUcs4 yields whole code points, so a surrogate pair is tested as one character.
    for (const char32_t code : text.toUcs4())
        if (!IsAllowedUserCharacter(code))
            return false;
    return true;
}

// Pairs each privilege code with the combo caption it matches: superUser is 1 and user is 2.
const screen::NumberCaption Privileges[] = {{1, "superUser"}, {2, "user"}};

// The new row's columns; its index is the name.
const screen::Field Fields[] = {
    {.control = "AddUserEdit2", .oid = UserEntryOid + "2", .index = screen::IndexKind::Row, .write = true},
    {.control = "AddUserComboBox", .oid = UserEntryOid + "3", .index = screen::IndexKind::Row,
     .codec = screen::Codec::ItemIndex, .write = true, .values = Privileges},
};

// Both fields are checked for emptiness and for reserved characters before any device call.
const screen::Check Checks[] = {
    {.kind = screen::CheckKind::NonEmpty, .control = "AddUserEdit1", .message = "User name is empty."},
    {.kind = screen::CheckKind::NonEmpty, .control = "AddUserEdit2", .message = "Password is empty."},
    {.kind = screen::CheckKind::Rule, .control = "AddUserEdit1", .message = "Failed! Username include reserved char.",
     .rule = AllAllowed},
    {.kind = screen::CheckKind::Rule, .control = "AddUserEdit2", .message = "Failed! Password include reserved char.",
     .rule = AllAllowed},
};

}  // namespace add_user

TAddUserDialog::TAddUserDialog(QWidget* parent) : TDeviceDialog(parent, "AddUserDialog", "Add User Dialog")
{
    using namespace add_user;
    AddUserEdit1 = screen::NewEdit(this, "AddUserEdit1", false);
    AddUserEdit1->setMaxLength(MaxUserTextLength);
    AddUserEdit2 = screen::NewEdit(this, "AddUserEdit2", false);
    AddUserEdit2->setMaxLength(MaxUserTextLength);
    // The password is never shown as typed.
    AddUserEdit2->setEchoMode(QLineEdit::Password);
    FitWidth(*AddUserEdit1, 24);
    FitWidth(*AddUserEdit2, 24);
    // The item order must match Privileges, with superUser first.
    AddUserComboBox = AddCombo("AddUserComboBox", {"superUser", "user"});
    Label1 = screen::BuddyLabel(this, "User name :", AddUserEdit1, "Label1");
    Label2 = screen::BuddyLabel(this, "Password : ", AddUserEdit2, "Label2");
    Label3 = screen::BuddyLabel(this, "Privilege : ", AddUserComboBox, "Label3");
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();

    auto* fields = new QFormLayout;
    fields->addRow(Label1, AddUserEdit1);
    fields->addRow(Label2, AddUserEdit2);
    fields->addRow(Label3, AddUserComboBox);
    LayOutAboveButtons(fields, {AddBtn}, CancelBtn);

    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields, Checks);
}

TAddUserDialog::~TAddUserDialog() = default;

// Clearing on every hide, whatever closed the dialog, keeps the password out of the hidden edit.
void TAddUserDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    AddUserEdit2->clear();
}

void TAddUserDialog::FormShow()
{
    AddUserEdit1->clear();
    AddUserEdit2->clear();
    // Index 0, superUser, is the default privilege.
    AddUserComboBox->setCurrentIndex(0);
}

void TAddUserDialog::AddBtnClick()
{
    // No connection check: the user dialog that opened this one left the defaults.
    if (!screen_->RunChecks())
        return;
    // Only characters below 128 pass the checks, so the name's bytes are its codes.
    const std::string index = UserIndexText(screen::ToDevice(AddUserEdit1->text()));
    // Column 4 takes the create, while columns 2 and 3 carry the password and the privilege, all
    // under the same name index.
    screen::CreateAndReport(UserEntryOid + "4" + index, screen_->RowItems(index), "Add user is success!",
                            "Add user is failed!");
    AddUserEdit2->clear();  // the password is not kept
    // Closing hides the dialog, and hideEvent clears the password again.
    close();
}
