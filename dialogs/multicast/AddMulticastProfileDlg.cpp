/*
 * Collects a profile name and the group ranges of the inherited group address controls, then
 * creates the profile with a single SET. The name must not be empty, and the groups must pass
 * mcprofile::CheckGroups, before the device is touched. The row index comes from the name's
 * octets. A failed SET shows a message and keeps the dialog open for another try, while success
 * accepts it.
 */
#include "dialogs/multicast/AddMulticastProfileDlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/UserDialogs.h"
#include "snmp/OidIndex.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TAddMulticastProfileDialog* AddMulticastProfileDialog = nullptr;

TAddMulticastProfileDialog::TAddMulticastProfileDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddMulticastProfileDialog", "Add Multicast Profile Dialog"),
      GroupAddressControls(static_cast<QWidget&>(*this))
{
    ProfileNameEdit = screen::NewEdit(this, "ProfileNameEdit", false);
    screen::LimitTyping(*ProfileNameEdit, MulticastProfileNameLength);
    FitWidth(*ProfileNameEdit, 32);
    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    CancelBtn = AddExitButton();

    auto* name = new QFormLayout;
    name->addRow(screen::BuddyLabel(this, "Profile name: ", ProfileNameEdit, "ProfileNameLabel"), ProfileNameEdit);
    auto* content = new QVBoxLayout;
    content->addLayout(name);
    content->addLayout(Layout());
    LayOutAboveButtons(content, {AddButton}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
    FollowInTabOrder(ProfileNameEdit);
}

void TAddMulticastProfileDialog::AddButtonClick()
{
    // The name is taken as the octets sent to the device, the same octets that NameToOidIndex
    // turns into the row index.
    const std::string name = screen::FieldBytes(*ProfileNameEdit);
    if (name.empty()) {
        platform::ui::ShowMessage("Multicast profile name is empty.");
        return;
    }
    const std::optional<mcprofile::CheckedGroups> groups = mcprofile::CheckGroups(*this);
    // An empty result from CheckGroups returns here with no further message.
    if (!groups)
        return;
    screen::BeginDeviceHandler();
    const std::string index = NameToOidIndex(name);
    // The row status first: the device makes the row, then takes its groups.
    std::vector<SSnmpOidTypeValue> items{
        screen::IntegerItem(mcprofile::MulticastProfileRowStatusOid + index, std::to_string(RowStatusCreateAndGo))};
    // The group items follow the row status item in the same list, all of them indexed by the same
    // name index.
    for (SSnmpOidTypeValue& item : mcprofile::GroupItems(*groups, index))
        items.push_back(std::move(item));
    if (SnmpSetList(items) != SnmpResultOk) {
        platform::ui::ShowMessage("Add a multicast profile failed!");
        return;
    }
    accept();
}
