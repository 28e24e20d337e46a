/*
 * Edits the device's IRL profiles, each a table row indexed by its name as an implied index.
 * Refresh walks the profile table to collect the names, then refills the name combo, keeping the
 * shown name if it is still there. It then reads the chosen profile's fields through a
 * FieldScreen. Apply sends the screen's fields to the chosen name's index. Delete sets that row's
 * status to destroy and refreshes, and Add opens the add dialog and then refreshes. names_ and
 * valuesRead_ record the reads that the names and the values came from, and Apply and Delete call
 * StandOn on them before they write.
 */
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
#include "snmp/TableBounds.h"

TIRLProfileDialog* IRLProfileDialog = nullptr;

namespace irl_profile {

// The name the combo shows as the bytes of the device's index.
std::string ChosenName(const QComboBox& combo) { return screen::ToDevice(combo.currentText()); }

}  // namespace irl_profile

TIRLProfileDialog::TIRLProfileDialog(QWidget* parent) : TProfileListDialog(parent, "IRLProfileDialog", "IRL Profile")
{
    auto* fields = new QFormLayout;
    MakeProfileNameCombo(0);
    fields->addRow(screen::BuddyLabel(this, "IRL profile name: ", ProfileNameComboBox), ProfileNameComboBox);
    // Each profile combo is made through AddCombo, and only "IRLType" is wired to IRLTypeChange.
    IrlProfileControls::operator=(MakeIrlProfileControls(*this, *fields, [this](const char* name, const QStringList& items) {
        return AddCombo(name, items, std::string(name) == "IRLType" ? std::function<void()>([this] { IRLTypeChange(); })
                                                                     : std::function<void()>());
    }));

    MakeProfileButtons(ButtonOrder::RefreshApplyDeleteAdd);
    LayOutProfileDialog(fields);

    screen_ = std::make_unique<screen::FieldScreen>(*this, IrlProfileFields());
    screen_->SendEveryField();
}

TIRLProfileDialog::~TIRLProfileDialog() = default;

void TIRLProfileDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    // The shown name is taken before the walk so the refill can choose it again.
    const std::string shown = ShownProfile();
    std::vector<std::string> names;
    names_.Begin();
    const screen::WalkResult walk = screen::WalkTable(IrlProfileEntryOid, {2, 3, 4, 5, 6, 7, 8, 9, IrlProfileRowStatusColumn}, tablemax::Profiles,
                      [&](const screen::TableRow& row) {
                          // ImpliedIndexText throws for an index that is no name, and that row is
                          // skipped.
                          try {
                              names.push_back(ImpliedIndexText(row.index));
                          } catch (const std::exception&) {
                              // an index that is no name is no profile of ours
                          }
                      });
    names_.Ended(walk, IrlProfileReadFailed);
    if (screen::EndedPastBound(walk, IrlProfileReadFailed)) {
        // A read that failed offers no name of an earlier one to write to or delete.
        RefillProfileNames({}, std::string(), WhenGone::ShowNone);
        return;
    }
    // If the shown name is gone, the first name is shown, and the values are then read for
    // whatever name the combo holds.
    RefillProfileNames(names, shown, WhenGone::ShowFirst);
    ProfileNameComboBoxChange();
}

void TIRLProfileDialog::ProfileNameComboBoxChange()
{
    const std::string name = irl_profile::ChosenName(*ProfileNameComboBox);
    valuesRead_.Begin();
    // No profile to read: the fields belong to none, and the device decides on Apply.
    if (name.empty()) {
        valuesRead_.Ended({}, IrlProfileReadFailed);
        return;
    }
    screen::BeginDeviceHandler();
    // When the read fails, valuesRead_ is left begun and not ended.
    if (!screen_->Read(TextToImpliedIndex(name), IrlProfileReadFailed)) {
        platform::ui::ShowMessage(IrlProfileReadFailed);
    } else {
        valuesRead_.Ended({}, IrlProfileReadFailed);
        ConformAction->setEnabled(false);
        ShowGrey(*ConformAction, true);
    }
    // This runs after a good read and after a failed one, so the type rule applies to whatever
    // values the fields show.
    IRLTypeChange();
}

void TIRLProfileDialog::IRLTypeChange() { ApplyIrlTypeRule(*this); }

void TIRLProfileDialog::ApplyButtonClick()
{
    names_.StandOn();
    valuesRead_.StandOn();
    screen::ApplyScreen(*screen_, {}, TextToImpliedIndex(irl_profile::ChosenName(*ProfileNameComboBox)));
}

void TIRLProfileDialog::DeleteButtonClick()
{
    screen::BeginDeviceHandler();
    names_.StandOn();
    const SSnmpOidTypeValue destroy[] = {
        screen::IntegerItem(IrlProfileEntryOid + std::to_string(IrlProfileRowStatusColumn) +
                                TextToImpliedIndex(irl_profile::ChosenName(*ProfileNameComboBox)),
                            std::to_string(RowStatusDestroy))};
    screen::SetAndReport(destroy, "Delete success.", "Delete failed!");
    RefreshButtonClick();
}

void TIRLProfileDialog::AddButtonClick()
{
    // The refresh after the add dialog lists any profile it created.
    ShowAddDialogThenRefresh(AddIRLProfileDialog);
}
