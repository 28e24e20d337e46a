/*
 * Binds multicast profiles to PVCs. Refresh fills the From and To combos with the cached PVC
 * labels, lists the profiles, then reads each PVC's mapped profile name into the list, showing
 * "none" for an empty name. Apply and Clear both go through WriteRange, which writes one name to
 * each PVC from the From position to the To position in label order: the chosen profile's name for
 * Apply, or "none" for Clear. pvcsRead_ and fills_ record where the combos came from, and
 * WriteRange stands on them before it writes. Selecting a list row sets both combos to that row's
 * PVC.
 */
#include "dialogs/multicast/MulticastProfileMappingDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/multicast/MulticastProfileValues.h"
#include "dialogs/multicast/MvrPvcRows.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TMulticastProfileMappingDialog* MulticastProfileMappingDialog = nullptr;

// Indexed by bridge port: each PVC's row holds the name of the profile mapped to it.
const std::string MulticastProfileMapNameOid = screen::PrivateOid2(".12.2.1.2.");

namespace multicast_profile_mapping {

constexpr int PvcListLines = 25;
constexpr int ProfileListLines = 10;
constexpr const char* UnboundName = "none";
constexpr const char* ReversedRangeText = "To port's value should not be smaller than from port's value.";

void SelectLabel(QComboBox& combo, const QString& label)
{
    // A label that is not in the combo leaves its current choice unchanged.
    const int item = combo.findText(label);
    if (item >= 0)
        combo.setCurrentIndex(item);
}

const screen::FilledBy Reads[] = {
    {.read = "profiles", .controls = {"MappingProfileComboBox"}, .failure = screen::TableReadFailedText()},
};

}  // namespace multicast_profile_mapping

TMulticastProfileMappingDialog::TMulticastProfileMappingDialog(QWidget* parent)
    : TDeviceDialog(parent, "MulticastProfileMappingDialog", "Multicast Profile Mapping Dialog")
{
    using namespace multicast_profile_mapping;
    MulticastProfileMappingListView = screen::NewListView(this, "MulticastProfileMappingListView",
                                                          {{" Port(vpi/vci)", 120}, {" Mapping profile name", 200}});
    MulticastProfileMappingListView->setMinimumHeight(300);
    MulticastProfileMappingListView->setMinimumWidth(340);
    screen::OnSelectItem(*MulticastProfileMappingListView, this,
                         [this](QTreeWidgetItem*, bool) { MulticastProfileMappingListViewSelectItem(); });

    FromPortComboBox = AddCombo("FromPortComboBox", {}, [this] { FromPortComboBoxChange(); });
    ToPortComboBox = AddCombo("ToPortComboBox", {});
    MappingProfileComboBox = AddCombo("MappingProfileComboBox", {});
    FromPortComboBox->setMaxVisibleItems(PvcListLines);
    ToPortComboBox->setMaxVisibleItems(PvcListLines);
    MappingProfileComboBox->setMaxVisibleItems(ProfileListLines);
    FromPortComboBox->setMinimumContentsLength(14);
    ToPortComboBox->setMinimumContentsLength(14);
    MappingProfileComboBox->setMinimumContentsLength(16);

    GroupBox1 = new QGroupBox("Mapping to profile", this);
    GroupBox1->setObjectName("GroupBox1");
    auto* range = new QHBoxLayout;
    range->addWidget(screen::BuddyLabel(GroupBox1, "From", FromPortComboBox, "FromLabel"));
    range->addWidget(FromPortComboBox);
    range->addWidget(screen::BuddyLabel(GroupBox1, "to", ToPortComboBox, "ToLabel"));
    range->addWidget(ToPortComboBox);
    range->addStretch();
    auto* profile = new QHBoxLayout;
    profile->addWidget(
        screen::BuddyLabel(GroupBox1, "mapping to profile name ", MappingProfileComboBox, "ProfileLabel"));
    profile->addWidget(MappingProfileComboBox);
    profile->addStretch();
    auto* group = new QVBoxLayout(GroupBox1);
    group->addLayout(range);
    group->addLayout(profile);

    ApplyButton = AddButton("ApplyButton", "&Apply", [this] { ApplyButtonClick(); });
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    ClearButton = AddButton("ClearButton", "Clear", [this] { ClearButtonClick(); });
    CancelBtn = AddExitButton();

    auto* content = new QVBoxLayout;
    content->addWidget(MulticastProfileMappingListView);
    content->addWidget(GroupBox1);
    LayOutAboveButtons(content, {ApplyButton, RefreshButton, ClearButton}, CancelBtn);
    fills_ = std::make_unique<screen::ReadFills>(*this, multicast_profile_mapping::Reads);
}

void TMulticastProfileMappingDialog::FormShow()
{
    // Each showing starts a new PVC read, which Refresh ends once the combos are filled.
    pvcsRead_.Begin();
    fills_->Showing();
    RefreshButtonClick();
}

void TMulticastProfileMappingDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    // Without the cache neither the combos nor the list are refilled.
    if (!PreparePortPvcCacheForReading(PortPvcCache))
        return;

    const QStringList labels = CachedPvcLabels(PortPvcCache);
    for (QComboBox* combo : {FromPortComboBox, ToPortComboBox}) {
        combo->clear();
        combo->addItems(labels);
        // Both combos start on the first PVC, a range of one PVC; -1 when there is none.
        combo->setCurrentIndex(labels.isEmpty() ? -1 : 0);
    }
    // The PVC read ends before the profiles are read, so a profile read that fails still leaves
    // the PVC range usable for Clear.
    pvcsRead_.Ended({});

    // Nothing of an earlier read stays offered or shown once this one fails.
    MappingProfileComboBox->clear();
    MulticastProfileMappingListView->clear();
    const auto profiles = mcprofile::ListMulticastProfiles();
    if (!profiles) {
        fills_->Failed("profiles");
        return;
    }
    for (const mcprofile::ProfileRow& row : *profiles)
        MappingProfileComboBox->addItem(screen::FromDevice(row.name), QByteArray::fromStdString(row.name));
    MappingProfileComboBox->setCurrentIndex(MappingProfileComboBox->count() > 0 ? 0 : -1);
    fills_->Filled("profiles");

    for (const QString& label : labels) {
        const std::string caption = label.toStdString();
        QTreeWidgetItem* item = screen::AddListItem(*MulticastProfileMappingListView, caption);
        // One get per PVC, built on the label's bridge port; the first get that fails stops the
        // listing, leaving the later PVCs without rows.
        screen::ScreenRead read({MulticastProfileMapNameOid + std::to_string(BridgePortOfPvcLabel(caption))});
        if (!read.Run()) {
            platform::ui::ShowMessage(QString("Get %1's mapping profile name failed.").arg(label));
            return;
        }
        const std::string name = read.Value(0);
        // An empty name shows as "none", the same text that Clear writes.
        screen::SetDeviceText(*item, 1, name.empty() ? multicast_profile_mapping::UnboundName : name);
    }
}

void TMulticastProfileMappingDialog::FromPortComboBoxChange()
{
    // A single PVC is the range offered first.
    ToPortComboBox->setCurrentIndex(FromPortComboBox->currentIndex());
}

void TMulticastProfileMappingDialog::MulticastProfileMappingListViewSelectItem()
{
    // No current item, as after the list is cleared, changes nothing.
    const QTreeWidgetItem* item = MulticastProfileMappingListView->currentItem();
    if (item == nullptr)
        return;
    multicast_profile_mapping::SelectLabel(*FromPortComboBox, item->text(0));
    multicast_profile_mapping::SelectLabel(*ToPortComboBox, item->text(0));
}

void TMulticastProfileMappingDialog::ApplyButtonClick()
{
    // The profile's device name comes from the item data, which is empty when no profile is
    // listed; true makes WriteRange require a profile.
    WriteRange(MappingProfileComboBox->currentData().toByteArray().toStdString(), true,
               "Set multicast profile mapping failed in %1!", "Set multicast profile mapping success!");
}

void TMulticastProfileMappingDialog::ClearButtonClick()
{
    // Clear writes the text "none" itself and needs no profile list, so false skips the profile
    // checks.
    WriteRange(multicast_profile_mapping::UnboundName, false, "Clear multicast profile mapping failed in %1!", "Clear multicast profile mapping success!");
}

void TMulticastProfileMappingDialog::WriteRange(const std::string& name, bool profileChosen, const char* failure,
                                                const char* success)
{
    screen::BeginDeviceHandler();
    pvcsRead_.StandOn();
    if (FromPortComboBox->count() == 0) {
        platform::ui::ShowMessage("No PVC existed.");
        return;
    }
    const int from = FromPortComboBox->currentIndex();
    const int to = ToPortComboBox->currentIndex();
    // Example: From at position 3 and To at position 1 is refused; From at -1 means no PVC is
    // chosen.
    if (from < 0 || to < from) {
        platform::ui::ShowMessage(multicast_profile_mapping::ReversedRangeText);
        return;
    }
    // A profile read that failed lists no profile, which is not a device without one.
    if (profileChosen)
        fills_->StandOn({"MappingProfileComboBox"});
    // With no profile listed there is no name to bind: an empty name would be written as one.
    if (profileChosen && name.empty()) {
        platform::ui::ShowMessage("No multicast profile existed.");
        return;
    }
    // Positions index the From combo; both combos were filled with the same labels, so To's
    // position names the same PVC there.
    for (int position = from; position <= to; ++position) {
        const QString label = FromPortComboBox->itemText(position);
        const int32_t bridgePort = BridgePortOfPvcLabel(label.toStdString());
        // A PVC without a known bridge port has no row to write: that PVC fails.
        const SSnmpOidTypeValue item = screen::RawOctetsItem(MulticastProfileMapNameOid + std::to_string(bridgePort), name);
        // A bridge port of 0 counts as a failure and no set is sent for it.
        const bool written = bridgePort > 0 && SnmpSetList({&item, 1}) == SnmpResultOk;
        // The first failure stops the range; PVCs written before it keep the new name, and the
        // re-read shows that.
        if (!written) {
            platform::ui::ShowMessage(QString(failure).arg(label));
            RefreshButtonClick();
            return;
        }
    }
    platform::ui::ShowMessage(success);
    RefreshButtonClick();
}
