/*
 * Builds the add-community dialog: a name edit and two access radio buttons, checked for an empty
 * name and then sent as one create request. The new row's index comes from the name's bytes, and
 * its one column is the access code. FormShow resets both fields on each showing. AddBtnClick runs
 * the checks, starts the device handler, creates the row under SnmpCommunityRowStatusOid with that
 * index, reports the outcome and then closes the dialog.
 */
#include "dialogs/system/AddCommunityDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/system/AccessTables.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

// The community entry's access column, which is column 2 under SnmpCommunityEntryOid; the Fields
// table puts the row index after it.
const std::string SnmpCommunityAccessOid = screen::PrivateOid(".7.11.1.2.");

TAddCommunityDialog* AddCommunityDialog = nullptr;

namespace add_community {

constexpr size_t MaxCommunityEditLength = 62;

// Gives the button an object name, so Fields can refer to it by name.
QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& caption)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

// The new row's one column: read only (1) when the first radio button is checked, else 2.
const screen::Field Fields[] = {
    {.control = "RadioButton1", .oid = SnmpCommunityAccessOid, .index = screen::IndexKind::Row,
     .codec = screen::Codec::Custom, .write = true,
     .item = [](const std::string& oid, const QWidget& readOnly) {
         // Only RadioButton1 is read. Both buttons share the dialog as parent and are
         // auto-exclusive by default, so RadioButton1 being unchecked means RadioButton2 is
         // checked, and 2 is sent.
         return screen::IntegerItem(oid, static_cast<const QRadioButton&>(readOnly).isChecked() ? "1" : "2");
     }},
};

const screen::Check Checks[] = {
    {.kind = screen::CheckKind::NonEmpty, .control = "AddCommunityEdit",
     .message = "Add community failed. Community name is empty."},
};

}  // namespace add_community

TAddCommunityDialog::TAddCommunityDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddCommunityDialog", "Add Community Dialog")
{
    using namespace add_community;
    AddCommunityEdit = screen::NewEdit(this, "AddCommunityEdit", false);
    AddCommunityEdit->setToolTip("Max length is 20.");
    // LimitTyping caps what can be typed at 62 characters.
    screen::LimitTyping(*AddCommunityEdit, MaxCommunityEditLength);
    FitWidth(*AddCommunityEdit, 24);
    Label1 = screen::BuddyLabel(this, "Community name :", AddCommunityEdit, "Label1");
    RadioButton1 = NewRadio(this, "RadioButton1", "Read only");
    RadioButton2 = NewRadio(this, "RadioButton2", "Read && write");
    Label2 = screen::BuddyLabel(this, "Community Access :", RadioButton1, "Label2");
    // Read only is the default access here, and FormShow sets it again on each showing.
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();

    auto* access = new QHBoxLayout;
    access->addWidget(RadioButton1);
    access->addWidget(RadioButton2);
    auto* fields = new QFormLayout;
    fields->addRow(Label1, AddCommunityEdit);
    fields->addRow(Label2, access);
    LayOutAboveButtons(fields, {AddBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);

    // Built after the controls, so the control names used in Fields and Checks refer to widgets
    // that already exist.
    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields, Checks);
}

TAddCommunityDialog::~TAddCommunityDialog() = default;

void TAddCommunityDialog::FormShow()
{
    // Each showing starts from an empty name and read only, whatever the last add left behind.
    AddCommunityEdit->clear();
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
}

void TAddCommunityDialog::AddBtnClick()
{
    // The empty name is refused before the connection check.
    if (!screen_->RunChecks())
        return;
    screen::BeginDeviceHandler();
    // The same index goes into the row status OID and, through RowItems, into the access column,
    // so both refer to the one new row.
    const std::string index = NameToOidIndex(screen::FieldBytes(*AddCommunityEdit));
    screen::CreateAndReport(SnmpCommunityRowStatusOid + index, screen_->RowItems(index), "Add SNMP community success.",
                            "Add SNMP community failed.\n\nMaybe you add an existed community with the same "
                            "name.Or over 8 communities totally.");
    // The dialog closes after success and after failure alike; the message from CreateAndReport is
    // the only sign of which happened.
    accept();
}
