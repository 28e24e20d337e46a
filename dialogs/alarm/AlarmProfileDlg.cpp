/*
 * Builds the four threshold tabs of a DSL port from one table of 31 fields, each naming its tab,
 * edit, object prefix and column, and reads and writes them by their position in that table. Tabs
 * maps a tab to its run of positions, and SetOid and ReadOid turn a position and a port into an
 * object name. Showing the dialog reads all positions in one GET; a port change reads each tab in
 * turn and Refresh reads one. Apply checks ranges, sends the changed visible fields with the port
 * held down, then reads the tab again when the last step succeeded.
 */
#include "dialogs/alarm/AlarmProfileDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/common/PortChoice.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

const std::string AdslAlarmConfProfileExtOid = ".1.3.6.1.2.1.10.94.3.1.23.1.";
const std::string PrivateAlarmThresholdOid = screen::PrivateOid(".2.16.1.");

TAlarmProfileDialog* AlarmProfileDialog = nullptr;

namespace alarm_profile {

const QString FormShowReadFailed = "Get Alarm Profile information failed";
const QString TabReadFailed = "Get alarm profile information failed!";
// The largest threshold of each period in seconds: 900 needs three digits and 86400 five, the edit
// lengths set in the constructor.
constexpr int FifteenMinuteMax = 900;
constexpr int OneDayMax = 86400;

struct TabInfo {
    const char* caption;
    int first;  // position of the tab's first field
    int count;
};
// Each tab's run of positions in ThresholdFields: 0+9=9, 9+8=17, 17+7=24 and 24+7=31, so the runs
// are contiguous and end at FieldCount; a change to the field table needs a matching change here.
constexpr TabInfo Tabs[] = {{"ATUC 15 min", 0, 9}, {"ATUC 1 day", 9, 8}, {"ATUR 15 min", 17, 7}, {"ATUR 1 day", 24, 7}};

// Tabs 1 and 3 are the 15-minute ones, matching the captions at indexes 0 and 2.
bool FifteenMinutes(int tab) { return tab == 1 || tab == 3; }

// Each tab's read fills its visible fields; the showing reads all four tabs at once.
const char* const TabReads[] = {"tab 1", "tab 2", "tab 3", "tab 4"};
const screen::FilledBy Reads[] = {
    {.read = TabReads[0],
     .controls = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"},
     .failure = TabReadFailed},
    {.read = TabReads[1], .controls = {"Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16"},
     .failure = TabReadFailed},
    {.read = TabReads[2], .controls = {"Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23"},
     .failure = TabReadFailed},
    {.read = TabReads[3], .controls = {"Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30"},
     .failure = TabReadFailed},
};

// Tab must be 1 to 4, as it indexes Tabs at tab - 1; tab 3 gives positions 17 to 23.
std::vector<int> PositionsOf(int tab)
{
    std::vector<int> positions;
    for (int i = 0; i < Tabs[tab - 1].count; ++i)
        positions.push_back(Tabs[tab - 1].first + i);
    return positions;
}

}  // namespace alarm_profile

const std::vector<ThresholdField>& ThresholdFields()
{
    // The prefixes are kept by address, so each field refers to the one namespace-scope string;
    // the vector itself is built on the first call only.
    const std::string* adsl = &AdslLineAlarmConfProfileEntryOid;
    const std::string* ext = &AdslAlarmConfProfileExtOid;
    const std::string* own = &PrivateAlarmThresholdOid;
    // A field's index is its position, which Tabs, Edits, LastReadValues and the Reads control
    // lists all rely on, so the order matters.
    static const std::vector<ThresholdField> fields{
        {1, "LOF :", "Edit1", adsl, 2, false, "Loss of Frame Seconds"},
        {1, "LOS :", "Edit2", adsl, 3, false, "Loss of Signal Seconds"},
        {1, "LOL :", "Edit3", adsl, 4, false, "Loss of Link Seconds"},
        {1, "LPR :", "Edit4", adsl, 5, false, "Loss of Power Seconds"},
        {1, "ES :", "Edit5", adsl, 6, false, "Errored Seconds"},
        {1, "FFR :", "Edit6", ext, 1, false, "Failed Fast Retrain"},
        {1, "SES :", "Edit7", ext, 2, false, "Severely Errored Seconds"},
        {1, "UAS :", "Edit8", ext, 3, false, "Unavailable Errored Seconds"},
        {1, "FECS :", "Edit9", own, 1, true, "Forward Error Correction Seconds"},
        {2, "LOF :", "Edit10", own, 2, false, "Loss of Frame Seconds"},
        {2, "LOS :", "Edit11", own, 3, false, "Loss of Signal Seconds"},
        {2, "LOL :", "Edit12", own, 4, false, "Loss of Link Seconds"},
        {2, "LPR :", "Edit13", own, 5, false, "Loss of Power Seconds"},
        {2, "ES :", "Edit14", own, 6, false, "Errored Seconds"},
        {2, "SES :", "Edit15", own, 7, false, "Severely Errored Seconds"},
        {2, "UAS :", "Edit16", own, 8, false, "Unavailable Errored Seconds"},
        {2, "FECS :", "Edit17", own, 9, true, "Forward Error Correction Seconds"},
        {3, "LOF :", "Edit18", adsl, 12, false, "Loss of Frame Seconds"},
        {3, "LOS :", "Edit19", adsl, 13, false, "Loss of Signal Seconds"},
        {3, "LPR :", "Edit20", adsl, 14, false, "Loss of Power Seconds"},
        {3, "ES :", "Edit21", adsl, 15, false, "Errored Seconds"},
        {3, "SES :", "Edit22", ext, 4, false, "Severely Errored Seconds"},
        {3, "UAS :", "Edit23", ext, 5, false, "Unavailable Errored Seconds"},
        {3, "FECS :", "Edit24", own, 10, true, "Forward Error Correction Seconds"},
        {4, "LOF :", "Edit25", own, 11, false, "Loss of Frame Seconds"},
        {4, "LOS :", "Edit26", own, 12, false, "Loss of Signal Seconds"},
        {4, "LPR :", "Edit27", own, 13, false, "Loss of Power Seconds"},
        {4, "ES :", "Edit28", own, 14, false, "Errored Seconds"},
        {4, "SES :", "Edit29", own, 15, false, "Severely Errored Seconds"},
        {4, "UAS :", "Edit30", own, 16, false, "Unavailable Errored Seconds"},
        {4, "FECS :", "Edit31", own, 17, true, "Forward Error Correction Seconds"},
    };
    return fields;
}

std::string TAlarmProfileDialog::SetOid(int position, int port)
{
    // at() throws for a position outside 0 to 30. The object is the prefix, the column, a dot and
    // the port's key text; position 5 takes the extension prefix with column 1.
    const ThresholdField& field = ThresholdFields().at(position);
    return *field.prefix + std::to_string(field.column) + "." + PortKeyOidText(port);
}

std::string TAlarmProfileDialog::ReadOid(int position, int port) { return SetOid(position, port) + "."; }

TAlarmProfileDialog::TAlarmProfileDialog(QWidget* parent) : TDeviceDialog(parent, "AlarmProfileDialog", "Alarm Profile Dialog")
{
    using namespace alarm_profile;
    // The list starts with 48 ports; FormShow refills it with the device's PortCount().
    AlarmProfileComboBox = AddCombo("AlarmProfileComboBox", {}, [this] { AlarmProfileComboBoxChange(); });
    AlarmProfileComboBox->setMaxVisibleItems(25);
    RefillPortList(*AlarmProfileComboBox, 48);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    for (int tab = 1; tab <= 4; ++tab) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString("TabSheet%1").arg(tab));
        auto* form = new QFormLayout;
        const QString period = FifteenMinutes(tab) ? "15 minutes period(0~900 seconds)" : "1 day period(0~86400 seconds)";
        for (int position : PositionsOf(tab)) {
            const ThresholdField& field = ThresholdFields()[position];
            auto* edit = new QLineEdit(sheet);
            edit->setObjectName(field.edit);
            // Three characters hold 900 and five hold 86400, the largest values
            // CheckThresholdRanges accepts.
            edit->setMaxLength(FifteenMinutes(tab) ? 3 : 5);
            edit->setToolTip(QString("The threshold number of %1 encountered within %2, set value to '0' disable this trap")
                                 .arg(field.measure, period));
            FitWidth(*edit, 8);
            // Hidden fields still have their edit stored, so Edits holds all 31 positions; they
            // are left out of the form instead.
            Edits[position] = edit;
            QLabel* label = screen::BuddyLabel(sheet, field.label, edit);
            if (field.hidden) {
                edit->setVisible(false);
                label->setVisible(false);
                continue;
            }
            form->addRow(label, edit);
        }
        // Each tab gets its own Refresh and Apply, the lambdas capturing tab by value; the buttons
        // are moved onto the sheet and laid out under its fields.
        RefreshBtns[tab - 1] = AddButton(QString("RefreshBtn%1").arg(tab).toLatin1().constData(), "&Refresh",
                                         [this, tab] { RefreshTab(tab); });
        ApplyBtns[tab - 1] = AddButton(QString("ApplyBtn%1").arg(tab).toLatin1().constData(), "&Apply",
                                       [this, tab] { ApplyTab(tab); });
        RefreshBtns[tab - 1]->setParent(sheet);
        ApplyBtns[tab - 1]->setParent(sheet);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(RefreshBtns[tab - 1]);
        buttons->addWidget(ApplyBtns[tab - 1]);
        auto* layout = new QVBoxLayout(sheet);
        layout->addLayout(form);
        layout->addStretch(1);
        layout->addLayout(buttons);
        PageControl1->addTab(sheet, Tabs[tab - 1].caption);
    }

    CancelBtn = AddExitButton();
    auto* port = new QHBoxLayout;
    port->addWidget(screen::BuddyLabel(this, "Port :", AlarmProfileComboBox));
    port->addWidget(AlarmProfileComboBox);
    port->addStretch(1);
    auto* content = new QVBoxLayout;
    content->addLayout(port);
    content->addWidget(PageControl1);
    setLayout(LayOutAboveButtons(content, {}, CancelBtn));
    // Wide enough for all four tab captions.
    setMinimumWidth(PageControl1->tabBar()->sizeHint().width() + 60);
    // Reads names the edits by the object names set above.
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

TAlarmProfileDialog::~TAlarmProfileDialog() = default;

// An empty combo has current index -1, which gives 0, the value Read and ApplyTab treat as no
// port.
int TAlarmProfileDialog::Port() const { return AlarmProfileComboBox->currentIndex() + 1; }

bool TAlarmProfileDialog::Read(const std::vector<int>& positions)
{
    const int port = Port();
    if (port < 1)
        return false;  // no port to address
    std::vector<std::string> oids;
    for (int position : positions)
        oids.push_back(ReadOid(position, port));
    // One GET covers every position; the values come back by index in the order of positions.
    screen::ScreenRead read(oids);
    if (!read.Run())
        return false;
    // Nothing is stored on failure, so fields and LastReadValues keep the previous port's values.
    // Hidden positions are stored but not shown.
    for (size_t i = 0; i < positions.size(); ++i) {
        const int position = positions[i];
        const std::string value = read.Value(static_cast<int>(i));
        if (!ThresholdFields()[position].hidden)
            screen::ShowValue(*Edits[position], value);
        LastReadValues[position] = value;
    }
    return true;
}

void TAlarmProfileDialog::FormShow()
{
    using namespace alarm_profile;
    // The port list is refilled before the read, which takes its port from the combo.
    RefillPortList(*AlarmProfileComboBox, PortCount());
    fills_->Showing();
    screen::BeginDeviceHandler();
    std::vector<int> all;
    for (int position = 0; position < FieldCount; ++position)
        all.push_back(position);
    const bool read = Read(all);
    // All four tab reads share the single result, and the message is shown once rather than per
    // tab.
    for (const char* tab : TabReads) {
        if (read)
            fills_->Filled(tab);
        else
            fills_->Failed(tab, FormShowReadFailed);
    }
    if (!read)
        platform::ui::ShowMessage(FormShowReadFailed);
}

void TAlarmProfileDialog::AlarmProfileComboBoxChange()
{
    // Four separate reads, so one tab can fail while the others fill, and each failing tab shows
    // its own message.
    for (int tab = 1; tab <= 4; ++tab)
        RefreshTab(tab);
}

void TAlarmProfileDialog::RefreshTab(int tab)
{
    using namespace alarm_profile;
    screen::BeginDeviceHandler();
    if (Read(PositionsOf(tab))) {
        fills_->Filled(TabReads[tab - 1]);
    } else {
        platform::ui::ShowMessage(TabReadFailed);
        fills_->Failed(TabReads[tab - 1]);
    }
}

bool TAlarmProfileDialog::CheckThresholdRanges(int tab)
{
    using namespace alarm_profile;
    // Tab 2 (1 day) accepts 0 to 86400, so 86401 stops the Apply; tab 1 stops at 901.
    const int max = FifteenMinutes(tab) ? FifteenMinuteMax : OneDayMax;
    for (int position : PositionsOf(tab)) {
        if (ThresholdFields()[position].hidden)
            continue;
        const int32_t value = fills_->Number(*Edits[position]);
        // The first out-of-range field ends the check with a single message.
        if (value < 0 || value > max) {
            platform::ui::ShowMessage(QString("The valid range is between 0 and %1.").arg(max));
            return false;
        }
    }
    return true;
}

void TAlarmProfileDialog::ApplyTab(int tab)
{
    // Ranges are checked before the device handler starts and before the port is known, so a bad
    // value leads to no device access.
    if (!CheckThresholdRanges(tab))
        return;
    screen::BeginDeviceHandler();
    const int port = Port();
    if (port < 1)
        return;

    std::vector<SSnmpOidTypeValue> items;
    std::vector<const char*> tabFields;
    for (int position : alarm_profile::PositionsOf(tab)) {
        if (ThresholdFields()[position].hidden)
            continue;
        tabFields.push_back(ThresholdFields()[position].edit);
        const std::string text = screen::FieldBytes(*Edits[position]);
        // Comparison is by text against the last read of this position, so a field read as "10"
        // and left alone is not sent.
        if (text == LastReadValues[position])
            continue;
        // Another port's value, or one typed before the tab's read failed, is not this port's.
        fills_->StandOn({ThresholdFields()[position].edit});
        // The typed text goes through StrToInt and back to decimal text before it is sent.
        items.push_back(screen::IntegerItem(SetOid(position, port), std::to_string(platform::StrToInt(text))));
    }
    // Nothing changed is known only from a read of this port: after a failed one the port does
    // not go down and up on a guess.
    if (items.empty())
        fills_->StandOn(tabFields);

    // The port goes down on every Apply that passed the checks, changed fields or not, and back
    // up afterwards when it was up; the tab is read again when the last SET succeeded.
    screen::PortDownScope down(screen::PortDownScope::Line, PortIfIndexText(port - 1));
    // lastSetOk follows the last device step: the port going down, then the SET list, then the
    // restore when the port was up. A SET that succeeds followed by a failed restore means no
    // re-read.
    bool lastSetOk = down.WentDown();
    if (items.empty()) {
        // The port still goes down, and back up when it was up, even though nothing is sent.
        platform::ui::ShowMessage("Nothing changed.");
    } else {
        lastSetOk = SnmpSetList(items) == SnmpResultOk;
        platform::ui::ShowMessage(lastSetOk ? "Set alarm profile success." : "Set alarm profile failed!");
    }
    if (down.WasUp())
        lastSetOk = down.Restore();
    // The re-read refreshes LastReadValues, so the values just sent count as unchanged on the next
    // Apply.
    if (lastSetOk)
        RefreshTab(tab);
}
