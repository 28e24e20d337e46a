/*
 * Shows and sets the device's rapid spanning tree settings. Each Field entry ties a control to an
 * object, and one FieldScreen reads them all in a single GET, using the uplink's row index from
 * the port list. Refresh runs that read and records whether it succeeded in ReadFills, which the
 * uplink Apply checks before it sends anything. The bridge Apply checks the three timers against
 * fixed ranges and two formulas, then sends every written bridge field. The uplink Apply builds
 * its four SETs by hand for the chosen row. Both Applies end with a fresh read.
 */
#include "dialogs/bridge/RSTPConfigurationDlg.h"

#include <vector>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/bridge/SpanningTreeTexts.h"
#include "dialogs/common/PortChoice.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TRSTPConfigurationDialog* RSTPConfigurationDialog = nullptr;

namespace rstp_configuration {

using screen::Codec;
using screen::IndexKind;

// A bridge scalar: Scalar(4) passes ".4.1.4.0" to PrivateOid2, and the trailing ".0" marks the
// single instance.
std::string Scalar(int n) { return screen::PrivateOid2(".4.1." + std::to_string(n) + ".0"); }
// Row-indexed columns end with a dot so that the uplink's index can follow. PortColumn(3) is the
// entry OID plus "3.", and the Ethernet Apply appends "1" or "2" to it.
const std::string RstpPortEntryOid = screen::PrivateOid2(".4.2.1.");
std::string PortColumn(int column) { return RstpPortEntryOid + std::to_string(column) + "."; }

// Both priority lists offer multiples of their step, so the value sent is the item number times
// the step. Item 3 of the bridge list is 12288, and item 8 of the port list is 128.
constexpr int64_t PriorityStep = 4096;
constexpr int64_t PortPriorityStep = 16;
// Sixteen items in each list: 0 to 61440 for the bridge, 0 to 240 for a port.
constexpr int PriorityItems = 16;
// This limits typing, not the value. Two characters allow 0 to 99, so Apply still checks the
// ranges.
constexpr int TimerCharacters = 2;
constexpr int PathCostCharacters = 10;

// Each pair is value first, caption second. The lists put Enable first, and the Ethernet Apply
// sends item 0 as "1".
constexpr screen::NumberCaption EnableDisable[] = {{1, "Enable"}, {0, "Disable"}};
constexpr screen::NumberCaption Versions[] = {{0, "STP Compatible"}, {2, "RSTP"}};
constexpr screen::NumberCaption PortStates[] = {{1, "Disabled"}, {2, "Discarding"}, {3, "Learning"}, {4, "Forwarding"}};
constexpr screen::NumberCaption TrueFalse[] = {{1, "True"}, {0, "False"}};

// Picks the list item for the device's priority as a multiple of 4096.
void ShowPriority(QWidget& list, const screen::FieldValue& value)
{
    bridge::ShowStepItem(static_cast<QComboBox&>(list), value.text, PriorityStep);
}
void ShowPortPriority(QWidget& list, const screen::FieldValue& value)
{
    bridge::ShowStepItem(static_cast<QComboBox&>(list), value.text, PortPriorityStep);
}
// The write side of ShowPriority: the chosen item's number times 4096, sent as an integer SET.
SSnmpOidTypeValue PriorityItem(const std::string& oid, const QWidget& list)
{
    return screen::IntegerItem(oid, std::to_string(static_cast<const QComboBox&>(list).currentIndex() * PriorityStep));
}

// One GET: the bridge's fourteen objects, then the uplink's ten. ApplyDSLAMButton sends the
// written ones, all of them each time.
const screen::Field Fields[] = {
    {.control = "RSTPStatusComboBox", .oid = Scalar(1), .codec = Codec::ItemIndex, .write = true, .values = EnableDisable},
    {.control = "STPVersionComboBox", .oid = Scalar(2), .codec = Codec::ItemIndex, .write = true, .values = Versions},
    {.control = "BridgeIDEdit", .oid = Scalar(3), .codec = Codec::Custom, .show = bridge::ShowBridgeId},
    {.control = "PriorityComboBox", .oid = Scalar(4), .codec = Codec::Custom, .write = true, .show = ShowPriority,
     .item = PriorityItem},
    {.control = "TimeSinceTopoChangedEdit", .oid = Scalar(5)},
    {.control = "DesignatedRootEdit", .oid = Scalar(6), .codec = Codec::Custom, .show = bridge::ShowBridgeId},
    {.control = "RootPortEdit", .oid = Scalar(7)},
    {.control = "MaxAgeEdit", .oid = Scalar(8)},
    {.control = "HelloTimeEdit", .oid = Scalar(9)},
    {.control = "HoldTimeEdit", .oid = Scalar(10)},
    {.control = "ForwardDelayEdit", .oid = Scalar(11)},
    {.control = "BridgeMaxAgeEdit", .oid = Scalar(12), .codec = Codec::Integer, .write = true},
    {.control = "BridgeHelloTimeEdit", .oid = Scalar(13), .codec = Codec::Integer, .write = true},
    {.control = "BridgeForwardDelayEdit", .oid = Scalar(14), .codec = Codec::Integer, .write = true},
    {.control = "EthRSTPPortIDEdit", .oid = PortColumn(2), .index = IndexKind::Row, .codec = Codec::Custom,
     .show = bridge::ShowPortId},
    {.control = "EthPriorityComboBox", .oid = PortColumn(3), .index = IndexKind::Row, .codec = Codec::Custom,
     .show = ShowPortPriority},
    {.control = "EthPortStateEdit", .oid = PortColumn(4), .index = IndexKind::Row, .codec = Codec::Captions,
     .values = PortStates},
    {.control = "EthRSTPStatusComboBox", .oid = PortColumn(5), .index = IndexKind::Row, .codec = Codec::ItemIndex,
     .values = EnableDisable},
    {.control = "EthPortPathCostEdit", .oid = PortColumn(6), .index = IndexKind::Row},
    {.control = "EthDesignatedRootEdit", .oid = PortColumn(7), .index = IndexKind::Row, .codec = Codec::Custom,
     .show = bridge::ShowBridgeId},
    {.control = "EthDesignatedCostEdit", .oid = PortColumn(8), .index = IndexKind::Row},
    {.control = "EthDesignatedBridgeEdit", .oid = PortColumn(9), .index = IndexKind::Row, .codec = Codec::Custom,
     .show = bridge::ShowBridgeId},
    {.control = "EthDesignatedPortIDEdit", .oid = PortColumn(10), .index = IndexKind::Row, .codec = Codec::Custom,
     .show = bridge::ShowPortId},
    {.control = "EthPortEdgeComboBox", .oid = PortColumn(11), .index = IndexKind::Row, .codec = Codec::ItemIndex,
     .values = TrueFalse},
};

// The uplink's written fields come with the bridge's in the one read, which fails silently.
const screen::FilledBy Reads[] = {
    {.read = "rstp",
     .controls = {"EthRSTPStatusComboBox", "EthPortEdgeComboBox", "EthPriorityComboBox", "EthPortPathCostEdit"},
     .failure = screen::TableReadFailedText()},
};

// Reads a timer or the path cost as a whole number, from the edit's text converted to device form.
int64_t Number(const QLineEdit& edit) { return platform::StrToInt64(screen::ToDevice(edit.text())); }

// Builds sixteen captions, each item number times the step, so an item's position is its value
// divided by the step. Steps(16) gives "0", "16", up to "240".
QStringList Steps(int64_t step)
{
    QStringList items;
    for (int item = 0; item < PriorityItems; ++item)
        items << QString::number(item * step);
    return items;
}

}  // namespace rstp_configuration

// Builds the bridge box and the uplink box, then the field screen and the read records. The names
// given to the controls here are the ones the Fields and Reads entries use.
TRSTPConfigurationDialog::TRSTPConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "RSTPConfigurationDialog", "RSTP Configuration Dialog")
{
    using namespace rstp_configuration;
    using screen::BuddyLabel;
    const auto edit = [this](const char* name, bool readOnly) { return screen::NewEdit(this, name, readOnly); };
    // The captions follow the order of EnableDisable, so item 0 is Enable.
    RSTPStatusComboBox = AddCombo("RSTPStatusComboBox", {"Enable", "Disable"});
    STPVersionComboBox = AddCombo("STPVersionComboBox", {"STP Compatible", "RSTP"});
    BridgeIDEdit = edit("BridgeIDEdit", true);
    // Items run up to 61440; showing sixteen visible items lets the whole list appear without
    // scrolling.
    PriorityComboBox = AddCombo("PriorityComboBox", Steps(PriorityStep));
    PriorityComboBox->setMaxVisibleItems(PriorityItems);
    TimeSinceTopoChangedEdit = edit("TimeSinceTopoChangedEdit", true);
    DesignatedRootEdit = edit("DesignatedRootEdit", true);
    RootPortEdit = edit("RootPortEdit", true);
    MaxAgeEdit = edit("MaxAgeEdit", true);
    HelloTimeEdit = edit("HelloTimeEdit", true);
    HoldTimeEdit = edit("HoldTimeEdit", true);
    ForwardDelayEdit = edit("ForwardDelayEdit", true);
    BridgeMaxAgeEdit = edit("BridgeMaxAgeEdit", false);
    BridgeHelloTimeEdit = edit("BridgeHelloTimeEdit", false);
    BridgeForwardDelayEdit = edit("BridgeForwardDelayEdit", false);
    // Each writable bridge timer gets a two-character limit and its allowed range as a tooltip.
    // ApplyDSLAMButtonClick enforces the same ranges.
    const std::pair<QLineEdit*, const char*> timers[] = {
        {BridgeMaxAgeEdit, "6~40"}, {BridgeHelloTimeEdit, "1~10"}, {BridgeForwardDelayEdit, "4~30"}};
    for (const auto& [timer, hint] : timers) {
        timer->setMaxLength(TimerCharacters);
        timer->setToolTip(hint);
    }
    FitWidth(*BridgeIDEdit, 24);
    FitWidth(*DesignatedRootEdit, 24);
    FitWidth(*TimeSinceTopoChangedEdit, 26);
    // This Apply sends the upper box only.
    ApplyDSLAMButton = AddButton("ApplyDSLAMButton", "&Apply", [this] { ApplyDSLAMButtonClick(); });

    auto* bridgeBox = new QGroupBox(this);
    auto* bridge = new QGridLayout(bridgeBox);
    const std::pair<QWidget*, const char*> bridgeLeft[] = {
        {RSTPStatusComboBox, "DSLAM RSTP status: "}, {STPVersionComboBox, "STP version: "},
        {BridgeIDEdit, "Bridge ID: "},               {PriorityComboBox, "Priority: "},
        {TimeSinceTopoChangedEdit, "Time since topology changed:"}, {DesignatedRootEdit, "Designated root:"},
        {RootPortEdit, "Root port: "}};
    const std::pair<QWidget*, const char*> bridgeRight[] = {
        {MaxAgeEdit, "Max age(sec):"},       {HelloTimeEdit, "Hello time(sec)"},
        {HoldTimeEdit, "Hold time(sec)"},    {ForwardDelayEdit, "Forward delay(sec)"},
        {BridgeMaxAgeEdit, "Bridge max age(sec): "}, {BridgeHelloTimeEdit, "Bridge hello time(sec):"},
        {BridgeForwardDelayEdit, "Bridge forward delay(sec): "}};
    // Two columns of label and field, each starting at row 0. The right list has seven entries, so
    // row ends at 7 and the Apply button sits below the last timer in column 3.
    int row = 0;
    for (const auto& [field, caption] : bridgeLeft) {
        bridge->addWidget(BuddyLabel(this, caption, field), row, 0);
        bridge->addWidget(field, row++, 1);
    }
    row = 0;
    for (const auto& [field, caption] : bridgeRight) {
        bridge->addWidget(BuddyLabel(this, caption, field), row, 2);
        bridge->addWidget(field, row++, 3);
    }
    bridge->addWidget(ApplyDSLAMButton, row, 3, Qt::AlignRight);

    // Changing the uplink rereads everything, so the lower box shows the new row.
    EthernetPortComboBox = AddCombo("EthernetPortComboBox", {"Ethernet port-1", "Ethernet port-2"},
                                    [this] { EthernetPortComboBoxChange(); });
    EthRSTPPortIDEdit = edit("EthRSTPPortIDEdit", true);
    EthPriorityComboBox = AddCombo("EthPriorityComboBox", Steps(PortPriorityStep));
    EthPortStateEdit = edit("EthPortStateEdit", true);
    EthRSTPStatusComboBox = AddCombo("EthRSTPStatusComboBox", {"Enable", "Disable"});
    EthPortPathCostEdit = edit("EthPortPathCostEdit", false);
    // Ten characters hold 200000000, which has nine digits, with one to spare. Apply still checks
    // the range.
    EthPortPathCostEdit->setMaxLength(PathCostCharacters);
    EthPortPathCostEdit->setToolTip("1~200,000,000");
    EthDesignatedRootEdit = edit("EthDesignatedRootEdit", true);
    EthDesignatedCostEdit = edit("EthDesignatedCostEdit", true);
    EthDesignatedBridgeEdit = edit("EthDesignatedBridgeEdit", true);
    EthDesignatedPortIDEdit = edit("EthDesignatedPortIDEdit", true);
    EthPortEdgeComboBox = AddCombo("EthPortEdgeComboBox", {"True", "False"});
    FitWidth(*EthDesignatedRootEdit, 24);
    FitWidth(*EthDesignatedBridgeEdit, 24);
    ApplyEthernetButton = AddButton("ApplyEthernetButton", "A&pply", [this] { ApplyEthernetButtonClick(); });

    auto* portBox = new QGroupBox(this);
    auto* port = new QGridLayout(portBox);
    // Row 0 holds the uplink list across the first two columns. The field rows therefore start at
    // 1, and the Apply button lands at row 6.
    port->addWidget(EthernetPortComboBox, 0, 0, 1, 2);
    const std::pair<QWidget*, const char*> portLeft[] = {
        {EthRSTPPortIDEdit, "RSTP port ID:"}, {EthPriorityComboBox, "Priority: "}, {EthPortStateEdit, "Port state: "},
        {EthRSTPStatusComboBox, "RSTP status: "}, {EthPortPathCostEdit, "Port path cost: "}};
    const std::pair<QWidget*, const char*> portRight[] = {
        {EthDesignatedRootEdit, "Designated root: "}, {EthDesignatedCostEdit, "Designated cost: "},
        {EthDesignatedBridgeEdit, "Designated bridge"}, {EthDesignatedPortIDEdit, "Designated port ID: "},
        {EthPortEdgeComboBox, "Port Edge: "}};
    row = 1;
    for (const auto& [field, caption] : portLeft) {
        port->addWidget(BuddyLabel(this, caption, field), row, 0);
        port->addWidget(field, row++, 1);
    }
    row = 1;
    for (const auto& [field, caption] : portRight) {
        port->addWidget(BuddyLabel(this, caption, field), row, 2);
        port->addWidget(field, row++, 3);
    }
    port->addWidget(ApplyEthernetButton, row, 3, Qt::AlignRight);

    auto* content = new QVBoxLayout;
    content->addWidget(bridgeBox);
    content->addWidget(portBox);
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(content, {RefreshButton}, CancelBtn);

    // SendEveryField makes the bridge Apply send every written field each time, not only the ones
    // that changed.
    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields);
    screen_->SendEveryField();
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

TRSTPConfigurationDialog::~TRSTPConfigurationDialog() = default;

// Item 0 is row "1" and item 1 is row "2". With no item chosen (index -1), the empty string tells
// the Ethernet Apply to send nothing.
std::string TRSTPConfigurationDialog::PortIndex() const
{
    const int item = EthernetPortComboBox->currentIndex();
    return item < 0 ? std::string() : std::to_string(item + 1);
}

// Runs on each showing: it resets the read records, picks the uplink the dialog was opened for,
// then reads.
void TRSTPConfigurationDialog::FormShow()
{
    fills_->Showing();
    const PortOpener opener = CurrentPortOpener();
    if (opener.fromPopup) {
        // Ports below PortCount() are not uplinks and fall to item 0. If PortCount() is N, port N
        // gives item 0 and port N+1 gives item 1. Port N+2 gives 2, which is past the two items,
        // so no item is chosen.
        const int item = opener.selectedPort < PortCount() ? 0 : opener.selectedPort - PortCount();
        // A third uplink has no item: none is chosen.
        EthernetPortComboBox->setCurrentIndex(item < EthernetPortComboBox->count() ? item : -1);
    }
    // The read happens even when the list did not change, so every showing starts from the
    // device's values.
    RefreshButtonClick();
}

// A failed read is silent and leaves every control as it was.
void TRSTPConfigurationDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    // The read uses the uplink's row, which is empty when none is chosen. The recorded outcome is
    // what StandOn checks in the Ethernet Apply.
    if (screen_->Read(PortIndex()))
        fills_->Filled("rstp");
    else
        fills_->Failed("rstp");
}

// Any change of uplink triggers a full reread of the bridge and the uplink.
void TRSTPConfigurationDialog::EthernetPortComboBoxChange() { RefreshButtonClick(); }

// Sends every written bridge field after checking the timers; if a check fails, its message is
// shown and nothing is sent.
void TRSTPConfigurationDialog::ApplyDSLAMButtonClick()
{
    using namespace rstp_configuration;
    screen::BeginDeviceHandler();
    // Taken before the timers are converted: the blanks a failed read left end the handler with
    // that read's failure, not with a conversion error.
    const std::vector<SSnmpOidTypeValue> items = screen_->ApplyItems();
    // The three timers are read as typed, in seconds, with no scaling.
    const int64_t maxAge = Number(*BridgeMaxAgeEdit);
    const int64_t hello = Number(*BridgeHelloTimeEdit);
    const int64_t forwardDelay = Number(*BridgeForwardDelayEdit);
    const char* refusal = nullptr;
    // Ranges are checked before the formulas, the reverse of the order in the spanning tree
    // dialog. Example: max age 40, hello 2, delay 15 pass the ranges, but 2*(15-1)=28 is less than
    // 40, so the values are refused. With delay 21 the first formula gives 40 and passes, and 40
    // >= 2*(2+1)=6 passes the second.
    if (maxAge < 6 || maxAge > 40)
        refusal = "Bridge max age's value should be 6~40.";
    else if (hello < 1 || hello > 10)
        refusal = "Bridge hello time's value should be 1~10.";
    else if (forwardDelay < 4 || forwardDelay > 30)
        refusal = "Bridge forward delay's value should be 4~30.";
    else if (2 * (forwardDelay - 1) < maxAge)
        refusal = "Parameters is against formula : 2*(Bridge forward delay - 1) >= Bridge max age";
    else if (maxAge < 2 * (hello + 1))
        refusal = "Parameters is against formula : Bridge max age >= 2*(Bridge hello time + 1)";
    if (refusal != nullptr) {
        platform::ui::ShowMessage(refusal);
        return;
    }
    // SetAndReport shows one of the two messages, depending on the outcome of the SET.
    screen::SetAndReport(items, "Apply ok.", "Set RSTP protocol configuration failed.");
    // Rereads even after a failed set, so the screen shows what the device actually holds.
    RefreshButtonClick();
}

// Builds the uplink's four SETs by hand, in this order: status, edge, priority, cost.
void TRSTPConfigurationDialog::ApplyEthernetButtonClick()
{
    using namespace rstp_configuration;
    screen::BeginDeviceHandler();
    // Every field of the uplink goes: none may be another uplink's or the form's own.
    fills_->StandOn({"EthRSTPStatusComboBox", "EthPortEdgeComboBox", "EthPriorityComboBox", "EthPortPathCostEdit"});
    const int64_t pathCost = Number(*EthPortPathCostEdit);
    // The cost is checked before the row, so an out-of-range cost is reported even when no uplink
    // is chosen.
    if (pathCost < 1 || pathCost > 200000000) {
        platform::ui::ShowMessage("Port path cost's value should be 1~200000000.");
        return;
    }
    // No uplink chosen (opened for a third uplink): there is no row to write.
    const std::string index = PortIndex();
    if (index.empty())
        return;
    // With index "2", column(5) is the entry OID plus "5.2".
    const auto column = [&index](int c) { return RstpPortEntryOid + std::to_string(c) + "." + index; };
    // Item 0 of the status and edge lists is the enable or true side and goes as "1"; any other
    // item goes as "0". The priority is the item number times 16.
    const SSnmpOidTypeValue items[] = {
        screen::IntegerItem(column(5), EthRSTPStatusComboBox->currentIndex() == 0 ? "1" : "0"),
        screen::IntegerItem(column(11), EthPortEdgeComboBox->currentIndex() == 0 ? "1" : "0"),
        screen::IntegerItem(column(3), std::to_string(EthPriorityComboBox->currentIndex() * PortPriorityStep)),
        screen::IntegerItem(column(6), std::to_string(pathCost)),
    };
    screen::SetAndReport(items, "Apply ok.", "Set RSTP port configuration failed.");
    // Rereads both parts, so the lower box shows the row as the device now holds it.
    RefreshButtonClick();
}
