/*
 * Reads and edits one Ethernet uplink's row of the interface table through a FieldScreen over
 * EthernetFields, whose show functions fill the controls and leave the speed and packet-type
 * octets on the dialog. RefreshBtnClick stores each successful read per uplink in ReadValues.
 * ApplyBtnClick sends in one SET only the columns whose texts differ from that read, with speed
 * and duplex always as a pair, so it relies on an earlier read of the same uplink. Delete and Add
 * remove or create uplink interfaces, and the gateway has its own read and write.
 * OpenEthernetInterface picks an uplink, reads it, then shows the dialog.
 */
#include "dialogs/bridge/EthernetPortConfigurationDlg.h"

#include <cstdio>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/bridge/AddEthernetDlg.h"
#include "dialogs/bridge/FieldPaint.h"
#include "dialogs/bridge/SpanningTreeTexts.h"
#include "dialogs/common/UplinkChoice.h"
#include "platform/net/Ipv4Text.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortList.h"
#include "snmp/RowStatus.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/AgentListAccess.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

// OpenEthernetInterface dereferences this without a check, so it must point at a constructed
// dialog before any menu item runs it.
TEthernetPortConfigurationDialog* EthernetPortConfigurationDialog = nullptr;

// Read by RefreshGwBtnClick and written as an IP address by ApplyGwBtnClick.
const std::string DefaultGatewayOid = screen::PrivateOid(".6.4.1.4.0.0.0.0.0.0.0.0.0.");

namespace ethernet_port_configuration {

using screen::Codec;
using screen::IndexKind;

// ReadValues positions.
enum Position : size_t {
    // Indexes into each uplink's ReadValues in the order RefreshBtnClick stores them: Edit1 to
    // Edit9 at 0 to 8, then speed, packet type and duplex at 9 to 11. The rate limit is 5 and the
    // VLAN 7 because the hidden Edit7 sits at 6.
    IpPosition = 0,
    MaskPosition = 1,
    RateLimitPosition = 5,
    VlanPosition = 7,
    PriorityPosition = 8,
    SpeedPosition = 9,
    PacketTypePosition = 10,
    DuplexPosition = 11,
};

// First octet of the speed column. The show function maps 0x20 and 0x10 to the 100 and 1000
// buttons and every other octet to auto, which it stores as "80000000".
constexpr uint8_t SpeedAuto = 0x80;
constexpr uint8_t Speed100 = 0x20;
constexpr uint8_t Speed1000 = 0x10;
// ifSpeed in bit/s is shown in Mbit/s by dropping its last six digits.
constexpr size_t BitsPerMegabitDigits = 6;

// Octet `at` of a raw value, 0 past its end.
uint8_t OctetAt(const std::string* raw, size_t at)
{
    // A null raw value also yields 0, so a field read without raw bytes shows as speed auto with
    // no packet-type bits set.
    return raw != nullptr && at < raw->size() ? static_cast<uint8_t>((*raw)[at]) : 0;
}

// Four octets as eight lower-case hexadecimal digits.
std::string Hex4(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    // Eight digits plus the terminator; each byte prints as exactly two digits, e.g. Hex4(0x20, 0,
    // 0, 0) gives "20000000".
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", a, b, c, d);
    return text;
}

// Unchecked downcast, used only by show functions of the EthernetInterfaceEdit fields, whose
// members hold the line edits NewEdit returned.
QLineEdit& Edit(QWidget& control) { return static_cast<QLineEdit&>(control); }

// Captions for the numbers the device returns in the DHCP, interface-type and actual-duplex
// columns.
constexpr screen::NumberCaption UseDhcp[] = {{1, "true"}, {2, "false"}};
constexpr screen::NumberCaption InterfaceTypes[] = {{1, "net(uplink)"}, {2, "slave(downlink)"}};
constexpr screen::NumberCaption DuplexModes[] = {{1, "auto"}, {2, "half"}, {3, "full"}, {4, "anegInProgress"}, {255, "None"}};

// Keeps the read-only state and the field paint in step, so colour always matches whether Apply
// can take the text; SetEnabledPainted does the same for the enabled state.
void SetEditWritable(QLineEdit& edit, bool writable)
{
    edit.setReadOnly(!writable);
    bridge::PaintField(edit, writable);
}

void SetEnabledPainted(QWidget& control, bool enabled)
{
    control.setEnabled(enabled);
    bridge::PaintField(control, enabled);
}

// Uplink n is row n of the interface table; the text is appended to column OIDs, e.g. uplink 2's
// mask is entry + "3.2".
std::string UplinkText(int uplink) { return std::to_string(uplink); }

// The fields in read order. The speed, packet type and duplex are shown by hand, since Apply
// keeps their texts per uplink and sends the speed and duplex as a pair.
const std::vector<screen::Field>& EthernetFields()
{
    // The vector is built once, on the first call, so the OIDs keep EthernetIntfEntryOid's value
    // at that moment.
    const std::string entry = EthernetIntfEntryOid;
    static const std::vector<screen::Field> fields = {
        {.control = "EthernetInterfaceEdit1", .oid = entry + "2.", .index = IndexKind::Row, .codec = Codec::IpAddress,
         .write = true, .blank = ""},
        {.control = "EthernetInterfaceEdit2", .oid = entry + "3.", .index = IndexKind::Row, .codec = Codec::IpAddress,
         .write = true, .blank = ""},
        {.control = "EthernetInterfaceEdit3", .oid = entry + "5.", .index = IndexKind::Row, .codec = Codec::Custom,
         .show = [](QWidget& c, const screen::FieldValue& v) { Edit(c).setText(bridge::CaptionOrValue(v.text, UseDhcp)); },
         .blank = ""},
        {.control = "EthernetInterfaceEdit4", .oid = entry + "6.", .index = IndexKind::Row, .codec = Codec::Custom,
         .show = [](QWidget& c, const screen::FieldValue& v) {
             Edit(c).setText(bridge::CaptionOrValue(v.text, InterfaceTypes));
         },
         .blank = ""},
        {.control = "EthernetInterfaceEdit5", .oid = entry + "9.", .index = IndexKind::Row, .codec = Codec::Custom,
         .show = [](QWidget& c, const screen::FieldValue& v) {
             // A number not in DuplexModes shows as "auto".
             Edit(c).setText(screen::CaptionOf(v.text, DuplexModes).value_or("auto"));
         },
         .blank = ""},
        {.control = "EthernetInterfaceEdit6", .oid = entry + "10.", .index = IndexKind::Row, .codec = Codec::Integer,
         .write = true, .blank = ""},
        {.control = "EthernetInterfaceEdit7", .oid = entry + "12.", .index = IndexKind::Row, .blank = ""},
        {.control = "EthernetInterfaceEdit8", .oid = entry + "13.", .index = IndexKind::Row, .codec = Codec::Integer,
         .write = true, .blank = ""},
        {.control = "EthernetInterfaceEdit9", .oid = entry + "15.", .index = IndexKind::Row, .codec = Codec::Integer,
         .write = true, .blank = ""},
        {.control = "RadioButton1", .oid = entry + "4.", .index = IndexKind::Row, .codec = Codec::Custom,
         .show = [](QWidget& c, const screen::FieldValue& v) {
             // The cast assumes the radio button's window is this dialog. The octets are left in
             // ReadSpeedOctets for RefreshBtnClick to copy into ReadValues after the read.
             auto& dialog = static_cast<TEthernetPortConfigurationDialog&>(*c.window());
             const uint8_t speed = OctetAt(v.raw, 0);
             // Raw octets 20 00 00 01 keep all four as "20000001"; any first octet other than 0x20
             // or 0x10, e.g. 0x40, is stored as "80000000".
             dialog.ReadSpeedOctets = speed == Speed100 || speed == Speed1000
                                    ? Hex4(speed, OctetAt(v.raw, 1), OctetAt(v.raw, 2), OctetAt(v.raw, 3))
                                    : Hex4(SpeedAuto, 0, 0, 0);
             (speed == Speed100    ? dialog.RadioButton2
              : speed == Speed1000 ? dialog.RadioButton3
                                   : dialog.RadioButton1)
                 ->setChecked(true);
         }},
        {.control = "EthernetInterfaceCheckBox1", .oid = entry + "7.", .index = IndexKind::Row, .codec = Codec::Custom,
         .show = [](QWidget& c, const screen::FieldValue& v) {
             auto& dialog = static_cast<TEthernetPortConfigurationDialog&>(*c.window());
             const uint8_t bits = OctetAt(v.raw, 0);
             // All four octets are kept, though only the first sets the boxes. For example, 0xA0
             // checks multicast and unknown unicast and leaves broadcast clear.
             dialog.ReadPacketTypeOctets = Hex4(bits, OctetAt(v.raw, 1), OctetAt(v.raw, 2), OctetAt(v.raw, 3));
             dialog.EthernetInterfaceCheckBox1->setChecked((bits & 0x80) != 0);
             dialog.EthernetInterfaceCheckBox2->setChecked((bits & 0x40) != 0);
             dialog.EthernetInterfaceCheckBox3->setChecked((bits & 0x20) != 0);
         }},
        {.control = "DuplexComboBox", .oid = entry + "8.", .index = IndexKind::Row, .codec = Codec::Custom,
         .show = [](QWidget& c, const screen::FieldValue& v) {
             // Only 1 to 3 select a duplex item, so "3" picks Full at index 2; any other value,
             // e.g. 4 or 255, leaves the current selection.
             if (v.text == "1" || v.text == "2" || v.text == "3")
                 static_cast<QComboBox&>(c).setCurrentIndex(std::stoi(v.text) - 1);
         }},
        {.control = "EthernetInterfaceEdit10", .oid = IfSpeedOid, .index = IndexKind::Row, .codec = Codec::Custom,
         .show = [](QWidget& c, const screen::FieldValue& v) {
             // Cleared first so a short value leaves the field blank: "1000000000" shows as
             // "1000", while "100000", with only six digits, shows nothing.
             Edit(c).clear();
             if (v.text.size() > BitsPerMegabitDigits)
                 Edit(c).setText(screen::FromDevice(v.text.substr(0, v.text.size() - BitsPerMegabitDigits)));
         }},
    };
    return fields;
}

const std::vector<screen::Check>& EthernetChecks()
{
    // ApplyBtnClick runs these before any SET; a value outside its range, e.g. a VLAN ID of 4096,
    // stops the Apply with the message. The limits match the tooltips set in the constructor.
    static const std::vector<screen::Check> checks = {
        {.kind = screen::CheckKind::Range, .control = "EthernetInterfaceEdit6", .low = 1, .high = 300,
         .message = "Output Rate Limit's value is out of range."},
        {.kind = screen::CheckKind::Range, .control = "EthernetInterfaceEdit8", .low = 0, .high = 4095,
         .message = "Management VLAN ID's value is out of range."},
        {.kind = screen::CheckKind::Range, .control = "EthernetInterfaceEdit9", .low = 0, .high = 7,
         .message = "Tagged PDU Management Priority's value is out of range."},
    };
    return checks;
}

// The gateway's read fails silently and leaves "0.0.0.0", which is no gateway of the device.
const screen::FilledBy Reads[] = {
    {.read = "gateway", .controls = {"Gateway"}, .failure = screen::TableReadFailedText()},
};

}  // namespace ethernet_port_configuration

// Builds and lays out every control first. The field screen and read fills are made at the end,
// once each control their tables name exists with its object name.
TEthernetPortConfigurationDialog::TEthernetPortConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "EthernetPortConfigurationDialog", "Ethernet Port Configuration Dialog")
{
    using screen::BuddyLabel;
    using screen::NewEdit;
    // Starts empty; OpenEthernetInterface fills it with the model's uplinks, and each selection
    // change re-reads the interface.
    EthernetInterfaceComboBox = AddCombo("EthernetInterfaceComboBox", {}, [this] { EthernetInterfaceComboBoxChange(); });
    // The five edits made with true are the ones painted as not writable below; the rest are the
    // fields Apply can send.
    EthernetInterfaceEdit1 = NewEdit(this, "EthernetInterfaceEdit1", false);
    EthernetInterfaceEdit2 = NewEdit(this, "EthernetInterfaceEdit2", false);
    EthernetInterfaceEdit3 = NewEdit(this, "EthernetInterfaceEdit3", true);
    EthernetInterfaceEdit4 = NewEdit(this, "EthernetInterfaceEdit4", true);
    EthernetInterfaceEdit5 = NewEdit(this, "EthernetInterfaceEdit5", true);
    EthernetInterfaceEdit6 = NewEdit(this, "EthernetInterfaceEdit6", false);
    EthernetInterfaceEdit7 = NewEdit(this, "EthernetInterfaceEdit7", true);
    EthernetInterfaceEdit8 = NewEdit(this, "EthernetInterfaceEdit8", false);
    EthernetInterfaceEdit9 = NewEdit(this, "EthernetInterfaceEdit9", false);
    EthernetInterfaceEdit10 = NewEdit(this, "EthernetInterfaceEdit10", true);
    for (QLineEdit* edit : {EthernetInterfaceEdit3, EthernetInterfaceEdit4, EthernetInterfaceEdit5, EthernetInterfaceEdit7,
                            EthernetInterfaceEdit10})
        bridge::PaintField(*edit, false);
    // Fifteen characters fit a dotted address, and 3, 4 and 1 digits fit 300, 4095 and 7; the
    // tooltips give the ranges.
    const std::pair<QLineEdit*, std::pair<int, const char*>> limits[] = {
        {EthernetInterfaceEdit1, {15, "xxx.xxx.xxx.xxx"}},
        {EthernetInterfaceEdit2, {15, "xxx.xxx.xxx.xxx"}},
        {EthernetInterfaceEdit6, {3, "1~300"}},
        {EthernetInterfaceEdit8, {4, "0~4095(Valid only if IP address is non-zero or use DHCP.)"}},
        {EthernetInterfaceEdit9, {1, "0~7(Valid only if IP address is non-zero or use DHCP.)"}},
    };
    for (const auto& [edit, limit] : limits) {
        edit->setMaxLength(limit.first);
        edit->setToolTip(limit.second);
    }
    // Item index plus one is the device's duplex number (Auto 1, Half 2, Full 3), which the read,
    // FormShow and Apply all rely on.
    DuplexComboBox = AddCombo("DuplexComboBox", {"Auto", "Half", "Full"});
    // Sharing this dialog as parent puts the three auto-exclusive buttons in one group, so at most
    // one is checked.
    RadioButton1 = new QRadioButton("auto select", this);
    RadioButton2 = new QRadioButton("100 Mbits/sec", this);
    RadioButton3 = new QRadioButton("1000 Mbits/sec", this);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2->setObjectName("RadioButton2");
    RadioButton3->setObjectName("RadioButton3");
    Panel3 = new QGroupBox(this);
    Panel3->setObjectName("Panel3");
    // The boxes belong to Panel3, which is hidden below; the read still sets them and keeps their
    // octets, but Apply never sends the packet type.
    EthernetInterfaceCheckBox1 = new QCheckBox("multicast", Panel3);
    EthernetInterfaceCheckBox2 = new QCheckBox("boardcast", Panel3);
    EthernetInterfaceCheckBox3 = new QCheckBox("unknown unicast", Panel3);
    EthernetInterfaceCheckBox1->setObjectName("EthernetInterfaceCheckBox1");
    EthernetInterfaceCheckBox2->setObjectName("EthernetInterfaceCheckBox2");
    EthernetInterfaceCheckBox3->setObjectName("EthernetInterfaceCheckBox3");
    Gateway = NewEdit(this, "Gateway", true);
    Gateway->setMaxLength(15);
    bridge::PaintField(*Gateway, false);

    auto* fields = new QFormLayout;
    fields->addRow(EthernetInterfaceComboBox);
    const std::pair<QLineEdit*, const char*> shown[] = {
        {EthernetInterfaceEdit1, "IP Address :"},
        {EthernetInterfaceEdit2, "Net Mask :"},
        {EthernetInterfaceEdit3, "Is Use DHCP :"},
        {EthernetInterfaceEdit4, "Interface Type :"},
        {EthernetInterfaceEdit5, "Actual Duplex Mode :"},
        {EthernetInterfaceEdit6, "Output Rate Limit (Mbits/sec) :"},
        {EthernetInterfaceEdit8, "Management VLAN ID :"},
        {EthernetInterfaceEdit9, "Tagged PDU Management Priority :"},
    };
    for (const auto& [field, caption] : shown) {
        FitWidth(*field, 20);
        fields->addRow(BuddyLabel(this, caption, field), field);
    }
    fields->addRow(BuddyLabel(this, "Duplex :", DuplexComboBox), DuplexComboBox);
    auto* speeds = new QHBoxLayout;
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3})
        speeds->addWidget(button);
    fields->addRow(BuddyLabel(this, "Port speed :", RadioButton1), speeds);
    FitWidth(*EthernetInterfaceEdit10, 20);
    fields->addRow(BuddyLabel(this, "Line speed(Mbits/sec) :", EthernetInterfaceEdit10), EthernetInterfaceEdit10);
    // Tab goes down the form as it reads: the duplex list and the speeds come before the line
    // speed below them, which was made first.
    QWidget* const down[] = {EthernetInterfaceEdit9, DuplexComboBox, RadioButton1, RadioButton2, RadioButton3,
                                   EthernetInterfaceEdit10};
    // Each call places down[i] right after down[i - 1], chaining the six into one tab sequence.
    for (size_t i = 1; i < std::size(down); ++i)
        setTabOrder(down[i - 1], down[i]);
    // Kept, never shown: the scheduling profile and the packet type.
    BuddyLabel(this, "Scheduling Profile Name :", EthernetInterfaceEdit7)->hide();
    // Still read and stored at position 6, but Apply sends nothing from it.
    EthernetInterfaceEdit7->hide();
    auto* packetTypes = new QHBoxLayout(Panel3);
    packetTypes->addWidget(BuddyLabel(Panel3, "Pocket Type :", EthernetInterfaceCheckBox1));
    for (QCheckBox* box : {EthernetInterfaceCheckBox1, EthernetInterfaceCheckBox2, EthernetInterfaceCheckBox3})
        packetTypes->addWidget(box);
    Panel3->hide();

    RefreshGwBtn = AddButton("RefreshGwBtn", "&Refresh", [this] { RefreshGwBtnClick(); });
    ApplyGwBtn = AddButton("ApplyGwBtn", "A&pply", [this] { ApplyGwBtnClick(); });
    // Hidden and disabled, so only a direct call reaches ApplyGwBtnClick.
    ApplyGwBtn->hide();
    ApplyGwBtn->setEnabled(false);
    auto* gatewayBox = new QGroupBox("Default Gateway", this);
    auto* gatewayRow = new QHBoxLayout(gatewayBox);
    FitWidth(*Gateway, 15);
    gatewayRow->addWidget(BuddyLabel(gatewayBox, "Default Gateway", Gateway));
    gatewayRow->addWidget(Gateway);
    gatewayRow->addWidget(RefreshGwBtn);
    gatewayRow->addWidget(ApplyGwBtn);
    gatewayRow->addStretch();

    auto* content = new QVBoxLayout;
    content->addLayout(fields);
    content->addWidget(Panel3);
    content->addWidget(gatewayBox);

    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "A&pply", [this] { ApplyBtnClick(); });
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [this] { DeleteBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(content, {AddBtn, ApplyBtn, DeleteBtn, RefreshBtn}, CancelBtn);

    // Both static tables outlive the dialog, so the screen may keep references to them.
    screen_ = std::make_unique<screen::FieldScreen>(*this, ethernet_port_configuration::EthernetFields(), ethernet_port_configuration::EthernetChecks());
    // Records whether the gateway text came from a successful read or was left by a failed one.
    fills_ = std::make_unique<screen::ReadFills>(*this, ethernet_port_configuration::Reads);
}

TEthernetPortConfigurationDialog::~TEthernetPortConfigurationDialog() = default;

// Combo index 0 to 2 becomes uplink 1 to 3, e.g. index 1 is uplink 2. An empty list (-1) or a
// higher index gives 0, which keeps n - 1 inside the three ReadValues slots.
int TEthernetPortConfigurationDialog::Uplink() const
{
    const int index = EthernetInterfaceComboBox->currentIndex();
    return index >= 0 && index < 3 ? index + 1 : 0;
}

void TEthernetPortConfigurationDialog::FormShow()
{
    // Blocks the combo's signals while it is cleared and refilled, so the passing index changes
    // reach no listener.
    const QSignalBlocker quiet(DuplexComboBox);
    DuplexComboBox->clear();
    DuplexComboBox->addItems({"Auto", "Half", "Full"});
    const int n = Uplink();
    // Uses the duplex from the uplink's last successful read: a stored "3" selects Full. No
    // uplink, or a slot never read, gives an empty string and so Auto.
    const std::string duplex = n == 0 ? "" : ReadValues[static_cast<size_t>(n - 1)][ethernet_port_configuration::DuplexPosition];
    DuplexComboBox->setCurrentIndex(duplex == "2" ? 1 : duplex == "3" ? 2 : 0);
}

// Covers only the rate limit, VLAN, priority and duplex; callers set the address and mask edits
// themselves.
void TEthernetPortConfigurationDialog::SetUplinkWritable(bool writable)
{
    for (QLineEdit* edit : {EthernetInterfaceEdit6, EthernetInterfaceEdit8, EthernetInterfaceEdit9})
        ethernet_port_configuration::SetEditWritable(*edit, writable);
    ethernet_port_configuration::SetEnabledPainted(*DuplexComboBox, writable);
}

// Leaves nothing editable or selected, so nothing left over from another uplink can be mistaken
// for this one's values.
void TEthernetPortConfigurationDialog::ShowFailedRead()
{
    using namespace ethernet_port_configuration;
    for (QLineEdit* edit : {EthernetInterfaceEdit1, EthernetInterfaceEdit2})
        SetEditWritable(*edit, false);
    for (QLineEdit* edit : {EthernetInterfaceEdit1, EthernetInterfaceEdit2, EthernetInterfaceEdit3, EthernetInterfaceEdit4,
                            EthernetInterfaceEdit5, EthernetInterfaceEdit6, EthernetInterfaceEdit7, EthernetInterfaceEdit8,
                            EthernetInterfaceEdit9, EthernetInterfaceEdit10})
        edit->clear();
    SetUplinkWritable(false);
    for (QCheckBox* box : {EthernetInterfaceCheckBox1, EthernetInterfaceCheckBox2, EthernetInterfaceCheckBox3}) {
        box->setChecked(false);
        SetEnabledPainted(*box, false);
    }
    // Exclusive buttons cannot all be cleared while they are exclusive.
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3})
        button->setAutoExclusive(false);
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3}) {
        button->setChecked(false);
        SetEnabledPainted(*button, false);
        // Exclusivity returns only after this button is unchecked; all three were made
        // non-exclusive first, so no uncheck is refused.
        button->setAutoExclusive(true);
    }
}

void TEthernetPortConfigurationDialog::RefreshBtnClick()
{
    using namespace ethernet_port_configuration;
    const int n = Uplink();
    const std::string model = CurrentDeviceModel();
    // Counts as three-uplink only when the model has an uplink base and exactly three uplinks.
    const bool threeUplinks = UplinkPortBase(model) >= 0 && UplinkCount(model) == 3;
    // Button visibility changes only for models with an uplink base. On the third uplink of a
    // three-uplink model, Add and Delete are hidden.
    if (UplinkPortBase(model) >= 0) {
        const bool third = threeUplinks && n == 3;
        AddBtn->setVisible(!third);
        ApplyBtn->setVisible(true);
        DeleteBtn->setVisible(!third);
        if (third) {
            SetUplinkWritable(false);
        } else if (threeUplinks) {
            for (QLineEdit* edit : {EthernetInterfaceEdit1, EthernetInterfaceEdit2})
                SetEditWritable(*edit, true);
            SetUplinkWritable(true);
        }
    }
    // The current agent, not whichever agent the last handler left as the default: the menu
    // runs this before anything else of the dialog. No connection check of its own here.
    UseCurrentAgentAsDefault();
    // The n == 0 test comes first, so no read is made for row "0". A failed read leaves this
    // uplink's ReadValues as they were after its last successful read.
    if (n == 0 || !screen_->Read(UplinkText(n))) {
        ShowFailedRead();
        return;
    }
    // Uplink 3's rate limit, VLAN, priority and duplex are read-only; its speed and packet-type
    // toggles are disabled below.
    if (n == 3) {
        SetUplinkWritable(false);
    } else {
        for (QLineEdit* edit : {EthernetInterfaceEdit1, EthernetInterfaceEdit2})
            SetEditWritable(*edit, true);
        SetUplinkWritable(true);
    }
    const bool controlsEnabled = n != 3;
    for (QWidget* control : std::initializer_list<QWidget*>{EthernetInterfaceCheckBox1, EthernetInterfaceCheckBox2,
                                                            EthernetInterfaceCheckBox3, RadioButton1, RadioButton2,
                                                            RadioButton3})
        SetEnabledPainted(*control, controlsEnabled);

    // The device's text for a control as this read left it, which Apply compares against the
    // field's current text.
    auto bytes = [this](const char* control) { return screen_->DeviceBytes(control); };
    // n is 1 to 3 here, since 0 returned above, so the index is in range.
    std::array<std::string, 12>& values = ReadValues[static_cast<size_t>(n - 1)];
    // Must follow the read, because the speed and packet-type strings come from the show functions
    // it ran. The order must match the Position enum.
    values = {bytes("EthernetInterfaceEdit1"), bytes("EthernetInterfaceEdit2"), bytes("EthernetInterfaceEdit3"),
              bytes("EthernetInterfaceEdit4"), bytes("EthernetInterfaceEdit5"), bytes("EthernetInterfaceEdit6"),
              bytes("EthernetInterfaceEdit7"), bytes("EthernetInterfaceEdit8"), bytes("EthernetInterfaceEdit9"),
              ReadSpeedOctets,                 ReadPacketTypeOctets,            bytes("DuplexComboBox")};
}

void TEthernetPortConfigurationDialog::ApplyBtnClick()
{
    using namespace ethernet_port_configuration;
    // An out-of-range value stops here, before any SET and without re-reading.
    if (!screen_->RunChecks())
        return;
    screen::BeginDeviceHandler();
    const int n = Uplink();
    if (n == 0) {
        // No uplink, no row to write.
        RefreshBtnClick();
        return;
    }
    // The baseline each field is compared with: only texts that differ from it are sent.
    const std::array<std::string, 12>& read = ReadValues[static_cast<size_t>(n - 1)];
    // The listed agent this dialog talks to. If its address is the one being changed, it is moved
    // to the new address after a successful SET.
    const std::optional<screen::ListedAgent> agent = screen::SelectedListedAgent();
    const std::string row = UplinkText(n);
    const std::string entry = EthernetIntfEntryOid;
    std::vector<SSnmpOidTypeValue> items;
    // Apply checks no address text: the SET layer's reading of an address decides, and one it
    // does not take fails the SET, which then sends nothing.
    bool writable = true;
    std::optional<platform::net::Ipv4Address> follow;
    const std::string address = screen::FieldBytes(*EthernetInterfaceEdit1);
    // An unchanged address is not sent. A changed one is sent only if the SET layer's reading
    // accepts it; otherwise writable turns false.
    if (address != read[IpPosition]) {
        const std::optional<platform::net::Ipv4Address> typed = platform::net::TypedIpv4(address, platform::net::SetLayerPart);
        writable = writable && typed;
        if (typed) {
            items.push_back(screen::IpAddressItem(entry + "2." + row, *typed));
            // follow is set only when the agent was reached through this uplink's old address, so
            // later handlers use the new one.
            if (agent.has_value() && agent->address == read[IpPosition])
                follow = typed;
        }
    }
    const std::string mask = screen::FieldBytes(*EthernetInterfaceEdit2);
    if (mask != read[MaskPosition]) {
        const std::optional<platform::net::Ipv4Address> typed = platform::net::TypedIpv4(mask, platform::net::SetLayerPart);
        writable = writable && typed;
        if (typed)
            items.push_back(screen::IpAddressItem(entry + "3." + row, *typed));
    }
    // Each numeric edit with its stored position and column suffix; the typed text is sent as an
    // integer column when it differs from the read.
    const std::pair<QLineEdit*, std::pair<size_t, const char*>> numbers[] = {
        {EthernetInterfaceEdit6, {RateLimitPosition, "10."}},
        {EthernetInterfaceEdit8, {VlanPosition, "13."}},
        {EthernetInterfaceEdit9, {PriorityPosition, "15."}},
    };
    for (const auto& [edit, where] : numbers) {
        const std::string text = screen::FieldBytes(*edit);
        // A rate limit read as "100" and still "100" adds no item.
        if (text != read[where.first])
            items.push_back(screen::IntegerItem(entry + where.second + row, text));
    }
    // After ShowFailedRead no button is checked and the speed is 0.
    const uint8_t speed = RadioButton2->isChecked()   ? Speed100
                          : RadioButton3->isChecked() ? Speed1000
                          : RadioButton1->isChecked() ? SpeedAuto
                                                      : 0;
    // Index 0 to 2 gives "1" to "3"; an empty combo, at index -1, gives "0".
    const std::string duplex = std::to_string(DuplexComboBox->currentIndex() + 1);
    // Speed and duplex go as a pair: a change to either sends both. The comparison uses zero
    // trailing octets, e.g. auto checked against a stored "80000000" with duplex unchanged sends
    // nothing.
    if (Hex4(speed, 0, 0, 0) != read[SpeedPosition] || duplex != read[DuplexPosition]) {
        // Four raw octets, e.g. 1000 Mbit/s sends 10 00 00 00.
        items.push_back(screen::RawOctetsItem(entry + "4." + row, std::string{static_cast<char>(speed), 0, 0, 0}));
        items.push_back(screen::IntegerItem(entry + "8." + row, duplex));
    }
    // "Nothing changed" only when no item was built and every changed address was accepted.
    if (items.empty() && writable) {
        platform::ui::ShowMessage("Nothing changed");
    } else if (!writable || SnmpSetList(items) != SnmpResultOk) {
        // The agent list keeps the address: the device did not take the new one.
        platform::ui::ShowMessage(
            "Set failed maybe because of connection lost or Specified action conflicts with the IP support on interface!");
    } else {
        // The agent list moves to the new address only after the SET succeeded.
        if (follow)
            screen::ReaddressListedAgent(*agent, *follow);
        platform::ui::ShowMessage("Set success.");
    }
    // Re-reading makes ReadValues match the device again, so the next Apply compares against
    // current values.
    RefreshBtnClick();
}

void TEthernetPortConfigurationDialog::DeleteBtnClick()
{
    screen::BeginDeviceHandler();
    const int n = Uplink();
    // Only uplinks 1 and 2 can be deleted; any other choice just re-reads.
    if (n != 1 && n != 2) {
        RefreshBtnClick();
        return;
    }
    const QString port = QString("port-%1").arg(n);
    if (!platform::ui::AskYesNo("Are you sure you want to delete ethernet " + port + "?")) {
        RefreshBtnClick();
        return;
    }
    const std::string row = ethernet_port_configuration::UplinkText(n);
    std::string status;
    // A failed GET of the row-status column counts as no such interface, and the handler returns
    // without re-reading.
    if (SnmpGetValue(EthernetIntfEntryOid + "20." + row, status) != SnmpResultOk) {
        platform::ui::ShowMessage("Ethernet " + port + " isn't existed");
        return;
    }
    // Uplink 1 maps to Uplink1BridgePort, and uplink 2 to the next port.
    const std::string bridgePort = std::to_string(Uplink1BridgePort - 1 + n);
    const SSnmpOidTypeValue bridgeItems[] = {
        screen::IntegerItem(Dot1dBasePortIfIndexOid + bridgePort, row),
        screen::IntegerItem(BridgePortRowStatusOid + bridgePort, std::to_string(RowStatusDestroy)),
    };
    // The interface row is destroyed only after this bridge-port SET succeeds; a failure there
    // leaves both in place.
    if (SnmpSetList(bridgeItems) != SnmpResultOk) {
        platform::ui::ShowMessage("Delete bridge port of ethernet " + port + " failed!");
    } else {
        const SSnmpOidTypeValue rowItem[] = {
            screen::IntegerItem(EthernetIntfEntryOid + "20." + row, std::to_string(RowStatusDestroy))};
        if (SnmpSetList(rowItem) != SnmpResultOk)
            platform::ui::ShowMessage("Delete ethernet " + port + " failed.Maybe you delete an ethernet port within VLAN.\n\n" +
                                      "Please modify VLAN configuration first.");
    }
    RefreshBtnClick();
}

void TEthernetPortConfigurationDialog::AddBtnClick()
{
    screen::BeginDeviceHandler();
    std::string status;
    // A failed GET of the bridging status ends the handler before the Add dialog opens.
    if (SnmpGetValue(BridgingStatusOid, status) != SnmpResultOk) {
        platform::ui::ShowMessage("get fulling bridging status failed");
        return;
    }
    // Status "3" only warns; the Add dialog still opens.
    if (status == "3")
        platform::ui::ShowMessage(
            "Ethernet-1 and ethernet-2 can't work at the same time when bridge mode is residential.");
    // With no Add dialog the handler just re-reads.
    if (AddEthernetDialog != nullptr)
        platform::ui::ShowModal(*AddEthernetDialog);
    RefreshBtnClick();
}

// Each uplink choice re-reads that uplink's row.
void TEthernetPortConfigurationDialog::EthernetInterfaceComboBoxChange() { RefreshBtnClick(); }

void TEthernetPortConfigurationDialog::RefreshGwBtnClick()
{
    screen::BeginDeviceHandler();
    Gateway->setText("0.0.0.0");
    std::string gateway;
    if (SnmpGetValue(DefaultGatewayOid, gateway) != SnmpResultOk) {
        // Marks the gateway text as not coming from a read.
        fills_->Failed("gateway");
        return;
    }
    screen::ShowValue(*Gateway, gateway);
    fills_->Filled("gateway");
}

void TEthernetPortConfigurationDialog::ApplyGwBtnClick()
{
    screen::BeginDeviceHandler();
    fills_->StandOn({"Gateway"});
    if (Gateway->text().isEmpty())
        Gateway->setText("0.0.0.0");
    // As Apply: a text the SET layer's reading does not take fails, and nothing is sent.
    if (const auto gateway = platform::net::TypedIpv4(screen::FieldBytes(*Gateway), platform::net::SetLayerPart)) {
        const SSnmpOidTypeValue item[] = {screen::IpAddressItem(DefaultGatewayOid, *gateway)};
        // The gateway goes alone in its own SET, with its own success and failure messages.
        screen::SetAndReport(item, "Set success.", "Set failed!");
    } else {
        platform::ui::ShowMessage("Set failed!");
    }
    RefreshBtnClick();
}

void OpenEthernetInterface(const std::string& model, int selectedPort, bool fromPopup)
{
    TEthernetPortConfigurationDialog& dialog = *EthernetPortConfigurationDialog;
    // A negative base means the model has no uplinks, and the list selection is left as the refill
    // made it.
    const int base = RefillModelUplinks(*dialog.EthernetInterfaceComboBox, model);
    if (base >= 0)
        SelectUplink(*dialog.EthernetInterfaceComboBox, selectedPort >= base ? selectedPort - base : fromPopup ? -1 : 0);
    // Both reads run before the modal dialog opens, so it first appears with current values.
    dialog.RefreshBtnClick();
    dialog.RefreshGwBtnClick();
    platform::ui::ShowModal(dialog);
}
