/*
 * Edits the active alarm profile of four alarm sources, one tab each, all held in tabs_. The
 * constructor calls SetSource for every tab before BuildTab, because BuildTab sizes the cache and
 * the check boxes from the tab's alarm list. Refresh walks the one profile table, keeps the rows
 * whose index begins with the tab's module, lists them and stores each known alarm's settings in
 * the tab's cache. ShowChosen copies the cached entry of the alarm chosen in the name combo into
 * the filter, severity and suppressed controls, and SelectRow chooses that alarm from a clicked
 * row. Apply writes the chosen alarm's three settings and then calls Refresh.
 */
#include "dialogs/alarm/ActiveAlarmProfileDlg.h"
#include "snmp/TableBounds.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/common/DeviceValueRead.h"
#include "platform/ClassLibrary.h"
#include "platform/snmp/Asn.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

// Rows are indexed by module and alarm number. Columns 5, 6 and 7 hold the severity, filtered and
// suppressed-by values: Refresh walks them and Apply sets them through the three OIDs below.
const std::string ActiveAlarmProfileEntryOid = screen::PrivateOid2(".600.1.2.1.1.");
constexpr int ActiveAlarmProfileMaxRows = tablemax::Alarms;
const std::string ActiveAlarmSeverityOid = screen::PrivateOid2(".600.1.2.1.1.5.");
const std::string ActiveAlarmFilteredOid = screen::PrivateOid2(".600.1.2.1.1.6.");
const std::string ActiveAlarmSuppressedOid = screen::PrivateOid2(".600.1.2.1.1.7.");

TActiveAlarmProfileDialog* ActiveAlarmProfileDialog = nullptr;

namespace active_alarm_profile {

// Index 0 stands for the value 1 and index 1 for the value 0; ShowChosen and Apply depend on this
// order.
const QStringList FilterCaptions{"True", "False"};
// Four characters long: SuppressedLines cuts two of them from a line that continues and all four
// from the last line.
const std::string NameSeparator = ",   ";

// A difference in the address or in either community counts as another agent, and Refresh then
// drops the tab's cache.
bool SameAgent(const SnmpAgentTexts& a, const SnmpAgentTexts& b)
{
    return a.agentIP == b.agentIP && a.readCommunity == b.readCommunity && a.writeCommunity == b.writeCommunity;
}

std::string FilterText(const std::string& value)
{
    // Any other text, an empty cell included, shows blank.
    return value == "1" ? "True" : value == "0" ? "False" : "";
}

std::string SeverityText(const std::string& value)
{
    const auto caption = screen::CaptionOf(value, AlarmSeverities);
    return caption ? caption->toStdString() : std::string();
}

QStringList SeverityCaptions()
{
    // Kept in AlarmSeverities order, so severity combo index i means AlarmSeverities[i] in
    // ShowChosen and Apply.
    QStringList captions;
    for (const screen::NumberCaption& severity : AlarmSeverities)
        captions << severity.caption;
    return captions;
}

}  // namespace active_alarm_profile

std::vector<std::string> SuppressedLines(std::span<const AlarmKind> alarms, uint32_t mask, bool continuationRows)
{
    std::vector<std::string> pieces;
    for (const AlarmKind& alarm : alarms)
        if (mask & BitOf(alarm))
            pieces.push_back(alarm.name + active_alarm_profile::NameSeparator);
    // Without continuation rows the limit is SIZE_MAX, so all names stay on one line. In the trim
    // below, pieces "A,   " and "B,   " on one line end as "A,   B". Had B started a second line,
    // the first line would end as "A, ".
    std::vector<std::string> lines = ContinuationRows(pieces, continuationRows ? AlarmLineLength : SIZE_MAX);
    // A line that continues below ends with ", "; the last one ends with its last name.
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i].resize(lines[i].size() - (i + 1 < lines.size() ? 2 : active_alarm_profile::NameSeparator.size()));
    return lines;
}

uint32_t MaskOfText(const std::string& text)
{
    // Refresh relies on this throw to stop its walk at a mask that is not a number.
    const std::optional<uint32_t> mask = AlarmBits(text);
    if (!mask)
        throw platform::EConvertError(text);
    return *mask;
}

TActiveAlarmProfileDialog::TActiveAlarmProfileDialog(QWidget* parent)
    : TDeviceDialog(parent, "ActiveAlarmProfileDialog", "Active Alarm Profile Dialog")
{
    // Each tab's source must be set before BuildTab, which reads t.alarms to size the cache and
    // make one check box per alarm. DSL and DSL PM wrap long suppressed texts onto continuation
    // rows; GE and sensor keep one line.
    SetSource(DslTab, DslPortModule, true, "Set DSL active alarm profile failed.");
    SetSource(DslPmTab, DslPmModule, true, "Set DSL PM active alarm profile failed.");
    SetSource(GeTab, GePortModule, false, "Set GE active alarm profile failed.");
    SetSource(SensorTab, AlarmSensorModule, false, "Set Sensor active alarm profile failed.");

    ActiveAlarmProfilePageControl = new QTabWidget(this);
    ActiveAlarmProfilePageControl->setObjectName("ActiveAlarmProfilePageControl");
    // Tabs are added in Tab order, so a tab's index in the page control equals its Tab value,
    // which TabShown and FormShow rely on. firstBox numbers the check boxes on from tab to tab (1,
    // 16, 43, 46), and boxesPerRow sets the grid width.
    BuildTab(DslTab, "TabSheetDSL", "DSL module", "DSL", 1, 5);
    BuildTab(DslPmTab, "TabSheetDSLPM", "DSL PM module", "DSLPM", 16, 6);
    BuildTab(GeTab, "TabSheetGE", "GE module", "GE", 43, 3);
    BuildTab(SensorTab, "TabSheetSensor", "Sensor module", "Sensor", 46, 3);
    // The first check box's parent is the tab's Suppressed group box, which is renamed here.
    tabs_[DslTab].boxes.front()->parentWidget()->setObjectName("GroupBox3");
    tabs_[DslPmTab].boxes.front()->parentWidget()->setObjectName("GroupBox1");
    tabs_[GeTab].boxes.front()->parentWidget()->setObjectName("GroupBox2");
    tabs_[SensorTab].boxes.front()->parentWidget()->setObjectName("GroupBox4");

    TabSheetDSL = tabs_[DslTab].sheet;
    TabSheetDSLPM = tabs_[DslPmTab].sheet;
    TabSheetGE = tabs_[GeTab].sheet;
    TabSheetSensor = tabs_[SensorTab].sheet;
    ActiveAlarmProfileDSLListView = tabs_[DslTab].list;
    ActiveAlarmProfileDSLPMListView = tabs_[DslPmTab].list;
    ActiveAlarmProfileGEListView = tabs_[GeTab].list;
    ActiveAlarmProfileSensorListView = tabs_[SensorTab].list;
    DSLAlarmNameComboBox = tabs_[DslTab].nameCombo;
    DSLPMAlarmNameComboBox = tabs_[DslPmTab].nameCombo;
    GEAlarmNameComboBox = tabs_[GeTab].nameCombo;
    SensorAlarmNameComboBox = tabs_[SensorTab].nameCombo;
    ActiveAlarmProfilePageControl->setCurrentIndex(DslTab);
    // Connected only after the tabs are added and the DSL tab is made current, so building the
    // dialog triggers no read; the first read comes from FormShow.
    connect(ActiveAlarmProfilePageControl, &QTabWidget::currentChanged, this,
            platform::ui::Guarded([this](int index) { TabShown(index); }));

    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(ActiveAlarmProfilePageControl);
    setLayout(LayOutAboveButtons(content, {}, CancelBtn));
    resize(897, 684);
}

void TActiveAlarmProfileDialog::SetSource(Tab tab, AlarmModule module, bool continuationRows, const QString& failure)
{
    AlarmProfileTab& t = tabs_[tab];
    t.module = module;
    t.alarms = AlarmsOf(module);
    t.continuationRows = continuationRows;
    t.failure = failure;
}

void TActiveAlarmProfileDialog::BuildTab(Tab tab, const char* sheetName, const QString& caption, const char* prefix,
                                         int firstBox, int boxesPerRow)
{
    AlarmProfileTab& t = tabs_[tab];
    // One default, all-zero setting per alarm, so before any read ShowChosen shows Filtered as
    // False and no suppressed box checked.
    t.cache.assign(t.alarms.size(), {});
    const std::string p = prefix;
    const auto name = [&p](const char* rest) { return p + rest; };

    t.sheet = new QWidget;
    t.sheet->setObjectName(sheetName);
    t.list = screen::NewListView(t.sheet, ("ActiveAlarmProfile" + p + "ListView").c_str(), {});
    // No columns until the first Refresh, which adds them once with widths fitted to the font.
    t.list->setColumnCount(0);
    screen::OnSelectItem(*t.list, this, [this, tab](QTreeWidgetItem* item, bool selected) {
        platform::ui::RunHandler([&] { SelectRow(tab, item, selected); });
    });

    QStringList names;
    for (const AlarmKind& alarm : t.alarms)
        names << alarm.name;
    // The combo lists the alarms in t.alarms order, so its index, the check box index and the
    // cache index all name the same alarm. Changing the combo calls ShowChosen.
    t.nameCombo = AddCombo(name("AlarmNameComboBox").c_str(), names, [this, tab] { ShowChosen(tab); });
    t.filterCombo = AddCombo(name("FilterComboBox").c_str(), active_alarm_profile::FilterCaptions);
    t.severityCombo = AddCombo(name("SeverityComboBox").c_str(), active_alarm_profile::SeverityCaptions());
    for (QComboBox* combo : {t.nameCombo, t.filterCombo, t.severityCombo}) {
        // Reparented to the tab's sheet, so it shows and hides with that tab.
        combo->setParent(t.sheet);
        combo->setMinimumWidth(145);
        combo->setMaxVisibleItems(25);
    }

    auto* group = new QGroupBox("Suppressed", t.sheet);
    auto* grid = new QGridLayout(group);
    for (size_t i = 0; i < t.alarms.size(); ++i) {
        auto* box = new QCheckBox(t.alarms[i].name, group);
        box->setObjectName(QString("CheckBox%1").arg(firstBox + static_cast<int>(i)));
        // Filled row by row: with six per row, the alarm at position 7 goes to row 1, column 1.
        grid->addWidget(box, static_cast<int>(i) / boxesPerRow, static_cast<int>(i) % boxesPerRow);
        t.boxes.push_back(box);
    }
    // The name combo starts at position 0, so the first alarm's box starts disabled, as ShowChosen
    // would leave it. front() needs every source to have at least one alarm.
    t.boxes.front()->setEnabled(false);

    t.applyBtn = AddButton(name("ApplyBtn").c_str(), "&Apply", [this, tab] { Apply(tab); });
    t.refreshBtn = AddButton(name("RefreshBtn").c_str(), "&Refresh", [this, tab] { Refresh(tab); });
    t.applyBtn->setParent(t.sheet);
    t.refreshBtn->setParent(t.sheet);

    auto* choice = new QGridLayout;
    choice->addWidget(screen::BuddyLabel(t.sheet, "Alarm name: ", t.nameCombo), 0, 0);
    choice->addWidget(t.nameCombo, 0, 1);
    choice->addWidget(screen::BuddyLabel(t.sheet, "Filtered:", t.filterCombo), 1, 0);
    choice->addWidget(t.filterCombo, 1, 1);
    choice->addWidget(screen::BuddyLabel(t.sheet, "Severity: ", t.severityCombo), 2, 0);
    choice->addWidget(t.severityCombo, 2, 1);
    choice->setRowStretch(3, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(t.applyBtn);
    buttons->addWidget(t.refreshBtn);
    buttons->addStretch(1);

    // The choice and the buttons side by side, the "Suppressed" group below them across the
    // tab: beside them, the DSL PM group's six columns made the dialog wider than the screen.
    auto* lower = new QHBoxLayout;
    lower->addLayout(choice);
    lower->addStretch(1);
    lower->addLayout(buttons);

    auto* layout = new QVBoxLayout(t.sheet);
    layout->addWidget(t.list, 1);
    layout->addLayout(lower);
    layout->addWidget(group);
    ActiveAlarmProfilePageControl->addTab(t.sheet, caption);
}

void TActiveAlarmProfileDialog::TabShown(int index)
{
    // Indexes outside the four tabs, such as -1 when none is current, read nothing. Every tab
    // change reads again, whatever agent the tab last read.
    if (index >= DslTab && index <= SensorTab)
        Refresh(static_cast<Tab>(index));
}

void TActiveAlarmProfileDialog::FormShow()
{
    const bool sensorShown = IsThreeUplinkModel(CurrentDeviceModel());
    // Switching to GE reads that tab through TabShown, which records the agent, so the check below
    // finds the tab current and does not read it twice.
    if (!sensorShown && ActiveAlarmProfilePageControl->currentIndex() == SensorTab)
        ActiveAlarmProfilePageControl->setCurrentIndex(GeTab);  // the GE tab reads as it becomes active
    ActiveAlarmProfilePageControl->setTabVisible(SensorTab, sensorShown);

    // The active tab reads when it has never read, and when what it shows came from another
    // agent than the one now selected.
    const auto active = static_cast<Tab>(ActiveAlarmProfilePageControl->currentIndex());
    const AlarmProfileTab& t = tabs_[active];
    if (!t.readFrom || !active_alarm_profile::SameAgent(*t.readFrom, CurrentAgent()))
        Refresh(active);
}

void TActiveAlarmProfileDialog::Refresh(Tab tab)
{
    using namespace active_alarm_profile;
    screen::BeginDeviceHandler();
    AlarmProfileTab& t = tabs_[tab];
    const SnmpAgentTexts agent = CurrentAgent();
    if (!t.readFrom || !SameAgent(*t.readFrom, agent))
        t.cache.assign(t.alarms.size(), {});  // another device's settings are no guide to this one's
    t.readFrom = agent;

    // Every box starts unchecked; ShowChosen sets them again only after a read that raises
    // nothing.
    for (QCheckBox* box : t.boxes)
        box->setChecked(false);
    if (!t.columnsAdded) {
        t.columnsAdded = true;
        t.list->setColumnCount(4);
        t.list->setHeaderLabels({" Alarm name", " Filter", " Severity", " Suppressed"});
        // The given widths, widened where an alarm name or a severity would be cut.
        const QFontMetrics metrics(t.list->font());
        // A focus-frame margin of 2, for example, gives 2 * (2 + 1) + 2 = 8 pixels added to each
        // text's width.
        const int margin = 2 * (t.list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t.list) + 1) + 2;
        const auto widest = [&](const QStringList& texts, int given) {
            int width = given;
            for (const QString& text : texts)
                width = std::max(width, metrics.horizontalAdvance(text) + margin);
            return width;
        };
        QStringList names;
        for (const AlarmKind& alarm : t.alarms)
            names << alarm.name;
        // Each width is the given one or the widest text plus the margin, whichever is larger.
        // With an 8-pixel margin, a 130-pixel name widens the first column from 125 to 138; the
        // Suppressed column stays at 600.
        const int widths[] = {widest(names, 125), widest(FilterCaptions, 40), widest(SeverityCaptions(), 70), 600};
        for (int column = 0; column < 4; ++column)
            t.list->setColumnWidth(column, widths[column]);
    }
    t.list->clear();

    // The walk returns the rows of every source; a row whose index does not start with this tab's
    // module is passed over.
    const std::string module = std::to_string(t.module);
    const auto addRow = [&](const screen::TableRow& row) {
        const screen::IndexParts index = screen::SplitIndex(row.index, 1);
        if (index.head != module)
            return;
        // A cell the agent's table lacks is empty and counts as 0, as an alarm not read.
        const auto number = [&row](int position) { return row.Value(position).empty() ? 0 : platform::StrToInt(row.Value(position)); };
        // An empty mask cell counts as 0; any other text must be a 32-bit number, or MaskOfText
        // throws.
        const uint32_t mask = row.Value(2).empty() ? 0 : MaskOfText(row.Value(2));
        std::string caption;
        // Only the alarm whose number equals the index rest gets a caption and a cache entry. The
        // entry holds the filter from column 6, the severity from column 5 and the mask. A row for
        // an unknown alarm is still listed, with an empty name.
        for (size_t i = 0; i < t.alarms.size(); ++i) {
            if (index.rest != std::to_string(t.alarms[i].number))
                continue;
            caption = t.alarms[i].name;
            t.cache[i] = {number(1), number(0), static_cast<int32_t>(mask)};
        }
        // The first suppressed line shares the alarm's row; each further line adds a row with
        // empty name, filter and severity.
        QTreeWidgetItem* item =
            screen::AddListItem(*t.list, caption, {FilterText(row.Value(1)), SeverityText(row.Value(0))});
        const std::vector<std::string> lines = SuppressedLines(t.alarms, mask, t.continuationRows);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                item = screen::AddListItem(*t.list, "", {"", ""});
            screen::SetDeviceText(*item, 3, lines[i]);
        }
    };
    // A value that is no number stops the refresh there with the read's failure; the rows
    // before it stay and the controls are not refilled.
    t.read.Begin();
    if (!ReadDeviceValues([&] {
            const screen::WalkResult walk =
                screen::WalkTable(ActiveAlarmProfileEntryOid, {5, 6, 7}, ActiveAlarmProfileMaxRows, addRow);
            t.read.Ended(walk);
            screen::EndedPastBound(walk);
        }))
        return;
    // Reached only when the read raised nothing, so the controls show the refreshed cache entry of
    // the chosen alarm.
    ShowChosen(tab);
}

void TActiveAlarmProfileDialog::ShowChosen(Tab tab)
{
    AlarmProfileTab& t = tabs_[tab];
    for (QCheckBox* box : t.boxes) {
        // Every box is enabled and cleared first, so an alarm that is no longer chosen gets its
        // box back.
        box->setEnabled(true);
        box->setChecked(false);
    }
    const int position = t.nameCombo->currentIndex();
    // An empty combo (index -1) leaves every box enabled and unchecked.
    if (position < 0 || position >= static_cast<int>(t.alarms.size()))
        return;
    t.boxes[position]->setEnabled(false);  // an alarm is never offered as suppressed for itself
    const CachedAlarmSetting& setting = t.cache[position];
    // A filter value other than 1 or 0, or a severity with no caption, leaves that combo as it
    // was.
    if (setting.Filtered == 1)
        t.filterCombo->setCurrentIndex(0);
    else if (setting.Filtered == 0)
        t.filterCombo->setCurrentIndex(1);
    for (size_t i = 0; i < std::size(AlarmSeverities); ++i)
        if (setting.Severity == AlarmSeverities[i].number)
            t.severityCombo->setCurrentIndex(static_cast<int>(i));
    // Each alarm whose BitOf bit is set in the stored mask gets its box checked.
    const auto mask = static_cast<uint32_t>(setting.SuppressedBy);
    for (size_t i = 0; i < t.alarms.size(); ++i)
        if (mask & BitOf(t.alarms[i]))
            t.boxes[i]->setChecked(true);
}

void TActiveAlarmProfileDialog::SelectRow(Tab tab, QTreeWidgetItem* item, bool selected)
{
    AlarmProfileTab& t = tabs_[tab];
    if (item == nullptr)
        return;
    // A continuation row (or an unknown alarm's) belongs to the nearest named row above it.
    for (int row = t.list->indexOfTopLevelItem(item); row >= 0; --row) {
        const QString caption = t.list->topLevelItem(row)->text(0);
        if (caption.isEmpty())
            continue;
        // A caption that no combo entry matches changes nothing but still ends the search.
        const int position = t.nameCombo->findText(caption);
        if (position >= 0)
            t.nameCombo->setCurrentIndex(position);
        break;
    }
    // The combo follows a deselected row too, but the controls are refilled only on selection.
    if (selected)
        ShowChosen(tab);
}

void TActiveAlarmProfileDialog::Apply(Tab tab)
{
    screen::BeginDeviceHandler();
    AlarmProfileTab& t = tabs_[tab];
    const int position = t.nameCombo->currentIndex();
    // Nothing is written when no alarm is chosen.
    if (position < 0 || position >= static_cast<int>(t.alarms.size()))
        return;
    t.read.StandOn();
    // The row index joins the module and the alarm number with a dot: module 2 and alarm 7 give
    // "2.7", which is appended to each column OID.
    const std::string index = std::to_string(t.module) + "." + std::to_string(t.alarms[position].number);
    const int chosen = t.severityCombo->currentIndex();
    // A severity combo index out of range writes the first severity's number.
    const int32_t severity = AlarmSeverities[chosen >= 0 && chosen < std::ssize(AlarmSeverities) ? chosen : 0].number;
    // The mask collects the BitOf bits of the checked boxes.
    uint32_t mask = 0;
    for (size_t i = 0; i < t.alarms.size(); ++i)
        if (t.boxes[i]->isChecked())
            mask |= BitOf(t.alarms[i]);
    // Filtered writes 1 only for the True entry (index 0) and 0 for any other index. The mask goes
    // as a Gauge32, so all 32 bits are sent unsigned.
    const SSnmpOidTypeValue items[] = {
        screen::IntegerItem(ActiveAlarmSeverityOid + index,
                            std::to_string(severity)),
        screen::IntegerItem(ActiveAlarmFilteredOid + index, t.filterCombo->currentIndex() == 0 ? "1" : "0"),
        screen::TypedItem(snmp::asn::Gauge32, ActiveAlarmSuppressedOid + index, std::to_string(mask)),
    };
    screen::SetAndReport(items, "Apply ok.", t.failure);
    // The tab is read again after the result is reported, so the list and the controls show what
    // the agent now holds.
    Refresh(tab);
}
