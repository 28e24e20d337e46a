/*
 * Shows and sets the device's classic spanning tree. Fifteen Field entries tie the BRIDGE-MIB
 * dot1dStp objects and the private device status to controls, and one FieldScreen reads them in a
 * single GET. After that read, Refresh fetches the chosen uplink's status with a separate GET and
 * records each outcome in ReadFills. The bridge Apply checks the timers and then sends only the
 * changed priority and timers. The device Apply sends the status together with a reset. The uplink
 * Apply sends an uplink's status, then that uplink's reset.
 */
#include "dialogs/bridge/SpanningTreeProtocolDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/bridge/SpanningTreeTexts.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortList.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TSpanningTreeProtocolDialog* SpanningTreeProtocolDialog = nullptr;

namespace spanning_tree_protocol {

using screen::Codec;

// BRIDGE-MIB's dot1dStp group. Its objects are read as scalars, each ending in ".0".
const std::string Dot1dStpOid = ".1.3.6.1.2.1.17.2.";
// ApplyBtn1Click sets this status and the reset below in a single SET list.
const std::string DslamStpStatusOid = screen::PrivateOid(".3.10.1.0");
const std::string DslamStpResetOid = screen::PrivateOid(".3.10.2.0");
// The uplink STP table: column, ".", bridge port.
const std::string UplinkStpEntryOid = screen::PrivateOid(".3.11.1.");

// Item 3 of the priority list stands for 12288; the sixteen items end at 61440.
constexpr int64_t PriorityStep = 4096;
constexpr int PriorityItems = 16;
// The bridge timers are hundredths of a second on the device, whole seconds on the screen.
constexpr int64_t TimerScale = 100;
// Two characters hold up to 99 seconds on screen, which is 9900 on the device.
constexpr int TimerCharacters = 2;

// Column(2) gives ".1.3.6.1.2.1.17.2.2.0".
std::string Column(int column) { return Dot1dStpOid + std::to_string(column) + ".0"; }

// Protocol numbers and their captions, used by ShowProtocol for the hidden STPStatusEdit6.
constexpr screen::NumberCaption ProtocolCaptions[] = {{1, "unknown"}, {2, "decLb100"}, {3, "ieee8021d"}};
// Enable is 1 and disable is 2, so the device and uplink Applies send the item index plus one.
constexpr screen::NumberCaption EnableDisable[] = {{1, "enable"}, {2, "disable"}};

void ShowProtocol(QWidget& edit, const screen::FieldValue& value)
{
    static_cast<QLineEdit&>(edit).setText(bridge::CaptionOrValue(value.text, ProtocolCaptions));
}

// Besides choosing the list item, this copies the raw priority into the hidden STPStatusEdit1,
// found by name on the window. If no such child exists, the copy is skipped.
void ShowPriority(QWidget& list, const screen::FieldValue& value)
{
    bridge::ShowStepItem(static_cast<QComboBox&>(list), value.text, PriorityStep);
    if (auto* text = list.window()->findChild<QLineEdit*>("STPStatusEdit1"))
        text->setText(screen::FromDevice(value.text));
}

SSnmpOidTypeValue PriorityItem(const std::string& oid, const QWidget& list)
{
    return screen::IntegerItem(oid, std::to_string(static_cast<const QComboBox&>(list).currentIndex() * PriorityStep));
}

// Whole seconds, the remainder dropped.
void ShowTimer(QWidget& edit, const screen::FieldValue& value)
{
    QString shown;
    // Integer division: 2050 hundredths shows "20", and the 50 is dropped. Text that is not a
    // number makes StrToInt64 throw; that text is then shown converted but not scaled.
    try {
        shown = QString::number(platform::StrToInt64(value.text) / TimerScale);
    } catch (const platform::ClassLibraryError&) {
        shown = screen::FromDevice(value.text);
    }
    static_cast<QLineEdit&>(edit).setText(shown);
}

SSnmpOidTypeValue TimerItem(const std::string& oid, const QWidget& edit)
{
    // Passes TypedNumberItem the same scale of 100 that the display divides by.
    return bridge::TypedNumberItem(oid, edit, TimerScale);
}

// One GET, in this order; Apply writes the priority and the three bridge timers.
const screen::Field Fields[] = {
    {.control = "STPStatusEdit6", .oid = Column(1), .codec = Codec::Custom, .show = ShowProtocol},
    {.control = "PriorityComboBox", .oid = Column(2), .codec = Codec::Custom, .write = true, .show = ShowPriority,
     .item = PriorityItem},
    {.control = "STPStatusEdit8", .oid = Column(3)},
    {.control = "STPStatusEdit5", .oid = Column(4)},
    {.control = "STPStatusEdit7", .oid = Column(5), .codec = Codec::Custom, .show = bridge::ShowBridgeId},
    {.control = "STPStatusEdit13", .oid = Column(6)},
    {.control = "STPStatusEdit12", .oid = Column(7)},
    {.control = "STPStatusEdit9", .oid = Column(8)},
    {.control = "STPStatusEdit10", .oid = Column(9)},
    {.control = "STPStatusEdit14", .oid = Column(10)},
    {.control = "STPStatusEdit11", .oid = Column(11)},
    {.control = "STPStatusEdit2", .oid = Column(12), .codec = Codec::Custom, .write = true, .show = ShowTimer,
     .item = TimerItem},
    {.control = "STPStatusEdit3", .oid = Column(13), .codec = Codec::Custom, .write = true, .show = ShowTimer,
     .item = TimerItem},
    {.control = "STPStatusEdit4", .oid = Column(14), .codec = Codec::Custom, .write = true, .show = ShowTimer,
     .item = TimerItem},
    {.control = "StatusSTPComboBox", .oid = DslamStpStatusOid, .codec = Codec::ItemIndex, .values = EnableDisable},
};

// The device's status comes with the bridge objects; the chosen uplink's from a GET of its
// own, made only after those and silent when it fails.
const screen::FilledBy Reads[] = {
    {.read = "bridge", .controls = {"StatusSTPComboBox"}, .failure = StpReadFailed},
    {.read = "uplink", .controls = {"STPStatusComboBox"}, .failure = screen::TableReadFailedText()},
};

// UplinkName(0) is "Ethernet port-1", which matches the list captions.
QString UplinkName(int item) { return QString("Ethernet port-%1").arg(item + 1); }

// Column 1 of the uplink table, at that uplink's bridge port: item 1 gives Uplink1BridgePort + 1.
std::string UplinkStatusOid(int item)
{
    return UplinkStpEntryOid + "1." + std::to_string(Uplink1BridgePort + item);
}

}  // namespace spanning_tree_protocol

// Lays out three areas from top to bottom: the device status, the chosen uplink's status, and the
// bridge information.
TSpanningTreeProtocolDialog::TSpanningTreeProtocolDialog(QWidget* parent)
    : TDeviceDialog(parent, "SpanningTreeProtocolDialog", "Spanning Tree Protocol Dialog")
{
    using namespace spanning_tree_protocol;
    using screen::BuddyLabel;
    using screen::NewEdit;
    // Shared by both status lists, so item 0 is enable and item 1 is disable.
    const QStringList enableDisable{"enable", "disable"};

    StatusSTPComboBox = AddCombo("StatusSTPComboBox", enableDisable);
    ApplyBtn1 = AddButton("ApplyBtn1", "Appl&y", [this] { ApplyBtn1Click(); });
    DSLAMSTPStatusEdit = NewEdit(this, "DSLAMSTPStatusEdit", true);
    DSLAMSTPStatusEdit->hide();
    auto* device = new QHBoxLayout;
    device->addWidget(BuddyLabel(this, "DSLAM STP status : ", StatusSTPComboBox));
    device->addWidget(StatusSTPComboBox);
    device->addWidget(ApplyBtn1);
    device->addStretch();

    auto* uplinkBox = new QGroupBox("Ethernet port STP status", this);
    STPPortComboBox = AddCombo("STPPortComboBox", {"Ethernet port-1", "Ethernet port-2"}, [this] { STPPortComboBoxChange(); });
    STPStatusComboBox = AddCombo("STPStatusComboBox", enableDisable);
    ApplyBtn2 = AddButton("ApplyBtn2", "&Apply", [this] { ApplyBtn2Click(); });
    // Hidden, but ApplyBtn2Click writes its outcome text here.
    STPStatusEdit = NewEdit(this, "STPStatusEdit", true);
    STPStatusEdit->hide();
    auto* uplink = new QHBoxLayout(uplinkBox);
    uplink->addWidget(STPPortComboBox);
    uplink->addWidget(BuddyLabel(this, "STP Status : ", STPStatusComboBox));
    uplink->addWidget(STPStatusComboBox);
    uplink->addWidget(ApplyBtn2);
    uplink->addStretch();

    auto* infoBox = new QGroupBox("Spanning Tree Protocol Information", this);
    QStringList priorities;
    for (int item = 0; item < PriorityItems; ++item)
        priorities << QString::number(item * PriorityStep);
    PriorityComboBox = AddCombo("PriorityComboBox", priorities);
    PriorityComboBox->setMaxVisibleItems(PriorityItems);
    const auto edit = [this](const char* name, bool readOnly) { return NewEdit(this, name, readOnly); };
    STPStatusEdit1 = edit("STPStatusEdit1", true);
    STPStatusEdit2 = edit("STPStatusEdit2", false);
    STPStatusEdit3 = edit("STPStatusEdit3", false);
    STPStatusEdit4 = edit("STPStatusEdit4", false);
    STPStatusEdit5 = edit("STPStatusEdit5", true);
    STPStatusEdit6 = edit("STPStatusEdit6", true);
    STPStatusEdit7 = edit("STPStatusEdit7", true);
    STPStatusEdit8 = edit("STPStatusEdit8", true);
    STPStatusEdit9 = edit("STPStatusEdit9", true);
    STPStatusEdit10 = edit("STPStatusEdit10", true);
    STPStatusEdit11 = edit("STPStatusEdit11", true);
    STPStatusEdit12 = edit("STPStatusEdit12", true);
    STPStatusEdit13 = edit("STPStatusEdit13", true);
    STPStatusEdit14 = edit("STPStatusEdit14", true);
    // Only the three bridge timers are writable edits; each gets a two-character limit and a
    // narrow width.
    for (QLineEdit* timer : {STPStatusEdit2, STPStatusEdit3, STPStatusEdit4}) {
        timer->setMaxLength(TimerCharacters);
        FitWidth(*timer, 6);
    }
    FitWidth(*STPStatusEdit7, 24);
    FitWidth(*STPStatusEdit8, 26);

    // The left column has seven fields and the right column six, both starting at row 0.
    auto* info = new QGridLayout(infoBox);
    const std::pair<QWidget*, const char*> left[] = {
        {PriorityComboBox, "Priority :"},
        {STPStatusEdit7, "STP Designated Root : "},
        {STPStatusEdit8, "Time Since Topology Changed :"},
        {STPStatusEdit5, "Topology Changes :"},
        {STPStatusEdit13, "Root Cost :"},
        {STPStatusEdit12, "Root Port :"},
        {STPStatusEdit9, "Max Age(second) :"},
    };
    const std::pair<QWidget*, const char*> right[] = {
        {STPStatusEdit10, "Hello Time(second) :"},
        {STPStatusEdit14, "Hold Time(second) :"},
        {STPStatusEdit11, "Forward Delay(second) :"},
        {STPStatusEdit2, "Bridge Max Age(6~40 secs) :"},
        {STPStatusEdit3, "Bridge Hello Time(1~10 secs) :"},
        {STPStatusEdit4, "Bridge Forward Delay(4~30 secs) :"},
    };
    int row = 0;
    for (const auto& [field, caption] : left) {
        info->addWidget(BuddyLabel(this, caption, field), row, 0);
        info->addWidget(field, row++, 1);
    }
    row = 0;
    for (const auto& [field, caption] : right) {
        info->addWidget(BuddyLabel(this, caption, field), row, 2);
        info->addWidget(field, row++, 3);
    }
    // The protocol edit, its label and STPStatusEdit1 stay hidden. Reads still fill them through
    // ShowProtocol and ShowPriority.
    BuddyLabel(this, "Protocol Specification :", STPStatusEdit6)->hide();
    STPStatusEdit6->hide();
    STPStatusEdit1->hide();

    auto* content = new QVBoxLayout;
    content->addLayout(device);
    content->addWidget(uplinkBox);
    content->addWidget(infoBox);

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "A&pply", [this] { ApplyBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(content, {RefreshBtn, ApplyBtn}, CancelBtn);

    // No SendEveryField here: ApplyBtnClick sends only ChangedItems.
    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields);
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

TSpanningTreeProtocolDialog::~TSpanningTreeProtocolDialog() = default;

void TSpanningTreeProtocolDialog::RefreshBtnClick()
{
    screen::BeginDeviceHandler();
    // Reads the bridge objects first, with StpReadFailed as the failure text. The uplink is read
    // only after this succeeds.
    if (!screen_->Read({}, StpReadFailed)) {
        platform::ui::ShowMessage(StpReadFailed);
        fills_->Failed("bridge");
        // The uplink is not read: its list may show another uplink's status.
        fills_->Failed("uplink", StpReadFailed);
        return;
    }
    fills_->Filled("bridge");
    // The chosen uplink's status; a failed read leaves the list as it was.
    const int uplink = STPPortComboBox->currentIndex();
    // With no uplink chosen, only the bridge record is updated.
    if (uplink < 0)
        return;
    std::string value;
    // A failed GET leaves the list unchanged and records the uplink read as failed.
    if (SnmpGetValue(spanning_tree_protocol::UplinkStatusOid(uplink), value) != SnmpResultOk) {
        fills_->Failed("uplink");
        return;
    }
    // "1" selects enable and "2" selects disable. Any other value leaves the list as it was, yet
    // the read is still recorded as filled.
    if (value == "1")
        STPStatusComboBox->setCurrentIndex(0);
    else if (value == "2")
        STPStatusComboBox->setCurrentIndex(1);
    fills_->Filled("uplink");
}

void TSpanningTreeProtocolDialog::STPPortComboBoxChange() { RefreshBtnClick(); }

// Checks the timers, then sends only the written fields that changed.
void TSpanningTreeProtocolDialog::ApplyBtnClick()
{
    using namespace spanning_tree_protocol;
    screen::BeginDeviceHandler();
    // A timer a failed read left blank ends the Apply with that read's failure.
    const int64_t maxAge = screen_->Number("STPStatusEdit2");
    const int64_t hello = screen_->Number("STPStatusEdit3");
    const int64_t forwardDelay = screen_->Number("STPStatusEdit4");
    // refuse shows its message; every caller returns through it, so nothing is sent.
    const auto refuse = [](const char* message) {
        platform::ui::ShowMessage(message);
        return;
    };
    // The formulas of IEEE 802.1D come before the ranges.
    if (2 * (forwardDelay - 1) < maxAge)
        return refuse("Parameters is against formula : 2*(Bridge forward delay - 1) >= Bridge max age");
    if (maxAge < 2 * (hello + 1))
        return refuse("Parameters is against formula : Bridge max age >= 2*(Bridge hello time + 1)");
    // The range checks run only after both formulas pass. Example: max age 50, delay 30, hello 2
    // pass the formulas (58 >= 50, 50 >= 6), and this check then refuses 50.
    if (maxAge < 6 || maxAge > 40)
        return refuse("\"Bridge Max Age\" should be between 6~40 seconds");
    if (hello < 1 || hello > 10)
        return refuse("\"Bridge Hello Time\" should be between 1~10 seconds.");
    if (forwardDelay < 4 || forwardDelay > 30)
        return refuse("\"Bridge Forward Delay\" should be between 4~30 seconds.");
    const auto items = screen_->ChangedItems();
    // When nothing changed, the message is shown and the screen still refreshes. A failed set
    // returns without refreshing.
    if (items.empty()) {
        platform::ui::ShowMessage("Nothing changed.");
    } else if (!screen::SetAndReport(items, "Apply ok.", "Set Spanning tree protocol failed.")) {
        return;
    }
    (SpanningTreeProtocolDialog != nullptr ? SpanningTreeProtocolDialog : this)->RefreshBtnClick();
}

// Sends the device status and a reset value of 1 together in one SET list.
void TSpanningTreeProtocolDialog::ApplyBtn1Click()
{
    screen::BeginDeviceHandler();
    fills_->StandOn({"StatusSTPComboBox"});
    // Item 0 (enable) becomes 1 and item 1 (disable) becomes 2, matching EnableDisable.
    const int requested = StatusSTPComboBox->currentIndex() + 1;
    const SSnmpOidTypeValue items[] = {screen::IntegerItem(spanning_tree_protocol::DslamStpStatusOid, std::to_string(requested)),
                                       screen::IntegerItem(spanning_tree_protocol::DslamStpResetOid, "1")};
    // On success the screen rereads, through the shared instance when it is set, otherwise through
    // this one.
    if (SnmpSetList(items) == SnmpResultOk) {
        platform::ui::ShowMessage("Set STP Status success");
        (SpanningTreeProtocolDialog != nullptr ? SpanningTreeProtocolDialog : this)->RefreshBtnClick();
        return;
    }
    // The device refuses the state it already holds.
    platform::ui::ShowMessage(requested == 1 ? "STP Status was set to enable originally"
                                             : "STP Status was set to disable originally");
}

// Sets one uplink's status and, only if that succeeds, its reset. No reread follows.
void TSpanningTreeProtocolDialog::ApplyBtn2Click()
{
    using namespace spanning_tree_protocol;
    // Both indexes are taken before the handler begins.
    const int uplink = STPPortComboBox->currentIndex();
    const int requested = STPStatusComboBox->currentIndex() + 1;
    screen::BeginDeviceHandler();
    // Only the two uplinks have rows; any other index sends nothing.
    if (uplink < 0 || uplink > 1)
        return;
    fills_->StandOn({"STPStatusComboBox"});
    const QString name = UplinkName(uplink);
    const std::string statusOid = UplinkStatusOid(uplink);
    const SSnmpOidTypeValue status[] = {screen::IntegerItem(statusOid, std::to_string(requested))};
    if (SnmpSetList(status) != SnmpResultOk) {
        // A refusal of a row that exists is taken as the state it already had.
        std::string held;
        // If the GET also fails, the uplink is reported as having no row.
        if (SnmpGetValue(statusOid, held) != SnmpResultOk) {
            const QString missing = name + " isn't existed";
            platform::ui::ShowMessage(missing);
            STPStatusEdit->setText(missing);
            return;
        }
        const QString word = requested == 1 ? "enable" : "disable";
        platform::ui::ShowMessage(name + "'s STP status is set to " + word + " originally");
        STPStatusEdit->setText(name + "'s STP status is " + word + "d");
        return;
    }
    // The reset is column 2 at the same bridge port as the status, so item 0 resets the first
    // uplink's row.
    const SSnmpOidTypeValue reset[] = {screen::IntegerItem(UplinkStpEntryOid + "2." +
                                                           std::to_string(Uplink1BridgePort + uplink), "1")};
    if (SnmpSetList(reset) != SnmpResultOk)
        platform::ui::ShowMessage(uplink == 0 ? "Set STP reset status failed!" : "Set STP reset status failed");
    else
        platform::ui::ShowMessage(uplink == 0 ? "Set Ethernet port-1 STP status success."
                                              : "Set Ethernet port-2 STP status success!");
}
