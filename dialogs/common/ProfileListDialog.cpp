/*
 * Shared handling for profile-list dialogs: the derived constructor makes the combo and buttons,
 * then lays them out, and every showing or add dialog ends in the derived RefreshButtonClick.
 * Names are kept as item data bytes, so the shown profile comes back exactly as the device sent
 * it. MakeProfileButtons must run before LayOutProfileDialog, which reads the stored order.
 */
#include "dialogs/common/ProfileListDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"

namespace profile_list {

constexpr int ProfileListLines = 10;

}  // namespace profile_list

std::string TProfileListDialog::ShownProfile() const
{
    // No current item gives an invalid value, which yields an empty array and so "".
    const QByteArray bytes = ProfileNameComboBox->currentData().toByteArray();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void TProfileListDialog::FormShow() { RefreshButtonClick(); }

void TProfileListDialog::MakeProfileNameCombo(int characters)
{
    ProfileNameComboBox = AddCombo("ProfileNameComboBox", {}, [this] { ProfileNameComboBoxChange(); });
    ProfileNameComboBox->setMaxVisibleItems(profile_list::ProfileListLines);
    if (characters > 0)
        ProfileNameComboBox->setMinimumContentsLength(characters);
}

void TProfileListDialog::MakeProfileButtons(ButtonOrder order)
{
    order_ = order;
    const auto refresh = [this] {
        // Qualified because the AddButton field hides the inherited method.
        RefreshButton = TDeviceDialog::AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    };
    const auto apply = [this] {
        ApplyButton = TDeviceDialog::AddButton("ApplyButton", "A&pply", [this] { ApplyButtonClick(); });
    };
    const auto remove = [this] {
        DeleteButton = TDeviceDialog::AddButton("DeleteButton", "&Delete", [this] { DeleteButtonClick(); });
    };
    const auto add = [this] { AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); }); };
    // The creation order here sets the buttons' tab order.
    if (order == ButtonOrder::RefreshApplyDeleteAdd) {
        refresh();
        apply();
        remove();
        add();
    } else {
        add();
        remove();
        apply();
        refresh();
    }
    CancelBtn = AddExitButton();
}

void TProfileListDialog::LayOutProfileDialog(QLayout* content)
{
    QVBoxLayout* whole = order_ == ButtonOrder::RefreshApplyDeleteAdd
                             ? LayOutAboveButtons(content, {RefreshButton, ApplyButton, DeleteButton, AddButton}, CancelBtn)
                             : LayOutAboveButtons(content, {AddButton, DeleteButton, ApplyButton, RefreshButton}, CancelBtn);
    // With a fixed size, the dialog follows its layout's size hint and cannot be resized.
    whole->setSizeConstraint(QLayout::SetFixedSize);
}

int TProfileListDialog::RefillProfileNames(const std::vector<std::string>& names, const std::string& keep,
                                           WhenGone whenGone)
{
    ProfileNameComboBox->clear();
    int selected = -1;
    for (size_t position = 0; position < names.size(); ++position) {
        const std::string& name = names[position];
        ProfileNameComboBox->addItem(screen::FromDevice(name),
                                     QByteArray(name.data(), static_cast<qsizetype>(name.size())));
        // With duplicate names, the last match is selected.
        if (name == keep)
            selected = static_cast<int>(position);
    }
    // Example: names {"a","b"} with keep "c" select 0 under ShowFirst and -1 under ShowNone; keep
    // "" selects 0.
    if (selected < 0 && !names.empty() && (keep.empty() || whenGone == WhenGone::ShowFirst))
        selected = 0;
    // This is a programmatic selection, so the operator-only change handler does not run.
    ProfileNameComboBox->setCurrentIndex(selected);
    return selected;
}

void TProfileListDialog::ShowAddDialogThenRefresh(QDialog* addDialog)
{
    if (addDialog != nullptr)
        platform::ui::ShowModal(*addDialog);
    // Runs even when no add dialog was made.
    RefreshButtonClick();
}
