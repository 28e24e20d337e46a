#include "dialogs/acl_qos/IRLProfileDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/acl_qos/AddIRLProfileDlg.h"
#include "dialogs/acl_qos/QosObjects.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/ui/UpDown.h"

TIRLProfileDialog* IRLProfileDialog = nullptr;

namespace {

constexpr int DroppedDownRows = 10;
constexpr int32_t RowStatusColumn = 10;

// The name the combo shows as the bytes of the device's index.
std::string ChosenName(const QComboBox& combo) { return screen::ToDevice(combo.currentText()); }

}  // namespace

TIRLProfileDialog::TIRLProfileDialog(QWidget* parent) : TDeviceDialog(parent, "IRLProfileDialog", "IRL Profile")
{
    auto* fields = new QFormLayout;
    ProfileNameComboBox = AddCombo("ProfileNameComboBox", {}, [this] { ProfileNameComboBoxChange(); });
    ProfileNameComboBox->setMaxVisibleItems(DroppedDownRows);
    fields->addRow(screen::BuddyLabel(this, "IRL profile &name: ", ProfileNameComboBox), ProfileNameComboBox);
    controls_ = MakeIrlProfileControls(*this, *fields, [this](const char* name, const QStringList& items) {
        return AddCombo(name, items, std::string(name) == "IRLType" ? std::function<void()>([this] { IRLTypeChange(); })
                                                                     : std::function<void()>());
    });
    IRLType = controls_.IRLType;
    CIR = controls_.CIR;
    CBS = controls_.CBS;
    PIR = controls_.PIR;
    PBS = controls_.PBS;
    UpDownCIR = controls_.UpDownCIR;
    UpDownCBS = controls_.UpDownCBS;
    UpDownPIR = controls_.UpDownPIR;
    UpDownPBS = controls_.UpDownPBS;
    ConformAction = controls_.ConformAction;
    ExceedAction = controls_.ExceedAction;
    ViolateAction = controls_.ViolateAction;

    RefreshButton = TDeviceDialog::AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    ApplyButton = TDeviceDialog::AddButton("ApplyButton", "A&pply", [this] { ApplyButtonClick(); });
    DeleteButton = TDeviceDialog::AddButton("DeleteButton", "&Delete", [this] { DeleteButtonClick(); });
    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {RefreshButton, ApplyButton, DeleteButton, AddButton}, CancelBtn)
        ->setSizeConstraint(QLayout::SetFixedSize);

    screen_ = std::make_unique<screen::FieldScreen>(*this, IrlProfileFields(), IrlProfileChecks());
    screen_->SendEveryField();
}

TIRLProfileDialog::~TIRLProfileDialog() = default;

void TIRLProfileDialog::FormShow() { RefreshButtonClick(); }

void TIRLProfileDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    const QString remembered = ProfileNameComboBox->currentText();
    ProfileNameComboBox->clear();
    int position = 0;
    const std::string base = IrlProfileEntryOid + "2.";
    screen::WalkTable(IrlProfileEntryOid, {2, 3, 4, 5, 6, 7, 8, 9, RowStatusColumn},
                      [&](const screen::TableRow& row) {
                          std::string name;
                          try {
                              name = ImpliedIndexText(row.index);
                          } catch (const std::exception&) {
                              return;  // an index that is no name is no profile of ours
                          }
                          const QString shown = screen::FromDevice(name);
                          if (shown == remembered)
                              position = ProfileNameComboBox->count();
                          ProfileNameComboBox->addItem(shown);
                      });
    ProfileNameComboBox->setCurrentIndex(ProfileNameComboBox->count() > 0 ? position : -1);
    ProfileNameComboBoxChange();
}

void TIRLProfileDialog::ProfileNameComboBoxChange()
{
    const std::string name = ChosenName(*ProfileNameComboBox);
    if (name.empty())
        return;
    screen::BeginDeviceHandler();
    if (!screen_->Read(*ImpliedIndex(name))) {
        platform::ui::ShowMessage(IrlProfileReadFailed);
    } else {
        ConformAction->setEnabled(false);
        ShowGrey(*ConformAction, true);
    }
    IRLTypeChange();
}

void TIRLProfileDialog::IRLTypeChange() { ApplyIrlTypeRule(controls_); }

void TIRLProfileDialog::ApplyButtonClick()
{
    const auto index = ImpliedIndex(ChosenName(*ProfileNameComboBox));
    if (!index) {
        platform::ui::ShowMessage(NoIrlProfileChosen);
        return;
    }
    screen::ApplyScreen(*screen_, {}, *index);
}

void TIRLProfileDialog::DeleteButtonClick()
{
    const auto oid = IrlProfileOid(RowStatusColumn, ChosenName(*ProfileNameComboBox));
    if (!oid) {
        platform::ui::ShowMessage(NoIrlProfileChosen);
        return;
    }
    screen::BeginDeviceHandler();
    const SSnmpOidTypeValue destroy[] = {screen::IntegerItem(*oid, std::to_string(RowStatusDestroy))};
    screen::SetAndReport(destroy, "Delete success.", "Delete failed!");
    RefreshButtonClick();
}

void TIRLProfileDialog::AddButtonClick()
{
    if (AddIRLProfileDialog != nullptr)
        platform::ui::ShowModal(*AddIRLProfileDialog);
    RefreshButtonClick();
}
