#include "dialogs/bridge/LimitMACNumberDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/common/PortChoice.h"
#include "dialogs/common/UplinkChoice.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortList.h"
#include "snmp/PortPvcCache.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TLimitMACNumberDialog* LimitMACNumberDialog = nullptr;

namespace limit_mac_number {

constexpr int Uplinks = 2;
constexpr int64_t MaxUplinkLimit = 2048;
constexpr int64_t MaxPvcLimit = 256;
constexpr int LimitCharacters = 4;
constexpr int ItemsShown = 25;

// The showing fills the port list from the cache; the limit comes from the chosen port's GET,
// which says its failure for a PVC and is silent for an uplink.
const screen::FilledBy Reads[] = {
    {.read = "ports", .controls = {"LimitMACNumberComboBox"}, .failure = "Get snmp information failed."},
    {.read = "limit", .controls = {"LimitMACNumber"}, .failure = screen::TableReadFailedText()},
};

}  // namespace limit_mac_number

TLimitMACNumberDialog::TLimitMACNumberDialog(QWidget* parent)
    : TDeviceDialog(parent, "LimitMACNumberDialog", "Limit MAC Number Dialog")
{
    LimitMACNumberComboBox = AddCombo("LimitMACNumberComboBox", {}, [this] { LimitMACNumberComboBoxChange(); });
    LimitMACNumberComboBox->setMaxVisibleItems(limit_mac_number::ItemsShown);
    LimitMACNumberComboBox->setMinimumContentsLength(16);
    LimitMACNumber = screen::NewEdit(this, "LimitMACNumber", false);
    LimitMACNumber->setMaxLength(limit_mac_number::LimitCharacters);
    LimitMACNumber->setToolTip("PVC : 1~256 , ethernet port : 1~2048");
    ReactionMessage = screen::NewEdit(this, "ReactionMessage", true);
    ReactionMessage->hide();
    Label4 = new QLabel("Selected port_vpi_vci's MAC number : ", this);
    Label4->setObjectName("Label4");
    Label4->hide();

    auto* fields = new QFormLayout;
    fields->addRow(screen::BuddyLabel(this, "Port(vpi/vci) or ethernet port :", LimitMACNumberComboBox),
                   LimitMACNumberComboBox);
    fields->addRow(screen::BuddyLabel(this, "Limit MAC number : ", LimitMACNumber), LimitMACNumber);

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {RefreshBtn, ApplyBtn}, CancelBtn);

    fills_ = std::make_unique<screen::ReadFills>(*this, limit_mac_number::Reads);
}

TLimitMACNumberDialog::~TLimitMACNumberDialog() = default;

int32_t TLimitMACNumberDialog::BridgePortOfItem(int item) const
{
    if (item < limit_mac_number::Uplinks)
        return Uplink1BridgePort + item;
    const std::string label = screen::ToDevice(LimitMACNumberComboBox->itemText(item));
    return PvcLabelBridgePort(PortPvcCache, label, UnreadableLabel::Raise).value_or(0);
}

void TLimitMACNumberDialog::FormShow()
{
    screen::BeginDeviceHandler();
    // A port list read that fails offers no port of an earlier one.
    LimitMACNumberComboBox->clear();
    fills_->Showing();
    if (!PreparePortPvcCacheForReading(PortPvcCache)) {
        fills_->Failed("ports");
        return;
    }
    const PortOpener opener = CurrentPortOpener();
    LimitMACNumberComboBox->addItems({"Ethernet port-1", "Ethernet port-2"});
    int portItem = 0;  // the last PVC of the picked DSL port, or the first uplink
    for (const CachedPvc& pvc : CachedPvcs(PortPvcCache)) {
        if (pvc.port - 1 == opener.selectedPort)
            portItem = LimitMACNumberComboBox->count();
        LimitMACNumberComboBox->addItem(screen::FromDevice(pvc.label));
    }
    int item = 0;
    if (opener.fromPopup)
        // A third uplink has no item here: none is chosen.
        item = opener.selectedPort >= PortCount() ? PickedUplinkItem(opener.selectedPort, PortCount(), limit_mac_number::Uplinks)
                                                  : portItem;
    LimitMACNumberComboBox->setCurrentIndex(item);
    fills_->Filled("ports");
    if (item < 0)
        LimitMACNumber->clear();
    RefreshBtnClick();
}

void TLimitMACNumberDialog::RefreshBtnClick()
{
    const int item = LimitMACNumberComboBox->currentIndex();
    if (item < 0)
        return;
    screen::BeginDeviceHandler();
    // A PVC's bridge port comes from the cache: one that a refresh left in part is read again.
    if (item >= limit_mac_number::Uplinks && !ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache)) {
        // The limit shown is another port's.
        LimitMACNumber->clear();
        fills_->Failed("limit");
        return;
    }
    std::string value;
    if (SnmpGetValue(BridgePortMacLimitOid + std::to_string(BridgePortOfItem(item)), value) == SnmpResultOk) {
        LimitMACNumber->setText(screen::FromDevice(value));
        fills_->Filled("limit");
        return;
    }
    QString failure;
    if (item >= limit_mac_number::Uplinks) {
        failure = "Get " + LimitMACNumberComboBox->itemText(item) + "'s limit MAC number failed!";
        platform::ui::ShowMessage(failure);
    }
    LimitMACNumber->clear();
    fills_->Failed("limit", failure);
}

void TLimitMACNumberDialog::LimitMACNumberComboBoxChange() { RefreshBtnClick(); }

void TLimitMACNumberDialog::ApplyBtnClick()
{
    using namespace limit_mac_number;
    const int item = LimitMACNumberComboBox->currentIndex();
    // A list that the showing could not read offers nothing to address.
    fills_->StandOn({"LimitMACNumberComboBox"});
    // No item (opened for a third uplink): nothing to address.
    if (item < 0)
        return;
    screen::BeginDeviceHandler();
    fills_->StandOn({"LimitMACNumber"});
    const int64_t limit = platform::StrToInt64(screen::ToDevice(LimitMACNumber->text()));
    const QString itemText = LimitMACNumberComboBox->itemText(item);
    if (item < Uplinks && (limit < 1 || limit > MaxUplinkLimit)) {
        platform::ui::ShowMessage("Ethernet port's limit MAC number should be between 1~2048.");
        return;
    }
    if (item >= Uplinks && (limit < 1 || limit > MaxPvcLimit)) {
        platform::ui::ShowMessage("Port's limit MAC number should be between 1~256.");
        return;
    }
    // A PVC's bridge port comes from the cache: one that a refresh left in part is read again.
    if (item >= Uplinks && !ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
        return;
    const std::string bridgePort = std::to_string(BridgePortOfItem(item));
    const std::string limitOid = BridgePortMacLimitOid + bridgePort;
    std::string value;
    if (SnmpGetValue(limitOid, value) != SnmpResultOk) {
        platform::ui::ShowMessage(item == 0   ? QString("Ethernet port-1 isn't existed!")
                                  : item == 1 ? QString("Ethernet port-2 isn't existed!")
                                              : "Get limit MAC number of " + itemText + " failed!");
        return;
    }
    // The bridge port is out of service while its limit changes and in service afterwards.
    const std::string statusOid = BridgePortAdminStatusOid + bridgePort;
    const SSnmpOidTypeValue down[] = {screen::IntegerItem(statusOid, "2")};
    if (SnmpSetList(down) == SnmpResultOk) {
        const SSnmpOidTypeValue items[] = {screen::TypedItem(snmp::asn::Gauge32, limitOid, std::to_string(limit))};
        const bool set = SnmpSetList(items) == SnmpResultOk;
        if (!set)
            platform::ui::ShowMessage("Total used mac limit will exceed upper limit.");
        const SSnmpOidTypeValue up[] = {screen::IntegerItem(statusOid, "1")};
        // A port left out of service carries no traffic: that is no "Apply ok.".
        const bool back = SnmpSetList(up) == SnmpResultOk;
        if (set)
            LimitMACNumber->setText(QString::number(limit));
        if (!back)
            platform::ui::ShowMessage(itemText + " could not be set in service again!");
        else if (set)
            platform::ui::ShowMessage("Apply ok.");
    }
    (LimitMACNumberDialog != nullptr ? LimitMACNumberDialog : this)->RefreshBtnClick();
}
