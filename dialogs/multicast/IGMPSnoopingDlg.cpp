/*
 * Shows and sets IGMP snooping at three levels: the device-wide status, one of two Ethernet
 * uplinks, and a range of PVCs listed from the port/PVC cache. FormShow refills the fixed lists,
 * lists the PVCs and then runs RefreshBtn2Click. That refresh reads the device-wide and shown-PVC
 * values in one GET and the uplink's three values in another, and each read marks its group of
 * controls filled or failed in fills_. The apply slots call StandOn for the controls they send
 * before writing; PVCs are addressed by their bridge port, and uplinks by Uplink1BridgePort plus 0
 * or 1.
 */
#include "dialogs/multicast/IGMPSnoopingDlg.h"

#include <algorithm>
#include <span>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/common/PortChoice.h"
#include "dialogs/multicast/MvrPvcRows.h"
#include "platform/snmp/Asn.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortList.h"
#include "snmp/PortPvcCache.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

const std::string IgmpSnoopingStatusOid = screen::PrivateOid(".8.1.6.0");
// The column OIDs end in a dot so that a bridge port number completes them, e.g. IgmpPortStatusOid
// + "5" for bridge port 5.
const std::string IgmpPortStatusOid = screen::PrivateOid(".8.2.1.2.");
const std::string IgmpPortLeaveModeOid = screen::PrivateOid(".8.2.1.3.");
const std::string IgmpPortQuerierOid = screen::PrivateOid(".8.2.1.6.");

TIGMPSnoopingDialog* IGMPSnoopingDialog = nullptr;

namespace igmp_snooping {

// Snooping statuses are 1 and 0, the querier 1 and 2; leave modes 1 to 3 by item position.
const QStringList EnableDisable = {"enable", "disable"};
// Item order is value order: index 0, "normal", stands for 1. So LeaveModeValue adds 1 to the
// index, and ShowLeaveMode subtracts '1' from the value.
const QStringList LeaveModes = {"normal", "fast", "fastNormal"};

// Item 0, "enable", gives 1; any other index gives 0, including -1 for a list with no current
// item.
int32_t SnoopingValue(const QComboBox& combo) { return combo.currentIndex() == 0 ? 1 : 0; }
// An index of -1 is clamped to 0, so an empty list sends 1 (normal), while "fast" at index 1 sends
// 2.
int32_t LeaveModeValue(const QComboBox& combo) { return std::max(combo.currentIndex(), 0) + 1; }

// Each shows a value it knows and answers whether it did: another value leaves the list as it
// was, which shows no value of the device.
bool ShowSnooping(QComboBox& combo, const std::string& value)
{
    if (value != "1" && value != "0")
        return false;
    combo.setCurrentIndex(value == "1" ? 0 : 1);
    return true;
}

bool ShowLeaveMode(QComboBox& combo, const std::string& value)
{
    if (value != "1" && value != "2" && value != "3")
        return false;
    // The check above leaves a single digit, so value[0] - '1' maps "1", "2" and "3" to items 0, 1
    // and 2.
    combo.setCurrentIndex(value[0] - '1');
    return true;
}

bool ShowQuerier(QComboBox& combo, const std::string& value)
{
    if (value != "1" && value != "2")
        return false;
    combo.setCurrentIndex(value == "1" ? 0 : 1);
    return true;
}

SnmpResult SetOne(const std::string& oid, int32_t value)
{
    // A single integer object sent as a one-item SET; the span views this local item, which lives
    // until SnmpSetList returns.
    const SSnmpOidTypeValue item = screen::IntegerItem(oid, value);
    return SnmpSetList(std::span(&item, 1));
}

// The separator goes only between parts, so {"a","b"} gives "a,b" and an empty list gives empty
// text.
std::string Joined(const std::vector<std::string>& parts, const char* separator = ",")
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

// `uplink` is 0-based and the shown name is 1-based, so 0 gives "Ethernet port-1".
QString UplinkName(int uplink) { return QString("Ethernet port-%1").arg(uplink + 1); }

QString UplinkReadFailed(int uplink)
{
    return QString("Get ethernet port's IGMP Snooping status failed!\n\nMaybe ethernet port-%1 "
                   "isn't existed or connection lost!")
        .arg(uplink + 1);
}

// The PVC lists come from the port/PVC cache; the device-wide status and the shown PVC's values
// travel in one GET, the shown uplink's three values in another.
const screen::FilledBy Reads[] = {
    {.read = "pvcs", .controls = {"PortStartComboBox", "PortEndComboBox"}, .failure = screen::TableReadFailedText()},
    {.read = "status", .controls = {"StatusIGMPComboBox"}, .failure = IgmpStatusReadFailed},
    {.read = "pvc", .controls = {"PortStatusComboBox", "LeaveModeComboBox2"}, .failure = IgmpStatusReadFailed},
    {.read = "uplink",
     .controls = {"EthernetStatusComboBox", "LeaveModeComboBox1", "QuerierComboBox1"},
     .failure = UplinkReadFailed(0)},
};

}  // namespace igmp_snooping

// Each combo and button is made through AddCombo or AddButton under the object name that Reads
// refers to, and each is wired to its slot. The controls are laid out first, and fills_ is made
// last over the finished controls and the Reads table.
TIGMPSnoopingDialog::TIGMPSnoopingDialog(QWidget* parent)
    : TDeviceDialog(parent, "IGMPSnoopingDialog", "IGMP Snooping Dialog")
{
    using namespace igmp_snooping;
    using screen::AddLabelledRow;
    using screen::BuddyLabel;
    StatusIGMPComboBox = AddCombo("StatusIGMPComboBox", EnableDisable);
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    // Choosing another uplink rereads every value through RefreshBtn2Click, not just the uplink's
    // values.
    EthernetComboBox = AddCombo("EthernetComboBox", {"Ethernet port-1", "Ethernet port-2"},
                                [this] { EthernetComboBoxChange(); });
    EthernetStatusComboBox = AddCombo("EthernetStatusComboBox", EnableDisable);
    LeaveModeComboBox1 = AddCombo("LeaveModeComboBox1", LeaveModes);
    QuerierComboBox1 = AddCombo("QuerierComboBox1", EnableDisable);
    EthernetApplyBtn = AddButton("EthernetApplyBtn", "App&ly", [this] { EthernetApplyBtnClick(); });
    // Only the start list has a change slot; the end list is made to follow the start there and in
    // RefreshBtn2Click.
    PortStartComboBox = AddCombo("PortStartComboBox", {}, [this] { PortStartComboBoxChange(); });
    PortStartComboBox->setMinimumContentsLength(14);
    PortEndComboBox = AddCombo("PortEndComboBox", {});
    PortEndComboBox->setMinimumContentsLength(14);
    PortStatusComboBox = AddCombo("PortStatusComboBox", EnableDisable);
    LeaveModeComboBox2 = AddCombo("LeaveModeComboBox2", LeaveModes);
    PortApplyBtn = AddButton("PortApplyBtn", "Appl&y", [this] { PortApplyBtnClick(); });
    RefreshBtn2 = AddButton("RefreshBtn2", "&Refresh", [this] { RefreshBtn2Click(); });
    CancelBtn = AddExitButton();

    auto* top = new QHBoxLayout;
    top->addWidget(BuddyLabel(this, "DSLAM IGMP Snooping status : ", StatusIGMPComboBox, "Label1"));
    top->addWidget(StatusIGMPComboBox);
    top->addStretch();
    top->addWidget(ApplyBtn);

    auto* ethernet = new QGroupBox("Ethernet Port", this);
    ethernet->setObjectName("EthernetGroupBox");
    auto* ethernetGrid = new QGridLayout(ethernet);
    int row = 0;
    AddLabelledRow(this, *ethernetGrid, row, "Ethernet port : ", EthernetComboBox, "Label2");
    AddLabelledRow(this, *ethernetGrid, row, "IGMP Snooping status : ", EthernetStatusComboBox, "Label3");
    AddLabelledRow(this, *ethernetGrid, row, "Leave mode : ", LeaveModeComboBox1, "Label4");
    AddLabelledRow(this, *ethernetGrid, row, "Querier status:", QuerierComboBox1, "Label5");
    ethernetGrid->addWidget(EthernetApplyBtn, row, 1, Qt::AlignRight);

    auto* pvcs = new QGroupBox("Port(vpi/vci)", this);
    pvcs->setObjectName("PortGroupBox");
    auto* pvcGrid = new QGridLayout(pvcs);
    row = 0;
    AddLabelledRow(this, *pvcGrid, row, "From : ", PortStartComboBox, "Label6");
    AddLabelledRow(this, *pvcGrid, row, "To : ", PortEndComboBox, "Label7");
    AddLabelledRow(this, *pvcGrid, row, "IGMP Snooping status : ", PortStatusComboBox, "Label8");
    AddLabelledRow(this, *pvcGrid, row, "Leave mode : ", LeaveModeComboBox2, "Label9");
    pvcGrid->addWidget(PortApplyBtn, row, 1, Qt::AlignRight);

    auto* groups = new QHBoxLayout;
    groups->addWidget(ethernet);
    groups->addWidget(pvcs);
    auto* content = new QVBoxLayout;
    content->addLayout(top);
    content->addLayout(groups);
    LayOutAboveButtons(content, {RefreshBtn2}, CancelBtn);
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

void TIGMPSnoopingDialog::FormShow()
{
    // The fixed lists are cleared and refilled on each showing, which also moves each one back to
    // its first item.
    for (QComboBox* combo : {PortStatusComboBox, EthernetStatusComboBox, StatusIGMPComboBox, QuerierComboBox1}) {
        combo->clear();
        combo->addItems(igmp_snooping::EnableDisable);
    }
    for (QComboBox* combo : {LeaveModeComboBox1, LeaveModeComboBox2}) {
        combo->clear();
        combo->addItems(igmp_snooping::LeaveModes);
    }
    EthernetComboBox->clear();
    EthernetComboBox->addItems({"Ethernet port-1", "Ethernet port-2"});
    // fills_ is told that a new showing begins before any read of this showing marks a group.
    fills_->Showing();
    screen::BeginDeviceHandler();
    // When the PVC cache cannot be prepared, the showing stops here: nothing else is read, and
    // only "pvcs" has been marked failed.
    if (!ListPvcs())
        return;
    RefreshBtn2Click();
}

bool TIGMPSnoopingDialog::ListPvcs()
{
    // Begin and Ended bracket the listing; the early return below leaves this read unended, and
    // Ended is reached only after both lists are refilled.
    pvcsRead_.Begin();
    if (!PreparePortPvcCacheForReading(PortPvcCache)) {
        fills_->Failed("pvcs");
        return false;
    }
    const PortOpener opener = CurrentPortOpener();
    PortStartComboBox->clear();
    PortEndComboBox->clear();
    // remembered ends as the position of the last listed PVC on the opener's port; selectedPort is
    // 0-based, so it is compared against pvc.port minus one.
    int remembered = 0;
    int position = 0;
    for (const CachedPvc& pvc : CachedPvcs(PortPvcCache)) {
        PortStartComboBox->addItem(screen::FromDevice(pvc.label));
        PortEndComboBox->addItem(screen::FromDevice(pvc.label));
        if (pvc.port == opener.selectedPort + 1)
            remembered = position;
        ++position;
    }
    // The opener's PVC is preselected only when the dialog was opened from a popup. A match at
    // position 0 and no match both give 0, so the first PVC is shown in either case.
    const int chosen = opener.fromPopup && remembered != 0 ? remembered : 0;
    // An empty list gets index -1, so it has no current item.
    PortStartComboBox->setCurrentIndex(PortStartComboBox->count() > 0 ? chosen : -1);
    PortEndComboBox->setCurrentIndex(PortEndComboBox->count() > 0 ? chosen : -1);
    fills_->Filled("pvcs");
    pvcsRead_.Ended({});
    return true;
}

void TIGMPSnoopingDialog::RefreshBtn2Click()
{
    using namespace igmp_snooping;
    // Every refresh narrows the range to the start PVC alone before reading.
    PortEndComboBox->setCurrentIndex(PortStartComboBox->currentIndex());
    screen::BeginDeviceHandler();
    // The PVCs listed from a cache that a failed refresh left in part are read again, as the
    // showing reads them; while that fails none is offered. The device-wide and uplink values
    // do not depend on the cache and are read whatever it holds.
    if (!PortPvcCacheWhole(PortPvcCache) && !ListPvcs()) {
        PortStartComboBox->clear();
        PortEndComboBox->clear();
    }
    const PortOpener opener = CurrentPortOpener();
    if (opener.fromPopup) {
        // Only the first two uplinks have snooping rows; another port shows the first.
        const int uplink = opener.selectedPort - PortCount();
        EthernetComboBox->setCurrentIndex(uplink == 1 ? 1 : 0);
    }

    // A PVC without a bridge port has no row: the device-wide status is read alone then, so
    // that it is still shown, and the PVC's values are none of the device's.
    const bool pvcListed = PortStartComboBox->count() > 0;
    // Bridge port 0 stands for "none", both when no PVC is listed and when the label has no bridge
    // port.
    const int32_t bridgePort = pvcListed ? BridgePortOfPvcLabel(screen::ToDevice(PortStartComboBox->currentText())) : 0;
    std::vector<std::string> oids = {IgmpSnoopingStatusOid};
    if (bridgePort != 0) {
        oids.push_back(IgmpPortStatusOid + std::to_string(bridgePort));
        oids.push_back(IgmpPortLeaveModeOid + std::to_string(bridgePort));
    }
    // With a bridge port, values 1 and 2 are the PVC's status and leave mode; without one, the GET
    // carries the device-wide status alone.
    screen::ScreenRead read(oids);
    if (read.Run()) {
        if (ShowSnooping(*StatusIGMPComboBox, read.Value(0)))
            fills_->Filled("status");
        else
            fills_->Failed("status");
        if (bridgePort != 0) {
            // The status is shown before the leave mode is judged, so both combos are updated even
            // when one of the values is unknown; the group counts as filled only when both values
            // were known.
            const bool status = ShowSnooping(*PortStatusComboBox, read.Value(1));
            if (ShowLeaveMode(*LeaveModeComboBox2, read.Value(2)) && status)
                fills_->Filled("pvc");
            else
                fills_->Failed("pvc");
        }
    } else {
        platform::ui::ShowMessage(IgmpStatusReadFailed);
        fills_->Failed("status");
        if (bridgePort != 0)
            fills_->Failed("pvc");
    }
    // When no PVC is listed, the "pvc" group is marked neither filled nor failed.
    if (pvcListed && bridgePort == 0)
        fills_->Failed("pvc");

    // An empty uplink list, index -1, reads the first uplink; the uplink's row is
    // Uplink1BridgePort plus 0 or 1.
    const int uplink = std::max(EthernetComboBox->currentIndex(), 0);
    const std::string row = std::to_string(Uplink1BridgePort + uplink);
    screen::ScreenRead uplinkRead({IgmpPortStatusOid + row, IgmpPortLeaveModeOid + row, IgmpPortQuerierOid + row});
    // A failed uplink GET both shows its message and records the same text with the failure,
    // naming the 1-based uplink.
    if (!uplinkRead.Run()) {
        const QString failure = UplinkReadFailed(uplink);
        platform::ui::ShowMessage(failure);
        fills_->Failed("uplink", failure);
        return;
    }
    // All three show calls run before the group is judged, as in the PVC case, so every known
    // value is displayed.
    const bool status = ShowSnooping(*EthernetStatusComboBox, uplinkRead.Value(0));
    const bool leaveMode = ShowLeaveMode(*LeaveModeComboBox1, uplinkRead.Value(1));
    if (ShowQuerier(*QuerierComboBox1, uplinkRead.Value(2)) && status && leaveMode)
        fills_->Filled("uplink");
    else
        fills_->Failed("uplink", UplinkReadFailed(uplink));
}

void TIGMPSnoopingDialog::PortStartComboBoxChange()
{
    // Moving the start moves the end to the same PVC and then rereads everything.
    PortEndComboBox->setCurrentIndex(PortStartComboBox->currentIndex());
    RefreshBtn2Click();
}

void TIGMPSnoopingDialog::EthernetComboBoxChange() { RefreshBtn2Click(); }

void TIGMPSnoopingDialog::ApplyBtnClick()
{
    screen::BeginDeviceHandler();
    // Only the device-wide combo is stood on; which failure message appears depends on the value
    // that was sent.
    fills_->StandOn({"StatusIGMPComboBox"});
    const int32_t wanted = igmp_snooping::SnoopingValue(*StatusIGMPComboBox);
    // A refused enable is put down to a missing IGMP classifier node, and a refused disable to the
    // status already being disabled; the device is not asked for the actual cause.
    if (igmp_snooping::SetOne(IgmpSnoopingStatusOid, wanted) == SnmpResultOk)
        platform::ui::ShowMessage("Set IGMP Snooping status success");
    else if (wanted == 1)
        platform::ui::ShowMessage(
            "Set IGMP Snooping status to enable failed because no associated classifier node exists for igmp.");
    else
        platform::ui::ShowMessage("Set IGMP Snooping status failed.Maybe IGMP Snooping status was set to disable originally");
}

void TIGMPSnoopingDialog::PortApplyBtnClick()
{
    using namespace igmp_snooping;
    screen::BeginDeviceHandler();
    const int start = PortStartComboBox->currentIndex();
    const int end = PortEndComboBox->currentIndex();
    // Both lists hold the same PVCs in the same order, filled together from the cache, so a lower
    // end index means an earlier PVC.
    if (end < start) {
        platform::ui::ShowMessage("End Port_PVC's value can't be smaller than Start Port_PVC's value");
        return;
    }
    // The range is one of this showing's whole read of the PVCs, or none is written; a device
    // without PVCs lists none and says nothing.
    pvcsRead_.StandOn();
    if (start < 0)
        return;
    fills_->StandOn({"PortStatusComboBox", "LeaveModeComboBox2"});
    const int32_t wanted = SnoopingValue(*PortStatusComboBox);
    const int32_t leaveMode = LeaveModeValue(*LeaveModeComboBox2);
    std::vector<std::string> failed;
    bool anySet = false;
    // For the whole range the labels are taken from the start list, since both lists hold the same
    // items, and each PVC's bridge port is looked up again from its label.
    for (int k = start; k <= end; ++k) {
        const std::string label = screen::ToDevice(PortStartComboBox->itemText(k));
        const std::string row = std::to_string(BridgePortOfPvcLabel(label));
        // The leave mode's result is not looked at; the status SET's result is the PVC's.
        (void)SetOne(IgmpPortLeaveModeOid + row, leaveMode);
        // anySet records whether at least one PVC accepted the status, which chooses between the
        // two opening texts of the message below.
        if (SetOne(IgmpPortStatusOid + row, wanted) == SnmpResultOk)
            anySet = true;
        else
            failed.push_back(label);
    }
    if (failed.empty()) {
        platform::ui::ShowMessage("Set PVC IGMP Snooping status all ok.");
        return;
    }
    // For example, with PVCs A, B and C where only B refused an enable, the message starts with
    // "ok" and then names B as not existed or set to enable originally.
    const std::string status = wanted == 1 ? "enable" : "disable";
    // A range of which no PVC took the status has failed as a whole.
    const std::string text = anySet ? "Set Port_PVC IGMP Snooping status ok.\n\nBut " : "Set Port_PVC IGMP Snooping status failed.\n\n";
    platform::ui::ShowMessage(
        screen::FromDevice(text + Joined(failed) + " is not existed or was set to " + status + " originally."));
}

void TIGMPSnoopingDialog::EthernetApplyBtnClick()
{
    using namespace igmp_snooping;
    screen::BeginDeviceHandler();
    // The three uplink combos are stood on before their values are taken.
    fills_->StandOn({"LeaveModeComboBox1", "QuerierComboBox1", "EthernetStatusComboBox"});
    const int uplink = std::max(EthernetComboBox->currentIndex(), 0);
    const std::string row = std::to_string(Uplink1BridgePort + uplink);
    // The leave mode and the querier go together in one SET ahead of the status; when that SET
    // fails, the status is never sent.
    const std::vector<SSnmpOidTypeValue> modes = {
        screen::IntegerItem(IgmpPortLeaveModeOid + row, LeaveModeValue(*LeaveModeComboBox1)),
        screen::IntegerItem(IgmpPortQuerierOid + row, QuerierComboBox1->currentText() == "enable" ? 1 : 2)};
    if (SnmpSetList(modes) != SnmpResultOk) {
        platform::ui::ShowMessage("Set ethernet port's leave mode and querier status failed.");
        return;
    }
    const int32_t wanted = SnoopingValue(*EthernetStatusComboBox);
    if (SetOne(IgmpPortStatusOid + row, wanted) == SnmpResultOk) {
        platform::ui::ShowMessage("Set Ethernet port's IGMP Snooping status ok.");
        return;
    }
    // The status the uplink holds is taken as the reason of the refusal.
    std::string held;
    // A failed GET is reported as a missing uplink, and a held value other than "1" or "0" shows
    // no message at all.
    if (SnmpGetValue(IgmpPortStatusOid + row, held) != SnmpResultOk)
        platform::ui::ShowMessage(UplinkName(uplink) + " is not existed");
    else if (held == "1" || held == "0")
        platform::ui::ShowMessage(UplinkName(uplink) + " IGMP Snooping status was set to " +
                                  EnableDisable[held == "1" ? 0 : 1] + " originally");
}
