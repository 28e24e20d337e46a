/*
 * Provides a two-page dialog base for per-port line counters: an ATUC page and an ATUR page, each
 * with its own port list, grid and Refresh button. ReadPage(farEnd) selects one page's widgets,
 * takes the chosen port, and asks the subclass's PageOids for the objects to read. It places each
 * value in the grid, using the page texts and the leading-value count from `pages_`. FormShow
 * refills both port lists with PortCount() and then reads both pages.
 */
#include "dialogs/performance/AtucAturPages.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/common/PortChoice.h"
#include "dialogs/performance/StatusGrid.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/ui/ScalarScreen.h"

namespace perf {

// `atuc` and `atur` are set to the two new pages; `captionPad` is appended to each tab caption.
QTabWidget* NewAtucAturPages(QWidget* dialog, QWidget*& atuc, QWidget*& atur, const char* captionPad)
{
    auto* pages = new QTabWidget(dialog);
    pages->setObjectName("PageControl1");
    atuc = AddPage(*pages, "TabSheet1", QString("ATUC") + captionPad);
    atur = AddPage(*pages, "TabSheet2", QString("ATUR") + captionPad);
    return pages;
}

}  // namespace perf

TAtucAturDialog::TAtucAturDialog(QWidget* parent, const char* objectName, const QString& caption, const Pages& pages,
                                 QTableWidget* (*newGrid)(QWidget* page, const char* name, bool farEnd))
    : TDeviceDialog(parent, objectName, caption), pages_(pages)
{
    PageControl1 = perf::NewAtucAturPages(this, TabSheet1, TabSheet2, "    ");

    SelectPortComboBox = AddCombo("SelectPortComboBox", {}, [this] { SelectPortComboBoxChange(); });
    SelectPortComboBox2 = AddCombo("SelectPortComboBox2", {}, [this] { SelectPortComboBox2Change(); });
    // Each list starts with 48 ports; FormShow later refills both lists with PortCount().
    for (QComboBox* ports : {SelectPortComboBox, SelectPortComboBox2}) {
        ports->setMaxVisibleItems(25);
        RefillPortList(*ports, 48);
    }

    // The grid maker receives farEnd set to false for the ATUC page and true for the ATUR page.
    StringGrid1 = newGrid(TabSheet1, "StringGrid1", false);
    StringGrid2 = newGrid(TabSheet2, "StringGrid2", true);
    perf::OnSelectCell(*StringGrid1, this, &TAtucAturDialog::StringGrid1SelectCell);
    perf::OnSelectCell(*StringGrid2, this, &TAtucAturDialog::StringGrid2SelectCell);

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    RefreshBtn2 = AddButton("RefreshBtn2", "&Refresh", [this] { RefreshBtn2Click(); });
    perf::LayOutPage(*TabSheet1, SelectPortComboBox, StringGrid1, RefreshBtn);
    perf::LayOutPage(*TabSheet2, SelectPortComboBox2, StringGrid2, RefreshBtn2);
    perf::OnPageShown(*PageControl1, this, &TAtucAturDialog::TabSheet1Show, &TAtucAturDialog::TabSheet2Show);

    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(PageControl1);
    LayOutAboveButtons(content, {}, CancelBtn);
}

void TAtucAturDialog::FormShow()
{
    RefillPortList(*SelectPortComboBox, PortCount());
    RefillPortList(*SelectPortComboBox2, PortCount());
    TabSheet1Show();
    TabSheet2Show();
}

void TAtucAturDialog::ReadPage(bool farEnd)
{
    QTableWidget& grid = farEnd ? *StringGrid2 : *StringGrid1;
    const int port = perf::BeginPortReading(farEnd ? *SelectPortComboBox2 : *SelectPortComboBox, grid,
                                            farEnd ? shown2_ : shown1_);
    // A negative port means no port can be read, so the grid stays as BeginPortReading left it.
    if (port < 0)
        return;
    const std::optional<std::vector<std::string>> oids = PageOids(farEnd, port);
    if (!oids)
        return;
    screen::ScreenRead read(*oids);
    // On a failed read, the page's own failure text is shown and no counters are placed.
    if (!read.Run()) {
        platform::ui::ShowMessage(farEnd ? pages_.aturReadFailed : pages_.atucReadFailed);
        return;
    }
    const int leading = pages_.leadingValues;
    if (farEnd) {
        // The far end has no total elapsed time: its cell (the first counter row's, after the
        // header) says so, and the values after the leading ones move one cell on.
        perf::SetCell(grid, leading + 2, 2, "--");
    }
    // With two leading values, the far end places position 1 in slot 1 but position 2 in slot 3,
    // because slot 2 is the "--" cell.
    for (int position = 0; position < static_cast<int>(oids->size()); ++position)
        perf::PlaceCounter(grid, leading, farEnd && position >= leading ? position + 1 : position,
                           read.Value(position));
}

// Every cell may be selected; selecting one shows the hint for that cell on the ATUC page.
void TAtucAturDialog::StringGrid1SelectCell(int column, int row, bool& canSelect)
{
    ShowCellHint(false, column, row);
    canSelect = true;
}

void TAtucAturDialog::StringGrid2SelectCell(int column, int row, bool& canSelect)
{
    ShowCellHint(true, column, row);
    canSelect = true;
}
