/*
 * Shows the device's system severity and its active alarms. The constructor binds the severity
 * edit to SystemSeverityOid through a FieldScreen and builds a four-column list.
 * RefreshButtonClick runs when the dialog is shown and on Refresh: it first refreshes that field
 * and, only if that succeeds, clears the list and walks the active alarm table. Each table row's
 * index gives a module and an item, which NamesOf turns into the Interface text. Its three cells
 * give the time (AlarmTimeText), the severity caption and the alarm-name lines (AlarmTypeLines),
 * and those lines may take several list rows.
 */
#include "dialogs/alarm/ActiveAlarmDlg.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/alarm/AlarmObjects.h"
#include "platform/ClassLibrary.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TActiveAlarmDialog* ActiveAlarmDialog = nullptr;

namespace active_alarm {

struct ModuleNames {
    const char* caption;  // the Interface cell, the item appended but for the sensor
    // Shown alone in the Alarm type column when the alarm mask is 0.
    const char* zero;
};

const ModuleNames* NamesOf(int32_t module)
{
    // A module number takes entry module - 1, so these rows stand in module-number order from 1:
    // module 2 gives "DSL port-" and "[LINKUP]".
    static const ModuleNames modules[] = {
        {"Alarm Sensor", "[NO_ALARM]"},
        {"DSL port-", "[LINKUP]"},
        {"DSLPM port-", "[NO_ALARM]"},
        {"GE port-", "[LINKUP]"},
    };
    // Any number outside AlarmSensorModule..GePortModule gives null, which callers treat as a
    // module not to show.
    return module >= AlarmSensorModule && module <= GePortModule ? &modules[module - 1] : nullptr;
}

// A whole decimal number, nothing around it.
std::optional<int64_t> Decimal(const std::string& text)
{
    int64_t number = 0;
    const char* end = text.data() + text.size();
    // from_chars neither skips spaces nor accepts a leading '+', and it reports out-of-range
    // values as an error. So " 12" and "+12" give no value, and so does "12a", because stop falls
    // short of end; "-3" gives -3.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

}  // namespace active_alarm

std::vector<std::string> AlarmTypeLines(int32_t module, uint32_t mask)
{
    const active_alarm::ModuleNames* names = active_alarm::NamesOf(module);
    if (names == nullptr)
        return {};
    if (mask == 0)
        return {names->zero};
    std::vector<std::string> pieces;
    for (const AlarmKind& alarm : AlarmsOf(module))
        if (mask & BitOf(alarm))
            pieces.push_back("[" + std::string(alarm.name) + "]");
    return ContinuationRows(pieces, AlarmLineLength);
}

std::string AlarmTimeText(int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r fails for a time that std::tm cannot hold, and the caller then shows an empty
    // time cell.
    if (localtime_r(&time, &local) == nullptr)
        return {};
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

TActiveAlarmDialog::TActiveAlarmDialog(QWidget* parent)
    : TDeviceDialog(parent, "ActiveAlarmDialog", "Active Alarm Dialog")
{
    SystemSeverityEdit = screen::NewEdit(this, "SystemSeverityEdit", true);
    FitWidth(*SystemSeverityEdit, 14);
    Label1 = screen::BuddyLabel(this, "System severity: ", SystemSeverityEdit, "Label1");
    // Wide enough for a whole line of alarm names (up to about 100 characters) and the longest
    // interface, so that nothing a row says is cut off.
    ActiveAlarmListView = screen::NewListView(
        this, "ActiveAlarmListView", {{" Interface", 110}, {" Time", 150}, {" Severity", 85}, {" Alarm type", 680}});
    // The column widths sum to 1025; with 24 more the list asks for 1049 pixels, or
    // screen::WidestList if that is smaller.
    ActiveAlarmListView->setMinimumSize(std::min(110 + 150 + 85 + 680 + 24, screen::WidestList), 300);

    auto* content = new QGridLayout;
    content->addWidget(Label1, 0, 0);
    content->addWidget(SystemSeverityEdit, 0, 1);
    // Only the empty third column stretches, so the edit keeps its fitted width while the list
    // below spans all three columns.
    content->setColumnStretch(2, 1);
    content->addWidget(ActiveAlarmListView, 1, 0, 1, 3);

    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(content, {RefreshButton}, CancelBtn);

    // The screen's one field: the device's severity number is shown as its matching
    // AlarmSeverities caption.
    static const screen::Field Fields[] = {
        {.control = "SystemSeverityEdit", .oid = SystemSeverityOid, .codec = screen::Codec::Captions,
         .values = AlarmSeverities},
    };
    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields);
}

TActiveAlarmDialog::~TActiveAlarmDialog() = default;

void TActiveAlarmDialog::RefreshButtonClick()
{
    using namespace active_alarm;
    // A failed severity read keeps the rows of the last refresh.
    if (!screen::RefreshScreen(*screen_, SystemSeverityReadFailed))
        return;
    // Cleared only after the severity read succeeded, so the list is always rebuilt whole.
    ActiveAlarmListView->clear();
    const bool sensorShown = IsThreeUplinkModel(CurrentDeviceModel());
    const int32_t ports = PortCount();
    // Columns 3, 4 and 5 arrive as row.Value(0), (1) and (2): the alarm mask, the time in seconds
    // and the severity. At most ActiveAlarmMaxRows rows are taken.
    screen::EndedPastBound(screen::WalkTable(ActiveAlarmEntryOid, {3, 4, 5}, ActiveAlarmMaxRows, [&](const screen::TableRow& row) {
        // The index's first part is read as the module and the rest as the item: head "2" and rest
        // "5" give module 2, item 5.
        const screen::IndexParts index = screen::SplitIndex(row.index, 1);
        const auto module = Decimal(index.head);
        const auto item = Decimal(index.rest);
        // A row is skipped when either part is not a whole number (a rest such as "5.1" fails
        // too), when its module has no names, or when its item exceeds the device's port count.
        if (!module || !item || NamesOf(static_cast<int32_t>(*module)) == nullptr || *item > ports)
            return;
        // Sensor alarms are listed only on three-uplink models.
        if (*module == AlarmSensorModule && !sensorShown)
            return;
        const ModuleNames& names = *NamesOf(static_cast<int32_t>(*module));
        const std::string caption =
            *module == AlarmSensorModule ? std::string(names.caption) : names.caption + index.rest;

        // A cell that is missing or not a number leaves its own column empty rather than dropping
        // the row.
        const auto seconds = Decimal(row.Value(1));
        const std::string time = seconds ? AlarmTimeText(*seconds) : std::string();
        const auto severity = screen::CaptionOf(row.Value(2), AlarmSeverities);
        const auto mask = AlarmBits(row.Value(0));
        const std::vector<std::string> lines =
            mask ? AlarmTypeLines(static_cast<int32_t>(*module), *mask) : std::vector<std::string>{};

        // The first row carries the interface, time, severity and first alarm line. Each further
        // line gets a row of its own with only the Alarm type column filled.
        screen::AddListItem(*ActiveAlarmListView, caption,
                            {time, severity ? severity->toStdString() : std::string(),
                             lines.empty() ? std::string() : lines.front()});
        for (size_t line = 1; line < lines.size(); ++line)
            screen::AddListItem(*ActiveAlarmListView, "", {"", "", lines[line]});
    }));
}
