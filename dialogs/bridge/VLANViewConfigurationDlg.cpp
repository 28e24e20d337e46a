/*
 * Shows the port membership of one VLAN, or of every VLAN, read over SNMP. FormShow selects the
 * VLAN remembered in SelectedVlanId again, or the last combo entry when none matches. For one VLAN
 * it reads columns 3 to 8 and fills the status fields; otherwise it reads the three port lists of
 * each VLAN and hides the status fields. AddVlanRows turns the lists into rows, taking PVC
 * captions from the port/PVC cache. Header clicks on the first two columns sort the rows through
 * CompareVlanViewRows.
 */
#include "dialogs/bridge/VLANViewConfigurationDlg.h"

#include <algorithm>

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/bridge/VlanMembers.h"
#include "dialogs/common/ButtonRowLayout.h"
#include "dialogs/common/PortCaptionOrder.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortList.h"
#include "snmp/PortPvcCache.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TVLANViewConfigurationDialog* VLANViewConfigurationDialog = nullptr;

namespace vlan_view_configuration {

const char* const ViewFailed = "get VLAN View Configuration failed!";

// Case-insensitive comparison of the texts in screen encoding, reduced to -1, 0 or 1. Being text,
// VLAN "10" sorts before "2".
int CompareTexts(const std::string& a, const std::string& b)
{
    const int order = QString::compare(screen::FromDevice(a), screen::FromDevice(b), Qt::CaseInsensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Shows the caption for a status number. The value must be the exact decimal form of 1 to n, so
// "2" with enable/disable gives "disable", while "02", "0" or "3" leave the edit's earlier text
// unchanged.
void SetStatus(QLineEdit& edit, const std::string& value, std::initializer_list<const char*> captions)
{
    const int32_t number = platform::StrToIntDef(value, 0);
    if (number >= 1 && number <= static_cast<int32_t>(captions.size()) && value == std::to_string(number))
        edit.setText(captions.begin()[number - 1]);
}

}  // namespace vlan_view_configuration

// Column 1 orders by VLAN text. Any other column orders by member caption, except that two rows of
// the same uplink fall back to VLAN text: eth-1 in VLAN 10 comes before eth-1 in VLAN 2.
int CompareVlanViewRows(int column, const std::string& captionA, const std::string& vlanA, const std::string& captionB,
                        const std::string& vlanB)
{
    if (column == 1)
        return vlan_view_configuration::CompareTexts(vlanA, vlanB);
    const bool pvcA = captionA != "eth-1" && captionA != "eth-2";
    const bool pvcB = captionB != "eth-1" && captionB != "eth-2";
    if (pvcA || pvcB || captionA != captionB)
        return CompareMemberCaptions(captionA, captionB);
    return vlan_view_configuration::CompareTexts(vlanA, vlanB);
}

TVLANViewConfigurationDialog::TVLANViewConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "VLANViewConfigurationDialog", "VLAN View Configuration Dialog")
{
    using screen::BuddyLabel;
    VLANViewComboBox = AddCombo("VLANViewComboBox", {}, [this] { VLANViewComboBoxChange(); });
    VLANViewComboBox->setMaxVisibleItems(18);
    VLANViewComboBox->setMinimumContentsLength(20);
    Label1 = BuddyLabel(this, "VLAN ID: ", VLANViewComboBox, "Label1");
    auto edit = [this](const char* name) {
        auto* made = new QLineEdit(this);
        made->setObjectName(name);
        made->setReadOnly(true);
        return made;
    };
    VLANViewEdit1 = edit("VLANViewEdit1");
    VLANViewEdit2 = edit("VLANViewEdit2");
    VLANViewEdit3 = edit("VLANViewEdit3");
    Label2 = BuddyLabel(this, "Full Bridging Status : ", VLANViewEdit1, "Label2");
    Label3 = BuddyLabel(this, "Flood Support Status : ", VLANViewEdit2, "Label3");
    Label4 = BuddyLabel(this, "Broadcast Support Status : ", VLANViewEdit3, "Label4");
    VLANViewListView = screen::NewListView(this, "VLANViewListView",
                                           {{"     Port(vpi/vci)", 110},
                                            {" VLAN ID", 70},
                                            {" (T)agged/(U)ntagged", 140},
                                            {" Forbidden Egress(V/X)", 150}});
    VLANViewListView->header()->setSectionsClickable(true);
    connect(VLANViewListView->header(), &QHeaderView::sectionClicked, this,
            platform::ui::Guarded([this](int column) { VLANViewListViewColumnClick(column); }));
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();

    auto* fields = new QFormLayout;
    fields->addRow(Label1, VLANViewComboBox);
    fields->addRow(Label2, VLANViewEdit1);
    fields->addRow(Label3, VLANViewEdit2);
    fields->addRow(Label4, VLANViewEdit3);
    auto* content = new QVBoxLayout;
    content->addLayout(fields);
    content->addWidget(VLANViewListView);
    ::LayOutAboveButtons(*this, content, {RefreshBtn}, CancelBtn);
    resize(540, 460);
    // The status fields are hidden until a single VLAN is shown.
    ShowStatusFields(false);
}

void TVLANViewConfigurationDialog::ShowStatusFields(bool shown)
{
    for (QWidget* field : std::initializer_list<QWidget*>{Label2, VLANViewEdit1, Label3, VLANViewEdit2, Label4,
                                                          VLANViewEdit3})
        field->setVisible(shown);
}

void TVLANViewConfigurationDialog::AddVlanRows(const std::string& vlan, const std::string& egress,
                                               const std::string& forbidden, const std::string& untagged)
{
    // Egress rows come first, uplinks then cached PVCs, with U or T in column 2. Forbidden rows
    // follow, with column 2 empty and V in column 3, so a port in both lists shows twice.
    const std::vector<CachedPvc> pvcs = CachedPvcs(PortPvcCache);
    const struct {
        const char* caption;
        int32_t position;
    } uplinks[] = {{"eth-1", Uplink1BridgePort}, {"eth-2", Uplink2BridgePort}};
    for (const auto& uplink : uplinks)
        if (PortListHas(egress, uplink.position))
            screen::AddListItem(*VLANViewListView, uplink.caption,
                                {vlan, PortListHas(untagged, uplink.position) ? "            U" : "  T"});
    for (const CachedPvc& pvc : pvcs)
        if (PortListHas(egress, pvc.entry.BridgePort))
            screen::AddListItem(*VLANViewListView, pvc.label,
                                {vlan, PortListHas(untagged, pvc.entry.BridgePort) ? "            U" : "  T"});
    for (const auto& uplink : uplinks)
        if (PortListHas(forbidden, uplink.position))
            screen::AddListItem(*VLANViewListView, uplink.caption, {vlan, "", " V"});
    for (const CachedPvc& pvc : pvcs)
        if (PortListHas(forbidden, pvc.entry.BridgePort))
            screen::AddListItem(*VLANViewListView, pvc.label, {vlan, "", " V"});
}

void TVLANViewConfigurationDialog::FormShow()
{
    using namespace vlan_view_configuration;
    screen::BeginDeviceHandler();
    if (!PreparePortPvcCacheForReading(PortPvcCache))
        return;
    // A SelectedVlanId of -1 never matches, and neither does an ID no longer in the list; both
    // lead to the last combo entry and the all-VLAN read.
    int chosen = -1;
    for (size_t i = 0; i < VlanIdTexts.size(); ++i)
        if (platform::StrToIntDef(VlanIdTexts[i], -1) == SelectedVlanId && SelectedVlanId != -1) {
            chosen = static_cast<int>(i);
            break;
        }
    VLANViewComboBox->setCurrentIndex(chosen >= 0 ? chosen : VLANViewComboBox->count() - 1);
    VLANViewListView->clear();
    auto raw = [](const SNMPGet& get, int position) {
        const std::string* value = get.RawValue(position);
        return value != nullptr ? *value : std::string();
    };
    if (chosen < 0) {
        ShowStatusFields(false);
        // One GET per VLAN; the first failure shows the message and stops, keeping the rows of the
        // VLANs already read.
        for (const std::string& vlan : VlanIdTexts) {
            SNMPGet get;
            for (const int column : {3, 4, 5})
                get.AddOid(VlanEntryOid + std::to_string(column) + "." + vlan);
            if (get.Get() != SnmpResultOk) {
                platform::ui::ShowMessage(ViewFailed);
                return;
            }
            AddVlanRows(vlan, raw(get, 0), raw(get, 1), raw(get, 2));
        }
        return;
    }
    ShowStatusFields(true);
    const std::string vlan = VlanIdTexts[static_cast<size_t>(chosen)];
    SNMPGet get;
    // Columns 3 to 5 are the port lists, at positions 0 to 2; columns 6 to 8 are the statuses, at
    // positions 3 to 5.
    for (const int column : {3, 4, 5, 6, 7, 8})
        get.AddOid(VlanEntryOid + std::to_string(column) + "." + vlan);
    if (get.Get() != SnmpResultOk) {
        platform::ui::ShowMessage(ViewFailed);
        return;
    }
    SetStatus(*VLANViewEdit1, get.Value(3), {"restricted", "unrestricted", "residential"});
    SetStatus(*VLANViewEdit2, get.Value(4), {"enable", "disable"});
    SetStatus(*VLANViewEdit3, get.Value(5), {"enable", "disable"});
    AddVlanRows(vlan, raw(get, 0), raw(get, 1), raw(get, 2));
}

void TVLANViewConfigurationDialog::RefreshBtnClick() { FormShow(); }

void TVLANViewConfigurationDialog::CancelBtnClick() { reject(); }

void TVLANViewConfigurationDialog::VLANViewComboBoxChange()
{
    const int index = VLANViewComboBox->currentIndex();
    // An index inside the VLAN list picks that VLAN; any other index, such as the entry after the
    // last VLAN, means all VLANs.
    if (index >= 0 && index < static_cast<int>(VlanIdTexts.size())) {
        SelectedVlanId = platform::StrToIntDef(VlanIdTexts[static_cast<size_t>(index)], -1);
        ShowStatusFields(true);
    } else {
        // "All VLANs" is what the operator asked for; a VLAN chosen before would bring itself back.
        SelectedVlanId = -1;
        ShowStatusFields(false);
    }
    FormShow();
}

void TVLANViewConfigurationDialog::VLANViewListViewColumnClick(int column)
{
    // Every click records its column, but only the caption and VLAN columns sort.
    SortColumn = column;
    if (column != 0 && column != 1)
        return;
    QList<QTreeWidgetItem*> rows;
    // Rows are taken out, sorted stably so that ties keep their egress-before-forbidden order, and
    // put back.
    while (VLANViewListView->topLevelItemCount() > 0)
        rows.append(VLANViewListView->takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [column](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return CompareVlanViewRows(column, screen::ToDevice(a->text(0)), screen::ToDevice(a->text(1)),
                                   screen::ToDevice(b->text(0)), screen::ToDevice(b->text(1))) < 0;
    });
    VLANViewListView->addTopLevelItems(rows);
}
