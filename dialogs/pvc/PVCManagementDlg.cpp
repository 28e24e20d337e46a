/*
 * Lists every PVC in the shared port PVC cache with its port, VPI, VCI, priority and
 * encapsulation, and lets the operator refresh, add, delete or change their priority. The list is
 * only ever filled from the cache, by FillPvcList, and only when the cache is whole. Each row's
 * priority is read from the device at the PVC's bridge port. FormShow refreshes the cache either
 * way: directly when Dirty is 1, otherwise through RefreshBtnClick. A deletion sets Dirty after
 * its changes. The priority dialog gets the chosen PVC through its three globals.
 */
#include "dialogs/pvc/PVCManagementDlg.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/pvc/ModifyPriorityDlg.h"
#include "dialogs/pvc/PortAddDlg.h"
#include "dialogs/pvc/PvcStack.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/ui/WaitingDlg.h"

TPVCManagementDialog* PVCManagementDialog = nullptr;

namespace pvc_management {

constexpr int ClientWidth = 432;
constexpr int ClientHeight = 594;
constexpr int CaptionMargin = 8;
// Room added to the header's length when sizing the dialog, so the list fits beside its frame and
// margins.
constexpr int ListMargin = 48;

// Only codes 1 and 7 have a name. Any other code leaves the encapsulation cell empty.
const char* EncapsulationText(int32_t encapsType)
{
    switch (encapsType) {
    case 1:
        return "vcmux";
    case 7:
        return "llcmux";
    default:
        return nullptr;
    }
}

std::string N(int64_t number) { return std::to_string(number); }

// The waiting dialog, closed however the deletion ends.
class WaitingShown {
public:
    WaitingShown() { OpenWaitingDialog(); }
    ~WaitingShown() { Close(); }
    WaitingShown(const WaitingShown&) = delete;
    WaitingShown& operator=(const WaitingShown&) = delete;
    // Closing more than once is harmless, so an early Close and the destructor's call do not close
    // the waiting dialog twice.
    void Close()
    {
        if (open_)
            CloseWaitingDialog();
        open_ = false;
    }

private:
    bool open_ = true;
};

}  // namespace pvc_management

TPVCManagementDialog::TPVCManagementDialog(QWidget* parent)
    : TDeviceDialog(parent, "PVCManagementDialog", "PVC Management Dialog")
{
    using namespace pvc_management;
    PortPVCListView = screen::NewListView(this, "PortPVCListView",
                                          {{"  Port number", 80},
                                           {"  VPI", 60},
                                           {"  VCI", 60},
                                           {"  Priority", 84},
                                           {"  Encapsulation type", 120}});
    // Several rows can be chosen at once, for DeleteBtnClick. ModifyPriorityBtnClick takes only
    // the first of them.
    PortPVCListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Each caption shown whole in the font at hand, never narrower than its given width.
    QHeaderView& header = *PortPVCListView->header();
    for (int column = 0; column < PortPVCListView->columnCount(); ++column)
        header.resizeSection(column, std::max(header.sectionSize(column),
                                              header.fontMetrics().horizontalAdvance(
                                                  PortPVCListView->headerItem()->text(column)) + 2 * CaptionMargin));
    ModifyPriorityBtn = AddButton("ModifyPriorityBtn", "Modify priority", [this] { ModifyPriorityBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [this] { DeleteBtnClick(); });
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();
    Button1 = AddButton("Button1", "Button1", [this] { Button1Click(); });
    Button1->setVisible(false);

    auto* content = new QVBoxLayout;
    content->addWidget(PortPVCListView);
    auto* layout = LayOutAboveButtons(content, {ModifyPriorityBtn, RefreshBtn, DeleteBtn, AddBtn}, CancelBtn);
    (void)layout;
    // Wide enough for the whole list without a scroll bar.
    resize(std::max(ClientWidth, header.length() + ListMargin), ClientHeight);
}

void TPVCManagementDialog::FillPvcList()
{
    using namespace pvc_management;
    PortPVCListView->clear();
    // A refresh that failed (here or in the add dialog) has said so; none of what it left in
    // part is offered as the device's PVCs.
    if (!PortPvcCacheWhole(PortPvcCache))
        return;
    // The port shown is the slot number plus one, the 1-based form that ModifyPriorityBtnClick
    // passes on as PriorityPvcPort.
    for (int s = 0; s < SearchedSlotCount(); ++s) {
        const PortPvcSlot& slot = *PortPvcSlotAt(PortPvcCache, s);
        for (const PvcCacheEntry& entry : slot.Entries) {
            // Unused cache entries get no row.
            if (IsFreePvcEntry(entry))
                continue;
            // A priority that cannot be read shows as an empty cell; the PVC is still listed.
            const std::string priority = pvc::ReadBridgePortPriority(PvcBridgePort(slot, entry.Vpi, entry.Vci)).value_or("");
            auto* item = screen::AddListItem(*PortPVCListView, N(s + 1), {N(entry.Vpi), N(entry.Vci)});
            screen::SetDeviceText(*item, 3, priority);
            if (const char* encapsulation = EncapsulationText(entry.EncapsType))
                item->setText(4, QString::fromLatin1(encapsulation));
        }
    }
}

void TPVCManagementDialog::FormShow()
{
    if (PortPvcCache.Dirty == 1) {
        if (!RefreshPortPvcCacheOrSay(PortPvcCache)) {
            // No PVC of an earlier read is offered to delete or change.
            PortPVCListView->clear();
            return;
        }
        FillPvcList();
    } else {
        RefreshBtnClick();
    }
    PortPvcCacheIsValid(PortPvcCache);
}

void TPVCManagementDialog::RefreshBtnClick()
{
    CheckAgentConnection();
    // Marks the cache as needing a read, the flag FormShow checks.
    PortPvcCache.Dirty = 1;
    if (!RefreshPortPvcCacheOrSay(PortPvcCache)) {
        // No PVC of an earlier read is offered to delete or change.
        PortPVCListView->clear();
        return;
    }
    PortPvcCacheIsValid(PortPvcCache);
    FillPvcList();
}

void TPVCManagementDialog::AddBtnClick()
{
    // A cache that a failed refresh left in part is read again: the MAC total and the add
    // dialog stand on a whole one, or the failure is said and nothing is opened.
    if (!ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
        return;
    // The new PVC's share must still fit under the total. Example with a total of 100 and a share
    // of 10: a used limit of 90 passes and 91 is refused.
    if (pvc::UsedMacLimit(PortPvcCache) > pvc::MacLimitTotal - pvc::NewPvcMacLimit) {
        platform::ui::ShowMessage("Total used mac limit will exceed upper limit.");
        return;
    }
    // The list is refilled after the add dialog closes, or straight away when there is no add
    // dialog.
    if (AddPortDialog != nullptr)
        platform::ui::ShowModal(*AddPortDialog);
    FillPvcList();
}

void TPVCManagementDialog::ModifyPriorityBtnClick()
{
    // The first selected row in list order, even when several are selected.
    QTreeWidgetItem* chosen = nullptr;
    for (int i = 0; i < PortPVCListView->topLevelItemCount() && chosen == nullptr; ++i)
        if (PortPVCListView->topLevelItem(i)->isSelected())
            chosen = PortPVCListView->topLevelItem(i);
    if (chosen == nullptr) {
        platform::ui::ShowMessage("Please select a Port_PVC first.");
        return;
    }
    // The texts are the numbers FillPvcList wrote, so StrToInt reads them back as port, VPI and
    // VCI.
    PriorityPvcPort = platform::StrToInt(chosen->text(0).toStdString());
    PriorityPvcVpi = platform::StrToInt(chosen->text(1).toStdString());
    PriorityPvcVci = platform::StrToInt(chosen->text(2).toStdString());
    if (ModifyPvcPriorityDlg != nullptr)
        platform::ui::ShowModal(*ModifyPvcPriorityDlg);
    FillPvcList();
}

void TPVCManagementDialog::DeleteBtnClick()
{
    if (PortPVCListView->selectedItems().isEmpty()) {
        platform::ui::ShowMessage("Please select a Port_PVC first.");
        return;
    }
    if (!platform::ui::AskYesNo("Are you sure you want to delete selected Port_PVC?"))
        return;

    pvc_management::WaitingShown waiting;
    const int rows = PortPVCListView->topLevelItemCount();
    for (int i = 0; i < rows; ++i) {
        // Progress counts every row, selected or not. Example with 4 rows: 25, 50, 75, then 100.
        SetWaitingProgress((i + 1) * 100 / rows);
        const QTreeWidgetItem* row = PortPVCListView->topLevelItem(i);
        if (!row->isSelected())
            continue;
        const int32_t port = platform::StrToInt(row->text(0).toStdString());
        const int32_t vpi = platform::StrToInt(row->text(1).toStdString());
        const int32_t vci = platform::StrToInt(row->text(2).toStdString());
        CheckAgentConnection();
        // The first removal that does not end as Removed stops the loop. Selected rows after it
        // are left alone, and the list is read again from the device.
        if (pvc::RemovePvc(PortPvcCache, port, vpi, vci) != pvc::Removal::Removed) {
            // The device's state is what the list must show now.
            waiting.Close();
            RefreshBtnClick();
            return;
        }
    }
    waiting.Close();
    FillPvcList();
    // Set after the list is refilled, so the next show or refresh reads the cache again.
    PortPvcCache.Dirty = 1;
}

void TPVCManagementDialog::Button1Click()
{
    using namespace pvc_management;
    // One message per cache entry, free ones included. Each gives the slot's ATM ifIndex and port
    // number, then the entry's VPI, VCI, mode, encapsulation, PVC ifIndex, EoA ifIndex and bridge
    // port.
    for (int s = 0; s < SearchedSlotCount(); ++s) {
        const PortPvcSlot& slot = *PortPvcSlotAt(PortPvcCache, s);
        for (const PvcCacheEntry& e : slot.Entries)
            platform::ui::ShowMessage(QString::fromStdString(
                N(GetSlotAtmIfIndex(slot)) + " " + N(GetSlotPortNumber(slot)) + " " + N(e.Vpi) + " " + N(e.Vci) + " " +
                N(e.PvcMode) + " " + N(e.EncapsType) + " " + N(e.PvcIfIndex) + " " + N(e.EoaIfIndex) + " " +
                N(e.BridgePort)));
    }
}
