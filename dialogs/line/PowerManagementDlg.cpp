/*
 * Shows and sets ADSL2/ADSL2+ power management for the port chosen in the port list. A field table
 * drives both the read into the controls and the write of changed settings, and a list of rules
 * checks the entries first. Refresh reads the chosen port. Apply runs the checks, gathers the
 * changed items, writes them inside a scope that takes the line down, and then reads back. Force
 * state sends the chosen transition's number straight to the line by its ifIndex, outside the
 * table, and a read tracker is told whether each read filled the transition list.
 */
#include "dialogs/line/PowerManagementDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/common/PortChoice.h"
#include "dialogs/line/LineConfigObjects.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScreenWidgets.h"

TPowerManagementDialog* PowerManagementDialog = nullptr;

namespace power_management {

using screen::Codec;
using screen::IndexKind;

// Rows the port drop-down shows before it scrolls.
constexpr int ListRows = 25;
// The port list is built with this many items, and FormShow refills it from the model's port
// count.
constexpr int PortsAtCreation = 48;
// The mode is sent as four octets, and only the first one carries the choice.
constexpr size_t ModeOctets = 4;

// Value 1 has no caption, so the edit shows no state for it.
constexpr screen::NumberCaption PowerStates[] = {
    {0, "L0 operation"}, {2, "L2 operation"}, {3, "L3 operation"}, {4, "--"}};
// The transitions in list order, with the value each sends.
constexpr screen::NumberCaption Transitions[] = {
    {0, "L3 To L0 State"}, {2, "L0 To L2 State"}, {3, "To L3 State"}, {4, "L2 To L0 State"}};
// The first octet of the mode; the other three are 0.
constexpr screen::NumberCaption Modes[] = {
    {0x00, "Disable"}, {0x40, "L2 Enable"}, {0x80, "L3 Enable"}, {0xC0, "L2 & L3 Enable"}};

// Keeps the table's order, so each combo item's position equals its entry's index in the table.
QStringList Captions(std::span<const screen::NumberCaption> values)
{
    QStringList captions;
    for (const auto& value : values)
        captions << QString::fromLatin1(value.caption);
    return captions;
}

// The device's transition value selects item 0 for 0 and item v - 1 for any other v; a value
// outside the list selects none.
void ShowTransition(QWidget& control, const screen::FieldValue& value)
{
    auto* combo = qobject_cast<QComboBox*>(&control);
    if (combo == nullptr)
        return;
    int item = -1;
    try {
        // Text that is not a number throws, which leaves item at -1 and clears the list. A 1 lands
        // on item 0, the same as 0.
        const int64_t number = platform::StrToInt64(value.text);
        item = number == 0 ? 0 : static_cast<int>(number - 1);
    } catch (const platform::ClassLibraryError&) {
    }
    // For example, 5 gives item 4, which is past the four items, so nothing is selected; 3 gives
    // item 2, "To L3 State", whose number is 3.
    combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : -1);
}

// Ends in a dot so that the row index can be appended. For example, 37 gives the entry OID
// followed by "37.".
std::string ConfigColumn(int column) { return DslLineConfigEntryOid + std::to_string(column) + "."; }

// Read in this order; Apply writes the rates, the time and the mode.
const screen::Field Fields[] = {
    {.control = "PowerManagementEdit1", .oid = DslLinePowerStateOid, .index = IndexKind::Line,
     .codec = Codec::Captions, .values = PowerStates},
    {.control = "PowerManagementComboBox2", .oid = DslLineForcePowerStateOid, .index = IndexKind::Line,
     .codec = Codec::Custom, .show = ShowTransition},
    {.control = "PowerManagementComboBox3", .oid = ConfigColumn(37), .index = IndexKind::Row,
     .codec = Codec::OctetItem, .write = true, .values = Modes, .octet = 0, .width = ModeOctets},
    {.control = "PowerManagementEdit6", .oid = ConfigColumn(41), .index = IndexKind::Row,
     .codec = Codec::Scaled1000, .write = true},
    {.control = "PowerManagementEdit8", .oid = ConfigColumn(49), .index = IndexKind::Row,
     .codec = Codec::Scaled1000, .write = true},
    {.control = "PowerManagementEdit7", .oid = ConfigColumn(48), .index = IndexKind::Row,
     .codec = Codec::Scaled1000, .write = true},
    {.control = "PowerManagementEdit9", .oid = ConfigColumn(50), .index = IndexKind::Row,
     .codec = Codec::Integer, .write = true},
};

// The five writable fields of the table: the rates and the time come first, and the mode is last.
const std::vector<const char*> WriteOrder = {"PowerManagementEdit6", "PowerManagementEdit8", "PowerManagementEdit7",
                                             "PowerManagementEdit9", "PowerManagementComboBox3"};

// The ranges repeat the bounds in the edits' tooltips. The Below rule requires Edit7 (the entry
// threshold) to stay under Edit8 (the exit threshold).
const screen::Check Checks[] = {
    {.kind = screen::CheckKind::Below, .control = "PowerManagementEdit7", .other = "PowerManagementEdit8",
     .message = "Entry Threshold Rate should be smaller than Exit Threshold Rate"},
    {.kind = screen::CheckKind::Range, .control = "PowerManagementEdit6", .low = 8, .high = 1024,
     .message = "Power Management Mode L2 Minimum Rate's value is wrong"},
    {.kind = screen::CheckKind::Range, .control = "PowerManagementEdit7", .low = 0, .high = 30000,
     .message = "Power Management Mode L2 Entry Threshold Rate's value is wrong"},
    {.kind = screen::CheckKind::Range, .control = "PowerManagementEdit8", .low = 0, .high = 30000,
     .message = "Power Management Mode L2 Exit Threshold Rate's value is wrong"},
    {.kind = screen::CheckKind::Range, .control = "PowerManagementEdit9", .low = 900, .high = 65535,
     .message = "Power Management Mode L2 Entry Rate Minimum Time's value is wrong"},
};

// The transition list shows the port's last forced transition, which Force state sends: a read
// that failed leaves another port's (or the form's first item), which goes out only when the
// operator chose it.
const screen::FilledBy Reads[] = {
    {.read = "power management", .controls = {"PowerManagementComboBox2"}, .failure = PowerManagementReadFailed},
};

// Caps the text at maxLength characters and fits the width to two more than that. The 4 given for
// Edit6 holds its top value of 1024.
QLineEdit* NumberEdit(QWidget* parent, const char* name, int maxLength, const QString& hint)
{
    QLineEdit* edit = screen::NewEdit(parent, name, false);
    edit->setMaxLength(maxLength);
    edit->setToolTip(hint);
    FitWidth(*edit, maxLength + 2);
    return edit;
}

}  // namespace power_management

TPowerManagementDialog::TPowerManagementDialog(QWidget* parent)
    : TDeviceDialog(parent, "PowerManagementDialog", "Power Management Dialog")
{
    using namespace power_management;
    QStringList ports;
    // A placeholder list of 48 ports that FormShow replaces with the model's port count.
    for (int port = 1; port <= PortsAtCreation; ++port)
        ports << QString("port-%1").arg(port);
    // Choosing another port reads that port again.
    PowerManagementComboBox1 = AddCombo("PowerManagementComboBox1", ports, [this] { PowerManagementComboBox1Change(); });
    PowerManagementComboBox1->setMaxVisibleItems(ListRows);
    // Built from Transitions, so ForceStateBtnClick can find the chosen caption in that table.
    PowerManagementComboBox2 = AddCombo("PowerManagementComboBox2", Captions(Transitions));
    ForceStateBtn = AddButton("ForceStateBtn", "Force state", [this] { ForceStateBtnClick(); });
    PowerManagementEdit1 = screen::NewEdit(this, "PowerManagementEdit1", true);
    PowerManagementEdit1->setToolTip("Available for ADSL2 and ADSL2+ ");
    PowerManagementComboBox3 = AddCombo("PowerManagementComboBox3", Captions(Modes));
    PowerManagementComboBox3->setToolTip("Used by the ATU-C to set the allowed link states");
    PowerManagementEdit6 =
        NumberEdit(this, "PowerManagementEdit6", 4, "8~1024 (Minimum net data rate during the low power state (L2))");
    PowerManagementEdit8 = NumberEdit(
        this, "PowerManagementEdit8", 5,
        "0~30000 (Downstream data rate threshold that triggers autonomous exit from low power state (L2))");
    PowerManagementEdit7 = NumberEdit(this, "PowerManagementEdit7", 5,
                                      "0~30000 (Downstream data rate threshold that triggers autonomous entry into "
                                      "low power state (L2). Supported for ADSL2/ADSL2plus only)");
    PowerManagementEdit9 = NumberEdit(this, "PowerManagementEdit9", 5,
                                      "900~65535 (Minimum interval of time that the net data rate for the bearer "
                                      "channel should stay below Entry Threshold Rate before autonomous entry into "
                                      "low power state (L2))");

    Label1 = screen::BuddyLabel(this, "Port : ", PowerManagementComboBox1, "Label1");
    Label2 = screen::BuddyLabel(this, "Force Power Management State to : ", PowerManagementComboBox2, "Label2");
    Label3 = screen::BuddyLabel(this, "Power Management State Now : ", PowerManagementEdit1, "Label3");
    Label4 = screen::BuddyLabel(this, "Configure Power Management State : ", PowerManagementComboBox3, "Label4");
    Label5 = screen::BuddyLabel(this, "Power Management Mode L2 Minimum Rate(Kbit/s) : ", PowerManagementEdit6,
                                "Label5");
    Label6 = screen::BuddyLabel(this, "Power Management Mode L2 Exit Threshold Rate(Kbit/s) : ",
                                PowerManagementEdit8, "Label6");
    Label7 = screen::BuddyLabel(this, "Power Management Mode L2 Entry Threshold Rate(Kbit/s) : ",
                                PowerManagementEdit7, "Label7");
    Label8 = screen::BuddyLabel(this, "Power Management Mode L2 Entry Rate Minimum Time(sec) : ",
                                PowerManagementEdit9, "Label8");

    // The rows show Edit8 (exit) above Edit7 (entry), which differs from the member numbering.
    auto* fields = new QGridLayout;
    const std::pair<QLabel*, QWidget*> rows[] = {
        {Label1, PowerManagementComboBox1}, {Label3, PowerManagementEdit1}, {Label2, PowerManagementComboBox2},
        {Label4, PowerManagementComboBox3}, {Label5, PowerManagementEdit6}, {Label6, PowerManagementEdit8},
        {Label7, PowerManagementEdit7},     {Label8, PowerManagementEdit9},
    };
    int row = 0;
    for (const auto& [label, control] : rows) {
        fields->addWidget(label, row, 0);
        fields->addWidget(control, row, 1);
        // The Force state button sits in a third column beside the transition list only.
        if (control == PowerManagementComboBox2)
            fields->addWidget(ForceStateBtn, row, 2);
        ++row;
    }

    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {ApplyBtn, RefreshBtn}, CancelBtn);

    // The tables name controls by the object names set above, so they are built after every
    // control exists.
    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields, Checks, WriteOrder);
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

TPowerManagementDialog::~TPowerManagementDialog() = default;

screen::RowIndex TPowerManagementDialog::Row() const
{
    const int port = PowerManagementComboBox1->currentIndex();
    // Both the configuration index and the ifIndex text come from the zero-based list position.
    return {line::PowerManagementIndex(port), PortIfIndexText(port)};
}

void TPowerManagementDialog::FormShow()
{
    // The list is refilled first so that the read below uses a port of the current model.
    RefillPortList(*PowerManagementComboBox1, PortCount());
    fills_->Showing();
    RefreshBtnClick();
}

// With no port in the list (no model known) nothing is read or written.
void TPowerManagementDialog::RefreshBtnClick()
{
    if (PowerManagementComboBox1->currentIndex() < 0)
        return;
    // The outcome marks the transition list as filled or failed under the "power management" read
    // in Reads.
    if (screen::RefreshScreen(*screen_, PowerManagementReadFailed, Row()))
        fills_->Filled("power management");
    else
        fills_->Failed("power management");
}

void TPowerManagementDialog::ApplyBtnClick()
{
    // A text that is no number raises its conversion error here, before the line is touched.
    if (!screen_->RunChecks())
        return;
    // Checked after the checks, so an empty port list still has its texts validated.
    if (PowerManagementComboBox1->currentIndex() < 0)
        return;
    screen::BeginDeviceHandler();
    const screen::RowIndex row = Row();
    // Taken before the line goes down: what a failed read left ends the handler here.
    const std::vector<SSnmpOidTypeValue> items = screen_->ChangedItems(row);
    {
        // The line is taken down on every Apply that passed the checks, also when nothing
        // changed, and comes back up on every way out only when it was up.
        screen::PortDownScope down(screen::PortDownScope::Line, row.line);
        if (items.empty()) {
            platform::ui::ShowMessage("Nothing Changed");
        } else if (!screen::SetAndReport(items, "Set success.", "Set failed")) {
            return;  // no read-back after a refused write
        }
    }
    // Reads back after a successful write and also after "Nothing Changed".
    RefreshBtnClick();
}

void TPowerManagementDialog::ForceStateBtnClick()
{
    screen::BeginDeviceHandler();
    const int port = PowerManagementComboBox1->currentIndex();
    if (port < 0)
        return;
    // A caption that matches no transition leaves 0, the L3 To L0 value.
    int32_t value = 0;
    for (const auto& transition : power_management::Transitions)
        if (PowerManagementComboBox2->currentText() == QString::fromLatin1(transition.caption))
            value = transition.number;
    fills_->StandOn({"PowerManagementComboBox2"});
    // Addressed by the line's ifIndex, not by the configuration row that Apply uses.
    const SSnmpOidTypeValue items[] = {
        screen::IntegerItem(DslLineForcePowerStateOid + PortIfIndexText(port), std::to_string(value))};
    // Only the result is shown; no read-back follows a forced transition.
    screen::SetAndReport(items, "Set success.", "Set failed.");
}
