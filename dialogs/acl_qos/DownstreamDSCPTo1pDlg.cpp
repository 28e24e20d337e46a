#include "dialogs/acl_qos/DownstreamDSCPTo1pDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TDownstreamDSCPTo1pDialog* DownstreamDSCPTo1pDialog = nullptr;

namespace downstream_dscp_to1p {

using filter::FilterRuleEntryOid;

constexpr int Priorities = 8;
constexpr int32_t SetPriority = 3;
constexpr int32_t Enabled = 1;
constexpr int32_t Disabled = 2;
constexpr int32_t SubRuleMatchValue = 1;
// The first Ethernet uplink, where the rules apply.
constexpr uint32_t FirstUplink = 1;

std::string RuleColumn(int column, int64_t rule) { return FilterRuleEntryOid + std::to_string(column) + "." + std::to_string(rule); }
std::string IpSubRuleColumn(int column, int64_t rule)
{
    return filter::IpSubRuleEntryOid + std::to_string(column) + "." + std::to_string(rule) + ".1";
}
std::string MappingColumn(int column, int64_t rule)
{
    return filter::RuleInterfaceMapEntryOid + std::to_string(column) + "." + std::to_string(FirstUplink) + ".1." +
           std::to_string(rule);
}

// The rule table read over columns 3, 5 and 15: each rule's ID with its description.
struct RuleRead {
    int64_t id;
    std::string description;
};
struct RuleTable {
    std::vector<RuleRead> rules;
    screen::WalkResult walk;  // how the walk ended: inside the table, or at its end
};
RuleTable ReadRules()
{
    RuleTable table;
    SNMPTable walk(FilterRuleEntryOid, {3, 3, 5, 15}, tablemax::Rules);  // the count, then the columns
    const std::string prefix = FilterRuleEntryOid + "3.";
    for (;;) {
        const SnmpResult result = walk.Next();
        if (result != SnmpResultOk) {
            table.walk = screen::EndOf(walk);
            break;
        }
        const std::string oid = walk.Oid(0);
        const auto id = filter::IndexText(oid.size() > prefix.size() ? oid.substr(prefix.size()) : std::string());
        if (!id)
            continue;
        table.rules.push_back({platform::StrToInt64(*id), walk.Value(0)});
    }
    return table;
}

// Removes one downstream rule: its mappings, its sub-rule 1, the rule. True when the rule is
// gone. A walk of the mapping table that stops inside it leaves the rule as it is and is kept
// in `broken`.
bool RemoveRule(int64_t rule, screen::WalkResult& broken)
{
    bool mappingsGone = true;
    std::vector<std::string> mappings;
    const screen::WalkResult walk = screen::WalkTable(filter::RuleInterfaceMapEntryOid, {4, 5}, tablemax::RuleMappings, [&](const screen::TableRow& row) {
        if (row.Value(0) == std::to_string(rule))
            mappings.push_back(filter::RuleInterfaceMapRowStatusOid + row.index);
    });
    broken = walk;
    if (broken.PastBound())
        return false;
    for (const std::string& mapping : mappings)
        mappingsGone = screen::Destroy(mapping) == SnmpResultOk && mappingsGone;
    const SSnmpOidTypeValue disable[] = {screen::IntegerItem(RuleColumn(5, rule), Disabled)};
    (void)SnmpSetList(disable);
    // A rule left by an interrupted creation may have no sub-rule; the rule's own destroy says
    // whether anything still hangs on it.
    (void)screen::Destroy(IpSubRuleColumn(20, rule));
    return screen::Destroy(RuleColumn(15, rule)) == SnmpResultOk && mappingsGone;
}

// Creates the rule of one DSCP with its sub-rule and mapping; a refused step takes back what
// was made. True when all of it stands.
bool CreateRule(int64_t rule, const std::string& name, int priority)
{
    screen::RowUndo undo;
    const SSnmpOidTypeValue setA[] = {screen::IntegerItem(RuleColumn(15, rule), RowStatusCreateAndGo),
                                      screen::IntegerItem(RuleColumn(2, rule), SetPriority),
                                      screen::OctetStringItem(RuleColumn(3, rule), DownstreamRulePrefix + name),
                                      screen::IntegerItem(RuleColumn(4, rule), priority)};
    if (SnmpSetList(setA) != SnmpResultOk)
        return false;
    undo.Created(RuleColumn(15, rule));
    const SSnmpOidTypeValue setB[] = {screen::IntegerItem(IpSubRuleColumn(20, rule), RowStatusCreateAndGo),
                                      screen::IntegerItem(IpSubRuleColumn(16, rule), TosByteOfDscp(name)),
                                      screen::IntegerItem(IpSubRuleColumn(19, rule), SubRuleMatchValue)};
    if (SnmpSetList(setB) != SnmpResultOk)
        return false;
    undo.Created(IpSubRuleColumn(20, rule));
    const SSnmpOidTypeValue setC[] = {screen::IntegerItem(RuleColumn(5, rule), Enabled), screen::IntegerItem(RuleColumn(6, rule), Enabled)};
    if (SnmpSetList(setC) != SnmpResultOk)
        return false;
    const SSnmpOidTypeValue setD[] = {screen::IntegerItem(MappingColumn(5, rule), RowStatusCreateAndGo),
                                      screen::IntegerItem(MappingColumn(4, rule), rule)};
    if (SnmpSetList(setD) != SnmpResultOk)
        return false;
    undo.Keep();
    return true;
}

}  // namespace downstream_dscp_to1p

TDownstreamDSCPTo1pDialog::TDownstreamDSCPTo1pDialog(QWidget* parent)
    : TDeviceDialog(parent, "DownstreamDSCPTo1pDialog", "Downstream DSCP To 802.1p")
{
    QStringList priorities;
    for (int p = 0; p < downstream_dscp_to1p::Priorities; ++p)
        priorities << QString::number(p);
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < DscpCodeTable.size(); ++i) {
        const char* name = DscpCodeTable[i].name;
        auto* box = new QCheckBox(QString::fromLatin1(name), this);
        box->setObjectName(QString::fromLatin1(name));
        const QByteArray listName = QByteArray(name) + "Pri";
        QComboBox* list = AddCombo(listName.constData(), priorities);
        list->setCurrentIndex(0);
        auto* arrow = new QLabel(" --> 802.1p", this);
        arrow->setBuddy(list);
        const int row = static_cast<int>(i);
        grid->addWidget(box, row, 0);
        grid->addWidget(arrow, row, 1);
        grid->addWidget(list, row, 2);
        DscpCheckBoxes[i] = box;
        DscpPriorityBoxes[i] = list;
    }
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    ApplyButton = AddButton("ApplyButton", "&Apply", [this] { ApplyButtonClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(grid, {RefreshButton, ApplyButton}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
}

QCheckBox* TDownstreamDSCPTo1pDialog::CheckBoxOfDscp(const std::string& name) const
{
    const auto position = DscpPosition(name);
    return position ? DscpCheckBoxes[*position] : nullptr;
}

QComboBox* TDownstreamDSCPTo1pDialog::PriorityBoxOfDscp(const std::string& name) const
{
    const auto position = DscpPosition(name);
    return position ? DscpPriorityBoxes[*position] : nullptr;
}

void TDownstreamDSCPTo1pDialog::FormShow() { RefreshButtonClick(); }

void TDownstreamDSCPTo1pDialog::RefreshButtonClick()
{
    for (size_t i = 0; i < DscpCodeTable.size(); ++i) {
        DscpCheckBoxes[i]->setChecked(false);
        DscpPriorityBoxes[i]->setCurrentIndex(0);
    }
    screen::BeginDeviceHandler();
    const std::string prefix = DownstreamRulePrefix;
    ticksRead_.Begin();
    const screen::WalkResult walk = screen::WalkTable(downstream_dscp_to1p::FilterRuleEntryOid, {3, 4}, tablemax::Rules, [&](const screen::TableRow& row) {
        const std::string description = row.Value(0);
        if (!description.starts_with(prefix))
            return;
        const std::string name = description.substr(prefix.size());
        QCheckBox* box = CheckBoxOfDscp(name);
        if (box == nullptr)
            return;
        box->setChecked(true);
        const int32_t priority = platform::StrToIntDef(row.Value(1), -1);
        PriorityBoxOfDscp(name)->setCurrentIndex(priority >= 0 && priority < downstream_dscp_to1p::Priorities ? priority : -1);
    });
    ticksRead_.Ended(walk);
    screen::EndedPastBound(walk);
}

void TDownstreamDSCPTo1pDialog::ApplyButtonClick()
{
    using namespace downstream_dscp_to1p;
    int ticked = 0;
    for (size_t i = 0; i < DscpCodeTable.size(); ++i) {
        if (!DscpCheckBoxes[i]->isChecked())
            continue;
        ++ticked;
        // A priority the device gave outside 0 to 7 shows none; nothing unread is sent.
        if (DscpPriorityBoxes[i]->currentIndex() < 0) {
            platform::ui::ShowMessage(DscpPriorityUnread);
            return;
        }
    }
    if (ticked > MaxDownstreamRules) {
        platform::ui::ShowMessage(TooManyDscps);
        return;
    }
    screen::BeginDeviceHandler();
    ticksRead_.StandOn();

    // Removal: every rule of the dialog, whatever DSCP it names. A refused step does not stop
    // the new rules; a rule left standing is said in the closing message.
    const RuleTable before = ReadRules();
    screen::WalkResult broken = before.walk;
    bool removed = true;
    for (const RuleRead& rule : before.rules)
        if (!broken.PastBound() && rule.description.starts_with(DownstreamRulePrefix))
            removed = RemoveRule(rule.id, broken) && removed;
    // A table read only in part is not worked through: no ID above it is known.
    const RuleTable after = broken.PastBound() ? RuleTable{} : ReadRules();
    if (screen::EndedPastBound(screen::FirstBreak(broken, after.walk)))
        return;
    int64_t highest = after.rules.empty() ? 0 : after.rules.back().id;
    bool allMade = removed;
    for (size_t i = 0; i < DscpCodeTable.size(); ++i) {
        if (!DscpCheckBoxes[i]->isChecked())
            continue;
        ++highest;
        allMade = CreateRule(highest, DscpCodeTable[i].name, DscpPriorityBoxes[i]->currentIndex()) && allMade;
    }
    platform::ui::ShowMessage(allMade ? "Set success." : "Set failed!");
    RefreshButtonClick();
}
