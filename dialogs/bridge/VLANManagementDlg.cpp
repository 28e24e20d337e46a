/*
 * Manages the VLAN list. FormShow walks the VLAN table into the list and into the shared VlanList
 * state (VlanIdTexts, VlanNameTexts, VlanCount). It then refills the choice boxes of the view and
 * set dialogs in the same order, so item i of each box is list row i. Selecting a row records
 * SelectedVlanId and moves both boxes to that index. Delete destroys the VLAN through its
 * row-status OID. Add and Modify open the set dialog modally, and only Modify refreshes
 * afterwards. The instance registers itself as the live VlanList in its constructor and
 * unregisters in its destructor.
 */
#include "dialogs/bridge/VLANManagementDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/bridge/VLANSetConfigurationDlg.h"
#include "dialogs/bridge/VLANViewConfigurationDlg.h"
#include "dialogs/bridge/VlanMembers.h"
#include "dialogs/common/ButtonRowLayout.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TVLANManagementDialog* VLANManagementDialog = nullptr;

namespace vlan_management {

// The VLAN whose row is highlighted, -1 when none.
int32_t HighlightedVlan(const QTreeWidget& list)
{
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    if (selected.isEmpty())
        return -1;
    // Maps the highlighted row back to its VLAN ID text. A text that does not convert also gives
    // -1.
    return platform::StrToIntDef(VlanIdAt(list.indexOfTopLevelItem(selected.first())), -1);
}

void FillChoiceBoxes()
{
    // Either sibling dialog may not exist yet. Its box is then null and every loop below skips it.
    QComboBox* view = VLANViewConfigurationDialog != nullptr ? VLANViewConfigurationDialog->VLANViewComboBox : nullptr;
    QComboBox* set = VLANSetConfigurationDialog != nullptr ? VLANSetConfigurationDialog->VLANSetComboBox1 : nullptr;
    for (QComboBox* box : {view, set})
        if (box != nullptr)
            box->clear();
    for (size_t i = 0; i < VlanIdTexts.size(); ++i) {
        // Each item is "<" + ID + ">" + name, for example "<10>voice". Items follow walk order,
        // which keeps item i aligned with list row i.
        const QString item = screen::FromDevice("<" + VlanIdTexts[i] + ">" + VlanNameTexts[i]);
        for (QComboBox* box : {view, set})
            if (box != nullptr)
                box->addItem(item);
    }
    // Only the view box gets the extra last item, so it holds one item more than the set box.
    if (view != nullptr)
        view->addItem("All VLANs");
    for (QComboBox* box : {view, set})
        if (box != nullptr)
            box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

}  // namespace vlan_management

const screen::TableSpec& VlanListTable()
{
    // Columns 2, 6, 7 and 8 are walked. Row.Value(0) is column 2, the VLAN name, and the list
    // shows only the ID and the name.
    static const screen::TableSpec table{"VLANListView", VlanEntryOid, {2, 6, 7, 8}, tablemax::Vlans};
    return table;
}

TVLANManagementDialog::~TVLANManagementDialog()
{
    // Unregisters this dialog as the live VlanList.
    platform::ui::LiveInstance<VlanList>::Clear(this);
}

TVLANManagementDialog::TVLANManagementDialog(QWidget* parent)
    : TDeviceDialog(parent, "VLANManagementDialog", "VLAN Management Dialog")
{
    // Registers this dialog as the live VlanList.
    platform::ui::LiveInstance<VlanList>::Set(this);
    VLANListView = screen::NewListView(this, VlanListTable().list, {{"VLAN ID", 90}, {"VLAN Name", 160}});
    screen::OnSelectItem(*VLANListView, this,
                         [this](QTreeWidgetItem* item, bool selected) { VLANListViewSelectItem(item, selected); });
    ViewBtn = AddButton("ViewBtn", "&View", [this] { ViewBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    ModifyBtn = AddButton("ModifyBtn", "&Modify", [this] { ModifyBtnClick(); });
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [this] { DeleteBtnClick(); });
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();
    ::LayOutAboveButtons(*this, VLANListView, {ViewBtn, RefreshBtn, ModifyBtn, DeleteBtn, AddBtn}, CancelBtn);
    resize(560, 360);
}

void TVLANManagementDialog::FormShow()
{
    screen::BeginDeviceHandler();
    VlanListRead.Begin();
    VlanIdTexts.clear();
    VlanNameTexts.clear();
    VLANListView->clear();
    // The shared state is emptied before the walk, so a failed or short walk leaves only the rows
    // it delivered.
    VlanCount = 0;
    SelectedVlanId = -1;
    const screen::WalkResult walk = screen::WalkTable(
        VlanListTable().entryOid, VlanListTable().columns, VlanListTable().maxRows,
        [this](const screen::TableRow& row) {
            const std::string name = row.Value(0);
            screen::AddListItem(*VLANListView, row.index, {name});
            VlanIdTexts.push_back(row.index);
            VlanNameTexts.push_back(name);
            ++VlanCount;
        });
    SelectedVlanId = -1;
    // The choice boxes are rebuilt after the walk, from the texts the walk just collected.
    vlan_management::FillChoiceBoxes();
    // The walk's outcome is recorded here; Delete checks it through StandOnListedRow.
    VlanListRead.Ended(walk);
    screen::EndedPastBound(walk);
}

void TVLANManagementDialog::RefreshBtnClick() { FormShow(); }

void TVLANManagementDialog::VLANListViewSelectItem(QTreeWidgetItem* item, bool selected)
{
    // Deselecting a row, or receiving a null item, gives row -1. That clears SelectedVlanId and
    // sends both boxes to item 0.
    const int row = selected && item != nullptr ? VLANListView->indexOfTopLevelItem(item) : -1;
    SelectedVlanId = row >= 0 ? platform::StrToIntDef(VlanIdAt(row), -1) : -1;
    const int choice = row >= 0 ? row : 0;
    if (VLANViewConfigurationDialog != nullptr)
        VLANViewConfigurationDialog->VLANViewComboBox->setCurrentIndex(choice);
    // The set box is checked against its count because it lacks the extra "All VLANs" item the
    // view box has.
    if (VLANSetConfigurationDialog != nullptr && VLANSetConfigurationDialog->VLANSetComboBox1->count() > choice)
        VLANSetConfigurationDialog->VLANSetComboBox1->setCurrentIndex(choice);
}

void TVLANManagementDialog::DeleteBtnClick()
{
    screen::BeginDeviceHandler();
    // The VLAN is a row of the list: only a list this showing read whole names one.
    VlanListRead.StandOnListedRow();
    if (SelectedVlanId == -1) {
        platform::ui::ShowMessage("Please select a VLAN to delete!");
        RefreshBtnClick();
        return;
    }
    // VLAN 1 is refused, and the list is refreshed as with no selection.
    if (SelectedVlanId == 1) {
        platform::ui::ShowMessage("Can't delete default VLAN!Please select another VLAN");
        RefreshBtnClick();
        return;
    }
    // Answering No returns without a refresh.
    if (!platform::ui::AskYesNo("Are you sure you want to delete the VLAN you selected?"))
        return;
    // The row-status OID is suffixed with the ID, for example 20 gives VlanRowStatusOid + "20".
    // The list is refreshed whether or not the destroy succeeds.
    screen::DestroyRow(VlanRowStatusOid + std::to_string(SelectedVlanId), "Delete VLAN failed!");
    RefreshBtnClick();
}

void TVLANManagementDialog::ModifyBtnClick()
{
    // This checks the highlighted rows rather than SelectedVlanId.
    if (VLANListView->selectedItems().isEmpty()) {
        platform::ui::ShowMessage("Please select one VLAN to modify.");
        return;
    }
    if (VLANSetConfigurationDialog == nullptr)
        return;
    // The mode is set before the modal show. The refresh after it picks up any change the set
    // dialog made.
    VLANSetConfigurationDialog->SetModifyMode();
    platform::ui::ShowModal(*VLANSetConfigurationDialog);
    RefreshBtnClick();
}

void TVLANManagementDialog::AddBtnClick()
{
    if (VLANSetConfigurationDialog == nullptr)
        return;
    // Unlike Modify, Add does not refresh the list when the set dialog closes.
    VLANSetConfigurationDialog->SetAddMode();
    platform::ui::ShowModal(*VLANSetConfigurationDialog);
}

void TVLANManagementDialog::ViewBtnClick()
{
    if (VLANViewConfigurationDialog != nullptr)
        platform::ui::ShowModal(*VLANViewConfigurationDialog);
    // The view's choice box moves the chosen VLAN; Delete goes on addressing the highlighted row,
    // the one its question speaks of.
    SelectedVlanId = vlan_management::HighlightedVlan(*VLANListView);
}
