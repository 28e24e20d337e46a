/*
 * Lists the device's filter rules and changes them over SNMP. The constructor builds the list, the
 * buttons and a 100 ms timer. FormShow starts the timer, and its tick stops it and runs
 * RefreshBtnClick, so each showing reads the rule table once. Selecting a row sets SelectedRuleId,
 * which Delete, Enable, Disable and View read; each action that writes to the device refreshes the
 * list afterwards. rulesRead_ links the read to the writes: Begin marks the rows as not yet read,
 * Ended records how the walk ended, and StandOnListedRow runs before any write on the selected
 * rule.
 */
#include "dialogs/filter/FilterRuleDlg.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/filter/AddFilterRuleDlg.h"
#include "dialogs/filter/FilterViewRuleDlg.h"
#include "dialogs/filter/RuleListView.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ProgramTimer.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ListRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TFilterRuleDialog* FilterRuleDialog = nullptr;

namespace filter_rule {

// The one refresh of a showing runs this many milliseconds after FormShow starts the timer.
constexpr int RefreshDelayMs = 100;

}  // namespace filter_rule

TFilterRuleDialog::TFilterRuleDialog(QWidget* parent)
    : TDeviceDialog(parent, "FilterRuleDialog", "Filter Rule Configuration Dialog")
{
    FilterRuleListView = filter::NewRuleListView(this, "FilterRuleListView");
    FitColumnCaptions(*FilterRuleListView);
    // The width is the fitted columns' total plus 24, capped at screen::WidestList; for example,
    // columns totalling 700 give 724 unless the cap is lower.
    FilterRuleListView->setMinimumSize(std::min(FilterRuleListView->header()->length() + 24, screen::WidestList), 260);
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [this] { DeleteBtnClick(); });
    DisableBtn = AddButton("DisableBtn", "Di&sable Rule", [this] { DisableBtnClick(); });
    EnableBtn = AddButton("EnableBtn", "E&nable Rule", [this] { EnableBtnClick(); });
    ViewBtn = AddButton("ViewBtn", "&View", [this] { ViewBtnClick(); });
    ModifyBtn = AddButton("ModifyBtn", "&Modify", [this] { ModifyBtnClick(); });
    ModifyBtn->hide();
    CancelBtn = AddExitButton();

    // Notes for adding a rule, kept on the form but never shown.
    Label1 = new QLabel("The Rule ID is also the order of the rule.", this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel("The priority counts only with the actions set priority and retag priority.", this);
    Label2->setObjectName("Label2");
    Label3 = new QLabel("The packet type counts only with direction out.", this);
    Label3->setObjectName("Label3");
    for (QLabel* label : {Label1, Label2, Label3})
        label->hide();

    auto* content = new QVBoxLayout;
    content->addWidget(FilterRuleListView);
    LayOutAboveButtons(content, {RefreshBtn, AddBtn, DeleteBtn, DisableBtn, EnableBtn, ViewBtn, ModifyBtn}, CancelBtn);

    FilterRuleTimer = new platform::ui::ProgramTimer(this);
    FilterRuleTimer->setObjectName("FilterRuleTimer");
    FilterRuleTimer->setInterval(filter_rule::RefreshDelayMs);
    connect(FilterRuleTimer, &platform::ui::ProgramTimer::timeout, this, platform::ui::Guarded([this] { FilterRuleTimerTimer(); }));

    screen::OnSelectItem(*FilterRuleListView, this, [this](QTreeWidgetItem* item, bool selected) {
        // Column 0 holds the rule ID. Text that does not parse gives 0, and so does a deselection;
        // every action treats 0 as no selection.
        SelectedRuleId = selected && item != nullptr ? platform::StrToIntDef(item->text(0).toStdString(), 0) : 0;
    });
}

void TFilterRuleDialog::FormShow()
{
    // Until this showing's refresh reads them, the rows are an earlier showing's: "Connection
    // lost!" stops the refresh before it clears them.
    rulesRead_.Begin();
    FilterRuleTimer->start();
}

void TFilterRuleDialog::FilterRuleTimerTimer()
{
    // One refresh per showing.
    FilterRuleTimer->stop();
    RefreshBtnClick();
}

void TFilterRuleDialog::RefreshBtnClick()
{
    screen::BeginDeviceHandler();
    // When the agent is not reachable, the list keeps its rows and rulesRead_ is not restarted.
    if (AgentReachable != 1)
        return;
    rulesRead_.Begin();
    const std::string model = CurrentDeviceModel();
    // Rows come faster than the screen shows them: the list takes them together, once a frame
    // while the walk runs and at its end.
    screen::ListFill fill(*FilterRuleListView, screen::FramePaced{});
    const auto walk = screen::WalkTable(filter::FilterRuleEntryOid, filter::RuleListColumns, tablemax::Rules, [&](const screen::TableRow& row) {
        // Rules that IsQosRule picks out by this model and their description are not listed.
        if (filter::IsQosRule(model, row.Value(filter::PosDescription)))
            return;
        const auto texts =
            filter::RuleRowTexts(row.index, row.values, row.Raw(filter::PosPacketType), filter::ReadHitCounter);
        // texts[0] is the rule ID and keys the item; the remaining texts fill columns 1 onward.
        QTreeWidgetItem& item = fill.Add(texts[0]);
        for (size_t column = 1; column < texts.size(); ++column)
            screen::SetDeviceText(item, static_cast<int>(column), texts[column]);
    });
    fill.Finish();
    // Ended records the walk before EndedPastBound reports on it, so a message box raised by the
    // report finds rulesRead_ already holding how this read ended.
    rulesRead_.Ended(walk);
    screen::EndedPastBound(walk);
}

void TFilterRuleDialog::AddBtnClick()
{
    if (AddRuleDialog != nullptr) {
        AddRuleDialog->ShowForAdding();
        platform::ui::ShowModal(*AddRuleDialog);
    }
    // The list is refreshed whatever the add dialog did, and also when there is no add dialog.
    RefreshBtnClick();
}

void TFilterRuleDialog::ModifyBtnClick()
{
    if (AddRuleDialog != nullptr) {
        AddRuleDialog->ShowForModifying();
        platform::ui::ShowModal(*AddRuleDialog);
    }
    RefreshBtnClick();
}

void TFilterRuleDialog::DeleteBtnClick()
{
    // The selected rule is one of this showing's whole read, or none is destroyed.
    rulesRead_.StandOnListedRow();
    // Both default-rule checks run before BeginDeviceHandler here; SetSelectedAdminStatus runs
    // them after it.
    if (SelectedRuleId == filter::IgmpSnoopingRuleId) {
        platform::ui::ShowMessage("You can't delete the default rule for IGMP Snooping.");
        return;
    }
    if (SelectedRuleId == filter::DefaultRuleId) {
        platform::ui::ShowMessage("You can't delete the default rule.");
        return;
    }
    screen::BeginDeviceHandler();
    if (SelectedRuleId == 0) {
        platform::ui::ShowMessage("Please select a rule");
        return;
    }
    const std::string rule = filter::RuleIndex(SelectedRuleId);
    // The rule first gets the admin status that Disable writes (2). If the destroy then fails, the
    // rule keeps that status and the list is not refreshed.
    SnmpSetList(std::vector{screen::IntegerItem(filter::FilterRuleAdminStatusOid + rule, "2")});
    if (!screen::DestroyRow(filter::FilterRuleRowStatusOid + rule,
                            "Delete failed!\n\nPlease delete this rule's Sub Rule and Mapping Table first"))
        return;
    RefreshBtnClick();
}

void TFilterRuleDialog::SetSelectedAdminStatus(int32_t status)
{
    // As Delete: the selected rule is one of this showing's whole read, or none is written.
    rulesRead_.StandOnListedRow();
    screen::BeginDeviceHandler();
    if (SelectedRuleId == filter::IgmpSnoopingRuleId) {
        platform::ui::ShowMessage("You can't modify the status of default rule for IGMP Snooping.");
        return;
    }
    if (SelectedRuleId == filter::DefaultRuleId) {
        platform::ui::ShowMessage("You can't modify the status for default rule.");
        return;
    }
    if (SelectedRuleId == 0) {
        platform::ui::ShowMessage("Please select a Rule");
        return;
    }
    // status is 1 from Enable or 2 from Disable, sent as an INTEGER to the selected rule's
    // admin-status object.
    SnmpSetList(std::vector{screen::IntegerItem(filter::FilterRuleAdminStatusOid + filter::RuleIndex(SelectedRuleId),
                                                std::to_string(status))});
    RefreshBtnClick();
}

void TFilterRuleDialog::DisableBtnClick() { SetSelectedAdminStatus(2); }

void TFilterRuleDialog::EnableBtnClick() { SetSelectedAdminStatus(1); }

void TFilterRuleDialog::ViewBtnClick()
{
    screen::BeginDeviceHandler();
    // Nothing is written here, so View does not stand on the listed read as Delete does.
    if (SelectedRuleId == 0) {
        platform::ui::ShowMessage("Please select a Rule");
        return;
    }
    if (FilterViewRuleDialog == nullptr)
        return;
    // The view dialog takes its rule from this hidden field. It is filled and read before
    // ShowModal, so the dialog opens with the rule already listed.
    FilterViewRuleDialog->ViewRuleEdit->setText(QString::number(SelectedRuleId));
    FilterViewRuleDialog->RefreshBtnClick();
    platform::ui::ShowModal(*FilterViewRuleDialog);
}
