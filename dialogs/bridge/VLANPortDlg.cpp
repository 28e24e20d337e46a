/*
 * Edits the 802.1Q settings of ports: PVID, accepted frame types and ingress filtering. It covers
 * the two uplinks (bridge ports 385 and 386) and ranges of PVCs, and shows one port's settings
 * together with its default user priority. FormShow resets the choices, refills the Port_PVC lists
 * from the port-PVC cache, refreshes the information panel and reads the two VLAN ID edits. fills_
 * records which of these reads filled which controls, and the Apply buttons stand on those
 * records. A PVC's bridge port is found in the cache by its label, and every apply writes all
 * three settings of a port in one SET.
 */
#include "dialogs/bridge/VLANPortDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/bridge/SpanningTreeTexts.h"
#include "platform/ClassLibrary.h"
#include "platform/snmp/Asn.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcCache.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"


TVLANPortDialog* VLANPortDialog = nullptr;

namespace vlan_port {

const QStringList FrameTypes = {"all", "tagged-only"};
const QStringList Filtering = {"true", "false"};
const QStringList Uplinks = {"Ethernet port-1", "Ethernet port-2"};
// Entry i is the bridge port of Uplinks item i, and also of items 0 and 1 of VLANPortsComboBox8.
const char* const UplinkBridgePorts[] = {"385", "386"};
constexpr int VisiblePorts = 25;
constexpr int VlanIdCharacters = 4;
constexpr int32_t MaxVlanId = 4095;

// A device value is the combo index plus one. For example, "tagged-only" is index 1 and device
// value 2, which is the mapping SetPortVlan sends.
const screen::NumberCaption FrameTypeCaptions[] = {{1, "all"}, {2, "tagged-only"}};
const screen::NumberCaption FilteringCaptions[] = {{1, "true"}, {2, "false"}};

const QString VlanIdRange = "VLAN ID should be between 1~4095";

// The showing fills the Port_PVC lists from the cache, then reads the VLAN IDs that the two
// Apply buttons offer: uplink 1's and bridge port 1's. The VLAN ID reads fail silently.
const screen::FilledBy Reads[] = {
    {.read = "ports", .controls = {"VLANPortsComboBox1", "VLANPortsComboBox2"}, .failure = "Get snmp information failed."},
    {.read = "uplink VLAN ID", .controls = {"VLANPortsEdit2"}, .failure = screen::TableReadFailedText()},
    {.read = "PVC VLAN ID", .controls = {"VLANPortsEdit1"}, .failure = screen::TableReadFailedText()},
};
// Appended to the apply messages of both Apply buttons, except the uplink failure message.
const QString Reminder = "\nPay attention to \"Is the VLAN ID you assigned was created?\"";

// Column 1 of the port VLAN entry. For example, bridge port "385" gives Dot1qPortVlanEntryOid +
// "1.385".
std::string PvidOid(const std::string& bridgePort) { return Dot1qPortVlanEntryOid + "1." + bridgePort; }

QLineEdit* VlanIdEdit(QWidget* parent, const char* name)
{
    QLineEdit* edit = screen::NewEdit(parent, name, false);
    // Four characters allow up to 9999. The 1–4095 range is enforced only when applying.
    edit->setMaxLength(VlanIdCharacters);
    edit->setToolTip("1~4095");
    FitWidth(*edit, 8);
    return edit;
}

// The bridge port of a PVC label, from the cache; "0" when the cache holds no such PVC.
// A label whose numbers do not convert raises the conversion error.
std::string BridgePortOfLabel(const std::string& label)
{
    // value_or(0) turns a label the cache does not hold into bridge port "0".
    return std::to_string(PvcLabelBridgePort(PortPvcCache, label, UnreadableLabel::Raise).value_or(0));
}

bool PvidReadable(const std::string& bridgePort)
{
    // A probe read used only after a failed SET, to tell a refused port from a missing one.
    screen::ScreenRead read({PvidOid(bridgePort) + "."});
    return read.Run();
}

// One SET of the three settings of a bridge port.
bool SetPortVlan(const std::string& bridgePort, int32_t vlanId, int frameTypes, int filtering)
{
    // The PVID goes as Gauge32 and the other two as INTEGER index + 1. All three travel in one
    // SnmpSetList call, which counts as done only on SnmpResultOk.
    const SSnmpOidTypeValue items[] = {
        screen::TypedItem(snmp::asn::Gauge32, PvidOid(bridgePort) + ".", std::to_string(vlanId)),
        screen::IntegerItem(Dot1qPortVlanEntryOid + "2." + bridgePort + ".", std::to_string(frameTypes + 1)),
        screen::IntegerItem(Dot1qPortVlanEntryOid + "3." + bridgePort + ".", std::to_string(filtering + 1)),
    };
    return SnmpSetList(items) == SnmpResultOk;
}

QString Joined(const std::vector<std::string>& labels)
{
    QString text;
    for (const std::string& label : labels)
        text += (text.isEmpty() ? "" : ",") + QString::fromStdString(label);
    return text;
}

}  // namespace vlan_port

TVLANPortDialog::TVLANPortDialog(QWidget* parent)
    : TDeviceDialog(parent, "VLANPortDialog", "VLAN Ports Management Dialog")
{
    using namespace vlan_port;
    VLANPortsComboBox5 = AddCombo("VLANPortsComboBox5", Uplinks);
    VLANPortsComboBox6 = AddCombo("VLANPortsComboBox6", FrameTypes);
    VLANPortsComboBox7 = AddCombo("VLANPortsComboBox7", Filtering);
    VLANPortsEdit2 = VlanIdEdit(this, "VLANPortsEdit2");
    ApplyBtn2 = AddButton("ApplyBtn2", "A&pply", [this] { ApplyBtn2Click(); });

    // Changing the start port copies its index to the end port, so a new range starts as a single
    // PVC.
    VLANPortsComboBox1 = AddCombo("VLANPortsComboBox1", {}, [this] { VLANPortsComboBox1Change(); });
    VLANPortsComboBox2 = AddCombo("VLANPortsComboBox2", {});
    VLANPortsComboBox3 = AddCombo("VLANPortsComboBox3", FrameTypes);
    VLANPortsComboBox4 = AddCombo("VLANPortsComboBox4", Filtering);
    VLANPortsEdit1 = VlanIdEdit(this, "VLANPortsEdit1");
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });

    // Changing the information port reads that port's settings.
    VLANPortsComboBox8 = AddCombo("VLANPortsComboBox8", Uplinks, [this] { VLANPortsComboBox8Change(); });
    VLANPortsEdit3 = screen::NewEdit(this, "VLANPortsEdit3", true);
    // A hidden status line that RefreshBtnClick writes its ok or failure text into.
    VLANPortsEdit3->setVisible(false);
    VLANPortsEdit4 = screen::NewEdit(this, "VLANPortsEdit4", true);
    VLANPortsEdit5 = screen::NewEdit(this, "VLANPortsEdit5", true);
    VLANPortsEdit6 = screen::NewEdit(this, "VLANPortsEdit6", true);
    VLANPortsEdit9 = screen::NewEdit(this, "VLANPortsEdit9", true);
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();

    for (QComboBox* list : {VLANPortsComboBox1, VLANPortsComboBox2, VLANPortsComboBox8}) {
        list->setMaxVisibleItems(VisiblePorts);
        list->setMinimumContentsLength(15);
    }

    // Each group puts a buddy label in column 0 and the field in column 1, and places its button
    // right-aligned in the row after the last field.
    auto group = [this](const QString& title, std::initializer_list<std::pair<const char*, QWidget*>> rows,
                        QPushButton* button) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const auto& [caption, field] : rows) {
            grid->addWidget(screen::BuddyLabel(this, caption, field), row, 0);
            grid->addWidget(field, row++, 1);
        }
        grid->addWidget(button, row, 1, Qt::AlignRight);
        return box;
    };
    auto* uplink = group({},
                         {{"Ethernet port :", VLANPortsComboBox5},
                          {"Accept Frames Type :", VLANPortsComboBox6},
                          {"Ingress Filtering :", VLANPortsComboBox7},
                          {"Private VLAN ID :", VLANPortsEdit2}},
                         ApplyBtn2);
    auto* range = group({},
                        {{"Start Port(vpi/vci) : ", VLANPortsComboBox1},
                         {"End Port(vpi/vci) : ", VLANPortsComboBox2},
                         {"Accept Frames Type :", VLANPortsComboBox3},
                         {"Ingress Filtering :", VLANPortsComboBox4},
                         {"Private VLAN ID :", VLANPortsEdit1}},
                        ApplyBtn);
    auto* information = group("VLAN Ports information",
                              {{"Port(vpi/vci) :", VLANPortsComboBox8},
                               {"Accept Frames Type :", VLANPortsEdit4},
                               {"Ingress Filtering :", VLANPortsEdit5},
                               {"Private VLAN ID :", VLANPortsEdit6},
                               {"Priority :", VLANPortsEdit9}},
                              RefreshBtn);

    auto* content = new QVBoxLayout;
    auto* settings = new QHBoxLayout;
    settings->addWidget(uplink);
    settings->addWidget(range);
    content->addLayout(settings);
    content->addWidget(information);
    content->addWidget(VLANPortsEdit3);
    LayOutAboveButtons(content, {}, CancelBtn);

    // Built last, because Reads names the controls created above by the names given to them there.
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

TVLANPortDialog::~TVLANPortDialog() = default;

void TVLANPortDialog::ReadVlanId(QLineEdit& edit, const std::string& bridgePort, const char* read)
{
    screen::ScreenRead get({vlan_port::PvidOid(bridgePort) + "."});
    if (get.Run()) {
        edit.setText(screen::FromDevice(get.Value(0)));
        fills_->Filled(read);
    } else {
        edit.clear();
        fills_->Failed(read);
    }
}

void TVLANPortDialog::FormShow()
{
    using namespace vlan_port;
    for (QComboBox* list : {VLANPortsComboBox3, VLANPortsComboBox4, VLANPortsComboBox5, VLANPortsComboBox6,
                            VLANPortsComboBox7})
        list->setCurrentIndex(0);
    VLANPortsComboBox8->clear();
    VLANPortsComboBox8->addItems(Uplinks);
    // Index -1 makes any refresh triggered before the PVC labels are added return without reading.
    VLANPortsComboBox8->setCurrentIndex(-1);

    screen::BeginDeviceHandler();
    // A port list read that fails offers no Port_PVC of an earlier one.
    VLANPortsComboBox1->clear();
    VLANPortsComboBox2->clear();
    fills_->Showing();
    // On failure this returns before the information refresh and both VLAN ID reads.
    if (!PreparePortPvcCacheForReading(PortPvcCache)) {
        fills_->Failed("ports");
        return;
    }

    const QStringList labels = CachedPvcLabels(PortPvcCache);
    // The same labels go into all three lists. In VLANPortsComboBox8 they follow the two uplinks,
    // so index 2 there is labels[0].
    for (QComboBox* list : {VLANPortsComboBox1, VLANPortsComboBox2, VLANPortsComboBox8})
        list->addItems(labels);
    for (QComboBox* list : {VLANPortsComboBox1, VLANPortsComboBox2, VLANPortsComboBox8})
        list->setCurrentIndex(0);
    fills_->Filled("ports");
    RefreshBtnClick();

    ReadVlanId(*VLANPortsEdit2, UplinkBridgePorts[0], "uplink VLAN ID");
    ReadVlanId(*VLANPortsEdit1, "1", "PVC VLAN ID");
}

void TVLANPortDialog::VLANPortsComboBox8Change() { RefreshBtnClick(); }

// The end list follows the start list, so both always hold the same labels.
void TVLANPortDialog::VLANPortsComboBox1Change() { VLANPortsComboBox2->setCurrentIndex(VLANPortsComboBox1->currentIndex()); }

void TVLANPortDialog::RefreshBtnClick()
{
    using namespace vlan_port;
    const int i = VLANPortsComboBox8->currentIndex();
    if (i < 0)
        return;  // no port chosen yet: showing the dialog reads
    screen::BeginDeviceHandler();
    // A PVC's bridge port comes from the cache: one that a refresh left in part is read again.
    if (i >= 2 && !ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
        return;
    const std::string bridgePort =
        i < 2 ? UplinkBridgePorts[i] : BridgePortOfLabel(VLANPortsComboBox8->currentText().toStdString());

    // Value(0) to Value(3) are the PVID, frame types, filtering and default user priority, in this
    // order.
    screen::ScreenRead read({PvidOid(bridgePort), Dot1qPortVlanEntryOid + "2." + bridgePort,
                             Dot1qPortVlanEntryOid + "3." + bridgePort, Dot1dPortDefaultUserPriorityOid + bridgePort});
    if (read.Run()) {
        VLANPortsEdit3->setText("Get VLAN port information ok.");
        VLANPortsEdit6->setText(screen::FromDevice(read.Value(0)));
        // Device value 1 shows "all" and 2 shows "tagged-only". Any other value is shown as the
        // device gave it.
        VLANPortsEdit4->setText(bridge::CaptionOrValue(read.Value(1), FrameTypeCaptions));
        VLANPortsEdit5->setText(bridge::CaptionOrValue(read.Value(2), FilteringCaptions));
        VLANPortsEdit9->setText(screen::FromDevice(read.Value(3)));
        return;
    }
    // The failure text names the port by list position. For example, i 2 gives "port-1" and i 3
    // gives "port-2". The four information edits are then cleared.
    VLANPortsEdit3->setText(i == 0   ? QString("ethernet port-1 isn't existed")
                            : i == 1 ? QString("ethernet port-2 isn't existed")
                                     : QString("port-%1 isn't existed").arg(i - 1));
    for (QLineEdit* edit : {VLANPortsEdit4, VLANPortsEdit5, VLANPortsEdit6, VLANPortsEdit9})
        edit->clear();
}

void TVLANPortDialog::ApplyBtnClick()
{
    using namespace vlan_port;
    screen::BeginDeviceHandler();
    // The controls this apply reads from must have been filled by their reads.
    fills_->StandOn({"VLANPortsComboBox1", "VLANPortsComboBox2", "VLANPortsEdit1"});
    const int s = VLANPortsComboBox1->currentIndex();
    const int e = VLANPortsComboBox2->currentIndex();
    const int frameTypes = VLANPortsComboBox3->currentIndex();
    const int filtering = VLANPortsComboBox4->currentIndex();
    // Equal start and end select a single PVC.
    if (s > e) {
        platform::ui::ShowMessage("End Port_PVC's value can't be smaller than Start Port_PVC's value");
        return;
    }
    // Non-numeric text raises the class library's conversion error from StrToInt. Only 1–4095
    // passes the check below.
    const int32_t vlanId = platform::StrToInt(screen::FieldBytes(*VLANPortsEdit1));
    if (vlanId < 1 || vlanId > MaxVlanId) {
        platform::ui::ShowMessage(VlanIdRange);
        return;
    }

    // The bridge ports come from the cache: one that a refresh left in part is read again.
    if (!ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
        return;

    // A PVC whose settings the device refused is named, whether or not it has the PVC: its
    // settings are not what the operator chose.
    std::vector<std::string> missing;
    std::vector<std::string> refused;
    int done = 0;
    // Covers items s through e inclusive. For example, s 2 and e 4 give three PVCs. Labels are
    // taken from the start list, which holds the same items as the end list.
    for (int k = 0; k <= e - s; ++k) {
        const std::string label = VLANPortsComboBox1->itemText(s + k).toStdString();
        const std::string bridgePort = BridgePortOfLabel(label);
        if (SetPortVlan(bridgePort, vlanId, frameTypes, filtering))
            ++done;
        else if (PvidReadable(bridgePort))
            refused.push_back(label);
        else
            missing.push_back(label);
    }

    if (missing.empty() && refused.empty()) {
        platform::ui::ShowMessage("Set VLAN port status all ok." + Reminder);
        return;
    }
    // "ok" when at least one port took the settings. For example, 3 done and 2 missing read "Set
    // VLAN port status ok." followed by the missing list.
    QString text = done > 0 ? "Set VLAN port status ok." : "Set VLAN port status failed.";
    if (!missing.empty())
        text += "\nBut Port_PVC " + Joined(missing) + " is not existed,";
    if (!refused.empty())
        text += "\nThe device refused the settings of Port_PVC " + Joined(refused) + ".";
    platform::ui::ShowMessage(text + Reminder);
}

void TVLANPortDialog::ApplyBtn2Click()
{
    using namespace vlan_port;
    screen::BeginDeviceHandler();
    fills_->StandOn({"VLANPortsEdit2"});
    const int u = VLANPortsComboBox5->currentIndex();
    const int frameTypes = VLANPortsComboBox6->currentIndex();
    const int filtering = VLANPortsComboBox7->currentIndex();
    const int32_t vlanId = platform::StrToInt(screen::FieldBytes(*VLANPortsEdit2));
    if (vlanId <= 0 || vlanId > MaxVlanId) {
        platform::ui::ShowMessage(VlanIdRange);
        return;
    }
    // Any index other than 1, including -1, selects the first uplink, bridge port 385.
    const int uplink = u == 1 ? 1 : 0;
    const QString number = QString::number(uplink + 1);
    if (SetPortVlan(UplinkBridgePorts[uplink], vlanId, frameTypes, filtering))
        platform::ui::ShowMessage("Set VLAN ethernet port-" + number + " configuration all ok." + Reminder);
    else
        platform::ui::ShowMessage("Ethernet port-" + number + " is not existed");
}
