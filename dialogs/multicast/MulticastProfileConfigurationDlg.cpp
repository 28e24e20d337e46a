/*
 * Shows the device's multicast profiles one at a time: Refresh lists the profile names and fills
 * the chosen profile's four start/end address pairs, all recorded in fills_ as the one read
 * "profiles". Apply and Delete first stand on the controls they use and then act on the name
 * shown. Apply checks the groups with mcprofile::CheckGroups and writes them in a single set;
 * Delete destroys the profile row and sets SelectFirstProfile so that the next read shows the
 * first name. A write that succeeds is followed by a Refresh.
 */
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

namespace multicast_profile_configuration {

constexpr const char* NoProfileText = "No multicast profile existed.";

// The name combo and all eight address fields come from one read, so they stand or fall together.
const screen::FilledBy Reads[] = {
    {.read = "profiles",
     .controls = {"ProfileNameComboBox", "StartIPEdit1", "EndIPEdit1", "StartIPEdit2", "EndIPEdit2", "StartIPEdit3",
                  "EndIPEdit3", "StartIPEdit4", "EndIPEdit4"},
     .failure = screen::TableReadFailedText()},
};

}  // namespace multicast_profile_configuration

TMulticastProfileConfigurationDialog::TMulticastProfileConfigurationDialog(QWidget* parent)
    : TProfileListDialog(parent, "MulticastProfileConfigurationDialog", "Multicast Profile Configuration Dialog"),
      GroupAddressControls(static_cast<QWidget&>(*this))
{
    MakeProfileNameCombo(24);
    MakeProfileButtons(ButtonOrder::RefreshApplyDeleteAdd);

    auto* name = new QFormLayout;
    name->addRow(screen::BuddyLabel(this, "Profile name: ", ProfileNameComboBox, "ProfileNameLabel"),
                 ProfileNameComboBox);
    auto* content = new QVBoxLayout;
    content->addLayout(name);
    content->addLayout(Layout());
    LayOutProfileDialog(content);
    FollowInTabOrder(ProfileNameComboBox);
    fills_ = std::make_unique<screen::ReadFills>(*this, multicast_profile_configuration::Reads);
}

void TMulticastProfileConfigurationDialog::FormShow()
{
    // Marks a new showing before the base class's FormShow runs, so values left from an earlier
    // showing count as filled by no read.
    fills_->Showing();
    TProfileListDialog::FormShow();
}

void TMulticastProfileConfigurationDialog::ProfileNameComboBoxChange() { RefreshButtonClick(); }

void TMulticastProfileConfigurationDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    const auto listed = mcprofile::ListMulticastProfiles();
    if (!listed) {
        // A read that failed offers no name of an earlier one to write to or delete.
        RefillProfileNames({}, std::string(), WhenGone::ShowNone);
        // The address fields are cleared along with the names, so nothing shown belongs to a
        // profile that is no longer listed.
        ClearAddresses();
        fills_->Failed("profiles");
        return;
    }
    const std::vector<mcprofile::ProfileRow>& rows = *listed;
    // The profile shown before stays shown; none before, or a delete, shows the first. A
    // profile that is gone leaves no name selected and its fields as they were.
    std::vector<std::string> names;
    for (const mcprofile::ProfileRow& row : rows)
        names.push_back(row.name);
    // Example: names [a, b, c] with "b" shown keep "b"; after a delete the empty wanted name gives
    // "a"; if "b" is gone, the result is -1 and the fields stay as they were.
    const int selected = RefillProfileNames(names, SelectFirstProfile ? std::string() : ShownProfile(), WhenGone::ShowNone);
    // The flag stays set while the table is empty, so the first profile that later appears is the
    // one shown.
    if (!rows.empty())
        SelectFirstProfile = false;
    if (selected >= 0)
        ShowAddresses(rows[static_cast<size_t>(selected)]);
    if (rows.empty())
        ClearAddresses();
    fills_->Filled("profiles");
}

void TMulticastProfileConfigurationDialog::ApplyButtonClick()
{
    // After a read that failed no name is listed, which says nothing of the device's profiles.
    fills_->StandOn({"ProfileNameComboBox", "StartIPEdit1", "EndIPEdit1", "StartIPEdit2", "EndIPEdit2", "StartIPEdit3",
                     "EndIPEdit3", "StartIPEdit4", "EndIPEdit4"});
    const std::string name = ShownProfile();
    if (name.empty()) {
        platform::ui::ShowMessage(multicast_profile_configuration::NoProfileText);
        return;
    }
    const std::optional<mcprofile::CheckedGroups> groups = mcprofile::CheckGroups(*this);
    // An empty result stops Apply before anything is sent to the device.
    if (!groups)
        return;
    screen::BeginDeviceHandler();
    // The profile name is turned into its OID index, and every group item is built on it.
    const std::vector<SSnmpOidTypeValue> items = mcprofile::GroupItems(*groups, NameToOidIndex(name));
    if (SnmpSetList(items) != SnmpResultOk) {
        platform::ui::ShowMessage("Apply a multicast profile failed!");
        return;
    }
    platform::ui::ShowMessage("Apply ok.");
    RefreshButtonClick();
}

void TMulticastProfileConfigurationDialog::DeleteButtonClick()
{
    fills_->StandOn({"ProfileNameComboBox"});
    const std::string name = ShownProfile();
    if (name.empty()) {
        platform::ui::ShowMessage(multicast_profile_configuration::NoProfileText);
        return;
    }
    // On a failed destroy, SelectFirstProfile keeps its value and the list is not re-read.
    if (!screen::DestroyRow(mcprofile::MulticastProfileRowStatusOid + NameToOidIndex(name),
                            "Delete a multicast profile failed!"))
        return;
    SelectFirstProfile = true;
    RefreshButtonClick();
}

void TMulticastProfileConfigurationDialog::AddButtonClick()
{
    ShowAddDialogThenRefresh(AddMulticastProfileDialog);
}
