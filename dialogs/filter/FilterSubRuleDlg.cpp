/*
 * Lists the sub-rules of the device's seven sub-rule tables. The combo box chooses between all
 * kinds in four shared columns and one kind with its own columns. Views() gives each combo item
 * its kinds to walk and its columns; MakeColumns builds the header from that, and RefreshBtnClick
 * walks the kinds through WalkKind into a paced ListFill that re-sorts by SubRuleSortColumn.
 * Selecting a row stores the rule ID, sub-rule ID and kind text that Delete joins into the row's
 * OID. A combo change, and the closing of any add dialog, clears the selection and the list,
 * rebuilds the columns and reads again.
 */
#include "dialogs/filter/FilterSubRuleDlg.h"

#include <array>
#include <vector>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/filter/AddFilterSubRuleDlg.h"
#include "dialogs/filter/AddICMPSubRuleDlg.h"
#include "dialogs/filter/AddIGMPSubRuleDlg.h"
#include "dialogs/filter/AddIPSubRuleDlg.h"
#include "dialogs/filter/AddPPPSubRuleDlg.h"
#include "dialogs/filter/AddTCPSubRuleDlg.h"
#include "dialogs/filter/AddUDPSubRuleDlg.h"
#include "dialogs/filter/RuleListView.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ProgramTimer.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/ListRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TFilterSubRuleDialog* FilterSubRuleDialog = nullptr;
// Global, so the chosen sort column carries over from one showing to the next; it holds any column
// index the header reports.
int32_t SubRuleSortColumn = 0;

namespace filter_sub_rule {

using filter::SubRuleKind;

// The one refresh of a showing runs this many milliseconds after FormShow starts the timer.
constexpr int RefreshDelayMs = 100;

// A caption and its starting width in pixels; FitColumnCaptions may widen it afterwards.
struct Column {
    const char* caption;
    int width;
};

// One combo item: its text, the tables it walks and the columns it shows.
struct View {
    const char* item;
    std::vector<SubRuleKind> kinds;  // walked in this order
    std::vector<Column> columns;
};

const std::vector<View>& Views()
{
    // Entry positions are combo indexes, because the constructor adds the item texts in this order
    // and ViewAt maps the current index back. The first entry's four columns match the four cells
    // that WalkKind adds in the all-kinds view.
    static const std::vector<View> views{
        {"All Sub Rule",
         {SubRuleKind::Ethernet, SubRuleKind::Ip, SubRuleKind::Icmp, SubRuleKind::Igmp, SubRuleKind::Tcp,
          SubRuleKind::Udp, SubRuleKind::Ppp},
         {{"Rule ID", 48}, {"Sub Rule ID", 70}, {"Type", 54}, {" Description", 820}}},
        {"Ethernet Sub Rule",
         {SubRuleKind::Ethernet},
         {{"Rule ID", 48},
          {"Ethernet Sub Rule ID", 119},
          {"Source MAC Address Range", 250},
          {"Destination MAC Address Range", 250},
          {"VLAN ID Range", 130},
          {"Priority Tag Range", 110},
          {"Ethernet type", 100}}},
        {"IP Sub Rule",
         {SubRuleKind::Ip},
         {{"Rule ID", 48},
          {"IP Sub Rule ID", 115},
          {"Source IP Address Range", 250},
          {"Destination IP Address Range", 250},
          {"Protocol type Range", 145},
          {"Transport header", 115}}},
        {"ICMP Sub Rule",
         {SubRuleKind::Icmp},
         {{"Rule ID", 48}, {"ICMP Sub Rule ID", 115}, {"ICMP type ", 150}, {"ICMP code", 150}, {"Transport header", 115}}},
        {"IGMP Sub Rule",
         {SubRuleKind::Igmp},
         {{"Rule ID", 48},
          {"IGMP Sub Rule ID", 115},
          {"IGMP type ", 150},
          {"IGMP code", 150},
          {"Group Address Range", 300},
          {"Transport header", 115}}},
        {"TCP Sub Rule",
         {SubRuleKind::Tcp},
         {{"Rule ID", 48},
          {"TCP Sub Rule ID", 115},
          {"Source Port Range", 150},
          {"Destination Port Range", 150},
          {"Transport header", 115}}},
        {"UDP Sub Rule",
         {SubRuleKind::Udp},
         {{"Rule ID", 48},
          {"UDP Sub Rule ID", 115},
          {"Source Port Range", 150},
          {"Destination Port Range", 150},
          {"Transport header", 115}}},
        {"PPP Sub Rule", {SubRuleKind::Ppp}, {{"Rule ID", 48}, {"PPP Sub Rule ID", 115}, {"Protocol type Range", 200}}},
    };
    return views;
}

// Clamped to the eight views. The -1 that QComboBox reports with no current item gives the
// all-kinds view, and anything past 7 gives the PPP view.
const View& ViewAt(int index) { return Views()[static_cast<size_t>(std::clamp<int>(index, 0, 7))]; }

// The inverse of filter::SubRuleKindText over SubRuleKinds. An unknown or empty text gives none,
// and Delete then destroys no row.
std::optional<SubRuleKind> KindOfText(const std::string& text)
{
    for (SubRuleKind kind : filter::SubRuleKinds)
        if (filter::SubRuleKindText(kind) == text)
            return kind;
    return std::nullopt;
}

// A GET of one object of the rule `rule` (a device index text); none when it failed or the
// text is no index.
std::optional<std::string> RuleObject(const std::string& columnOid, const std::string& rule)
{
    // The index is checked before it is appended, so text that is not an index never becomes part
    // of an OID.
    const auto index = filter::IndexText(rule);
    if (!index)
        return std::nullopt;
    screen::ScreenRead read({columnOid + *index});
    // A failed GET gives none. WalkKind then keeps an IP row it might have hidden and treats an
    // Ethernet rule's direction as not out.
    if (!read.Run())
        return std::nullopt;
    return read.Value(0);
}

}  // namespace filter_sub_rule

// Length decides first: "9" against "10" gives -1 because 1 < 2. Equal lengths fall to a
// case-insensitive compare, so "ip" against "IP" gives 0. QString::compare may return any
// magnitude, so the result is clamped to -1..1.
int CompareSubRuleTexts(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return std::clamp(a.compare(b, Qt::CaseInsensitive), -1, 1);
}

TFilterSubRuleDialog::TFilterSubRuleDialog(QWidget* parent)
    : TDeviceDialog(parent, "FilterSubRuleDialog", "Filter Sub Rule Configuration Dialog")
{
    using namespace filter_sub_rule;
    // Created with no columns; MakeColumns, at the end of the constructor, sets those of view 0.
    FilterSubRuleListView = screen::NewListView(this, "FilterSubRuleListView", {});
    FilterSubRuleListView->setMinimumSize(985, 440);
    QStringList items;
    for (const View& view : Views())
        items << view.item;
    FilterSubRuleComboBox = AddCombo("FilterSubRuleComboBox", items, [this] { FilterSubRuleComboBoxChange(); });
    FilterSubRuleComboBox->setCurrentIndex(0);
    Label1 = screen::BuddyLabel(this, "Select a kind of Sub Rule : ", FilterSubRuleComboBox, "Label1");

    AddEthernetSubRuleBtn = AddButton("AddEthernetSubRuleBtn", "Add E&thernet Sub Rule", [this] { AddEthernetSubRuleBtnClick(); });
    AddIPSubRuleBtn = AddButton("AddIPSubRuleBtn", "Add &IP Sub Rule", [this] { AddIPSubRuleBtnClick(); });
    AddICMPSubRuleBtn = AddButton("AddICMPSubRuleBtn", "Add IC&MP Sub Rule", [this] { AddICMPSubRuleBtnClick(); });
    AddIGMPSubRuleBtn = AddButton("AddIGMPSubRuleBtn", "Add I&GMP Sub Rule", [this] { AddIGMPSubRuleBtnClick(); });
    AddTcpSubRuleBtn = AddButton("AddTcpSubRuleBtn", "Add T&CP Sub Rule", [this] { AddTcpSubRuleBtnClick(); });
    AddUdpSubRuleBtn = AddButton("AddUdpSubRuleBtn", "Add &UDP Sub Rule", [this] { AddUdpSubRuleBtnClick(); });
    AddPppSubRuleBtn = AddButton("AddPppSubRuleBtn", "Add PP&P Sub Rule", [this] { AddPppSubRuleBtnClick(); });
    DeleteSubRuleBtn = AddButton("DeleteSubRuleBtn", "&Delete Sub Rule", [this] { DeleteSubRuleBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    ModifyEthernetSubRuleBtn =
        AddButton("ModifyEthernetSubRuleBtn", "Modify Et&hernet Sub Rule", [this] { ModifyEthernetSubRuleBtnClick(); });
    ModifyIPSubRuleBtn = AddButton("ModifyIPSubRuleBtn", "Modify I&P Sub Rule", [this] { ModifyIPSubRuleBtnClick(); });
    ModifyHeaderBtn = AddButton("ModifyHeaderBtn", "Modify Transport &Header", [this] { ModifyHeaderBtnClick(); });
    // The modify buttons are hidden and the two sub-rule ones also disabled. OpenAddDialog opens
    // the add dialog with its Add button off when called from them.
    for (QPushButton* hidden : {ModifyEthernetSubRuleBtn, ModifyIPSubRuleBtn, ModifyHeaderBtn})
        hidden->hide();
    ModifyEthernetSubRuleBtn->setEnabled(false);
    ModifyIPSubRuleBtn->setEnabled(false);
    Label2 = new QLabel("In an Ethernet sub rule, VLAN ID and Priority Tag do not apply when the rule's direction is out.",
                        this);
    Label2->setObjectName("Label2");
    Label2->setStyleSheet("color: blue");
    Label2->hide();

    auto* choice = new QHBoxLayout;
    choice->addWidget(Label1);
    choice->addWidget(FilterSubRuleComboBox);
    choice->addStretch();
    // The seven add buttons in two rows: in one they made the dialog wider than the screen.
    auto* addButtons = new QGridLayout;
    int at = 0;
    for (QPushButton* button : {AddEthernetSubRuleBtn, AddIPSubRuleBtn, AddICMPSubRuleBtn, AddIGMPSubRuleBtn,
                                AddTcpSubRuleBtn, AddUdpSubRuleBtn, AddPppSubRuleBtn}) {
        // Four buttons to a row: buttons 0 to 3 go to row 0, and buttons 4 to 6 to row 1, columns
        // 0 to 2.
        addButtons->addWidget(button, at / 4, at % 4);
        ++at;
    }
    // The empty fifth column takes the spare width, so the buttons stay at the left.
    addButtons->setColumnStretch(4, 1);
    auto* content = new QVBoxLayout;
    content->addLayout(choice);
    content->addWidget(FilterSubRuleListView);
    content->addWidget(Label2);
    content->addLayout(addButtons);
    LayOutAboveButtons(content, {ModifyEthernetSubRuleBtn, ModifyIPSubRuleBtn, ModifyHeaderBtn, DeleteSubRuleBtn, RefreshBtn},
                       CancelBtn);

    FilterSubRuleTimer = new platform::ui::ProgramTimer(this);
    FilterSubRuleTimer->setObjectName("FilterSubRuleTimer");
    FilterSubRuleTimer->setInterval(RefreshDelayMs);
    connect(FilterSubRuleTimer, &platform::ui::ProgramTimer::timeout, this, platform::ui::Guarded([this] { FilterSubRuleTimerTimer(); }));

    screen::OnSelectItem(*FilterSubRuleListView, this,
                         [this](QTreeWidgetItem* item, bool selected) { FilterSubRuleListViewSelectItem(item, selected); });
    screen::OnColumnClick(*FilterSubRuleListView, this, [this](int column) { FilterSubRuleListViewColumnClick(column); });
    MakeColumns();
}

void TFilterSubRuleDialog::MakeColumns()
{
    using namespace filter_sub_rule;
    const View& view = ViewAt(FilterSubRuleComboBox->currentIndex());
    QStringList captions;
    for (const Column& column : view.columns)
        captions << column.caption;
    // The count is set before labels and widths, so a view with fewer columns drops the previous
    // view's extra ones. FitColumnCaptions then widens any column whose caption does not fit.
    FilterSubRuleListView->setColumnCount(static_cast<int>(captions.size()));
    FilterSubRuleListView->setHeaderLabels(captions);
    for (size_t column = 0; column < view.columns.size(); ++column)
        FilterSubRuleListView->header()->resizeSection(static_cast<int>(column), view.columns[column].width);
    FitColumnCaptions(*FilterSubRuleListView);
}

void TFilterSubRuleDialog::FormShow()
{
    // Until this showing's refresh reads them, the rows are an earlier showing's: "Connection
    // lost!" stops the refresh before it clears them.
    subRulesRead_.Begin();
    FilterSubRuleTimer->start();
}

void TFilterSubRuleDialog::FilterSubRuleTimerTimer()
{
    // One refresh per showing; stopped first, so that a message box of the refresh lets no
    // further tick start another.
    FilterSubRuleTimer->stop();
    RefreshBtnClick();
}

void TFilterSubRuleDialog::RefreshBtnClick()
{
    screen::BeginDeviceHandler();
    // When the agent is not reachable, the list keeps its rows and subRulesRead_ is not restarted.
    if (AgentReachable != 1)
        return;
    subRulesRead_.Begin();
    // Rows come faster than the screen shows them: the list takes them together, sorted, once a
    // frame while the walks run and at their end.
    screen::ListFill fill(*FilterSubRuleListView, screen::FramePaced{[this] { SortRows(); }});
    // The kinds are walked in the view's order until a walk's result reports PastBound. The kinds
    // after it are skipped, and that result goes to Ended and EndedPastBound.
    screen::WalkResult broken;
    for (filter_sub_rule::SubRuleKind kind : filter_sub_rule::ViewAt(FilterSubRuleComboBox->currentIndex()).kinds)
        if (!broken.PastBound())
            broken = WalkKind(kind, fill);
    fill.Finish();
    subRulesRead_.Ended(broken);
    screen::EndedPastBound(broken);
}

screen::WalkResult TFilterSubRuleDialog::WalkKind(filter_sub_rule::SubRuleKind kind, screen::ListFill& fill)
{
    using namespace filter_sub_rule;
    // A current index of 0, or -1 with no item, means the all-kinds layout.
    const bool allKinds = FilterSubRuleComboBox->currentIndex() <= 0;
    const auto& table = filter::SubRuleTableOf(kind);
    const std::string model = CurrentDeviceModel();
    // Only the QoS models hide the IP sub-rules of the QoS dialogs' rules.
    const bool hideQosRules = kind == SubRuleKind::Ip && IsThreeUplinkModel(model);
    return screen::WalkTable(filter::SubRuleEntryOid(kind), table.columns, tablemax::SubRules, [&](const screen::TableRow& row) {
        // head is the rule's index text and rest the sub-rule's part; Delete joins these two back
        // with a dot.
        const screen::IndexParts index = screen::SplitIndex(row.index, 1);
        if (hideQosRules) {
            // One GET for each IP row, for its rule's description. The row is hidden only when the
            // GET succeeds and IsQosRule matches.
            const auto description = RuleObject(filter::FilterRuleDescriptionOid, index.head);
            if (description && filter::IsQosRule(model, *description))
                return;
        }
        const filter::SubRuleRow values = filter::SubRuleRowOf(row, table.columns.size());
        if (allKinds) {
            // Four cells, matching view 0's columns: the rule as key, then the sub-rule ID, the
            // kind text and the description.
            fill.Add(index.head, {index.rest, filter::SubRuleKindText(kind), filter::SubRuleDescription(kind, values)});
        } else {
            const bool directionOut =
                kind == SubRuleKind::Ethernet && RuleObject(filter::FilterRuleDirectionOid, index.head) == "2";
            QTreeWidgetItem& item = fill.Add(index.head, {index.rest});
            // Columns 0 and 1 hold the rule and sub-rule IDs, so the kind's own fields start at
            // column 2.
            int column = 2;
            for (const std::string& cell : filter::SubRuleFieldText(kind, values, directionOut))
                screen::SetDeviceText(item, column++, cell);
        }
    });
}

void TFilterSubRuleDialog::SortRows()
{
    // The column is copied, so the comparer uses a single column for the whole sort.
    const int column = SubRuleSortColumn;
    screen::SortList(*FilterSubRuleListView, [column](const QTreeWidgetItem& a, const QTreeWidgetItem& b) {
        return CompareSubRuleTexts(a.text(column), b.text(column));
    });
}

void TFilterSubRuleDialog::FilterSubRuleListViewColumnClick(int column)
{
    // Only re-sorts the rows already listed; nothing is read from the device.
    SubRuleSortColumn = column;
    SortRows();
}

void TFilterSubRuleDialog::FilterSubRuleComboBoxChange()
{
    // The selection and the read are reset before the list is cleared, so no action runs on a row
    // of the old view. MakeColumns comes before the refresh so the new rows land in the new
    // columns.
    SelectedRuleId = 0;
    SelectedSubRuleId = 0;
    subRulesRead_.Begin();
    FilterSubRuleListView->clear();
    MakeColumns();
    RefreshBtnClick();
}

void TFilterSubRuleDialog::FilterSubRuleListViewSelectItem(QTreeWidgetItem* item, bool selected)
{
    if (!selected || item == nullptr) {
        SelectedRuleId = 0;
        SelectedSubRuleId = 0;
        SelectedSubRuleKind.clear();
        return;
    }
    SelectedRuleId = platform::StrToIntDef(item->text(0).toStdString(), 0);
    SelectedSubRuleId = platform::StrToIntDef(item->text(1).toStdString(), 0);
    const int view = FilterSubRuleComboBox->currentIndex();
    // In the all-kinds view the kind is the row's Type cell. A one-kind view has no type column,
    // so the kind comes from the view's single kind.
    SelectedSubRuleKind = view <= 0 ? item->text(2).toStdString() : filter::SubRuleKindText(filter_sub_rule::ViewAt(view).kinds.front());
}

void TFilterSubRuleDialog::DeleteSubRuleBtnClick()
{
    // The selected sub-rule is one of this showing's whole read, or none is destroyed.
    subRulesRead_.StandOnListedRow();
    // Both default-rule checks run before BeginDeviceHandler.
    if (SelectedRuleId == filter::IgmpSnoopingRuleId || SelectedRuleId == filter::DefaultRuleId) {
        platform::ui::ShowMessage("The default sub rule can't be delete.");
        return;
    }
    screen::BeginDeviceHandler();
    if (SelectedSubRuleId == 0) {
        platform::ui::ShowMessage("Please select a Sub Rule");
        return;
    }
    const std::string rule = filter::RuleIndex(SelectedRuleId);
    // The rule stays disabled afterwards: without the sub-rule it may match more than meant.
    SnmpSetList(std::vector{screen::IntegerItem(filter::FilterRuleAdminStatusOid + rule, "2")});
    // The kind text picks the table. With no match the function returns here, after the
    // admin-status write above.
    const auto kind = filter_sub_rule::KindOfText(SelectedSubRuleKind);
    if (!kind)
        return;
    // The row's OID: the kind's RowStatus column, then the rule index, a dot and the sub-rule ID.
    const std::string row = filter::SubRuleRowStatusOid(*kind) + rule + "." + std::to_string(SelectedSubRuleId);
    // The list is refreshed only when the destroy succeeds.
    if (screen::DestroyRow(row, QString::fromStdString("Delete " + filter::SubRuleKindText(*kind) + " Sub Rule failed!")))
        RefreshBtnClick();
}

void TFilterSubRuleDialog::OpenAddDialog(TSubRuleAddDialog* dialog, bool adding)
{
    if (dialog != nullptr) {
        // The same dialog serves both adding and modifying; with adding false, its Add button is
        // hidden and disabled.
        dialog->AddBtn->setEnabled(adding);
        dialog->AddBtn->setVisible(adding);
        platform::ui::ShowModal(*dialog);
    }
    // The view is rebuilt whatever was done in the dialog, and also when there is no dialog.
    FilterSubRuleComboBoxChange();
}

void TFilterSubRuleDialog::AddEthernetSubRuleBtnClick() { OpenAddDialog(AddSubRuleDialog, true); }
void TFilterSubRuleDialog::AddIPSubRuleBtnClick() { OpenAddDialog(AddIPSubRuleDialog, true); }
void TFilterSubRuleDialog::AddICMPSubRuleBtnClick() { OpenAddDialog(AddICMPSubRuleDialog, true); }
void TFilterSubRuleDialog::AddIGMPSubRuleBtnClick() { OpenAddDialog(AddIGMPSubRuleDialog, true); }
void TFilterSubRuleDialog::AddTcpSubRuleBtnClick() { OpenAddDialog(AddTCPSubRuleDialog, true); }
void TFilterSubRuleDialog::AddUdpSubRuleBtnClick() { OpenAddDialog(AddUDPSubRuleDialog, true); }
void TFilterSubRuleDialog::AddPppSubRuleBtnClick() { OpenAddDialog(AddPPPSubRuleDialog, true); }
void TFilterSubRuleDialog::ModifyEthernetSubRuleBtnClick() { OpenAddDialog(AddSubRuleDialog, false); }
void TFilterSubRuleDialog::ModifyIPSubRuleBtnClick() { OpenAddDialog(AddIPSubRuleDialog, false); }

void TFilterSubRuleDialog::ModifyHeaderBtnClick()
{
    if (SelectedRuleId == filter::IgmpSnoopingRuleId || SelectedRuleId == filter::DefaultRuleId)
        platform::ui::ShowMessage("The default sub rule can't be modified.");
    else if (SelectedSubRuleId == 0)
        platform::ui::ShowMessage("Please select a Sub Rule");
}
