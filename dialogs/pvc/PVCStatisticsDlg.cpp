/*
 * Shows the received, sent and discarded frame counters of one chosen PVC in a three-row grid. On
 * each showing the combo is refilled with the labels of every PVC in the port/PVC cache and the
 * first one is read. Choosing another PVC or pressing Refresh reads again. A read turns the
 * selected label into a port number and a bridge port through the cache, then fetches the three
 * counters with one GET indexed by that bridge port. The grid's value column is filled from the
 * answer, or emptied when there is none.
 */
#include "dialogs/pvc/PVCStatisticsDlg.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScreenWidgets.h"

// The PVC's bridge port number is appended to each of these to address that port's counter.
const std::string Dot1dTpPortInFramesOid = ".1.3.6.1.2.1.17.4.4.1.3.";
const std::string Dot1dTpPortOutFramesOid = ".1.3.6.1.2.1.17.4.4.1.4.";
const std::string Dot1dTpPortInDiscardsOid = ".1.3.6.1.2.1.17.4.4.1.5.";

TPVCStatisticsDialog* PVCStatisticsDialog = nullptr;

namespace pvc_statistics {

constexpr int VisiblePvcs = 25;
constexpr int Rows = 3;
constexpr int ValueColumn = 2;
// Widths of the number, caption and value columns; with the frame, the grid is 24 + 134 + 123 =
// 281 pixels plus twice the frame width wide.
constexpr int ColumnWidths[] = {24, 134, 123};
const char* const RowCaptions[] = {"In frames", "Out frames", "Discard frames"};

// A cell the user can neither select nor edit, coloured like a button, used for the row number and
// caption columns.
QTableWidgetItem* FixedCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(QPalette().color(QPalette::Button));
    return item;
}

}  // namespace pvc_statistics

TPVCStatisticsDialog::TPVCStatisticsDialog(QWidget* parent)
    : TDeviceDialog(parent, "PVCStatisticsDialog", "PVC Statistics Dialog")
{
    using namespace pvc_statistics;
    // Each change of the selected PVC reads its counters at once.
    PVCSelectComboBox = AddCombo("PVCSelectComboBox", {}, [this] { PVCSelectComboBoxChange(); });
    PVCSelectComboBox->setMaxVisibleItems(VisiblePvcs);
    PVCSelectComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    PVCSelectComboBox->setMinimumContentsLength(14);

    StringGrid1 = new QTableWidget(Rows, 3, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = 2 * StringGrid1->frameWidth();
    for (int column = 0; column < 3; ++column) {
        StringGrid1->setColumnWidth(column, ColumnWidths[column]);
        width += ColumnWidths[column];
    }
    for (int row = 0; row < Rows; ++row) {
        StringGrid1->setItem(row, 0, FixedCell(QString::number(row + 1)));
        StringGrid1->setItem(row, 1, FixedCell(QString::fromLatin1(RowCaptions[row])));
        StringGrid1->setItem(row, ValueColumn, new QTableWidgetItem);
    }
    // Fixed to exactly three rows and three columns, so with both scroll bars off the grid never
    // scrolls.
    StringGrid1->setFixedSize(width, 2 * StringGrid1->frameWidth() + Rows * StringGrid1->rowHeight(0));

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();

    auto* content = new QVBoxLayout;
    content->addWidget(PVCSelectComboBox, 0, Qt::AlignLeft);
    content->addWidget(StringGrid1);
    LayOutAboveButtons(content, {RefreshBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
}

void TPVCStatisticsDialog::FormShow()
{
    CheckAgentConnection();
    if (!PreparePortPvcCacheForReading(PortPvcCache)) {
        // The list stays as the last whole showing left it, but no PVC of it is shown as read:
        // neither its label nor its counters.
        PVCSelectComboBox->setCurrentIndex(-1);
        ShowCounters(nullptr);
        return;
    }
    PVCSelectComboBox->clear();
    PVCSelectComboBox->addItems(CachedPvcLabels(PortPvcCache));
    if (PVCSelectComboBox->count() == 0) {
        ShowCounters(nullptr);
        return;  // no PVC to read
    }
    PVCSelectComboBox->setCurrentIndex(0);
    // Called directly so that the first PVC is read on each showing, whether or not the index
    // change above reaches the change slot.
    RefreshBtnClick();
}

void TPVCStatisticsDialog::PVCSelectComboBoxChange() { RefreshBtnClick(); }

void TPVCStatisticsDialog::ShowCounters(const SNMPGet* read)
{
    // Row r shows the request's value r, because the three OIDs are added in the grid's row order.
    for (int row = 0; row < pvc_statistics::Rows; ++row)
        StringGrid1->item(row, pvc_statistics::ValueColumn)
            ->setText(read != nullptr ? QString::fromStdString(read->Value(row)) : QString());
}

void TPVCStatisticsDialog::RefreshBtnClick()
{
    CheckAgentConnection();
    const std::string label = PVCSelectComboBox->currentText().toStdString();
    // A label whose port part is no number gives 0, which fails the range check below; so does an
    // empty combo.
    const int32_t port = platform::StrToIntDef(PvcLabelPort(label), 0);
    // Example: with 24 searched slots, ports 1 to 24 pass, while 0 or 25 ask the user to select a
    // PVC.
    if (port < 1 || port > SearchedSlotCount()) {
        platform::ui::ShowMessage("Please select a PVC first.");
        return;
    }
    // A cache left in part by a failed refresh names no bridge port: the values shown belong to
    // no PVC it holds. It is read again; when that fails too, its failure was said and nothing
    // is shown.
    if (!PortPvcCacheWhole(PortPvcCache)) {
        ShowCounters(nullptr);
        if (!ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
            return;
    }
    // The port converted above; a VPI or VCI that does not convert raises the conversion error.
    const std::string bridge =
        std::to_string(PvcLabelBridgePort(PortPvcCache, label, UnreadableLabel::Raise).value_or(0));

    SNMPGet request;
    // This order fixes the grid row each answer lands in: in frames, out frames, discards.
    for (const std::string* column : {&Dot1dTpPortInFramesOid, &Dot1dTpPortOutFramesOid, &Dot1dTpPortInDiscardsOid})
        request.AddOid(*column + bridge);
    const bool read = request.Get() == SnmpResultOk;
    // A failed GET empties the value column, so no earlier counters stay beside the new selection.
    ShowCounters(read ? &request : nullptr);
    if (!read)
        platform::ui::ShowMessage("Get PVC statistics failed!");
}
