#include "dialogs/acl_qos/AddUpstreamDlg.h"

#include <utility>
#include <vector>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/acl_qos/QosObjects.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"
#include "snmp/RowStatus.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TAddUpstreamDialog* AddUpstreamDialog = nullptr;

namespace add_upstream {

using filter::FilterRuleEntryOid;

constexpr int Priorities = 8;
constexpr int32_t ModifyTos = 11;
constexpr int32_t TosMask = 255;
constexpr int32_t Enabled = 1;
constexpr int EntryRole = Qt::UserRole;

std::string RuleColumn(int column, int64_t rule) { return FilterRuleEntryOid + std::to_string(column) + "." + std::to_string(rule); }

// The rule described `description`, or the ID a new one takes (one above the last rule read).
struct RuleLookup {
    bool found = false;
    int64_t id = 0;
    bool whole = false;  // the walk found the rule or read the table to its end
};
RuleLookup FindRule(const std::string& description)
{
    RuleLookup lookup;
    int64_t last = 0;
    SNMPTable walk(FilterRuleEntryOid, {1, 3}, tablemax::Rules);
    const std::string prefix = FilterRuleEntryOid + "3.";
    for (;;) {
        const SnmpResult result = walk.Next();
        if (result != SnmpResultOk) {
            lookup.whole = result == SnmpResultEndOfTable;
            break;
        }
        const std::string oid = walk.Oid(0);
        const auto id = filter::IndexText(oid.size() > prefix.size() ? oid.substr(prefix.size()) : std::string());
        if (!id)
            continue;
        last = platform::StrToInt64(*id);
        if (walk.Value(0) == description) {
            lookup.found = true;
            lookup.whole = true;
            break;
        }
    }
    lookup.id = lookup.found ? last : last + 1;
    return lookup;
}

// Creates the rule with its IP sub-rule and enables it; what a refused step leaves is taken
// back, so that no rule stands under the description without its sub-rule or disabled.
bool CreateRule(int64_t rule, const std::string& description, int32_t tos)
{
    screen::RowUndo undo;
    const SSnmpOidTypeValue columns[] = {screen::IntegerItem(RuleColumn(15, rule), RowStatusCreateAndGo),
                                         screen::OctetStringItem(RuleColumn(3, rule), description),
                                         screen::IntegerItem(RuleColumn(2, rule), ModifyTos), screen::IntegerItem(RuleColumn(13, rule), tos),
                                         screen::IntegerItem(RuleColumn(14, rule), TosMask)};
    if (SnmpSetList(columns) != SnmpResultOk)
        return false;
    undo.Created(RuleColumn(15, rule));
    const std::string subRule = filter::IpSubRuleEntryOid + "20." + std::to_string(rule) + ".1";
    const SSnmpOidTypeValue sub[] = {screen::IntegerItem(subRule, RowStatusCreateAndGo)};
    if (SnmpSetList(sub) != SnmpResultOk)
        return false;
    undo.Created(subRule);
    const SSnmpOidTypeValue enable[] = {screen::IntegerItem(RuleColumn(5, rule), Enabled), screen::IntegerItem(RuleColumn(6, rule), Enabled)};
    if (SnmpSetList(enable) != SnmpResultOk)
        return false;
    undo.Keep();
    return true;
}

}  // namespace add_upstream

TAddUpstreamDialog::TAddUpstreamDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddUpstreamDialog", "Add Upstream Qos"), pvcsRead_(PortPvcReadFailed)
{
    QStringList dscps;
    for (const DscpCode& code : DscpCodeTable)
        dscps << QString::fromLatin1(code.name);
    DSCPName = AddCombo("DSCPName", dscps);
    for (int i = 0; i < DSCPName->count(); ++i)
        DSCPName->setItemData(i, DscpCodeTable[static_cast<size_t>(i)].tos);
    DSCPName->setCurrentIndex(0);
    QStringList priorities;
    for (int p = 0; p < add_upstream::Priorities; ++p)
        priorities << QString::number(p);
    Priority = AddCombo("Priority", priorities);
    Priority->setCurrentIndex(0);
    Profile = AddCombo("Profile", {});

    PortPvcGroup = new QGroupBox("Port/PVC", this);
    PortPvcGroup->setObjectName("PortPvcGroup");
    PVC = new QListWidget(PortPvcGroup);
    PVC->setObjectName("PVC");
    PVC->setMinimumHeight(160);
    auto* pvcLayout = new QVBoxLayout(PortPvcGroup);
    pvcLayout->addWidget(PVC);

    auto* fields = new QFormLayout;
    fields->addRow(screen::BuddyLabel(this, "DSCP Value", DSCPName), DSCPName);
    fields->addRow(screen::BuddyLabel(this, "Default Priority", Priority), Priority);
    fields->addRow(screen::BuddyLabel(this, "IRL Profile", Profile), Profile);
    auto* content = new QVBoxLayout;
    content->addLayout(fields);
    content->addWidget(PortPvcGroup);
    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(content, {AddButton}, CancelBtn);
}

void TAddUpstreamDialog::FormShow()
{
    // A showing that stops before its list is filled keeps the earlier showing's rows, whose
    // places in the cache a later read may give to other PVCs.
    pvcsRead_.Begin();
    Profile->clear();
    screen::BeginDeviceHandler();
    const screen::WalkResult profiles = screen::WalkTable(IrlProfileEntryOid, {IrlProfileRowStatusColumn}, tablemax::Profiles, [this](const screen::TableRow& row) {
        try {
            Profile->addItem(screen::FromDevice(ImpliedIndexText(row.index)));
        } catch (const platform::ClassLibraryError&) {
            // an index that is no name is no profile
        }
    });
    // After "Connection lost!" a walk without an answer is no table without profiles.
    if (screen::StoppedInsideTable(profiles)) {
        AddButton->setEnabled(false);
        return;
    }
    if (Profile->count() == 0) {
        platform::ui::ShowMessage(NoIrlProfileAtAdd);
        AddButton->setEnabled(false);
        return;
    }
    Profile->setCurrentIndex(0);
    AddButton->setEnabled(true);

    // Read afresh on every showing.
    PortPvcCache.Dirty = 1;
    if (!PreparePortPvcCacheForReading(PortPvcCache, PortPvcReadFailed))
        return;
    PVC->clear();
    for (int slot = 0; slot < std::min(PortCount(), PortPvcSlotCount); ++slot) {
        PortPvcSlot& pvcs = *PortPvcSlotAt(PortPvcCache, slot);
        for (int e = 0; e < PvcEntriesPerSlot; ++e) {
            const PvcCacheEntry& entry = pvcs.Entries[static_cast<size_t>(e)];
            if (entry.Vpi == 0 && entry.Vci == 0)
                continue;
            auto* item = new QListWidgetItem(QString::fromStdString(MakePvcLabel(
                                                 std::to_string(GetSlotPortNumber(pvcs)), std::to_string(entry.Vpi),
                                                 std::to_string(entry.Vci))),
                                             PVC);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setData(add_upstream::EntryRole, slot * PvcEntriesPerSlot + e);
        }
    }
    pvcsRead_.Ended({}, PortPvcReadFailed);
}

void TAddUpstreamDialog::AddButtonClick()
{
    using namespace add_upstream;
    pvcsRead_.StandOn();
    const std::string profile = screen::ToDevice(Profile->currentText());
    // An empty name has no index: its OID would be the column itself.
    const auto rowStatus = IrlProfileOid(IrlProfileRowStatusColumn, profile);
    if (!rowStatus || !screen::ScreenRead({*rowStatus}).Run()) {
        platform::ui::ShowMessage(NoIrlProfileAtAdd);
        return;
    }
    // The ticked PVCs' numbers, taken from the cache before anything is written: a cache that a
    // failed refresh left in part is read again, and when that read fails too the handler ends
    // here, not after the rule is made.
    if (!ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache, PortPvcReadFailed))
        return;
    std::vector<std::pair<QListWidgetItem*, PvcCacheEntry>> ticked;
    for (int i = 0; i < PVC->count(); ++i) {
        QListWidgetItem* item = PVC->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const int position = item->data(EntryRole).toInt();
        ticked.emplace_back(item, PortPvcSlotAt(PortPvcCache, position / PvcEntriesPerSlot)
                                      ->Entries[static_cast<size_t>(position % PvcEntriesPerSlot)]);
    }
    const std::string dscp = screen::ToDevice(DSCPName->currentText());
    const std::string description = UpstreamRulePrefix + dscp;
    const RuleLookup rule = FindRule(description);
    // Without the whole table the next ID is a guess that may name another rule.
    if (!rule.found && (!rule.whole || !CreateRule(rule.id, description, TosByteOfDscp(dscp)))) {
        platform::ui::ShowMessage("Add failed!");
        return;
    }
    const std::string ruleId = std::to_string(rule.id);

    for (const auto& [item, entry] : ticked) {
        const std::string label = screen::ToDevice(item->text());
        const std::string pvcIfIndex = std::to_string(entry.PvcIfIndex);
        const std::string bridgePort = std::to_string(entry.BridgePort);
        const std::string eoa = std::to_string(entry.EoaIfIndex);
        if (screen::ScreenRead({IrlInterfaceMapNameOid + pvcIfIndex}).Run()) {
            platform::ui::ShowMessage(QString::fromStdString("PVC " + label + " mapping has already existed!"));
            continue;
        }
        {
            screen::PortDownScope down(screen::PortDownScope::BridgePort, bridgePort, {},
                                       screen::PortDownScope::OnlyWhenUp);
            if (!down.Held()) {
                platform::ui::ShowMessage(QString::fromStdString("Get " + label + " Admin Status failed!"));
                continue;
            }
            const SSnmpOidTypeValue priority[] = {
                screen::IntegerItem(Dot1dPortDefaultUserPriorityOid + bridgePort, screen::ToDevice(Priority->currentText()))};
            (void)SnmpSetList(priority);
        }
        const SSnmpOidTypeValue binding[] = {screen::IntegerItem(IrlInterfaceMapRowStatusOid + pvcIfIndex, RowStatusCreateAndGo),
                                             screen::OctetStringItem(IrlInterfaceMapNameOid + pvcIfIndex, profile)};
        if (SnmpSetList(binding) != SnmpResultOk) {
            platform::ui::ShowMessage(QString::fromStdString("Add " + label + " IRL Interface Map failed!"));
            continue;
        }
        // An IRL row without its rule mapping is listed nowhere, and every later add refuses the
        // PVC as bound already: a refused mapping takes the IRL row back.
        screen::RowUndo bound;
        bound.Created(IrlInterfaceMapRowStatusOid + pvcIfIndex);
        const std::string mapping = eoa + ".1." + ruleId;
        const SSnmpOidTypeValue map[] = {screen::IntegerItem(filter::RuleInterfaceMapRowStatusOid + mapping, RowStatusCreateAndGo),
                                         screen::IntegerItem(filter::RuleInterfaceMapRuleIdOid + mapping, rule.id)};
        if (SnmpSetList(map) != SnmpResultOk) {
            platform::ui::ShowMessage(QString::fromStdString("Add " + label + " Filter Interface Map failed!"));
            continue;
        }
        bound.Keep();
    }
    reject();
}
