#pragma once
// The counter dialogs of one DSL port's two ends: the near end (ATU-C) and the far end (ATU-R)
// on a page each, each page with its own port choice, counter grid and Refresh button, read
// when the page is shown. A dialog gives its grids, the objects a page reads and the cells'
// descriptions; the far end has no total elapsed time, its cell says "--".

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace perf {

// The page control with its two pages, TabSheet1 (ATU-C) and TabSheet2 (ATU-R); `captionPad`
// follows each page's caption.
QTabWidget* NewAtucAturPages(QWidget* dialog, QWidget*& atuc, QWidget*& atur, const char* captionPad);

}  // namespace perf

class TAtucAturDialog : public TDeviceDialog {
    Q_OBJECT

public:
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QComboBox* SelectPortComboBox;
    QComboBox* SelectPortComboBox2;
    QTableWidget* StringGrid1;
    QTableWidget* StringGrid2;
    QPushButton* RefreshBtn;
    QPushButton* RefreshBtn2;
    QPushButton* CancelBtn;

public slots:
    // Both port lists refilled, then both pages read.
    void FormShow() override;
    void TabSheet1Show() { ReadPage(false); }
    void TabSheet2Show() { ReadPage(true); }
    void RefreshBtnClick() { TabSheet1Show(); }
    void RefreshBtn2Click() { TabSheet2Show(); }
    void SelectPortComboBoxChange() { TabSheet1Show(); }
    void SelectPortComboBox2Change() { TabSheet2Show(); }
    void StringGrid1SelectCell(int column, int row, bool& canSelect);
    void StringGrid2SelectCell(int column, int row, bool& canSelect);

protected:
    struct Pages {
        // Values in the value column above the header row; the far end's elapsed-time cell is in
        // the first counter row, after the header.
        int leadingValues;
        const char* atucReadFailed;
        const char* aturReadFailed;
    };
    // `newGrid` makes each page's grid (on its page, under its name).
    TAtucAturDialog(QWidget* parent, const char* objectName, const QString& caption, const Pages& pages,
                    QTableWidget* (*newGrid)(QWidget* page, const char* name, bool farEnd));

    // The objects one end reads for `port`, in placing order; none when there is nothing to read
    // (a failure already shown).
    virtual std::optional<std::vector<std::string>> PageOids(bool farEnd, int port) = 0;
    // Shows the selected cell's description as the grid's hint.
    virtual void ShowCellHint(bool farEnd, int column, int row) = 0;

private:
    void ReadPage(bool farEnd);

    Pages pages_;
    int shown1_ = -1;
    int shown2_ = -1;
};
