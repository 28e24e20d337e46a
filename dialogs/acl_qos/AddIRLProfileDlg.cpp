/*
 * Builds and runs the dialog that adds one IRL profile. The constructor lays out the name edit and
 * the shared profile controls, then makes a FieldScreen over their fields. FormShow fills in
 * defaults before each showing. AddButtonClick turns the name into the row's implied index and
 * creates the row from the screen's items in one call.
 */
#include "dialogs/acl_qos/AddIRLProfileDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/acl_qos/QosObjects.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/ui/UpDown.h"

TAddIRLProfileDialog* AddIRLProfileDialog = nullptr;

namespace add_irl_profile {

constexpr int NameWidth = 12;

}  // namespace add_irl_profile

TAddIRLProfileDialog::TAddIRLProfileDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddIRLProfileDialog", "Add IRL Profile")
{
    auto* fields = new QFormLayout;
    IRLProfileName = screen::NewEdit(this, "IRLProfileName", false);
    screen::LimitTyping(*IRLProfileName, MaxIrlProfileNameLength);
    FitWidth(*IRLProfileName, add_irl_profile::NameWidth);
    fields->addRow(screen::BuddyLabel(this, "IRL profile name: ", IRLProfileName), IRLProfileName);
    // The controls come back from MakeIrlProfileControls and are assigned into this dialog's
    // IrlProfileControls base. Only the combo named "IRLType" gets a change handler; the others
    // get an empty one.
    IrlProfileControls::operator=(MakeIrlProfileControls(*this, *fields, [this](const char* name, const QStringList& items) {
        return AddCombo(name, items, std::string(name) == "IRLType" ? std::function<void()>([this] { IRLTypeChange(); })
                                                                     : std::function<void()>());
    }));

    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {AddButton}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);

    screen_ = std::make_unique<screen::FieldScreen>(*this, IrlProfileFields());
}

TAddIRLProfileDialog::~TAddIRLProfileDialog() = default;

void TAddIRLProfileDialog::FormShow()
{
    IRLProfileName->clear();
    IRLType->setCurrentIndex(1);
    CIR->setText("1000");
    CBS->setText("7500");
    PIR->setText("1000");
    PBS->setText("10000");
    ConformAction->setCurrentIndex(0);
    ExceedAction->setCurrentIndex(1);
    ViolateAction->setCurrentIndex(0);
    // Called directly so that the type rule fits the defaults even when the index was already 1
    // and no change fired.
    IRLTypeChange();
    IRLProfileName->setFocus();
}

void TAddIRLProfileDialog::IRLTypeChange() { ApplyIrlTypeRule(*this); }

void TAddIRLProfileDialog::AddButtonClick()
{
    screen::BeginDeviceHandler();
    // Neither the name nor the numbers are checked here: the device refuses what it cannot take.
    const std::string index = TextToImpliedIndex(screen::FieldBytes(*IRLProfileName));
    // The index comes from the name's raw bytes, so the row's OID and the profile name always
    // match.
    const auto columns = screen_->RowItems(index);
    // The row is named by its row status column. CreateAndReport reports success or failure, and
    // the dialog closes either way.
    screen::CreateAndReport(IrlProfileEntryOid + std::to_string(IrlProfileRowStatusColumn) + index, columns,
                            "Add success.", "Add failed!");
    accept();
}
