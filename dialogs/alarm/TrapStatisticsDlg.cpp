/*
 * Shows, for one selected DSL port, which of twelve ADSL thresholds are flagged as reached, in a
 * 13-row by 4-column read-only table. The constructor fills the port list, the fixed heading row,
 * the row numbers and the question texts. FormShow and SelectPort refill the port list to the
 * device's port count without reading. RefreshBtnClick reads all 22 flags in one request and
 * writes Yes or No into the ATUC and ATUR columns. It runs on Refresh and on every change of the
 * port choice.
 */
#include "dialogs/alarm/TrapStatisticsDlg.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include "dialogs/common/PortChoice.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"

// Starts null; nothing in this file assigns it.
TTrapStatisticsDialog* TrapStatisticsDialog = nullptr;

namespace trap_statistics {

// The list before the first showing: the largest model's ports.
constexpr int InitialPorts = 48;
constexpr int AtucFlags = 12;  // columns 2 to 13
constexpr int AturFlags = 10;  // columns 2 to 11
// FirstFlagColumn is a column number inside the OID. AtucColumn is a column of the on-screen
// table. Both are 2, but they count different things.
constexpr int FirstFlagColumn = 2;
constexpr int AtucColumn = 2;
constexpr int AturColumn = 3;
// The rows of the ATU-R flags in turn; rows 1 and 6 have none.
constexpr int AturRows[AturFlags] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 12};

// Row r of the table shows Questions[r - 1]. These twelve texts fill rows 1 to 12 under the
// heading row, and the widest of them sets the question column's width.
const char* const Questions[] = {
    "Is that Failed Fast retrains 15-minute interval threshold reached ? ",
    "Is that Severely Errored Seconds 15-minute interval threshold reached ? ",
    "Is that Unavailable Errored Seconds 15-minute interval threshold reached ? ",
    "Is that Loss of Frames 1-day interval threshold reached ? ",
    "Is that Loss of Signal 1-day interval threshold reached ? ",
    "Is that Loss of Link 1-day interval threshold reached ? ",
    "Is that Loss of Power 1-day interval threshold reached ? ",
    "Is that Errored Seconds 1-day interval threshold reached ? ",
    "Is that Severely Errored Seconds 1-day interval threshold reached ? ",
    "Is that Unavailable Errored Seconds 1-day interval threshold reached ? ",
    "Is that Forward error correction 15 day interval threshold reached ? ",
    "Is that Forward error correction  Seconds 1-day interval threshold reached ? ",
};

// The item is created on the first write only. Later writes change just the text, so the heading
// background set at creation stays.
void SetCell(QTableWidget& grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid.item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        // The heading row and the two first columns are fixed, drawn as headings.
        if (row == 0 || column < 2)
            item->setBackground(grid.palette().button());
        grid.setItem(row, column, item);
    }
    item->setText(text);
}

}  // namespace trap_statistics

TTrapStatisticsDialog::TTrapStatisticsDialog(QWidget* parent)
    : TDeviceDialog(parent, "TrapStatisticsDialog", "Trap Report Dialog")
{
    using namespace trap_statistics;
    // The list holds port-1 to port-48 until FormShow refills it to the device's count.
    QStringList ports;
    for (int n = 1; n <= InitialPorts; ++n)
        ports << QString("port-%1").arg(n);
    // Changing the selection runs RefreshBtnClick through TrapStatisticsComboBoxChange.
    TrapStatisticsComboBox = AddCombo("TrapStatisticsComboBox", ports, [this] { TrapStatisticsComboBoxChange(); });
    TrapStatisticsComboBox->setMaxVisibleItems(18);
    TrapStatisticsComboBox->setCurrentIndex(0);
    Label1 = new QLabel("Select Port : ", this);
    Label1->setObjectName("Label1");
    Label1->setBuddy(TrapStatisticsComboBox);

    TrapStatisticsStringGrid = new QTableWidget(TrapStatisticsRows, 4, this);
    TrapStatisticsStringGrid->setObjectName("TrapStatisticsStringGrid");
    TrapStatisticsStringGrid->horizontalHeader()->hide();
    TrapStatisticsStringGrid->verticalHeader()->hide();
    TrapStatisticsStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The questions' column at its given width, or wider where a question would be cut.
    int questionWidth = 401;
    // Each question is measured in the table's font, plus 8 pixels of margin. A question 430
    // pixels wide would widen the column to 438.
    const QFontMetrics metrics(TrapStatisticsStringGrid->font());
    for (const auto& question : Questions)
        questionWidth = std::max(questionWidth, metrics.horizontalAdvance(QString::fromLatin1(question)) + 8);
    int column = 0;
    // Widths go to the number, question, ATUC and ATUR columns in that order.
    for (const int width : {28, questionWidth, 83, 82})
        TrapStatisticsStringGrid->setColumnWidth(column++, width);
    for (int row = 0; row < TrapStatisticsRows; ++row)
        TrapStatisticsStringGrid->setRowHeight(row, 24);
    // The minimum size is the sum of the column widths plus 4, and 13 rows of 24 plus 4 (316)
    // high, so the whole table shows without scrolling.
    TrapStatisticsStringGrid->setMinimumSize(28 + questionWidth + 83 + 82 + 4, TrapStatisticsRows * 24 + 4);
    // The leading spaces push each heading toward the middle of its wide cell.
    SetCell(*TrapStatisticsStringGrid, 0, 1, QString(57, ' ') + "OPTION");
    SetCell(*TrapStatisticsStringGrid, 0, AtucColumn, QString(7, ' ') + "ATUC");
    SetCell(*TrapStatisticsStringGrid, 0, AturColumn, QString(7, ' ') + "ATUR");
    for (int row = 1; row < TrapStatisticsRows; ++row) {
        SetCell(*TrapStatisticsStringGrid, row, 0, QString::number(row));
        SetCell(*TrapStatisticsStringGrid, row, 1, Questions[row - 1]);
    }
    // These two N/A cells are never overwritten, because AturRows skips rows 1 and 6.
    for (int row : {1, 6})
        SetCell(*TrapStatisticsStringGrid, row, AturColumn, QString(9, ' ') + "N/A");

    auto* content = new QGridLayout;
    content->addWidget(Label1, 0, 0);
    content->addWidget(TrapStatisticsComboBox, 0, 1);
    content->setColumnStretch(2, 1);
    content->addWidget(TrapStatisticsStringGrid, 1, 0, 1, 3);
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(content, {RefreshBtn}, CancelBtn);
}

void TTrapStatisticsDialog::FormShow()
{
    // Only refills the list. Nothing is read until Refresh is pressed or the selection changes.
    RefillPortList(*TrapStatisticsComboBox, PortCount(), PortSelection::KeepSelected);
}

void TTrapStatisticsDialog::SelectPort(int port)
{
    RefillPortList(*TrapStatisticsComboBox, PortCount(), PortSelection::KeepSelected);
    // The bounds are checked after the refill, so they use the device's current port count.
    if (port >= 0 && port < TrapStatisticsComboBox->count())
        TrapStatisticsComboBox->setCurrentIndex(port);
}

void TTrapStatisticsDialog::RefreshBtnClick()
{
    using namespace trap_statistics;
    // The list first follows the device's port count, so that the port read is the port the
    // list names: an entry beyond the device's ports gives way to the first before the read.
    RefillPortList(*TrapStatisticsComboBox, PortCount(), PortSelection::KeepSelected);
    // The index counts ports from 0; it is -1 only when the list is empty, and then nothing is
    // read.
    const int port = TrapStatisticsComboBox->currentIndex();
    screen::BeginDeviceHandler();
    if (port < 0)
        return;
    // The port's interface-index text forms the row part of every flag OID.
    const std::string line = PortIfIndexText(port);
    std::vector<std::string> oids;
    // Flag f reads entry column FirstFlagColumn + f, so the ATU-C flags use columns 2 to 13 and
    // the ATU-R flags use columns 2 to 11.
    for (int flag = 0; flag < AtucFlags; ++flag)
        oids.push_back(AtucThresholdReachedEntryOid + std::to_string(FirstFlagColumn + flag) + "." + line + ".");
    for (int flag = 0; flag < AturFlags; ++flag)
        oids.push_back(AturThresholdReachedEntryOid + std::to_string(FirstFlagColumn + flag) + "." + line + ".");
    // A single request covers all 22 objects. Value(0..11) are the ATU-C flags and Value(12..21)
    // the ATU-R flags, in push order.
    screen::ScreenRead read(oids);
    // On failure every cell keeps whatever it showed before.
    if (!read.Run()) {
        platform::ui::ShowMessage(TrapStatisticsReadFailed);
        return;
    }
    // Only "1" reads as reached; any other value, at either end, as not.
    for (int flag = 0; flag < AtucFlags; ++flag)
        SetCell(*TrapStatisticsStringGrid, flag + 1, AtucColumn, read.Value(flag) == "1" ? "Yes" : "No");
    // ATU-R flag f goes to row AturRows[f], so flag 4 lands on row 7.
    for (int flag = 0; flag < AturFlags; ++flag)
        SetCell(*TrapStatisticsStringGrid, AturRows[flag], AturColumn,
                read.Value(AtucFlags + flag) == "1" ? "Yes" : "No");
}
