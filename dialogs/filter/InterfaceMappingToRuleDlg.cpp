/*
 * Lets the operator choose a filter rule and mark the interfaces it acts on. FormShow fills the
 * rule list from the device's rule table and calls RefreshBtnClick. That call rebuilds the rows
 * from the two uplink ports and the cached PVCs, then reads the chosen rule's mapping table to set
 * marks and group boxes. It also stores what the device holds in deviceAll_ and its siblings and
 * in each row's DeviceMappedRole. Group box handlers rewrite the marks of the rows they cover, and
 * list clicks toggle single marks; ApplyBtnClick writes each row and group against that stored
 * state and lists the ones left other than asked.
 */
#include "dialogs/filter/InterfaceMappingToRuleDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcCache.h"
#include "snmp/RowStatus.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TInterfaceMappingToRuleDialog* InterfaceMappingToRuleDialog = nullptr;

namespace interface_mapping_to_rule {

// The column whose text carries the marks "V", "X" and " ", and where a click toggles a row.
constexpr int MarkColumn = 1;
// Beyond this x the pointer is over the "Mapping" column.
constexpr int MappingColumnX = 100;
// Per row: the interface index it is written with, and whether the device holds its mapping
// (as last read or written).
constexpr int InterfaceRole = Qt::UserRole + 1;
constexpr int DeviceMappedRole = Qt::UserRole + 2;

const QString Mapped = QStringLiteral("V");
const QString NotMapped = QStringLiteral("X");
const QString Covered = QStringLiteral(" ");
const char* const QosReadOnly = "This is a QoS rule and it is read-only.";

QTreeWidgetItem* AddRow(QTreeWidget& list, const std::string& caption, uint32_t interfaceIndex)
{
    // Each row starts marked "X" and not held by the device; RefreshBtnClick sets both for the
    // interfaces the mapping table names.
    QTreeWidgetItem* row = screen::AddListItem(list, caption, {"X"});
    row->setData(0, InterfaceRole, QVariant::fromValue(interfaceIndex));
    row->setData(0, DeviceMappedRole, false);
    return row;
}

}  // namespace interface_mapping_to_rule

TInterfaceMappingToRuleDialog::TInterfaceMappingToRuleDialog(QWidget* parent)
    : TDeviceDialog(parent, "InterfaceMappingToRuleDialog", "Interface Mapping to Rule Dialog")
{
    MappingInterfaceComboBox = AddCombo("MappingInterfaceComboBox", {}, [this] { MappingInterfaceComboBoxChange(); });
    MappingInterfaceComboBox->setMinimumContentsLength(28);
    RuleOrderEdit = screen::NewEdit(this, "RuleOrderEdit", true);
    RuleOrderEdit->setEnabled(false);
    RuleOrderEdit->setToolTip("1~65535");
    MappingSetListView = screen::NewListView(this, "MappingSetListView", {{" Port(vpi/vci)", 100}, {"Mapping", 61}});
    MappingSetListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MappingSetListView->setMinimumSize(190, 300);
    AllCheckBox = new QCheckBox("All interface", this);
    AllCheckBox->setObjectName("AllCheckBox");
    AllEthernetCheckBox = new QCheckBox("All ethernet", this);
    AllEthernetCheckBox->setObjectName("AllEthernetCheckBox");
    AllEoaCheckBox = new QCheckBox("All EOA", this);
    AllEoaCheckBox->setObjectName("AllEoaCheckBox");
    // A box changed by the program runs its handler too, as the groups' rows rely on it.
    connect(AllCheckBox, &QCheckBox::toggled, this, platform::ui::Guarded([this] { AllCheckBoxClick(); }));
    connect(AllEthernetCheckBox, &QCheckBox::toggled, this, platform::ui::Guarded([this] { AllEthernetCheckBoxClick(); }));
    connect(AllEoaCheckBox, &QCheckBox::toggled, this, platform::ui::Guarded([this] { AllEoaCheckBoxClick(); }));

    screen::OnSelectItem(*MappingSetListView, this, [this](QTreeWidgetItem*, bool selected) {
        MappingSetListViewSelectItem(selected);
    });
    connect(MappingSetListView, &QTreeWidget::itemClicked, this,
            platform::ui::Guarded([this](QTreeWidgetItem* item, int column) {
                MappingSetListViewSelectItem(item != nullptr && item->isSelected());
                // itemClicked gives a column, not a position: column 1 becomes x 101, past
                // MappingColumnX, and any other column becomes 0, so a click on the mark can be
                // told from one on the caption. The three calls must stay in this order, since the
                // click handler reads the two flags the first two set.
                MappingSetListViewMouseMove(column == interface_mapping_to_rule::MarkColumn ? interface_mapping_to_rule::MappingColumnX + 1 : 0);
                MappingSetListViewClick();
            }));

    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();

    auto* grid = new QGridLayout;
    grid->addWidget(screen::BuddyLabel(this, "Select a rule : ", MappingInterfaceComboBox, "Label1"), 0, 0);
    grid->addWidget(MappingInterfaceComboBox, 0, 1);
    grid->addWidget(screen::BuddyLabel(this, "Order of the Rule : ", RuleOrderEdit, "Label3"), 1, 0);
    grid->addWidget(RuleOrderEdit, 1, 1);
    QLabel* title = screen::BuddyLabel(this, "Mapping interface", MappingSetListView, "Label7");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 2, 0, 1, 2);
    grid->addWidget(MappingSetListView, 3, 0, 1, 2);
    grid->addWidget(AllCheckBox, 4, 0, 1, 2);
    grid->addWidget(AllEthernetCheckBox, 5, 0, 1, 2);
    grid->addWidget(AllEoaCheckBox, 6, 0, 1, 2);
    LayOutAboveButtons(grid, {ApplyBtn, RefreshBtn}, CancelBtn);
}

bool TInterfaceMappingToRuleDialog::IsQosChoice() const
{
    // FormShow adds the "[QoS]" prefix only on three-uplink models, and this test on the shown
    // text is what keeps those rules read-only.
    return IsThreeUplinkModel(CurrentDeviceModel()) && MappingInterfaceComboBox->currentText().startsWith("[QoS]");
}

bool TInterfaceMappingToRuleDialog::IsUplinkRow(const QTreeWidgetItem& row) const
{
    // Rows are told apart by caption: only the two uplink rows that RefreshBtnClick adds count as
    // Ethernet, and every other row is a PVC, which the EOA group covers.
    return row.text(0) == "eth-1" || row.text(0) == "eth-2";
}

void TInterfaceMappingToRuleDialog::FormShow()
{
    mappingsRead_.Begin();
    MappingInterfaceComboBox->clear();
    UseCurrentAgentAsDefault();
    const bool threeUplinks = IsThreeUplinkModel(CurrentDeviceModel());
    // Walks the rule table's third column up to tablemax::Rules entries, skipping rows whose index
    // filter::IndexText rejects; if EndedPastBound reports the walk, the list is left without a
    // selection or refresh.
    if (screen::EndedPastBound(screen::WalkTable(filter::FilterRuleEntryOid, {3}, tablemax::Rules, [&](const screen::TableRow& row) {
        const auto rule = filter::IndexText(row.index);
        if (!rule)
            return;
        std::string text = "Rule-" + *rule;
        const std::string description = row.Value(0);
        // For rule index 5 with a description beginning "[QoS]DownStream", the entry reads
        // "[QoS]DownStream Rule-5" while its data stays "5", and the data is what the refresh and
        // Apply use.
        if (threeUplinks && description.starts_with("[QoS]UpStream"))
            text = "[QoS]UpStream " + text;
        else if (threeUplinks && description.starts_with("[QoS]DownStream"))
            text = "[QoS]DownStream " + text;
        MappingInterfaceComboBox->addItem(QString::fromStdString(text), QString::fromStdString(*rule));
    })))
        return;
    if (MappingInterfaceComboBox->count() > 0)
        MappingInterfaceComboBox->setCurrentIndex(0);
    RefreshBtnClick();
}

void TInterfaceMappingToRuleDialog::MappingInterfaceComboBoxChange()
{
    const bool enabled = !IsQosChoice();
    for (QCheckBox* box : {AllCheckBox, AllEthernetCheckBox, AllEoaCheckBox})
        box->setEnabled(enabled);
    RefreshBtnClick();
}

void TInterfaceMappingToRuleDialog::RefreshBtnClick()
{
    using namespace interface_mapping_to_rule;
    // With no rule chosen nothing is cleared, so the list keeps what it showed.
    if (MappingInterfaceComboBox->count() == 0 || MappingInterfaceComboBox->currentIndex() < 0)
        return;
    ruleIdText_ = MappingInterfaceComboBox->currentData().toString().toStdString();
    mappingsRead_.Begin();
    // Stored state and boxes are reset before the rows are cleared; unchecking a box runs its
    // handler on the old rows, which are then thrown away.
    deviceAll_ = deviceAllEoa_ = deviceAllEthernet_ = false;
    AllCheckBox->setChecked(false);
    AllEoaCheckBox->setChecked(false);
    AllEthernetCheckBox->setChecked(false);
    MappingSetListView->clear();

    // If the PVC cache cannot be prepared or the agent does not answer, the list stays empty and
    // every box unchecked.
    if (!PreparePortPvcCacheForReading(PortPvcCache))
        return;
    screen::BeginDeviceHandler();
    if (AgentReachable != 1)
        return;

    std::string value;
    // An uplink row appears only when the bridge port entry reads back the expected interface
    // index: suffix 385 must read "1" for eth-1, and 386 must read "2" for eth-2.
    if (SnmpGetValue(Dot1dBasePortIfIndexOid + "385", value) == SnmpResultOk && value == "1")
        AddRow(*MappingSetListView, "eth-1", 1);
    if (SnmpGetValue(Dot1dBasePortIfIndexOid + "386", value) == SnmpResultOk && value == "2")
        AddRow(*MappingSetListView, "eth-2", 2);
    for (const CachedPvc& pvc : CachedPvcs(PortPvcCache))
        AddRow(*MappingSetListView, pvc.label, static_cast<uint32_t>(pvc.entry.EoaIfIndex));
    RuleOrderEdit->setText(QString::fromStdString(ruleIdText_));

    // Only mapping rows of the chosen rule count. Indexes -1, -2 and -3 are the groups all
    // interfaces, all EOA and all Ethernet; any other index is matched in decimal against each
    // row's InterfaceRole, so index 2 marks the eth-2 row "V" and held. An index that matches no
    // row is ignored.
    const screen::WalkResult walk = screen::WalkTable(filter::RuleInterfaceMapEntryOid, {4}, tablemax::RuleMappings, [&](const screen::TableRow& row) {
        const auto index = filter::ParseMappingIndex(row.index);
        if (!index || index->ruleText != ruleIdText_)
            return;
        const std::string& interface = index->interfaceText;
        if (interface == "-1") {
            deviceAll_ = true;
        } else if (interface == "-2") {
            deviceAllEoa_ = true;
        } else if (interface == "-3") {
            deviceAllEthernet_ = true;
        } else if (filter::IndexText(interface)) {
            for (int i = 0; i < MappingSetListView->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = MappingSetListView->topLevelItem(i);
                if (std::to_string(item->data(0, InterfaceRole).toUInt()) == interface) {
                    item->setData(0, DeviceMappedRole, true);
                    item->setText(MarkColumn, Mapped);
                    break;
                }
            }
        }
    });
    // The walk's outcome is recorded in mappingsRead_ before the early return, which leaves every
    // group box unchecked.
    mappingsRead_.Ended(walk);
    if (screen::EndedPastBound(walk))
        return;
    // The groups after the single rows, as the device returns them: a checked group covers its rows.
    // In the device's order (all Ethernet, all EOA, all interfaces): all interfaces, checked
    // last, unchecks the other two.
    if (deviceAllEthernet_)
        AllEthernetCheckBox->setChecked(true);
    if (deviceAllEoa_)
        AllEoaCheckBox->setChecked(true);
    if (deviceAll_)
        AllCheckBox->setChecked(true);
}

// A row gets the mark when it is an uplink and uplinks is true, or a PVC and pvcs is true;
// MarkRows(false, true, NotMapped) touches PVC rows only.
void TInterfaceMappingToRuleDialog::MarkRows(bool uplinks, bool pvcs, const QString& mark)
{
    for (int i = 0; i < MappingSetListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = MappingSetListView->topLevelItem(i);
        if (IsUplinkRow(*row) ? uplinks : pvcs)
            row->setText(interface_mapping_to_rule::MarkColumn, mark);
    }
}

void TInterfaceMappingToRuleDialog::AllCheckBoxClick()
{
    if (IsQosChoice())
        return;
    // Checking this box unchecks the other two groups, whose handlers run first and mark their
    // rows "X", and then marks every row covered. Unchecking it marks every row "X", so marks from
    // before the group was checked do not come back.
    if (AllCheckBox->isChecked()) {
        AllEthernetCheckBox->setChecked(false);
        AllEoaCheckBox->setChecked(false);
        MarkRows(true, true, interface_mapping_to_rule::Covered);
    } else {
        MarkRows(true, true, interface_mapping_to_rule::NotMapped);
    }
}

void TInterfaceMappingToRuleDialog::AllEthernetCheckBoxClick()
{
    if (IsQosChoice())
        return;
    if (AllEthernetCheckBox->isChecked()) {
        // Unchecking all interfaces runs that box's handler, which marks every row "X"; then only
        // the uplinks become covered, so the PVC rows come out "X".
        AllCheckBox->setChecked(false);
        MarkRows(true, false, interface_mapping_to_rule::Covered);
    } else {
        MarkRows(true, false, interface_mapping_to_rule::NotMapped);
    }
}

void TInterfaceMappingToRuleDialog::AllEoaCheckBoxClick()
{
    if (IsQosChoice())
        return;
    if (AllEoaCheckBox->isChecked()) {
        // As for Ethernet but mirrored: the PVC rows become covered and the uplink rows are left
        // "X".
        AllCheckBox->setChecked(false);
        MarkRows(false, true, interface_mapping_to_rule::Covered);
    } else {
        MarkRows(false, true, interface_mapping_to_rule::NotMapped);
    }
}

void TInterfaceMappingToRuleDialog::MappingSetListViewSelectItem(bool selected) { lastSelected_ = selected; }

void TInterfaceMappingToRuleDialog::MappingSetListViewMouseMove(int x) { overMappingColumn_ = x > interface_mapping_to_rule::MappingColumnX; }

void TInterfaceMappingToRuleDialog::MappingSetListViewClick()
{
    using namespace interface_mapping_to_rule;
    // A click counts only when the clicked row ended selected; for a QoS rule it then shows the
    // read-only message, even for a click off the mark column.
    if (!lastSelected_)
        return;
    if (IsQosChoice()) {
        platform::ui::ShowMessage(QosReadOnly);
        return;
    }
    if (!overMappingColumn_)
        return;
    // Each selected row flips between "V" and "X" in list order; the first selected row found
    // covered stops the loop, so selected rows after it keep their marks.
    for (int i = 0; i < MappingSetListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = MappingSetListView->topLevelItem(i);
        if (!row->isSelected())
            continue;
        if (row->text(MarkColumn) == Covered)
            break;
        row->setText(MarkColumn, row->text(MarkColumn) == Mapped ? NotMapped : Mapped);
    }
}

void TInterfaceMappingToRuleDialog::ApplyBtnClick()
{
    using namespace interface_mapping_to_rule;
    if (IsQosChoice()) {
        platform::ui::ShowMessage(QosReadOnly);
        return;
    }
    if (MappingInterfaceComboBox->currentIndex() < 0)
        return;
    // The rule is taken from the combo's data again, not from ruleIdText_, and std::stoi turns it
    // into the number the mapping OIDs are built with.
    const auto ruleText = filter::IndexText(MappingInterfaceComboBox->currentData().toString().toStdString());
    if (!ruleText)
        return;
    ruleIdText_ = *ruleText;
    const int32_t rule = std::stoi(ruleIdText_);
    screen::BeginDeviceHandler();
    mappingsRead_.StandOn();
    std::string unused;
    // The read of the rule's admin status is only a check that the rule answers; its value is not
    // used, and a failed read stops Apply before anything is written.
    if (SnmpGetValue(filter::FilterRuleAdminStatusOid + ruleIdText_, unused) != SnmpResultOk) {
        platform::ui::ShowMessage("Get rule original status failed!");
        return;
    }

    QStringList failed;
    const auto set = [](const std::string& oid, int32_t status) {
        return SnmpSetList(std::vector{screen::IntegerItem(oid, std::to_string(status))}) == SnmpResultOk;
    };
    // The rule is enabled before its mappings are written; a failed enable is listed as "Rule-"
    // plus the ID but does not stop the writes.
    if (!set(filter::FilterRuleAdminStatusOid + ruleIdText_, 1))
        failed << QString::fromStdString("Rule-" + ruleIdText_);
    // Every row and group is written, mapped or not. A create of a row that exists and a destroy
    // of a row that does not are refused routinely; only a row left other than asked (not made
    // active, or held and not destroyed) counts as failed. `held` follows what was written, as
    // the list is not read again.
    const auto write = [&](const QString& caption, uint32_t interface, bool wanted, bool& held) {
        const std::string oid = filter::MappingRowStatusOid(interface, rule);
        if (wanted) {
            const bool created = set(oid, RowStatusCreateAndWait);
            const bool active = set(oid, RowStatusActive);
            // held becomes true once either step succeeds; for a row that already exists the
            // create is refused but the activation passes, and that counts as done.
            held = held || created || active;
            if (!active)
                failed << caption;
        } else if (set(oid, RowStatusDestroy)) {
            held = false;
        } else if (held) {
            failed << caption;
        }
    };
    for (int i = 0; i < MappingSetListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = MappingSetListView->topLevelItem(i);
        bool held = row->data(0, DeviceMappedRole).toBool();
        write(row->text(0), row->data(0, InterfaceRole).toUInt(), row->text(MarkColumn) == Mapped, held);
        // The outcome is stored back on the row, so a second Apply without a refresh starts from
        // what was written.
        row->setData(0, DeviceMappedRole, held);
    }
    // With all interfaces checked, the EOA and Ethernet groups are destroyed before the all group
    // is made; otherwise the all group is destroyed first and each of the other two follows its
    // box. The group flags are members, so they track what was written as the rows do.
    if (AllCheckBox->isChecked()) {
        write(AllEoaCheckBox->text(), filter::AllEoaInterfaces, false, deviceAllEoa_);
        write(AllEthernetCheckBox->text(), filter::AllEthernetInterfaces, false, deviceAllEthernet_);
        write(AllCheckBox->text(), filter::AllInterfaces, true, deviceAll_);
    } else {
        write(AllCheckBox->text(), filter::AllInterfaces, false, deviceAll_);
        write(AllEoaCheckBox->text(), filter::AllEoaInterfaces, AllEoaCheckBox->isChecked(), deviceAllEoa_);
        write(AllEthernetCheckBox->text(), filter::AllEthernetInterfaces, AllEthernetCheckBox->isChecked(),
              deviceAllEthernet_);
    }

    // The failure message joins each failed caption with commas, for example "Modify failed:
    // eth-1, All EOA".
    if (failed.isEmpty())
        platform::ui::ShowMessage("Modify success");
    else
        platform::ui::ShowMessage("Modify failed: " + failed.join(", "));
}
