/*
 * Dialog that adds one DSL profile: a name edit above the value controls from
 * ProfileValueControls, seeded in the constructor with the values a new profile starts from. Its
 * FieldScreen, made last once the controls exist, holds the profile's fields and checks. Add
 * requires a name, runs those checks, sends the profile through CreateProfile and, on success,
 * runs ProfileAdded before the dialog closes.
 */
#include "dialogs/line/AddDSLProfileDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TAddDSLProfileDialog* AddDSLProfileDialog = nullptr;

TAddDSLProfileDialog::TAddDSLProfileDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddDSLProfileDialog", "Add DSL Profile Dialog"), ProfileValueControls(static_cast<QWidget&>(*this))
{
    ProfileNameEdit = screen::NewEdit(this, "ProfileNameEdit", false);
    FitWidth(*ProfileNameEdit, 24);
    ProfileNameLabel = screen::BuddyLabel(this, "DSL profile name: ", ProfileNameEdit, "ProfileNameLabel");
    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    CancelBtn = AddExitButton();

    // The values a new profile starts from; the dialog keeps what it last held between showings.
    Adsl2PlusStandTypeCheckBox->setChecked(true);
    AnnexMComboBox->setCurrentText("off");
    RateModeComboBox->setCurrentText("adaptAtStartup");
    LineTypeComboBox->setCurrentText("interleave");
    PMModeComboBox->setCurrentText("Disable");
    const std::pair<QLineEdit*, const char*> initial[] = {
        {ATUCTargetSNREdit, "60"}, {ATUCMinSNREdit, "0"},      {ATUCMaxSNREdit, "310"},  {ATUCMinRateEdit, "64"},
        {ATUCMaxRateEdit, "28000"}, {ATUCMaxInterleaveDelayEdit, "16"}, {ATURTargetSNREdit, "60"},
        {ATURMinSNREdit, "0"},     {ATURMaxSNREdit, "310"},   {ATURMinRateEdit, "64"}, {ATURMaxRateEdit, "1088"},
        {ATURMaxInterleaveDelayEdit, "16"}, {L2EntryRateEdit, "256"}, {L2MinRateEdit, "1024"},
        {L2EntryTimeEdit, "1800"}, {L2ExitRateEdit, "512"}};
    // Each pair sets one edit's starting text; the lists and the check box are set just above.
    for (const auto& [edit, text] : initial)
        edit->setText(QString::fromLatin1(text));

    auto* name = new QFormLayout;
    name->addRow(ProfileNameLabel, ProfileNameEdit);
    auto* content = new QVBoxLayout;
    content->addLayout(name);
    content->addLayout(Layout());
    // The fixed size constraint holds the dialog to its layout's size hint.
    LayOutAboveButtons(content, {AddButton}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);

    // Made only after every control and default is in place, since the screen is built over those
    // controls.
    screen_ = std::make_unique<screen::FieldScreen>(*this, dslprofile::ProfileFields(), dslprofile::ProfileChecks());
}

TAddDSLProfileDialog::~TAddDSLProfileDialog() = default;

void TAddDSLProfileDialog::AddButtonClick()
{
    // Goes on when the agent is silent: the SET below then fails with its own message.
    screen::BeginDeviceHandler();
    // Only an empty name is refused here; a name of spaces goes on to the checks.
    if (ProfileNameEdit->text().isEmpty()) {
        platform::ui::ShowMessage("Profile name is empty.");
        return;
    }
    if (!screen_->RunChecks())
        return;
    // The name as typed, nothing trimmed; the whole row is built before it is sent.
    if (dslprofile::CreateProfile(*screen_, screen::FieldBytes(*ProfileNameEdit)) != SnmpResultOk) {
        platform::ui::ShowMessage("Add a DSL profile failed!\n\n Maybe the profile name existed!");
        return;
    }
    platform::ui::ShowMessage("Add a DSL profile success!");
    // Reached only after a successful SET, so the listing that rereads its profiles finds the new
    // one there.
    if (ProfileAdded)
        ProfileAdded();
    accept();
}
