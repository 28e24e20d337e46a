#include "dialogs/multicast/MulticastProfileConfigurationDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/multicast/AddMulticastProfileDlg.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TMulticastProfileConfigurationDialog* MulticastProfileConfigurationDialog = nullptr;

namespace {

constexpr int ProfileListLines = 10;
constexpr const char* NoProfileText = "No multicast profile existed.";

}  // namespace

TMulticastProfileConfigurationDialog::TMulticastProfileConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "MulticastProfileConfigurationDialog", "Multicast Profile Configuration Dialog"),
      GroupAddressControls(static_cast<QWidget&>(*this))
{
    ProfileNameComboBox = AddCombo("ProfileNameComboBox", {}, [this] { ProfileNameComboBoxChange(); });
    ProfileNameComboBox->setMaxVisibleItems(ProfileListLines);
    ProfileNameComboBox->setMinimumContentsLength(24);
    RefreshButton = TDeviceDialog::AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    ApplyButton = TDeviceDialog::AddButton("ApplyButton", "A&pply", [this] { ApplyButtonClick(); });
    DeleteButton = TDeviceDialog::AddButton("DeleteButton", "&Delete", [this] { DeleteButtonClick(); });
    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    CancelBtn = AddExitButton();

    auto* name = new QFormLayout;
    name->addRow(screen::BuddyLabel(this, "Profile name: ", ProfileNameComboBox, "ProfileNameLabel"),
                 ProfileNameComboBox);
    auto* content = new QVBoxLayout;
    content->addLayout(name);
    content->addLayout(Layout());
    LayOutAboveButtons(content, {RefreshButton, ApplyButton, DeleteButton, AddButton}, CancelBtn)
        ->setSizeConstraint(QLayout::SetFixedSize);
    FollowInTabOrder(ProfileNameComboBox);
}

std::string TMulticastProfileConfigurationDialog::ShownProfile() const
{
    return ProfileNameComboBox->currentData().toByteArray().toStdString();
}

void TMulticastProfileConfigurationDialog::FormShow() { RefreshButtonClick(); }

void TMulticastProfileConfigurationDialog::ProfileNameComboBoxChange() { RefreshButtonClick(); }

void TMulticastProfileConfigurationDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    std::string shown = ShownProfile();
    ProfileNameComboBox->clear();
    const std::vector<mcprofile::ProfileRow> rows = mcprofile::ListMulticastProfiles();
    // The profile shown before stays shown; none before, or a delete, shows the first. A
    // profile that is gone leaves no name selected and its fields as they were.
    int selected = -1;
    for (size_t position = 0; position < rows.size(); ++position) {
        const mcprofile::ProfileRow& row = rows[position];
        ProfileNameComboBox->addItem(screen::FromDevice(row.name), QByteArray::fromStdString(row.name));
        if (shown.empty() || SelectFirstProfile) {
            SelectFirstProfile = false;
            shown = row.name;
        }
        if (row.name == shown) {
            selected = static_cast<int>(position);
            ShowAddresses(row);
        }
    }
    ProfileNameComboBox->setCurrentIndex(selected);
    if (rows.empty())
        ClearAddresses();
}

void TMulticastProfileConfigurationDialog::ApplyButtonClick()
{
    const std::string name = ShownProfile();
    if (name.empty()) {
        platform::ui::ShowMessage(NoProfileText);
        return;
    }
    if (!mcprofile::CheckGroups(*this))
        return;
    screen::BeginDeviceHandler();
    const std::vector<SSnmpOidTypeValue> items = mcprofile::GroupItems(*this, NameToOidIndex(name));
    if (SnmpSetList(items) != SnmpResultOk) {
        platform::ui::ShowMessage("Apply a multicast profile failed!");
        return;
    }
    platform::ui::ShowMessage("Apply ok.");
    RefreshButtonClick();
}

void TMulticastProfileConfigurationDialog::DeleteButtonClick()
{
    const std::string name = ShownProfile();
    if (name.empty()) {
        platform::ui::ShowMessage(NoProfileText);
        return;
    }
    if (!screen::DestroyRow(mcprofile::MulticastProfileRowStatusOid + NameToOidIndex(name),
                            "Delete a multicast profile failed!"))
        return;
    SelectFirstProfile = true;
    RefreshButtonClick();
}

void TMulticastProfileConfigurationDialog::AddButtonClick()
{
    if (AddMulticastProfileDialog != nullptr)
        platform::ui::ShowModal(*AddMulticastProfileDialog);
    RefreshButtonClick();
}
