/*
 * Reads and sets GVRP status over SNMP: the device-wide status at Dot1qGvrpStatusOid, and each
 * bridge port's status in column 4 of the port VLAN entry, indexed by the bridge port. The uplinks
 * are bridge ports 385 and 386, and a PVC's bridge port comes from MemberPosition of its label.
 * FormShow fills the PVC lists from the port/PVC cache, then calls RefreshBtnClick for the chosen
 * port and ReadGlobalStatus for the device. fills_ records which read filled which control, and
 * the Apply handlers call StandOn on those controls before they send.
 */
#include "dialogs/bridge/GVRPPortsDlg.h"

#include <cstdio>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/bridge/VlanMembers.h"
#include "dialogs/common/ButtonRowLayout.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortList.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TGVRPPortsDialog* GVRPPortsDialog = nullptr;

namespace gvrp_ports {

// The full OID is this prefix plus the bridge port, for example "...4.385" for Ethernet port-1.
const std::string Dot1qPortGvrpStatusOid = Dot1qPortVlanEntryOid + "4.";
const std::string Dot1qGvrpStatusOid = ".1.3.6.1.2.1.17.7.1.1.5.0";
// An item's index is what Gvrp turns into the SNMP value: 0 "enable" becomes "1", and 1 "disable"
// becomes "2".
const QStringList States = {"enable", "disable"};
const QStringList Uplinks = {"Ethernet port-1", "Ethernet port-2"};

// The showing fills the Port_PVC lists from the cache; the device's status comes from its own
// GET and from every port read, which fail silently.
const screen::FilledBy Reads[] = {
    {.read = "ports", .controls = {"GVRPInfoComboBox1", "GVRPInfoComboBox2"}, .failure = "Get snmp information failed."},
    {.read = "status", .controls = {"StatusGVRPComboBox"}, .failure = screen::TableReadFailedText()},
};

// Any index other than 0 gives "2", so index -1 from an empty combo also sends "disable".
std::string Gvrp(int itemIndex) { return itemIndex == 0 ? "1" : "2"; }

// "00:1a:2b:3c:4d:5e" from the octets the device sent, at most six.
std::string MacText(const std::string* raw)
{
    std::string text;
    if (raw == nullptr)
        return text;
    // Stops at six octets or at the end of the value, whichever comes first; a null value gives an
    // empty string. These are lower-case digits, unlike the upper case of MacIndexToText.
    for (size_t i = 0; i < raw->size() && i < 6; ++i) {
        char octet[4];
        // The cast keeps a byte such as 0xAB from being sign-extended, so it prints as "ab". The
        // 4-char buffer holds two digits and the terminator.
        std::snprintf(octet, sizeof octet, "%02x", static_cast<unsigned char>((*raw)[i]));
        text += (i > 0 ? ":" : "") + std::string(octet);
    }
    return text;
}

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace gvrp_ports

TGVRPPortsDialog::TGVRPPortsDialog(QWidget* parent)
    : TDeviceDialog(parent, "GVRPPortsDialog", "GVRP Ports Management Dialog")
{
    using namespace gvrp_ports;
    using screen::BuddyLabel;
    StatusGVRPComboBox = AddCombo("StatusGVRPComboBox", States);
    StatusGVRPEdit = ReadOnlyEdit(this, "StatusGVRPEdit");
    // The edit is hidden but still receives the status text that ReadGlobalStatus writes.
    StatusGVRPEdit->hide();
    ApplyBtn1 = AddButton("ApplyBtn1", "App&ly", [this] { ApplyBtn1Click(); });
    GVRPInfoComboBox4 = AddCombo("GVRPInfoComboBox4", Uplinks);
    GVRPInfoComboBox5 = AddCombo("GVRPInfoComboBox5", States);
    ApplyBtn2 = AddButton("ApplyBtn2", "A&pply", [this] { ApplyBtn2Click(); });
    // A change to the start list moves the end list to the same position.
    GVRPInfoComboBox1 = AddCombo("GVRPInfoComboBox1", {}, [this] { GVRPInfoComboBox1Change(); });
    GVRPInfoComboBox2 = AddCombo("GVRPInfoComboBox2", {});
    GVRPInfoComboBox3 = AddCombo("GVRPInfoComboBox3", States);
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    GVRPInfoComboBox6 = AddCombo("GVRPInfoComboBox6", Uplinks, [this] { GVRPInfoComboBox6Change(); });
    for (QComboBox* list : {GVRPInfoComboBox1, GVRPInfoComboBox2, GVRPInfoComboBox6}) {
        list->setMaxVisibleItems(25);
        list->setMinimumContentsLength(14);
    }
    GVRPInfoEdit1 = ReadOnlyEdit(this, "GVRPInfoEdit1");
    GVRPInfoEdit1->setMinimumWidth(260);
    GVRPInfoEdit2 = ReadOnlyEdit(this, "GVRPInfoEdit2");
    GVRPInfoEdit3 = ReadOnlyEdit(this, "GVRPInfoEdit3");
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();

    // Builds one framed group with a form of captioned fields and the group's Apply button
    // bottom-aligned to its right. A null button, used for the read-only group, adds none.
    auto group = [this](const QString& title, std::initializer_list<std::pair<const char*, QWidget*>> rows,
                        QPushButton* apply) {
        auto* box = new QGroupBox(title, this);
        auto* fields = new QFormLayout;
        for (const auto& [caption, field] : rows)
            fields->addRow(BuddyLabel(this, caption, field), field);
        auto* line = new QHBoxLayout(box);
        line->addLayout(fields);
        if (apply != nullptr)
            line->addWidget(apply, 0, Qt::AlignBottom);
        return box;
    };
    auto* content = new QVBoxLayout;
    content->addWidget(group({}, {{"DSLAM GVRP status : ", StatusGVRPComboBox}}, ApplyBtn1));
    content->addWidget(group({}, {{"Ethernet port : ", GVRPInfoComboBox4}, {"GVRP status : ", GVRPInfoComboBox5}},
                             ApplyBtn2));
    content->addWidget(group({},
                             {{"Start Port(vpi/vci) : ", GVRPInfoComboBox1},
                              {"End Port(vpi/vci) :", GVRPInfoComboBox2},
                              {"GVRP Status : ", GVRPInfoComboBox3}},
                             ApplyBtn));
    content->addWidget(group("Get GVRP port's information",
                             {{"Port(vpi/vci) :", GVRPInfoComboBox6},
                              {"GVRP status : ", GVRPInfoEdit1},
                              {"Failed registrations : ", GVRPInfoEdit2},
                              {"Last PDU origin : ", GVRPInfoEdit3}},
                             nullptr));
    ::LayOutAboveButtons(*this, content, {RefreshBtn}, CancelBtn);

    // The control names in Reads must match the object names given above.
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

TGVRPPortsDialog::~TGVRPPortsDialog() = default;

void TGVRPPortsDialog::FormShow()
{
    // These combos go back to their first item, "enable" or Ethernet port-1, each time the dialog
    // is shown.
    for (QComboBox* box : {StatusGVRPComboBox, GVRPInfoComboBox3, GVRPInfoComboBox5, GVRPInfoComboBox4})
        box->setCurrentIndex(0);
    // The two uplinks always take items 0 and 1, so PVCs start at item 2. RefreshBtnClick depends
    // on this when it tests i >= 2.
    GVRPInfoComboBox6->clear();
    GVRPInfoComboBox6->addItems(gvrp_ports::Uplinks);
    screen::BeginDeviceHandler();
    // A port list read that fails offers no Port_PVC of an earlier one.
    GVRPInfoComboBox1->clear();
    GVRPInfoComboBox2->clear();
    fills_->Showing();
    // On failure no port or status read is made, and item 6 offers only the uplinks.
    if (!PreparePortPvcCacheForReading(PortPvcCache)) {
        fills_->Failed("ports");
        return;
    }
    // The same captions go into all three lists in the same order, so position k names the same
    // PVC in each. GVRPInfoComboBox1Change and ApplyBtnClick rely on this.
    for (const std::string& caption : OfferedPvcCaptions()) {
        const QString label = screen::FromDevice(caption);
        for (QComboBox* box : {GVRPInfoComboBox1, GVRPInfoComboBox2, GVRPInfoComboBox6})
            box->addItem(label);
    }
    for (QComboBox* box : {GVRPInfoComboBox1, GVRPInfoComboBox2, GVRPInfoComboBox6})
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    fills_->Filled("ports");
    // RefreshBtnClick may mark "status" failed. ReadGlobalStatus then runs last, so its own GET
    // decides how "status" is recorded.
    RefreshBtnClick();
    ReadGlobalStatus();
}

void TGVRPPortsDialog::ReadGlobalStatus()
{
    std::string value;
    // A value other than "1" or "2" leaves the combo as it was, but the read still counts as
    // filled.
    if (SnmpGetValue(gvrp_ports::Dot1qGvrpStatusOid, value) != SnmpResultOk) {
        StatusGVRPEdit->clear();
        fills_->Failed("status");
        return;
    }
    if (value == "1" || value == "2") {
        StatusGVRPComboBox->setCurrentIndex(value == "1" ? 0 : 1);
        StatusGVRPEdit->setText(QString("Status of GVRP is \"%1\"").arg(gvrp_ports::States[value == "1" ? 0 : 1]));
    }
    fills_->Filled("status");
}

void TGVRPPortsDialog::RefreshBtnClick()
{
    using namespace gvrp_ports;
    screen::BeginDeviceHandler();
    // -1 only when the list is empty.
    const int i = GVRPInfoComboBox6->currentIndex();
    if (i < 0)
        return;  // nothing listed to read
    const std::string label = screen::ToDevice(GVRPInfoComboBox6->itemText(i));
    // A PVC's bridge port comes from the cache: one that a refresh left in part is read again.
    if (i >= 2 && !ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
        return;
    // Item 0 gives "385" and item 1 gives "386". A PVC that MemberPosition cannot place gives "0".
    const std::string port = i == 0 ? "385" : (i == 1 ? "386" : std::to_string(MemberPosition(label)));
    SNMPGet get;
    // The four OIDs go in one GET, and Value(k) and RawValue(k) follow this order: column 4 is the
    // port's status, 5 its failed registrations, 6 its last PDU origin, and the last OID is the
    // device-wide status.
    for (const int column : {4, 5, 6})
        get.AddOid(Dot1qPortVlanEntryOid + std::to_string(column) + "." + port);
    get.AddOid(Dot1qGvrpStatusOid);
    const QString name = i < 2 ? Uplinks[i] : screen::FromDevice(label);
    // For bridge port 0 no GET is sent, and the device status is not marked failed, because
    // nothing was asked.
    const bool asked = port != "0";
    if (!asked || get.Get() != SnmpResultOk) {
        GVRPInfoEdit2->clear();
        GVRPInfoEdit3->clear();
        StatusGVRPEdit->clear();
        GVRPInfoEdit1->setText(name + " is not existed");
        // A read that failed told nothing of the device's status either.
        if (asked)
            fills_->Failed("status");
        return;
    }
    screen::ShowValue(*GVRPInfoEdit2, get.Value(1));
    GVRPInfoEdit3->setText(screen::FromDevice(MacText(get.RawValue(2))));
    // A PVC item is named by its list position less one: item 2 reads "port-1 GVRP Status is ...".
    const QString prefix = i < 2 ? Uplinks[i] + " GVRP Status is " : QString("port-%1 GVRP Status is ").arg(i - 1);
    // A value other than "1" or "2" leaves the port's status text from the earlier read.
    if (get.Value(0) == "1" || get.Value(0) == "2")
        GVRPInfoEdit1->setText(prefix + States[get.Value(0) == "1" ? 0 : 1]);
    if (get.Value(3) == "1" || get.Value(3) == "2")
        StatusGVRPComboBox->setCurrentIndex(get.Value(3) == "1" ? 0 : 1);
    fills_->Filled("status");
}

void TGVRPPortsDialog::GVRPInfoComboBox6Change() { RefreshBtnClick(); }

void TGVRPPortsDialog::GVRPInfoComboBox1Change()
{
    // The same index works because both lists hold the same captions.
    GVRPInfoComboBox2->setCurrentIndex(GVRPInfoComboBox1->currentIndex());
}

void TGVRPPortsDialog::ApplyBtnClick()
{
    using namespace gvrp_ports;
    screen::BeginDeviceHandler();
    fills_->StandOn({"GVRPInfoComboBox1", "GVRPInfoComboBox2"});
    const int start = GVRPInfoComboBox1->currentIndex();
    const int end = GVRPInfoComboBox2->currentIndex();
    const int state = GVRPInfoComboBox3->currentIndex();
    // With no PVC listed nothing is sent and no message is shown.
    if (start < 0 || end < 0)
        return;
    // The range is by list position, so start item 3 with end item 1 is refused before any SET.
    if (start > end) {
        platform::ui::ShowMessage("End Port_PVC's value can't be smaller than Start Port_PVC's value.");
        return;
    }
    // The bridge ports come from the cache: one that a refresh left in part is read again.
    if (!ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
        return;
    QStringList refused;
    QStringList unknown;
    // One SET per PVC, both ends included: items 0 to 2 send three SETs.
    for (int k = start; k <= end; ++k) {
        const std::string label = screen::ToDevice(GVRPInfoComboBox1->itemText(k));
        // Each label is read from the start list, which holds the same captions as the end list.
        const int32_t bridgePort = MemberPosition(label);
        const std::string oid = Dot1qPortGvrpStatusOid + std::to_string(bridgePort);
        const std::vector<SSnmpOidTypeValue> items = {screen::IntegerItem(oid, Gvrp(state))};
        // A PVC the cache cannot place is counted as unknown without a SET being tried.
        if (bridgePort == 0) {
            unknown << screen::FromDevice(label);
            continue;
        }
        // After a refused SET, a GET decides the outcome. A failed GET means unknown, a different
        // value means refused, and the asked-for value counts as neither.
        if (SnmpSetList(items) == SnmpResultOk)
            continue;
        std::string value;
        if (SnmpGetValue(oid, value) != SnmpResultOk)
            unknown << screen::FromDevice(label);
        else if (value != Gvrp(state))
            refused << screen::FromDevice(label);
    }
    // No unknown or refused PVC means every SET either succeeded or found the status already set.
    if (unknown.isEmpty() && refused.isEmpty()) {
        platform::ui::ShowMessage("Set Port_PVC's GVRP status all ok.");
        return;
    }
    // A PVC whose status was already the one asked for is no failure; one that holds another
    // after a refused SET is, and is named as such.
    QString text = "Set Port_PVC GVRP status ok.";
    if (!unknown.isEmpty())
        text += "\nBut " + unknown.join(",") +
                (state == 0 ? " is not existed or was set to enable originally."
                            : " is not existed or was set to disable originally.");
    if (!refused.isEmpty())
        text += "\nSet failed: " + refused.join(",");
    platform::ui::ShowMessage(text);
}

void TGVRPPortsDialog::ApplyBtn2Click()
{
    using namespace gvrp_ports;
    screen::BeginDeviceHandler();
    // Any index other than 1 addresses Ethernet port-1.
    const int uplink = GVRPInfoComboBox4->currentIndex() == 1 ? 1 : 0;
    const std::string oid = Dot1qPortGvrpStatusOid + (uplink == 0 ? "385" : "386");
    // Item 0 ("enable") sends "1" and item 1 sends "2".
    const std::vector<SSnmpOidTypeValue> items = {screen::IntegerItem(oid, Gvrp(GVRPInfoComboBox5->currentIndex()))};
    if (SnmpSetList(items) == SnmpResultOk) {
        platform::ui::ShowMessage("Set Ethernet port's GVRP status ok.");
        return;
    }
    std::string value;
    // A GET that also fails is taken to mean that the uplink has no such bridge port.
    if (SnmpGetValue(oid, value) != SnmpResultOk) {
        platform::ui::ShowMessage(Uplinks[uplink] + " is not existed");
        return;
    }
    // The status the uplink holds is taken as the reason of the refusal.
    if (value == "1" || value == "2")
        platform::ui::ShowMessage(Uplinks[uplink] + " GVRP status was set to " + States[value == "1" ? 0 : 1] +
                                  " originally");
}

void TGVRPPortsDialog::ApplyBtn1Click()
{
    screen::BeginDeviceHandler();
    fills_->StandOn({"StatusGVRPComboBox"});
    const int state = StatusGVRPComboBox->currentIndex();
    // Combo index 0 sends "1" (enable) and any other sends "2".
    const std::vector<SSnmpOidTypeValue> items = {screen::IntegerItem(gvrp_ports::Dot1qGvrpStatusOid, gvrp_ports::Gvrp(state))};
    if (SnmpSetList(items) == SnmpResultOk) {
        platform::ui::ShowMessage("Set GVRP Status success");
    } else {
        // The device refuses the status it already has; the read that follows shows it.
        platform::ui::ShowMessage(state == 0 ? "GVRP Status was set to enable originally"
                                             : "GVRP Status was set to disable originally");
    }
    // The status is read again whatever the SET returned, so the combo and fills_ show what the
    // device now holds.
    ReadGlobalStatus();
}
