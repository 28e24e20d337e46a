/*
 * Adds an MVR channel from a typed multicast group and VLAN ID. The group is checked first, for
 * being empty and then for being a multicast address, and the VLAN ID text is checked after it,
 * all before any SNMP traffic. The channel row goes out in one SET indexed by the group, and only
 * after that SET succeeds is the VLAN's row status read. A channel SET that fails rejects the
 * dialog, a successful add accepts it, and a failed VLAN create leaves it open.
 */
#include "dialogs/multicast/AddMVRChannelDlg.h"

#include <algorithm>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/multicast/MvrChannels.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PvcLabel.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

const std::string MvrChannelVlanIdOid = MvrChannelEntryOid + "5.";
const std::string VlanNameOid = VlanEntryOid + "2.";

TAddMVRChannelDialog* AddMVRChannelDialog = nullptr;

namespace add_mvr_channel {

// The length cap of VLANIDEdit and the most digits IsVlanIdText accepts; four digits are enough
// for 4095.
constexpr int VlanIdCharacters = 4;
constexpr int GroupCharacters = 15;

// A VLAN ID of 1 to 4095 written in decimal digits only: the text goes into OIDs and the VLAN's
// name as typed.
bool IsVlanIdText(const std::string& text)
{
    // Empty, overlong or non-digit text such as "-5" or " 12" fails before any conversion, so
    // StrToIntDef only ever sees digits; "0000" passes here and then fails the range check as 0.
    if (text.empty() || text.size() > static_cast<size_t>(VlanIdCharacters) ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int32_t id = platform::StrToIntDef(text, 0);
    return id >= 1 && id <= 4095;
}

}  // namespace add_mvr_channel

TAddMVRChannelDialog::TAddMVRChannelDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddMVRChannelDialog", "Add MVR Channel Dialog")
{
    using namespace add_mvr_channel;
    VLANIDEdit = screen::NewEdit(this, "VLANIDEdit", false);
    VLANIDEdit->setMaxLength(VlanIdCharacters);
    VLANIDEdit->setToolTip("range is 1~4095");
    GroupIPEdit = screen::NewEdit(this, "GroupIPEdit", false);
    GroupIPEdit->setMaxLength(GroupCharacters);
    GroupIPEdit->setToolTip("range is 224~239.X.X.X");
    FitWidth(*GroupIPEdit, GroupCharacters + 2);
    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    CancelBtn = AddExitButton();
    auto* fields = new QFormLayout;
    fields->addRow(screen::BuddyLabel(this, "Multicast VLAN ID: ", VLANIDEdit, "Label1"), VLANIDEdit);
    fields->addRow(screen::BuddyLabel(this, "Group IP: ", GroupIPEdit, "Label2"), GroupIPEdit);
    LayOutAboveButtons(fields, {AddButton}, CancelBtn);
}

void TAddMVRChannelDialog::AddButtonClick()
{
    // Both texts are put in device form before any check, so the checks see the same text that
    // goes into the OIDs and values.
    const std::string group = screen::ToDevice(GroupIPEdit->text());
    const std::string vlan = screen::ToDevice(VLANIDEdit->text());
    // The group is checked before the VLAN ID, so a form with an empty group and a bad VLAN ID
    // shows only the group message.
    if (group.empty()) {
        platform::ui::ShowMessage("IP Address is empty");
        return;
    }
    if (!IsMulticastAddress(group)) {
        platform::ui::ShowMessage("IP Address is wrong");
        return;
    }
    if (!add_mvr_channel::IsVlanIdText(vlan)) {
        platform::ui::ShowMessage("VLAN ID is wrong");
        return;
    }
    screen::BeginDeviceHandler();
    const std::string index = MvrChannelIndex(group);
    // One SET carries the channel's row status 4, which is createAndGo in SNMP RowStatus, and its
    // VLAN ID as a Gauge32, both indexed by the group's index.
    const std::vector<SSnmpOidTypeValue> channel = {
        screen::IntegerItem(MvrChannelRowStatusOid + index, "4"),
        screen::TypedItem(snmp::asn::Gauge32, MvrChannelVlanIdOid + index, std::to_string(platform::StrToInt(vlan)))};
    if (SnmpSetList(channel) != SnmpResultOk) {
        platform::ui::ShowMessage("Add a MVR channel failed.");
        // A refused channel closes the dialog as rejected, whereas the VLAN failure below keeps it
        // open.
        reject();
        return;
    }
    std::string status;
    // Only whether the VLAN's row status can be read matters, not its value: any failed GET is
    // taken as "no such VLAN" and leads to the create.
    if (SnmpGetValue(VlanRowStatusOid + vlan, status) != SnmpResultOk) {
        // The static VLAN row is created with status 4 and a name built from the typed ID, e.g.
        // "mcvlan-100" for ID 100.
        const std::vector<SSnmpOidTypeValue> staticVlan = {screen::IntegerItem(VlanRowStatusOid + vlan, "4"),
                                                           screen::OctetStringItem(VlanNameOid + vlan, "mcvlan-" + vlan)};
        if (SnmpSetList(staticVlan) != SnmpResultOk) {
            platform::ui::ShowMessage("create vlan static failed");
            // The channel is already on the device at this point; the dialog is neither accepted
            // nor rejected and stays open.
            return;
        }
    }
    platform::ui::ShowMessage("Add a MVR channel success.");
    accept();
}
