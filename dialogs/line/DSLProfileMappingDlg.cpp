/*
 * Shows the profile the device maps each DSL port to, and maps a chosen range of ports to one
 * profile. FormShow fills both port lists from PortCount and then refreshes. RefreshButtonClick
 * lists the device's profile names into the profile list. Only when that read is whole does it
 * walk the port map into the list view. ApplyButtonClick sends one set per port, from the range's
 * first port to its last, and refreshes whatever the outcome. fills_ records whether the profile
 * list holds names from this showing's read.
 */
#include "dialogs/line/DSLProfileMappingDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/line/DslProfileValues.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TDSLProfileMappingDialog* DSLProfileMappingDialog = nullptr;

namespace dsl_profile_mapping {

constexpr int PortListLines = 25;
constexpr int ProfileListLines = 10;
constexpr const char* ReversedRangeText = "From port's value should be smaller than to port's value.";

// Combo position i stands for port i + 1, and ApplyButtonClick relies on this when it turns
// positions back into ports. For example, portCount 24 gives port-1 .. port-24 at positions 0 ..
// 23. A count of zero or less leaves the list empty with nothing selected.
void FillPortList(QComboBox& combo, int32_t portCount)
{
    combo.clear();
    for (int32_t port = 1; port <= portCount; ++port)
        combo.addItem(QString("port-%1").arg(port));
    combo.setCurrentIndex(portCount > 0 ? 0 : -1);
}

// The profile names as the device gave them: each entry keeps the name's bytes.
void FillProfileList(QComboBox& combo, const std::vector<std::string>& names)
{
    combo.clear();
    // The shown text passes through FromDevice, while the item data keeps the raw bytes.
    // ApplyButtonClick sends the data, not the text, so the display conversion does not alter the
    // name written.
    for (const std::string& name : names)
        combo.addItem(screen::FromDevice(name), QByteArray::fromStdString(name));
    // With no names nothing is selected, so ApplyButtonClick reads empty data and asks for a
    // profile.
    combo.setCurrentIndex(names.empty() ? -1 : 0);
}

// The profile a range is mapped to is one this showing's read listed, or the operator's pick of
// one: a showing whose read failed, or was not made, leaves the names of an earlier one.
const screen::FilledBy Reads[] = {
    {.read = "profiles", .controls = {"MappingProfileComboBox"}, .failure = screen::TableReadFailedText()},
};

}  // namespace dsl_profile_mapping

const screen::TableSpec& DslProfileMappingTable()
{
    // Function-local static, built on first use: the list view's name, the map entry OID, column 2
    // (the column DslProfileMapNameOid writes) and the walk bound tablemax::Ports.
    static const screen::TableSpec table{"DSLProfileMappingListView", dslprofile::DslProfileMapEntryOid, {2}, tablemax::Ports};
    return table;
}

TDSLProfileMappingDialog::TDSLProfileMappingDialog(QWidget* parent)
    : TDeviceDialog(parent, "DSLProfileMappingDialog", "DSL Profile Mapping Dialog")
{
    using namespace dsl_profile_mapping;
    DSLProfileMappingListView = screen::NewListView(this, DslProfileMappingTable().list,
                                                    {{" Port", 60}, {" Mapping profile name", 200}});
    DSLProfileMappingListView->setMinimumHeight(300);
    DSLProfileMappingListView->setMinimumWidth(280);

    // A change of the 'from' port pulls the 'to' list along with it; a change of the 'to' port
    // only warns when the range is reversed.
    PortComboBox1 = AddCombo("PortComboBox1", {}, [this] { PortComboBox1Change(); });
    PortComboBox2 = AddCombo("PortComboBox2", {}, [this] { PortComboBox2Change(); });
    MappingProfileComboBox = AddCombo("MappingProfileComboBox", {});
    PortComboBox1->setMaxVisibleItems(PortListLines);
    PortComboBox2->setMaxVisibleItems(PortListLines);
    MappingProfileComboBox->setMaxVisibleItems(ProfileListLines);
    MappingProfileComboBox->setMinimumContentsLength(16);

    MappingGroupBox = new QGroupBox("Mapping to profile", this);
    MappingGroupBox->setObjectName("MappingGroupBox");
    auto* range = new QHBoxLayout;
    range->addWidget(screen::BuddyLabel(MappingGroupBox, "From", PortComboBox1, "FromLabel"));
    range->addWidget(PortComboBox1);
    range->addWidget(screen::BuddyLabel(MappingGroupBox, "to", PortComboBox2, "ToLabel"));
    range->addWidget(PortComboBox2);
    range->addStretch();
    auto* profile = new QHBoxLayout;
    profile->addWidget(
        screen::BuddyLabel(MappingGroupBox, "mapping to profile name ", MappingProfileComboBox, "ProfileLabel"));
    profile->addWidget(MappingProfileComboBox);
    profile->addStretch();
    auto* group = new QVBoxLayout(MappingGroupBox);
    group->addLayout(range);
    group->addLayout(profile);

    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    ApplyButton = AddButton("ApplyButton", "&Apply", [this] { ApplyButtonClick(); });
    CancelBtn = AddExitButton();

    auto* content = new QVBoxLayout;
    content->addWidget(DSLProfileMappingListView);
    content->addWidget(MappingGroupBox);
    LayOutAboveButtons(content, {RefreshButton, ApplyButton}, CancelBtn);
    // Built last, once the MappingProfileComboBox that Reads names exists.
    fills_ = std::make_unique<screen::ReadFills>(*this, dsl_profile_mapping::Reads);
}

void TDSLProfileMappingDialog::FormShow()
{
    // Both lists are rebuilt on every showing, so they follow the current device's port count, and
    // the selection returns to port-1.
    dsl_profile_mapping::FillPortList(*PortComboBox1, PortCount());
    dsl_profile_mapping::FillPortList(*PortComboBox2, PortCount());
    // fills_ learns of the new showing before the refresh, so the refresh's Filled or Failed
    // belongs to this showing.
    fills_->Showing();
    RefreshButtonClick();
}

void TDSLProfileMappingDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    // Device not reachable: nothing is cleared, and the list view and profile list keep what they
    // showed.
    if (AgentReachable == 0)
        return;
    // A read that fails offers no profile name of an earlier one.
    MappingProfileComboBox->clear();
    screen::ListedRead read;
    const auto names = dslprofile::ListProfiles({2}, screen::TableReadFailedText(), &read);
    // A read that failed, or that did not cover the whole table, marks "profiles" failed. It
    // returns before ListPortMapping, so the list view keeps the earlier mapping.
    if (!names || !read.Whole()) {
        fills_->Failed("profiles");
        return;
    }
    dsl_profile_mapping::FillProfileList(*MappingProfileComboBox, *names);
    fills_->Filled("profiles");
    ListPortMapping();
}

void TDSLProfileMappingDialog::ListPortMapping()
{
    DSLProfileMappingListView->clear();
    // ReadPortMapping returns a std::map, so rows appear in ascending port order, one per port the
    // device reported. Ports the walk did not return get no row.
    for (const auto& [port, name] : dslprofile::ReadPortMapping())
        screen::AddListItem(*DSLProfileMappingListView, "Port-" + std::to_string(port), {name});
}

// Picking port-7 as 'from' makes the range 7..7.
void TDSLProfileMappingDialog::PortComboBox1Change()
{
    // A single port is the range offered first.
    PortComboBox2->setCurrentIndex(PortComboBox1->currentIndex());
}

void TDSLProfileMappingDialog::PortComboBox2Change()
{
    // Only a warning: the reversed choice stays selected, and ApplyButtonClick refuses it.
    if (PortComboBox2->currentIndex() < PortComboBox1->currentIndex())
        platform::ui::ShowMessage(dsl_profile_mapping::ReversedRangeText);
}

void TDSLProfileMappingDialog::ApplyButtonClick()
{
    screen::BeginDeviceHandler();
    if (AgentReachable == 0)
        return;
    // Turns positions back into ports. No selection (-1) gives 0, which the check below refuses,
    // as it refuses to < from, for example from 5 and to 3.
    const int32_t from = PortComboBox1->currentIndex() + 1;
    const int32_t to = PortComboBox2->currentIndex() + 1;
    // A reversed range maps nothing: say so rather than report a success.
    if (from < 1 || to < from) {
        platform::ui::ShowMessage(dsl_profile_mapping::ReversedRangeText);
        return;
    }
    fills_->StandOn({"MappingProfileComboBox"});
    // No profile listed, no name to map to.
    const std::string name = MappingProfileComboBox->currentData().toByteArray().toStdString();
    if (name.empty()) {
        platform::ui::ShowMessage("Please select a DSL profile first.");
        return;
    }
    // Sets go in ascending port order, and the first failure names its port, refreshes and stops.
    // Earlier ports stay mapped and later ones are not sent: from 3 to 6 with port 5 failing
    // leaves 3 and 4 mapped and 6 untouched.
    for (int32_t port = from; port <= to; ++port) {
        if (dslprofile::MapPort(port, name) != SnmpResultOk) {
            platform::ui::ShowMessage(QString("Set DSL profile mapping failed in port-%1!").arg(port));
            RefreshButtonClick();
            return;
        }
    }
    platform::ui::ShowMessage("Set DSL profile mapping success!");
    RefreshButtonClick();
}
