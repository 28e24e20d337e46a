#include "dialogs/multicast/PVCMVRStatusDlg.h"

#include <span>

#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/multicast/MvrPvcRows.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcCache.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"

const std::string MvrPortStatusOid = screen::PrivateOid(".8.2.1.7.");

TPVCMVRStatusDialog* PVCMVRStatusDialog = nullptr;

namespace pvcmvr_status {

constexpr int StatusColumn = 1;
// The status column begins this many pixels from the list's left edge.
constexpr int StatusColumnX = 100;
// The most lines a message of rows left out has, so that it fits the screen (a 48-port device
// may have 384 PVCs).
constexpr qsizetype LeftOutLines = 20;

// One line per PVC left out of the list; past LeftOutLines, the first are named and the last
// line counts the rest and all of them.
QString LeftOutText(const QStringList& labels)
{
    const bool named = labels.size() <= LeftOutLines;
    const qsizetype shown = named ? labels.size() : LeftOutLines - 1;
    QStringList lines;
    for (qsizetype i = 0; i < shown; ++i)
        lines << "Get " + labels.at(i) + "'s MVR status failed!";
    if (!named)
        lines << QString("Get the MVR status of %1 more PVCs failed! %2 in all are not listed.")
                     .arg(labels.size() - shown)
                     .arg(labels.size());
    return lines.join('\n');
}

}  // namespace pvcmvr_status

TPVCMVRStatusDialog::TPVCMVRStatusDialog(QWidget* parent)
    : TDeviceDialog(parent, "PVCMVRStatusDialog", "MVR PVC Status Dialog")
{
    using namespace pvcmvr_status;
    MVRPVCStatusListView =
        screen::NewListView(this, "MVRPVCStatusListView", {{" Port(vpi/vci)", StatusColumnX}, {" Status", 61}});
    MVRPVCStatusListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MVRPVCStatusListView->setToolTip("Please click Enable/Disable to switch status.");
    MVRPVCStatusListView->setMinimumSize(190, 300);
    screen::OnSelectItem(*MVRPVCStatusListView, this,
                         [this](QTreeWidgetItem*, bool selected) { MVRPVCStatusListViewSelectItem(selected); });
    // A click tells where it fell by its column: the status column lies past StatusColumnX.
    connect(MVRPVCStatusListView, &QTreeWidget::itemClicked, this,
            platform::ui::Guarded([this](QTreeWidgetItem* item, int column) {
                MVRPVCStatusListViewSelectItem(item != nullptr && item->isSelected());
                MVRPVCStatusListViewMouseMove(column == StatusColumn ? StatusColumnX + 1 : 0);
                MVRPVCStatusListViewClick();
            }));
    ApplyButton = AddButton("ApplyButton", "&Apply", [this] { ApplyButtonClick(); });
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(MVRPVCStatusListView);
    LayOutAboveButtons(content, {ApplyButton, RefreshButton}, CancelBtn);
}

void TPVCMVRStatusDialog::FormShow() { RefreshButtonClick(); }

void TPVCMVRStatusDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    rowsRead_.Begin();
    if (!PreparePortPvcCacheForReading(PortPvcCache)) {
        // The list stands on no read: a write says this failure, not one an earlier read said.
        rowsRead_.Ended({.overran = true});
        return;
    }
    MVRPVCStatusListView->clear();
    QStringList leftOut;
    for (const CachedPvc& pvc : CachedPvcs(PortPvcCache)) {
        std::string status;
        const SnmpResult read = SnmpGetValue(MvrPortStatusOid + std::to_string(pvc.entry.BridgePort), status);
        rowsRead_.NoteGet(read);
        if (read != SnmpResultOk) {
            // A PVC without the object is no row; one whose status the device did not tell is a
            // row missing from the list, and the operator is told which.
            if (RequestToldNothing(read))
                leftOut << QString::fromStdString(pvc.label);
            continue;
        }
        screen::AddListItem(*MVRPVCStatusListView, pvc.label,
                            {status == "1" ? "Enable" : status == "2" ? "Disable" : ""});
    }
    if (leftOut.isEmpty()) {
        rowsRead_.Ended({});
        return;
    }
    const QString failure = pvcmvr_status::LeftOutText(leftOut);
    rowsRead_.Ended({}, failure);
    platform::ui::ShowMessage(failure);
}

void TPVCMVRStatusDialog::MVRPVCStatusListViewSelectItem(bool selected) { RowSelected = selected ? 1 : 0; }

void TPVCMVRStatusDialog::MVRPVCStatusListViewMouseMove(int x) { PointerInValueColumn = x > pvcmvr_status::StatusColumnX ? 1 : 0; }

void TPVCMVRStatusDialog::MVRPVCStatusListViewClick()
{
    if (RowSelected == 0 || PointerInValueColumn != 1)
        return;
    for (int i = 0; i < MVRPVCStatusListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = MVRPVCStatusListView->topLevelItem(i);
        if (!row->isSelected())
            continue;
        screen::ToggleCell(*row, pvcmvr_status::StatusColumn, "Enable", "Disable");
        return;
    }
}

void TPVCMVRStatusDialog::ApplyButtonClick()
{
    screen::BeginDeviceHandler();
    // Each listed row is written on its own read.
    for (int i = 0; i < MVRPVCStatusListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = MVRPVCStatusListView->topLevelItem(i);
        const QString status = row->text(pvcmvr_status::StatusColumn);
        // A status the device gave as neither value is not the operator's to send.
        if (status != "Enable" && status != "Disable")
            continue;
        const std::string label = screen::ToDevice(row->text(0));
        const SSnmpOidTypeValue item = screen::IntegerItem(
            MvrPortStatusOid + std::to_string(BridgePortOfPvcLabel(label)), status == "Enable" ? "1" : "2");
        if (SnmpSetList(std::span(&item, 1)) != SnmpResultOk) {
            platform::ui::ShowMessage("Set " + row->text(0) + "'s MVR status failed!");
            return;
        }
    }
    // A row whose read failed is not listed and was not written: the Apply ends with that
    // read's failure, never "Apply ok." (nor over a list such reads left empty).
    rowsRead_.StandOn();
    platform::ui::ShowMessage("Apply ok.");
    RefreshButtonClick();
}
