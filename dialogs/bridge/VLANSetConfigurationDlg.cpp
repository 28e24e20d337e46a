/*
 * Drives the dialog that adds a VLAN or changes the members of one, over SNMP. FormShow fills the
 * non-member list from the offered member captions. In modify mode it also reads the chosen VLAN's
 * egress, forbidden and untagged port lists and moves the egress rows into the member list. Join
 * and Leave then move rows between the lists, and a click on the flag column toggles V/X or U/T.
 * Add creates the row and writes the three lists; Apply writes them over an existing VLAN. Both
 * refuse while readFailure_ holds a failed read's message, and both read a partly refreshed
 * port/PVC cache again before encoding member positions.
 */
#include "dialogs/bridge/VLANSetConfigurationDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/common/ButtonRowLayout.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortList.h"
#include "snmp/PortPvcCache.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TVLANSetConfigurationDialog* VLANSetConfigurationDialog = nullptr;

namespace vlan_set_configuration {

// Column of each list row that holds its flag: V/X in the non-member list, U/T in the member list;
// column 0 holds the port caption.
constexpr int FlagColumn = 1;
// Limit on the VLAN name, counted in bytes of the device encoding; it caps typing and is checked
// again before Add.
constexpr size_t MaxNameBytes = 20;
const char* const PortListsFailed = "Set VLAN's Egress, Forbidden Egress and Untagged ports status failed.";
const char* const CacheFailed = "Get snmp information failed.";
const char* const VlanReadFailed = "Get VLAN configuratuin failed.";

// Appends a row with the caption in column 0 and the flag in FlagColumn.
QTreeWidgetItem* AddRow(QTreeWidget& list, const std::string& caption, const char* flag)
{
    return screen::AddListItem(list, caption, {flag});
}

// Turns every row of a list into its member position and whether its flag equals `flag`. For
// example, the member list with "U" gives each member, with its untagged mark set only where it
// shows U. The position comes from the caption as the device writes it.
std::vector<MemberRow> Rows(const QTreeWidget& list, const char* flag)
{
    std::vector<MemberRow> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        rows.push_back({MemberPosition(screen::ToDevice(item->text(0))), item->text(FlagColumn) == flag});
    }
    return rows;
}

// Flips each selected row on its own: a row showing `one` gets `other`, and any other text gets
// `one`. With X and V, a selection holding both V and X rows swaps each of them.
void ToggleSelectedFlags(QTreeWidget& list, const QString& one, const QString& other)
{
    for (QTreeWidgetItem* item : list.selectedItems())
        item->setText(FlagColumn, item->text(FlagColumn) == one ? other : one);
}

// Builds the SET of the static VLAN entry's columns 3, 4 and 5 for one VLAN index: the egress,
// forbidden and untagged lists in that order, the same order FormShow reads them back.
std::vector<SSnmpOidTypeValue> PortListItems(const std::string& vlan, const VlanPortLists& lists)
{
    return {screen::OctetStringItem(VlanEntryOid + "3." + vlan, lists.egress),
            screen::OctetStringItem(VlanEntryOid + "4." + vlan, lists.forbidden),
            screen::OctetStringItem(VlanEntryOid + "5." + vlan, lists.untagged)};
}

// Selects the entry whose caption equals the device value. With no match the current index stays,
// so an unknown value shows whatever was chosen before. Example: value "2" with captions 1, 2, 3
// selects index 1.
void SelectByCaption(QComboBox& box, const std::vector<std::string>& captions, const std::string& value)
{
    for (size_t i = 0; i < captions.size(); ++i)
        if (captions[i] == value)
            box.setCurrentIndex(static_cast<int>(i));
}

}  // namespace vlan_set_configuration

TVLANSetConfigurationDialog::TVLANSetConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "VLANSetConfigurationDialog", "VLAN Set Configuration Dialog")
{
    using screen::BuddyLabel;
    VLANSetEdit1 = new QLineEdit(this);
    VLANSetEdit1->setObjectName("VLANSetEdit1");
    // Four characters hold the largest allowed ID, 4095; AddBtnClick still checks the range.
    VLANSetEdit1->setMaxLength(4);
    VLANSetEdit1->setToolTip("2~4095 , 1 reserved for default VLAN ID");
    Label9 = BuddyLabel(this, "VLAN ID : ", VLANSetEdit1, "Label9");
    VLANSetEdit2 = new QLineEdit(this);
    VLANSetEdit2->setObjectName("VLANSetEdit2");
    screen::LimitTyping(*VLANSetEdit2, vlan_set_configuration::MaxNameBytes);
    VLANSetEdit2->setToolTip("VLAN name's length limited to 20");
    Label2 = BuddyLabel(this, "VLAN Name :  ", VLANSetEdit2, "Label2");
    VLANSetComboBox1 = AddCombo("VLANSetComboBox1", {}, [this] { VLANSetComboBox1Change(); });
    VLANSetComboBox1->setMaxVisibleItems(18);
    Label1 = BuddyLabel(this, "Select a VLAN : ", VLANSetComboBox1, "Label1");

    VLANSetListView1 = screen::NewListView(this, "VLANSetListView1", {{" Port(vpi/vci)", 100}, {"Forbidden", 72}});
    VLANSetListView2 = screen::NewListView(this, "VLANSetListView2", {{" Port(vpi/vci)", 100}, {"U/T", 41}});
    VLANSetListView1->setToolTip(
        "Please click X/V field to change it. (V : Forbidden Egress, X : Not Forbidden Egress )");
    VLANSetListView2->setToolTip("Please click U/T field to change it. (U : Untagged , T : Tagged)");
    // Extended selection lets Join, Leave and a flag click act on many rows at once.
    for (QTreeWidget* list : {VLANSetListView1, VLANSetListView2})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(VLANSetListView1, &QTreeWidget::itemClicked, this,
            platform::ui::Guarded([this](QTreeWidgetItem*, int column) { VLANSetListView1Click(column); }));
    connect(VLANSetListView2, &QTreeWidget::itemClicked, this,
            platform::ui::Guarded([this](QTreeWidgetItem*, int column) { VLANSetListView2Click(column); }));
    Label7 = BuddyLabel(this, "Non VLAN member", VLANSetListView1, "Label7");
    Label10 = BuddyLabel(this, "VLAN member", VLANSetListView2, "Label10");

    JoinBtn = AddButton("JoinBtn", ">>", [this] { JoinBtnClick(); });
    JoinBtn->setToolTip("Join");
    LeaveBtn = AddButton("LeaveBtn", "<<", [this] { LeaveBtnClick(); });
    LeaveBtn->setToolTip("Leave");

    VLANSetComboBox2 = AddCombo("VLANSetComboBox2", {"restricted", "unrestricted", "residential"});
    Label4 = BuddyLabel(this, "Full Bridging Status : ", VLANSetComboBox2, "Label4");
    VLANSetComboBox3 = AddCombo("VLANSetComboBox3", {"enable", "disable"});
    Label5 = BuddyLabel(this, "Flood Support Status : ", VLANSetComboBox3, "Label5");
    VLANSetComboBox4 = AddCombo("VLANSetComboBox4", {"enable", "disable"});
    Label6 = BuddyLabel(this, "Broadcast Support Status : ", VLANSetComboBox4, "Label6");
    // The three status combos stay hidden, but FormShow still sets them from the VLAN it reads.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label4, VLANSetComboBox2, Label5, VLANSetComboBox3, Label6,
                                                           VLANSetComboBox4})
        hidden->hide();

    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    Button1 = AddButton("Button1", "test", [this] { Button1Click(); });
    Button1->hide();
    CancelBtn = AddExitButton();

    auto* head = new QGridLayout;
    head->addWidget(Label9, 0, 0);
    head->addWidget(VLANSetEdit1, 0, 1);
    head->addWidget(Label2, 0, 2);
    head->addWidget(VLANSetEdit2, 0, 3);
    head->addWidget(Label1, 1, 0, 1, 2);
    head->addWidget(VLANSetComboBox1, 1, 2, 1, 2);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(JoinBtn);
    moves->addWidget(LeaveBtn);
    moves->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(Label7, 0, 0);
    lists->addWidget(Label10, 0, 2);
    lists->addWidget(VLANSetListView1, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(VLANSetListView2, 1, 2);
    auto* content = new QVBoxLayout;
    content->addLayout(head);
    content->addLayout(lists);
    ::LayOutAboveButtons(*this, content, {AddBtn, ApplyBtn, RefreshBtn, Button1}, CancelBtn);
    resize(460, 480);
    // Both modes' widgets exist from here on; a mode only decides which are shown, and a new
    // dialog is in modify mode.
    SetModifyMode();
}

void TVLANSetConfigurationDialog::SetAddMode()
{
    // Add mode hides the VLAN chooser and shows the ID and name fields. Apply is hidden as well as
    // disabled, which is what InModifyMode reads.
    setWindowTitle("Add VLAN Configuration Dialog");
    ApplyBtn->hide();
    ApplyBtn->setEnabled(false);
    AddBtn->show();
    AddBtn->setEnabled(true);
    Label1->hide();
    VLANSetComboBox1->hide();
    for (QWidget* shown : std::initializer_list<QWidget*>{Label9, VLANSetEdit1, Label2, VLANSetEdit2})
        shown->show();
}

void TVLANSetConfigurationDialog::SetModifyMode()
{
    setWindowTitle("VLAN Set Configuration Dialog");
    ApplyBtn->show();
    ApplyBtn->setEnabled(true);
    AddBtn->hide();
    AddBtn->setEnabled(false);
    Label1->show();
    VLANSetComboBox1->show();
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label9, VLANSetEdit1, Label2, VLANSetEdit2})
        hidden->hide();
}

// The mode is read from Apply's visibility, so whatever shows or hides Apply decides which path
// FormShow takes.
bool TVLANSetConfigurationDialog::InModifyMode() const { return !ApplyBtn->isHidden(); }

void TVLANSetConfigurationDialog::FormShow()
{
    using namespace vlan_set_configuration;
    screen::BeginDeviceHandler();
    // A read that fails leaves no rows of an earlier one to be written to this VLAN.
    VLANSetListView1->clear();
    VLANSetListView2->clear();
    read_ = {};
    // Set before the cache is prepared, so if preparing it fails, Add and Apply refuse with this
    // message instead of writing empty lists.
    readFailure_ = CacheFailed;
    if (!PreparePortPvcCacheForReading(PortPvcCache))
        return;
    VLANSetEdit1->clear();
    VLANSetEdit2->clear();
    const bool modify = InModifyMode();
    VlanPortLists read;
    std::string full, flood, broadcast;
    if (modify) {
        // Columns 3 to 5 are the three port lists and 6 to 8 the three status values. GET
        // positions follow the order added: RawValue 0 to 2 and Value 3 to 5 map to columns 3 to
        // 8.
        const std::string vlan = VlanIdAt(VLANSetComboBox1->currentIndex());
        SNMPGet get;
        for (const int column : {3, 4, 5, 6, 7, 8})
            get.AddOid(VlanEntryOid + std::to_string(column) + "." + vlan);
        // An empty ID means the combo index names no VLAN; either failure is recorded so that the
        // lists are not written.
        if (vlan.empty() || get.Get() != SnmpResultOk) {
            readFailure_ = VlanReadFailed;
            platform::ui::ShowMessage(readFailure_);
            return;
        }
        // A missing raw value leaves that list empty.
        for (const auto& [position, list] : {std::pair{0, &read.egress}, {1, &read.forbidden}, {2, &read.untagged}})
            if (const std::string* raw = get.RawValue(position))
                *list = *raw;
        full = get.Value(3);
        flood = get.Value(4);
        broadcast = get.Value(5);
    }
    // Only a complete read gets here, so read_ and an empty readFailure_ describe the same VLAN.
    read_ = read;
    readFailure_.clear();
    for (const std::string& caption : OfferedMemberCaptions()) {
        const int32_t position = MemberPosition(caption);
        // Every offered caption starts as a non-member, flagged V if the forbidden list holds its
        // position. In modify mode the rows in the egress list are selected to mark them for the
        // move below.
        QTreeWidgetItem* row = AddRow(*VLANSetListView1, caption, PortListHas(read.forbidden, position) ? "V" : "X");
        row->setSelected(modify && PortListHas(read.egress, position));
    }
    if (modify) {
        // Device values 1, 2 and 3 map onto restricted, unrestricted and residential; for example,
        // full bridging "3" selects residential.
        SelectByCaption(*VLANSetComboBox2, {"1", "2", "3"}, full);
        SelectByCaption(*VLANSetComboBox3, {"1", "2"}, flood);
        SelectByCaption(*VLANSetComboBox4, {"1", "2"}, broadcast);
        // The current members move over with their tagging from the list just read.
        std::vector<QTreeWidgetItem*> members;
        for (QTreeWidgetItem* item : VLANSetListView1->selectedItems())
            members.push_back(item);
        for (QTreeWidgetItem* item : members) {
            // The member's U or T comes from the untagged list just read; the non-member row is
            // deleted after its member row is added.
            const int32_t position = MemberPosition(screen::ToDevice(item->text(0)));
            AddRow(*VLANSetListView2, screen::ToDevice(item->text(0)), PortListHas(read.untagged, position) ? "U" : "T");
            delete item;
        }
        SortMemberList(*VLANSetListView2);
    } else {
        // Add mode starts with every offered port a non-member and nothing selected.
        VLANSetListView1->clearSelection();
    }
}

// Refresh, like a change of VLAN, reads everything again and drops unsaved moves and flag changes.
void TVLANSetConfigurationDialog::RefreshBtnClick() { FormShow(); }

void TVLANSetConfigurationDialog::VLANSetComboBox1Change() { RefreshBtnClick(); }

void TVLANSetConfigurationDialog::JoinBtnClick()
{
    const QList<QTreeWidgetItem*> selected = VLANSetListView1->selectedItems();
    // With nothing selected Join does nothing, without the message that Leave shows.
    if (selected.isEmpty())
        return;
    // With no VLAN chosen (index -1), the first VLAN is used. Only its untagged list, column 5, is
    // read: a port that VLAN already sends untagged joins as U, and every other joins as T.
    const int choice = VLANSetComboBox1->currentIndex();
    const std::string vlan = VlanIdAt(choice >= 0 ? choice : 0);
    SNMPGet get;
    get.AddOid(VlanEntryOid + "5." + vlan);
    if (vlan.empty() || get.Get() != SnmpResultOk) {
        platform::ui::ShowMessage("get vlan snmp failed");
        return;
    }
    const std::string* raw = get.RawValue(0);
    const std::string list = raw != nullptr ? *raw : std::string();
    // The rows' positions come from the cache: one that a refresh left in part is read again.
    if (!ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
        return;
    // New rows are added before any row is deleted, so the loop's indices stay valid.
    for (int i = 0; i < VLANSetListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = VLANSetListView1->topLevelItem(i);
        if (!item->isSelected())
            continue;
        const std::string caption = screen::ToDevice(item->text(0));
        vlan_set_configuration::AddRow(*VLANSetListView2, caption, PortListHas(list, MemberPosition(caption)) ? "U" : "T");
    }
    for (QTreeWidgetItem* item : selected)
        delete item;
    SortMemberList(*VLANSetListView2);
}

void TVLANSetConfigurationDialog::LeaveBtnClick()
{
    const QList<QTreeWidgetItem*> selected = VLANSetListView2->selectedItems();
    if (selected.isEmpty()) {
        platform::ui::ShowMessage("Please select one item in VLAN member list at least.");
        return;
    }
    for (int i = 0; i < VLANSetListView2->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = VLANSetListView2->topLevelItem(i);
        // Rows leaving the VLAN go back unforbidden (X), whatever their flag was before.
        if (item->isSelected())
            vlan_set_configuration::AddRow(*VLANSetListView1, screen::ToDevice(item->text(0)), "X");
    }
    for (QTreeWidgetItem* item : selected)
        delete item;
    SortMemberList(*VLANSetListView1);
}

void TVLANSetConfigurationDialog::VLANSetListView1Click(int column)
{
    if (column == vlan_set_configuration::FlagColumn)
        vlan_set_configuration::ToggleSelectedFlags(*VLANSetListView1, "X", "V");
}

void TVLANSetConfigurationDialog::VLANSetListView2Click(int column)
{
    if (column == vlan_set_configuration::FlagColumn)
        vlan_set_configuration::ToggleSelectedFlags(*VLANSetListView2, "U", "T");
}

bool TVLANSetConfigurationDialog::RefusedAfterFailedRead()
{
    // An empty message means the last read succeeded; otherwise the stored message is shown, for
    // example "Get snmp information failed." after the cache could not be prepared.
    if (readFailure_.isEmpty())
        return false;
    platform::ui::ShowMessage(readFailure_);
    return true;
}

VlanPortLists TVLANSetConfigurationDialog::ListsToWrite() const
{
    // Members flagged U become untagged and non-members flagged V become forbidden; the lists last
    // read are handed over as read_, which is empty in add mode.
    return EncodeVlanMembers(vlan_set_configuration::Rows(*VLANSetListView2, "U"), vlan_set_configuration::Rows(*VLANSetListView1, "V"), read_);
}

void TVLANSetConfigurationDialog::AddBtnClick()
{
    using namespace vlan_set_configuration;
    // Checks run in order: failed read, the empty-member question, name length, ID range, then
    // empty name; the first one to fail stops the add.
    if (RefusedAfterFailedRead())
        return;
    if (VLANSetListView2->topLevelItemCount() == 0 &&
        !platform::ui::AskYesNo("Are you sure you want to add a VLAN without egress pvc?"))
        return;
    const int32_t id = platform::StrToInt(screen::ToDevice(VLANSetEdit1->text()));
    const std::string name = screen::FieldBytes(*VLANSetEdit2);
    if (name.size() > MaxNameBytes) {
        platform::ui::ShowMessage("VLAN name's length limited to 20.");
        return;
    }
    // ID 1 is refused here; it is the default VLAN, which only Apply changes, and only after a
    // question.
    if (id < 2 || id > 4095) {
        platform::ui::ShowMessage("VLAN ID should be between 2~4095.");
        return;
    }
    if (name.empty()) {
        platform::ui::ShowMessage("VLAN Name shouldn't be empty.");
        return;
    }
    screen::BeginDeviceHandler();
    VlanListRead.StandOn();
    // The ID as the device numbers it: "010" and "$A" are VLAN 10.
    const std::string vlan = std::to_string(id);
    // An ID or a name already in the cached VLAN lists stops the add. Names are compared only
    // where the name list has an entry at that index.
    for (size_t i = 0; i < VlanIdTexts.size(); ++i) {
        if (VlanIdTexts[i] == vlan) {
            platform::ui::ShowMessage("Can't add a VLAN with existed VLAN ID.");
            return;
        }
        if (i < VlanNameTexts.size() && VlanNameTexts[i] == name) {
            platform::ui::ShowMessage("Can't add a VLAN with existed VLAN name.");
            return;
        }
    }
    // The members' positions come from the cache: one that a refresh left in part is read again.
    if (!ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
        return;
    // Empty base lists, since a new VLAN has no earlier members to keep.
    const VlanPortLists lists = EncodeVlanMembers(Rows(*VLANSetListView2, "U"), Rows(*VLANSetListView1, "V"), {});
    // RowStatus 4 is createAndGo in the SNMPv2 RowStatus convention, so the row is created and
    // made active in the same SET as its name.
    const std::vector<SSnmpOidTypeValue> create = {screen::IntegerItem(VlanRowStatusOid + vlan, "4"),
                                                   screen::OctetStringItem(VlanEntryOid + "2." + vlan, name)};
    if (SnmpSetList(create) != SnmpResultOk) {
        // No row, so no port lists: they would land on nothing or on someone else's VLAN.
        platform::ui::ShowMessage("create vlan static failed");
        accept();
        return;
    }
    // Records the created row so that, if the port lists fail, Undo removes it and no VLAN is left
    // without the members shown; Keep drops the record.
    screen::RowUndo undo;
    undo.Created(VlanRowStatusOid + vlan);
    if (SnmpSetList(PortListItems(vlan, lists)) != SnmpResultOk) {
        platform::ui::ShowMessage(QString(PortListsFailed) +
                                  "\n\nMaybe you assigned status on a not existed port.\n\n"
                                  "Or maximum number of ethernet ports for the residential vlan exceeded.");
        undo.Undo();
    } else {
        undo.Keep();
    }
    // The dialog closes on success or failure, and an open VLAN list, if any, is refreshed to show
    // the result.
    accept();
    if (VlanList* list = platform::ui::LiveInstance<VlanList>::Get())
        list->RefreshBtnClick();
}

void TVLANSetConfigurationDialog::ApplyBtnClick()
{
    if (RefusedAfterFailedRead())
        return;
    if (VLANSetListView2->topLevelItemCount() == 0 &&
        !platform::ui::AskYesNo("Are you sure you want to modify the VLAN without egress pvc?"))
        return;
    const std::string vlan = VlanIdAt(VLANSetComboBox1->currentIndex());
    // VLAN 1 is the default; changing it needs a second yes.
    if (vlan == "1" && !platform::ui::AskYesNo("Are you sure you want to modify the default VLAN?"))
        return;
    screen::BeginDeviceHandler();
    // The members' positions come from the cache: one that a refresh left in part is read again.
    if (!ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
        return;
    // An empty ID goes straight to the failure message without any SET.
    if (!vlan.empty() && SnmpSetList(vlan_set_configuration::PortListItems(vlan, ListsToWrite())) == SnmpResultOk)
        platform::ui::ShowMessage("Modify success");
    else
        platform::ui::ShowMessage(QString(vlan_set_configuration::PortListsFailed) +
                                  "\nMaybe you assigned status on a not existed Port_PVC.\n\n"
                                  "Or maximum number of ethernet ports for the residential vlan exceeded.");
    accept();
    if (VlanList* list = platform::ui::LiveInstance<VlanList>::Get())
        list->RefreshBtnClick();
}

void TVLANSetConfigurationDialog::Button1Click()
{
    screen::BeginDeviceHandler();
    std::string list(PortListOctets, '\0');
    const unsigned char head[] = {0xFF, 0x03, 0xF0, 0x00, 0x00, 0xE0};
    std::copy(std::begin(head), std::end(head), list.begin());
    const std::vector<SSnmpOidTypeValue> items = {screen::OctetStringItem(VlanEntryOid + "3.211", list)};
    if (SnmpSetList(items) != SnmpResultOk)
        platform::ui::ShowMessage("test failed");
}
