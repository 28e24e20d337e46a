/*
 * Lists the device's upstream QoS bindings and lets the operator delete a row of them. A refresh
 * walks the IRL interface map and, for each PVC found, reads the bridge port's default priority,
 * finds the PVC's row and walks the rule mappings of its EOA interface. Each rule whose
 * description carries the upstream prefix and a DSCP name is filed in Tree by DSCP, priority and
 * profile. Tree is then flattened into list rows, and RowItems is kept parallel to the row
 * positions. Delete relies on listed_ and RowItems from the last refresh, so a refresh must come
 * first; FormShow runs one.
 */
#include "dialogs/acl_qos/UpstreamDlg.h"

#include <algorithm>
#include <optional>

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/acl_qos/AddUpstreamDlg.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcWalk.h"
#include "snmp/PvcLabel.h"
#include "snmp/RowStatus.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/ui/WaitingDlg.h"
#include "snmp/TableBounds.h"

TUpstreamDialog* UpstreamDialog = nullptr;

namespace upstream {

// DSCP, default 802.1p, IRL profile and the first PVC label. Extra label columns go past these,
// and each refresh cuts the list back to four.
constexpr int StandardColumns = 4;
constexpr int LabelColumnWidth = 80;
// The admin status written to a rule that no interface maps any longer.
constexpr int32_t Disabled = 2;

// The waiting dialog from the first to the last step of a refresh, however it ends.
class WaitingScope {
public:
    WaitingScope() { OpenWaitingDialog(); }
    ~WaitingScope() { CloseWaitingDialog(); }
    void Progress(int percent)
    {
        percent_ = percent;
        SetWaitingProgress(percent);
    }
    // Lets the counting walk step the progress up from whatever value the last step left.
    int Percent() const { return percent_; }

private:
    int percent_ = 0;
};

// Yields none rather than raising when no index text is found or it does not convert, so the
// caller just skips that row.
std::optional<int64_t> Number(const std::string& text)
{
    const auto index = filter::IndexText(text);
    if (!index)
        return std::nullopt;
    try {
        return platform::StrToInt64(*index);
    } catch (const platform::ClassLibraryError&) {
        return std::nullopt;
    }
}

// The private PVC table row whose AAL5 interface is `pvcIfIndex`: "A.VPI.VCI", or "". Keeps
// in `broken` a walk that stopped inside the table (FirstBreak).
std::string PvcRowOf(const std::string& pvcIfIndex, screen::WalkResult& broken)
{
    // The walk starts from PvcAal5IfIndexOid with its last three characters removed. The returned
    // row index is the matched OID past the full PvcAal5IfIndexOid.
    SNMPTable walk(PvcAal5IfIndexOid.substr(0, PvcAal5IfIndexOid.size() - 3), {1, 12}, tablemax::Pvcs);
    while (walk.Next() == SnmpResultOk)
        if (walk.Value(0) == pvcIfIndex) {
            const std::string oid = walk.Oid(0);
            return oid.size() > PvcAal5IfIndexOid.size() ? oid.substr(PvcAal5IfIndexOid.size()) : std::string();
        }
    // Only a walk that found no match gets here, and its end is merged into `broken`.
    broken = screen::FirstBreak(broken, screen::EndOf(walk));
    return "";
}

// Whether any interface (groups aside) still has `rule` mapped; none when the walk of the
// mapping table stopped inside it, so that nothing is known.
std::optional<bool> RuleStillMapped(const std::string& rule)
{
    bool used = false;
    const screen::WalkResult walk = screen::WalkTable(filter::RuleInterfaceMapEntryOid, {4}, tablemax::RuleMappings, [&](const screen::TableRow& row) {
        // Once a match is found, later rows are ignored. Rows whose index holds a '-' are never
        // counted as mappings.
        if (used || row.index.find('-') != std::string::npos)
            return;
        const auto parsed = filter::ParseMappingIndex(row.index);
        used = parsed && parsed->ruleText == rule;
    });
    // A match found before the walk broke is still a sure true; only a miss on a broken walk is
    // unknown.
    if (walk.PastBound() && !used)
        return std::nullopt;
    return used;
}

}  // namespace upstream

const screen::TableSpec& UpstreamBindingTable()
{
    static const screen::TableSpec table{"UpstreamListView", IrlInterfaceMapEntryOid, {2}, tablemax::Interfaces};
    return table;
}

void UpstreamRuleTree::Clear()
{
    for (auto& priorities : groups)
        for (auto& profiles : priorities)
            profiles.clear();
}

TUpstreamDialog::TUpstreamDialog(QWidget* parent) : TDeviceDialog(parent, "UpstreamDialog", "Upstream QoS")
{
    UpstreamListView = screen::NewListView(
        this, UpstreamBindingTable().list,
        {{"DSCP", 60}, {"Default 802.1p", 100}, {"IRL Profile", 80}, {"Port-Vpi/Vci", upstream::LabelColumnWidth}});
    UpstreamListView->header()->setSectionsClickable(false);
    UpstreamListView->setMinimumSize(480, 240);
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [this] { DeleteBtnClick(); });
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(UpstreamListView);
    LayOutAboveButtons(content, {RefreshBtn, DeleteBtn, AddBtn}, CancelBtn);
}

void TUpstreamDialog::FormShow() { RefreshBtnClick(); }

void TUpstreamDialog::RefreshBtnClick()
{
    using namespace upstream;
    // A walk that stops inside its table ends the refresh with the failure, once the waiting
    // dialog has closed; what was gathered until then is listed.
    screen::WalkResult broken;
    {
        WaitingScope waiting;
        // Opens the record that NoteGet and Ended complete below and that DeleteBtnClick's StandOn
        // checks.
        listed_.Begin();
        Tree.Clear();
        waiting.Progress(3);
        UpstreamListView->clear();
        RowItems.clear();
        if (UpstreamListView->columnCount() > StandardColumns)
            UpstreamListView->setColumnCount(StandardColumns);
        waiting.Progress(4);
        screen::BeginDeviceHandler();

        const screen::TableSpec& bindings = UpstreamBindingTable();
        // The first walk only counts rows. It moves the progress up one per row, from 4 to at most
        // 10.
        const screen::WalkResult counted = screen::WalkTable(bindings.entryOid, bindings.columns, bindings.maxRows, [&](const screen::TableRow&) {
            if (waiting.Percent() < 10)
                waiting.Progress(waiting.Percent() + 1);
        });
        broken = counted;
        const int rows = counted;
        // The rest of the bar is shared by the labels. For example, 30 rows give a step of 3,
        // while more than 90 rows give 0 and the bar stays put until it reaches 100.
        const int step = rows > 0 ? 90 / rows : 0;

        // When the count walk broke, the listing walk is not run at all.
        const screen::WalkResult listed = broken.PastBound() ? screen::WalkResult{} : screen::WalkTable(bindings.entryOid, bindings.columns, bindings.maxRows, [&](const screen::TableRow& row) {
            const auto p = Number(row.index);
            // Once a PVC lookup or a mapping walk has broken, later rows do no more device reads.
            if (!p || broken.PastBound())
                return;
            const std::string profile = row.Value(0);
            // With the offsets, AAL5 interface 300 gives bridge port 103 and, below, EOA interface
            // 685.
            const std::string bridgePort = std::to_string(*p - UpstreamBridgePortOffset);
            screen::ScreenRead priorityRead({Dot1dPortDefaultUserPriorityOid + bridgePort});
            const bool prioritySeen = priorityRead.Run();
            // A binding left out by a GET that told nothing is still on the device: a Delete of
            // its row would leave it there.
            listed_.NoteGet(priorityRead.Result());
            if (!prioritySeen)
                return;
            const std::string priority = priorityRead.Value(0);
            // The PVC row "A.VPI.VCI" is split into the ATM index and "VPI.VCI". An empty row
            // gives no ATM number, so the binding is skipped.
            const screen::IndexParts pvc = screen::SplitIndex(PvcRowOf(row.index, broken), 1);
            const auto atm = Number(pvc.head);
            const screen::IndexParts vpiVci = screen::SplitIndex(pvc.rest, 1);
            if (!atm || vpiVci.rest.empty())
                return;
            const std::string eoa = std::to_string(*p + UpstreamEoaOffset);
            // Walks the rule mappings under this PVC's EOA interface. Each mapping index splits
            // into its middle part and the rule id.
            const screen::WalkResult mapped = screen::WalkTable(filter::RuleInterfaceMapEntryOid + "5.", {static_cast<int32_t>(*p + UpstreamEoaOffset)}, tablemax::Rules,
                              [&](const screen::TableRow& mapping) {
                                  const screen::IndexParts parts = screen::SplitIndex(mapping.index, 1);
                                  screen::ScreenRead description(
                                      {filter::FilterRuleDescriptionOid + parts.rest});
                                  // The description is read only for a numeric rule id.
                                  if (!Number(parts.rest))
                                      return;
                                  const bool described = description.Run();
                                  listed_.NoteGet(description.Result());
                                  if (!described)
                                      return;
                                  const std::string text = description.Value(0);
                                  if (!text.starts_with(UpstreamRulePrefix))
                                      return;
                                  const auto dscp = DscpPosition(text.substr(std::string(UpstreamRulePrefix).size()));
                                  // The priority must be one digit from 0 to 7 to pick one of the
                                  // eight priority slots. A rule naming no DSCP is skipped.
                                  if (!dscp || priority.size() != 1 || priority[0] < '0' || priority[0] > '7')
                                      return;
                                  auto& profiles = Tree.groups[*dscp][static_cast<size_t>(priority[0] - '0')];
                                  auto group = std::find_if(profiles.begin(), profiles.end(),
                                                            [&](const auto& g) { return g.profile == profile; });
                                  // A new profile is appended, so profiles keep the order in which
                                  // they were first met.
                                  if (group == profiles.end())
                                      group = profiles.insert(profiles.end(), UpstreamProfileGroup{profile, {}, {}});
                                  const std::string label = MakePvcLabel(std::to_string(*atm - UpstreamAtmOffset),
                                                                         vpiVci.head, vpiVci.rest);
                                  // A PVC already in this group is not added again. Only its first
                                  // matching binding is kept, so Delete handles that one alone.
                                  if (std::find(group->labels.begin(), group->labels.end(), label) !=
                                      group->labels.end())
                                      return;
                                  group->labels.push_back(label);
                                  group->items.push_back({eoa, parts.head, parts.rest, row.index, bridgePort,
                                                          pvc.head, vpiVci.head, vpiVci.rest,
                                                          std::to_string(*atm - UpstreamAtmOffset)});
                                  waiting.Progress(waiting.Percent() + step);
                              });
            broken = screen::FirstBreak(broken, mapped);
        });
        broken = screen::FirstBreak(broken, listed);
        waiting.Progress(100);
    }

    // Rows come in DSCP table order, then priority, then profile. RowItems is appended in the same
    // order, so a row's position picks its bindings.
    for (size_t d = 0; d < DscpCodeTable.size(); ++d)
        for (size_t q = 0; q < Tree.groups[d].size(); ++q)
            for (const UpstreamProfileGroup& group : Tree.groups[d][q]) {
                if (group.labels.empty())
                    continue;
                // Label columns run from column 3 onward. A group with 3 labels needs columns 3 to
                // 5, so the list grows to 6 columns with blank headers.
                while (UpstreamListView->columnCount() - (StandardColumns - 1) < static_cast<int>(group.labels.size())) {
                    const int column = UpstreamListView->columnCount();
                    UpstreamListView->setColumnCount(column + 1);
                    UpstreamListView->headerItem()->setText(column, "");
                    UpstreamListView->setColumnWidth(column, LabelColumnWidth);
                }
                // Column 1 shows the priority slot q as its digit.
                auto* item = screen::AddListItem(*UpstreamListView, DscpCodeTable[d].name, {std::to_string(q)});
                screen::SetDeviceText(*item, 2, group.profile);
                for (size_t l = 0; l < group.labels.size(); ++l)
                    screen::SetDeviceText(*item, StandardColumns - 1 + static_cast<int>(l), group.labels[l]);
                RowItems.push_back(group.items);
            }
    listed_.Ended(broken);
    // The failure, if any, is reported here, after the waiting dialog has closed.
    screen::EndedPastBound(broken);
}

void TUpstreamDialog::DeleteBtnClick()
{
    // A list that this showing did not read whole offers no row to delete, nor the lack of one.
    listed_.StandOn();
    QTreeWidgetItem* selected = UpstreamListView->currentItem();
    // Only the current item counts, and only while it is selected; otherwise row is -1.
    const int row = selected != nullptr && selected->isSelected() ? UpstreamListView->indexOfTopLevelItem(selected) : -1;
    if (row < 0 || static_cast<size_t>(row) >= RowItems.size()) {
        platform::ui::ShowMessage(NoUpstreamRowSelected);
        return;
    }
    screen::BeginDeviceHandler();
    bool allDone = true;
    for (const IndexItem& binding : RowItems[static_cast<size_t>(row)]) {
        // When the IRL mapping cannot be destroyed, that binding's other steps are skipped.
        if (screen::Destroy(IrlInterfaceMapRowStatusOid + binding.PvcIfIndex) != SnmpResultOk) {
            platform::ui::ShowMessage("Delete IRL Mapping failed!");
            allDone = false;
            continue;
        }
        {
            screen::PortDownScope down(screen::PortDownScope::BridgePort, binding.BridgePort, {},
                                       screen::PortDownScope::OnlyWhenUp);
            // Held is false when the admin status could not be read, so the priority is left
            // untouched.
            if (!down.Held()) {
                platform::ui::ShowMessage("Get Admin Status failed!");
                allDone = false;
                continue;
            }
            // The bridge port's default priority goes back to 0 while the scope holds the port.
            const SSnmpOidTypeValue priority[] = {screen::IntegerItem(Dot1dPortDefaultUserPriorityOid + binding.BridgePort, 0)};
            allDone = SnmpSetList(priority) == SnmpResultOk && allDone;
            allDone = down.Restore() && allDone;
        }
        allDone = screen::Destroy(filter::RuleInterfaceMapRowStatusOid + binding.EoaIfIndex + "." +
                                  binding.MapMiddleIndex + "." + binding.RuleId) == SnmpResultOk &&
                  allDone;
        // An unknown answer counts as a failure and leaves the rule in place. Only a sure "no
        // longer mapped" removes it.
        const std::optional<bool> stillMapped = upstream::RuleStillMapped(binding.RuleId);
        allDone = stillMapped.has_value() && allDone;
        if (stillMapped == false) {
            // The disable and sub-rule removal results are not checked; only the rule row's
            // destroy counts toward success.
            const SSnmpOidTypeValue disable[] = {screen::IntegerItem(filter::FilterRuleAdminStatusOid + binding.RuleId, upstream::Disabled)};
            (void)SnmpSetList(disable);
            (void)screen::Destroy(filter::IpSubRuleEntryOid + "20." + binding.RuleId + ".1");
            allDone = screen::Destroy(filter::FilterRuleRowStatusOid + binding.RuleId) == SnmpResultOk && allDone;
        }
    }
    platform::ui::ShowMessage(allDone ? "Set success." : UpstreamDeleteFailed);
    // The row goes at once, and the refresh below rebuilds the whole list and RowItems.
    delete UpstreamListView->takeTopLevelItem(row);
    RefreshBtnClick();
}

void TUpstreamDialog::AddBtnClick()
{
    screen::BeginDeviceHandler();
    // A read that failed knows no more of the profiles than that it failed.
    const screen::WalkResult profiles = screen::AnyRow(IrlProfileEntryOid, IrlProfileRowStatusColumn);
    // After "Connection lost!" a step without an answer says nothing of the profiles either.
    if (screen::StoppedInsideTable(profiles))
        return;
    // The walk finished with no profile rows, so there is nothing for the add dialog to bind.
    if (profiles.rows == 0) {
        platform::ui::ShowMessage("No IRL Profile");
        return;
    }
    // With no add dialog, the list is only refreshed.
    if (AddUpstreamDialog != nullptr)
        platform::ui::ShowModal(*AddUpstreamDialog);
    RefreshBtnClick();
}
