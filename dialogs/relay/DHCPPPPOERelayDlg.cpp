/*
 * Shows and writes the relay agents' information profile, the first row of the profile table, and
 * builds from it the circuit-ID texts that the DHCP relay agent and PPPoE intermediate agent
 * dialogs show. FormShow walks the table, creates a default row when the walk ends with none,
 * reads the access node's MAC address and passes the row to ShowProfile. ShowProfile sets the
 * controls from the row's bit octets and appends the circuit-ID parts and format text.
 * ApplyButtonClick packs the controls back into the same bits and column values, writes them in
 * one set and rereads through RefreshButtonClick. fills_ records whether the latest read filled
 * the controls, and Apply names to it the controls it is about to write.
 */
#include "dialogs/relay/DHCPPPPOERelayDlg.h"

#include <cstdio>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/relay/DHCPRelayAgentDlg.h"
#include "dialogs/relay/PPPoEIntermediateAgentDlg.h"
#include "dialogs/relay/RelayObjects.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TDHCPPPPOERelayDialog* DHCPPPPOERelayDialog = nullptr;

namespace dhcppppoe_relay {

constexpr const char* MacReadFailed = "Get etherner manuf failed.";
// Tooltip for each of the five number edits; their maxLength of 2 caps input at two characters,
// and ApplyButtonClick checks the 0 to 99 range.
constexpr const char* NumberHint = "Max length is 2. Range is 0~99.";

// The profile's columns walked, in order: 2 to 11.
const std::vector<int32_t> ProfileColumns = {10, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Indexes passed to SNMPTable::Value and RawValue in ShowProfile; Chassis + i, for i from 0 to 4,
// reaches the five number values in the order of Numbers().
enum Position { AniMode, AniString, Prefix, Fields, SubOptions, Chassis };

// One number field as coded in octet 0 of the circuit-ID fields value: mask is its bit there, word
// is appended to the circuit-ID format text, rangeMessage is what Apply shows for a value outside
// 0 to 99, and oid is the column Apply writes.
struct NumberBit {
    uint8_t mask;
    const char* word;
    const char* rangeMessage;
    const std::string* oid;
};
// Entries follow the Numbers() order, so NumberBits[i] and Numbers()[i] are the same field; the
// masks 0x40 down to 0x04 match the bits ApplyButtonClick packs for these check boxes.
const NumberBit NumberBits[] = {
    {0x40, "ChassisNo", "Chassis No.'s value isn't between the range : 0~99.", &IaProfileChassisNoOid},
    {0x20, "RackNo", "Rack No.'s value isn't between the range : 0~99.", &IaProfileRackNoOid},
    {0x10, "FrameNo", "Frame No.'s value isn't between the range : 0~99.", &IaProfileFrameNoOid},
    {0x08, "SlotNo", "Slot No.'s value isn't between the range : 0~99.", &IaProfileSlotNoOid},
    {0x04, "SubSlotNo", "Sub Slot No.'s value isn't between the range : 0~99.", &IaProfileSubSlotNoOid},
};

// Octet `n` of a raw value; an octet the device did not send counts as 0.
uint8_t OctetOf(const std::string* raw, size_t n)
{
    // Example: for a two-octet value, n 0 and 1 give its octets and n 2 gives 0; a null raw gives
    // 0 for every n.
    return raw != nullptr && raw->size() > n ? static_cast<uint8_t>((*raw)[n]) : 0;
}

// ifPhysAddress of `ifIndex` as "xx:xx:xx:xx:xx:xx"; false when the GET fails or the value has
// fewer than six octets.
bool ReadMac(const std::string& ifIndex, std::string& text)
{
    SNMPGet get;
    // Column 6 of ifEntry, indexed by ifIndex, is ifPhysAddress.
    get.AddOid(IfEntryOid + "6." + ifIndex);
    if (get.Get() != SnmpResultOk)
        return false;
    const std::string* raw = get.RawValue(0);
    // Only the first six octets are formatted; a longer value is accepted and the rest is ignored.
    if (raw == nullptr || raw->size() < 6)
        return false;
    // Six two-digit hex pairs and five colons make 17 characters, plus the terminating null.
    char mac[18];
    std::snprintf(mac, sizeof mac, "%02x:%02x:%02x:%02x:%02x:%02x", OctetOf(raw, 0), OctetOf(raw, 1), OctetOf(raw, 2),
                  OctetOf(raw, 3), OctetOf(raw, 4), OctetOf(raw, 5));
    text = mac;
    return true;
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

SSnmpOidTypeValue Item(const std::string& oid, const std::string& bytes)
{
    // Every profile column is indexed by the same IaProfileIndex, so callers pass only the column
    // OID.
    return screen::OctetStringItem(oid + IaProfileIndex, bytes);
}

// The read of the profile row fills every field that Apply writes.
const screen::FilledBy Reads[] = {
    {.read = "profile",
     .controls = {"CircuitIDCheckBox", "RemoteIDCheckBox", "EncapTypeCheckBox", "AccessLoopCharCheckBox", "PrefixStringEdit",
                  "ANICheckBox", "ANIComboBox", "ANIStringEdit", "ChassisNoCheckBox", "RackNoCheckBox", "FrameNoCheckBox",
                  "SlotNoCheckBox", "SubSlotNoCheckBox", "ChassisNoEdit", "RackNoEdit", "FrameNoEdit", "SlotNoEdit",
                  "SubSlotNoEdit", "L2TypeCheckBox", "PortCheckBox", "VPICheckBox", "VCICheckBox"},
     .failure = screen::TableReadFailedText()},
};

}  // namespace dhcppppoe_relay

TDHCPPPPOERelayDialog::TDHCPPPPOERelayDialog(QWidget* parent)
    : TDeviceDialog(parent, "DHCPPPPOERelayDialog", "DHCP & PPPoE Relay Configuration Dialog")
{
    using namespace dhcppppoe_relay;
    SubOptionGroupBox = new QGroupBox("Sub option", this);
    SubOptionGroupBox->setObjectName("SubOptionGroupBox");
    CircuitIDCheckBox = NewCheckBox(SubOptionGroupBox, "CircuitIDCheckBox", "Circuit ID");
    RemoteIDCheckBox = NewCheckBox(SubOptionGroupBox, "RemoteIDCheckBox", "Remote ID");
    EncapTypeCheckBox = NewCheckBox(SubOptionGroupBox, "EncapTypeCheckBox", "Encapsulation type");
    AccessLoopCharCheckBox = NewCheckBox(SubOptionGroupBox, "AccessLoopCharCheckBox", "Access loop characteristic");
    PrefixStringEdit = screen::NewEdit(this, "PrefixStringEdit", false);
    PrefixStringEdit->setMaxLength(16);
    PrefixStringEdit->setToolTip("Max length is 16.");
    FitWidth(*PrefixStringEdit, 16);
    ANICheckBox = NewCheckBox(this, "ANICheckBox", "Access node identifier");
    ANIComboBox = AddCombo("ANIComboBox", {"auto.", "config"}, [this] { ANIComboBoxChange(); });
    ANIStringEdit = screen::NewEdit(this, "ANIStringEdit", false);
    ANIStringEdit->setMaxLength(16);
    ANIStringEdit->setToolTip("Max length is 16.");
    FitWidth(*ANIStringEdit, 16);
    ChassisNoCheckBox = NewCheckBox(this, "ChassisNoCheckBox", "Chassis No.");
    RackNoCheckBox = NewCheckBox(this, "RackNoCheckBox", "Rack No.");
    FrameNoCheckBox = NewCheckBox(this, "FrameNoCheckBox", "Frame No.");
    SlotNoCheckBox = NewCheckBox(this, "SlotNoCheckBox", "Slot No.");
    SubSlotNoCheckBox = NewCheckBox(this, "SubSlotNoCheckBox", "Sub slot No.");
    ChassisNoEdit = screen::NewEdit(this, "ChassisNoEdit", false);
    RackNoEdit = screen::NewEdit(this, "RackNoEdit", false);
    FrameNoEdit = screen::NewEdit(this, "FrameNoEdit", false);
    SlotNoEdit = screen::NewEdit(this, "SlotNoEdit", false);
    SubSlotNoEdit = screen::NewEdit(this, "SubSlotNoEdit", false);
    // Two characters are enough for any value from 0 to 99.
    for (const NumberField& field : Numbers()) {
        field.edit->setMaxLength(2);
        field.edit->setToolTip(NumberHint);
        FitWidth(*field.edit, 4);
    }
    L2TypeCheckBox = NewCheckBox(this, "L2TypeCheckBox", "L2 type");
    PortCheckBox = NewCheckBox(this, "PortCheckBox", "Port");
    VPICheckBox = NewCheckBox(this, "VPICheckBox", "VPI");
    VCICheckBox = NewCheckBox(this, "VCICheckBox", "VCI");
    // Port, VPI and VCI can't be toggled here; their state comes only from the read, and Apply
    // writes back what was read.
    for (QCheckBox* fixed : {PortCheckBox, VPICheckBox, VCICheckBox})
        fixed->setEnabled(false);
    ApplyButton = AddButton("ApplyButton", "&Apply", [this] { ApplyButtonClick(); });
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    DRAButton = AddButton("DRAButton", "&DRA", [this] { DRAButtonClick(); });
    PIAButton = AddButton("PIAButton", "&PIA", [this] { PIAButtonClick(); });
    // Both stay disabled until a FormShow gets past its early returns.
    DRAButton->setEnabled(false);
    PIAButton->setEnabled(false);
    CancelBtn = AddExitButton();

    // A check set from code runs its handler as a click does.
    for (int i = 0; i < 5; ++i)
        connect(Numbers()[static_cast<size_t>(i)].box, &QCheckBox::toggled, this,
                platform::ui::Guarded([this, i](bool) { NumberFieldClick(i); }));

    auto* options = new QHBoxLayout(SubOptionGroupBox);
    for (QCheckBox* box : {CircuitIDCheckBox, RemoteIDCheckBox, EncapTypeCheckBox, AccessLoopCharCheckBox})
        options->addWidget(box);
    // Grid rows: 0 prefix, 1 ANI, 2 to 6 the number fields, 7 L2 type, 8 the Port, VPI and VCI
    // boxes across three columns.
    auto* grid = new QGridLayout;
    grid->addWidget(screen::BuddyLabel(this, "Prefix string: ", PrefixStringEdit), 0, 0);
    grid->addWidget(PrefixStringEdit, 0, 1, 1, 2);
    grid->addWidget(ANICheckBox, 1, 0);
    grid->addWidget(ANIComboBox, 1, 1);
    grid->addWidget(ANIStringEdit, 1, 2);
    int row = 2;
    for (const NumberField& field : Numbers()) {
        grid->addWidget(field.box, row, 0);
        grid->addWidget(field.edit, row, 1);
        ++row;
    }
    grid->addWidget(L2TypeCheckBox, row++, 0);
    auto* fixed = new QHBoxLayout;
    for (QCheckBox* box : {PortCheckBox, VPICheckBox, VCICheckBox})
        fixed->addWidget(box);
    grid->addLayout(fixed, row, 0, 1, 3);
    auto* content = new QVBoxLayout;
    content->addWidget(SubOptionGroupBox);
    content->addLayout(grid);
    LayOutAboveButtons(content, {ApplyButton, RefreshButton, DRAButton, PIAButton}, CancelBtn)
        ->setSizeConstraint(QLayout::SetFixedSize);
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

// Builds a fresh array on each call from the member pointers; index i is the same field in
// NumberBits, at the Position Chassis + i and on grid row 2 + i.
std::array<TDHCPPPPOERelayDialog::NumberField, 5> TDHCPPPPOERelayDialog::Numbers() const
{
    return {{{ChassisNoCheckBox, ChassisNoEdit},
             {RackNoCheckBox, RackNoEdit},
             {FrameNoCheckBox, FrameNoEdit},
             {SlotNoCheckBox, SlotNoEdit},
             {SubSlotNoCheckBox, SubSlotNoEdit}}};
}

// Keeps an edit in step with its box: checked enables the edit and keeps its text, unchecked shows
// "--" and disables it. FormShow runs it for all five after each read.
void TDHCPPPPOERelayDialog::NumberFieldClick(int field)
{
    const NumberField number = Numbers()[static_cast<size_t>(field)];
    if (number.box->isChecked()) {
        number.edit->setEnabled(true);
        return;
    }
    // Apply sends an empty value for an unchecked field, never this "--".
    number.edit->setText("--");
    number.edit->setEnabled(false);
}

// Text other than the two items leaves the edit as it is; choosing "config" keeps whatever the
// edit held, "--" included.
void TDHCPPPPOERelayDialog::ANIComboBoxChange()
{
    if (ANIComboBox->currentText() == "auto.") {
        ANIStringEdit->setEnabled(false);
        ANIStringEdit->setText("--");
    } else if (ANIComboBox->currentText() == "config") {
        ANIStringEdit->setEnabled(true);
    }
}

void TDHCPPPPOERelayDialog::RefreshButtonClick()
{
    ClearCircuitIdTexts();
    FormShow();
}

void TDHCPPPPOERelayDialog::FormShow()
{
    using namespace dhcppppoe_relay;
    screen::BeginDeviceHandler();
    // ShowProfile builds the circuit-ID texts by appending, so they are cleared before every read.
    ClearCircuitIdTexts();
    fills_->Showing();
    // A read that stops says why; Apply then writes none of the fields it left.
    const auto stop = [this](const QString& failure) {
        platform::ui::ShowMessage(failure);
        fills_->Failed("profile", failure);
    };

    // Only the first row the walk returns is used; tablemax::Profiles bounds the walk.
    SNMPTable walk(IaProfileEntryOid, ProfileColumns, tablemax::Profiles);
    bool created = false;
    std::string mac;
    if (walk.Next() == SnmpResultOk) {
        // ifIndex 1 is tried first, then 2; the MAC becomes the ANI value when the ANI mode is
        // auto.
        if (!ReadMac("1", mac) && !ReadMac("2", mac))
            return stop(MacReadFailed);
    } else if (screen::EndedPastBound(walk)) {
        // A step that was refused or got no answer says nothing of whether the device has its
        // profile: none is made over one it may have.
        fills_->Failed("profile");
        return;
    } else {
        // The walk ended within its bounds with no row, so the table is taken as empty and a row
        // is made; 4 is createAndGo in SNMP's RowStatus convention.
        std::vector<SSnmpOidTypeValue> create{screen::IntegerItem(IaProfileRowStatusOid + IaProfileIndex, "4")};
        if (SnmpSetList(create) != SnmpResultOk)
            return stop("Create default IA profile failed.");
        // A second set writes SlotNo "0" on the new row; each failure stops with its own message.
        std::vector<SSnmpOidTypeValue> slot{Item(IaProfileSlotNoOid, "0")};
        if (SnmpSetList(slot) != SnmpResultOk)
            return stop("Modified default IA profile failed.");
        // The walk restarts so the row shown is the one the device now holds; on this path only
        // ifIndex 1 is tried for the MAC.
        walk = SNMPTable(IaProfileEntryOid, ProfileColumns, tablemax::Profiles);
        if (walk.Next() == SnmpResultOk) {
            if (!ReadMac("1", mac))
                return stop(MacReadFailed);
            // created makes ShowProfile take the prefix only when the fields octet holds exactly
            // the ANI bit.
            created = true;
        }
    }
    // mac is empty here only when the walk after creating found no row; the controls then keep
    // what they showed.
    if (!mac.empty()) {
        AccessNodeMacText = mac;
        ShowProfile(walk, created);
    }

    // Syncs the edits' enabled state and "--" with the combo and boxes, also when no row was
    // shown.
    ANIComboBoxChange();
    for (int i = 0; i < 5; ++i)
        NumberFieldClick(i);
    DRAButton->setEnabled(true);
    PIAButton->setEnabled(true);
    // A made row that the walk then did not find shows nothing of the device.
    if (!mac.empty())
        fills_->Filled("profile");
    else
        fills_->Failed("profile");
}

void TDHCPPPPOERelayDialog::ShowProfile(const SNMPTable& row, bool created)
{
    using namespace dhcppppoe_relay;
    // Only "1" (auto.) and "2" (config) change the combo; any other value leaves the combo and the
    // ANI edit as they were.
    const std::string aniMode = row.Value(AniMode);
    if (aniMode == "1") {
        ANIComboBox->setCurrentIndex(0);
        ANIStringEdit->setText("--");
        ANIStringEdit->setEnabled(false);
    } else if (aniMode == "2") {
        ANIComboBox->setCurrentIndex(1);
        screen::ShowValue(*ANIStringEdit, row.Value(AniString));
        ANIStringEdit->setEnabled(true);
    }
    screen::ShowValue(*PrefixStringEdit, row.Value(Prefix));

    // Fields octet 0 holds ANI 0x80, the five numbers 0x40 to 0x04, L2 type 0x02 and Port 0x01;
    // octet 1 holds VPI 0x80 and VCI 0x40. A missing octet reads as 0, so its bits count as clear.
    const uint8_t f0 = OctetOf(row.RawValue(Fields), 0);
    const uint8_t f1 = OctetOf(row.RawValue(Fields), 1);
    // SubOptions octet 0: Circuit ID 0x80, Remote ID 0x40, Encapsulation type 0x20, Access loop
    // 0x10.
    const uint8_t s0 = OctetOf(row.RawValue(SubOptions), 0);
    const bool circuitId = (s0 & 0x80) != 0;
    const bool ani = (f0 & 0x80) != 0;

    // The base text keeps this "N/A" only when Circuit ID is clear, since the last block replaces
    // it.
    if (ani)
        CircuitIdBaseText = "N/A";
    // For a row just made, the prefix counts only when f0 is exactly 0x80; for an existing row,
    // whenever ANI is set. Example: f0 0xC2 with prefix "abc" gives part 0 "abc" on an existing
    // row and nothing on a created one.
    const bool prefixWanted = created ? f0 == 0x80 : ani;
    if (!PrefixStringEdit->text().isEmpty() && prefixWanted) {
        CircuitIdParts[0] = screen::FieldBytes(*PrefixStringEdit);
        CircuitIdFormatText += "prefixString";
    }
    ANICheckBox->setChecked(ani);
    if (ani && circuitId) {
        // In auto. mode the ANI part is the MAC FormShow read; in config mode it is the ANI edit's
        // bytes as just shown.
        CircuitIdParts[1] = ANIComboBox->currentText() == "auto." ? AccessNodeMacText : screen::FieldBytes(*ANIStringEdit);
        CircuitIdFormatText += " AniValue";
    }
    if (circuitId && (f0 & 0x02) != 0) {
        CircuitIdParts[2] = "atm";
        CircuitIdFormatText += " L2Type ";
    }
    // Parts 3 to 7 take the five numbers in NumberBits order. A set bit checks the box and shows
    // the value; a clear bit unchecks it and shows "--".
    for (size_t i = 0; i < 5; ++i) {
        const NumberField field = Numbers()[i];
        const std::string value = row.Value(Chassis + static_cast<int>(i));
        if ((f0 & NumberBits[i].mask) != 0) {
            if (circuitId) {
                CircuitIdParts[3 + i] = value;
                CircuitIdFormatText += NumberBits[i].word;
            }
            field.box->setChecked(true);
            screen::ShowValue(*field.edit, value);
            field.edit->setEnabled(true);
        } else {
            field.box->setChecked(false);
            field.edit->setText("--");
            field.edit->setEnabled(false);
        }
    }
    L2TypeCheckBox->setChecked((f0 & 0x02) != 0);
    PortCheckBox->setChecked((f0 & 0x01) != 0);
    if ((f0 & 0x01) != 0 && circuitId) {
        // Port, VPI and VCI add nothing to the base text; they only set their flag and extend the
        // format text.
        CircuitIdHasPort = 1;
        CircuitIdFormatText += "/Port";
    }
    VPICheckBox->setChecked((f1 & 0x80) != 0);
    if ((f1 & 0x80) != 0 && circuitId) {
        CircuitIdHasVpi = 1;
        CircuitIdFormatText += ":Vpi";
    }
    VCICheckBox->setChecked((f1 & 0x40) != 0);
    if ((f1 & 0x40) != 0 && circuitId) {
        CircuitIdHasVci = 1;
        CircuitIdFormatText += ".Vci";
    }
    CircuitIDCheckBox->setChecked(circuitId);
    RemoteIDCheckBox->setChecked((s0 & 0x40) != 0);
    EncapTypeCheckBox->setChecked((s0 & 0x20) != 0);
    AccessLoopCharCheckBox->setChecked((s0 & 0x10) != 0);
    // Parts 0 to 2 are each followed by a space when present, and parts 3 to 7 are joined with no
    // separator. Example: prefix "abc", MAC "00:11:22:33:44:55", atm and chassis "3" give "abc
    // 00:11:22:33:44:55 atm 3", with format "prefixString AniValue L2Type ChassisNo".
    if (circuitId) {
        std::string base;
        for (size_t i = 0; i < 3; ++i)
            if (!CircuitIdParts[i].empty())
                base += CircuitIdParts[i] + " ";
        for (size_t i = 3; i < 8; ++i)
            base += CircuitIdParts[i];
        CircuitIdBaseText = base;
    }
}

void TDHCPPPPOERelayDialog::ApplyButtonClick()
{
    using namespace dhcppppoe_relay;
    screen::BeginDeviceHandler();
    // Fields left by an earlier read, or by none, are not the profile's: nothing is written
    // over a row that no read since the showing showed, unless the operator set each field.
    fills_->StandOn({"ANIComboBox", "PrefixStringEdit", "ANICheckBox", "ChassisNoCheckBox", "RackNoCheckBox",
                     "FrameNoCheckBox", "SlotNoCheckBox", "SubSlotNoCheckBox", "L2TypeCheckBox", "PortCheckBox",
                     "VPICheckBox", "VCICheckBox", "CircuitIDCheckBox", "RemoteIDCheckBox", "EncapTypeCheckBox",
                     "AccessLoopCharCheckBox"});
    // The ANI string and a number edit are written only when config is chosen or the box is
    // checked, so only then must they hold read or operator values.
    if (ANIComboBox->currentText() == "config")
        fills_->StandOn({"ANIStringEdit"});
    for (const NumberField& field : Numbers())
        if (field.box->isChecked())
            fills_->StandOn({field.edit->objectName().toLatin1().constData()});
    // A checked but empty edit skips the range check and is written as empty bytes. Example: "-5"
    // fits the two-character limit, fails here with that field's message, and nothing is written.
    for (size_t i = 0; i < 5; ++i) {
        const NumberField field = Numbers()[i];
        if (!field.box->isChecked() || field.edit->text().isEmpty())
            continue;
        const int32_t value = platform::StrToInt(field.edit->text().toStdString());
        if (value < 0 || value > 99) {
            platform::ui::ShowMessage(NumberBits[i].rangeMessage);
            return;
        }
    }
    const bool config = ANIComboBox->currentText() == "config";
    // AniMode 2 for config and 1 for auto., the codes ShowProfile reads.
    std::vector<SSnmpOidTypeValue> items{screen::IntegerItem(IaProfileAniModeOid + IaProfileIndex, config ? "2" : "1")};
    if (config)
        items.push_back(Item(IaProfileAniStringOid, screen::FieldBytes(*ANIStringEdit)));
    items.push_back(Item(IaProfilePrefixStringOid, screen::FieldBytes(*PrefixStringEdit)));
    auto bit = [](const QCheckBox* box, uint8_t mask) { return static_cast<char>(box->isChecked() ? mask : 0); };
    // Four octets are sent; only octets 0 and 1 carry bits. Example: ANI, Slot No. and L2 type
    // checked give 0x80|0x08|0x02 = 0x8A in octet 0.
    std::string fields(4, '\0');
    fields[0] = static_cast<char>(bit(ANICheckBox, 0x80) | bit(ChassisNoCheckBox, 0x40) | bit(RackNoCheckBox, 0x20) |
                                  bit(FrameNoCheckBox, 0x10) | bit(SlotNoCheckBox, 0x08) | bit(SubSlotNoCheckBox, 0x04) |
                                  bit(L2TypeCheckBox, 0x02) | bit(PortCheckBox, 0x01));
    fields[1] = static_cast<char>(bit(VPICheckBox, 0x80) | bit(VCICheckBox, 0x40));
    items.push_back(Item(IaProfileCircuitIdFieldsOid, fields));
    // Same sub-option bits ShowProfile reads from octet 0; the other three octets stay 0.
    std::string options(4, '\0');
    options[0] = static_cast<char>(bit(CircuitIDCheckBox, 0x80) | bit(RemoteIDCheckBox, 0x40) |
                                   bit(EncapTypeCheckBox, 0x20) | bit(AccessLoopCharCheckBox, 0x10));
    items.push_back(Item(IaProfileSubOptionsOid, options));
    for (size_t i = 0; i < 5; ++i) {
        const NumberField field = Numbers()[i];
        // An unchecked field writes an empty value, not its "--" text.
        items.push_back(Item(*NumberBits[i].oid, field.box->isChecked() ? screen::FieldBytes(*field.edit) : ""));
    }
    screen::SetAndReport(items, "Set IA profile success.", "Set IA profile failed.");
    // Rereads whether or not the set succeeded, so the controls show what the device now holds.
    RefreshButtonClick();
}

// Closes the PPPoE dialog before showing the DHCP one modally; a null dialog pointer is skipped.
void TDHCPPPPOERelayDialog::DRAButtonClick()
{
    if (PPPoEIntermediateAgentDialog != nullptr)
        PPPoEIntermediateAgentDialog->close();
    if (DHCPRelayAgentDialog != nullptr)
        platform::ui::ShowModal(*DHCPRelayAgentDialog);
}

// Mirror of DRAButtonClick: closes the DHCP dialog, then shows the PPPoE one modally.
void TDHCPPPPOERelayDialog::PIAButtonClick()
{
    if (DHCPRelayAgentDialog != nullptr)
        DHCPRelayAgentDialog->close();
    if (PPPoEIntermediateAgentDialog != nullptr)
        platform::ui::ShowModal(*PPPoEIntermediateAgentDialog);
}
