#pragma once
// The list of the local dynamic line profiles: up to 48 profiles in a grid (row r, 1..48, holds
// profile r: column 0 its number, columns 1..36 its field texts), with View, Modify, Add (the
// editor) and Delete. Every change is written to the profile file at once; every showing reads
// the file again. The dialog never talks to a device.

#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/line/DynamicProfileGrid.h"

class QPushButton;
class QTableWidget;

class TLCTDynamicProfileManagementDialog : public TDeviceDialog, public DynamicProfileGrid {
    Q_OBJECT

public:
    explicit TLCTDynamicProfileManagementDialog(QWidget* parent = nullptr);
    ~TLCTDynamicProfileManagementDialog() override;

    QTableWidget* StringGrid1;
    QPushButton* ViewBtn;
    QPushButton* ModifyBtn;
    QPushButton* DeleteBtn;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;
    QPushButton* LoadBtn;
    QPushButton* SaveBtn;
    QPushButton* TestBtn;

    int ProfileCount = 0;
    int SelectedProfileRow = 0;

    // Rows 1..48 in order: the first whose number cell is empty gives the count (its row minus
    // one), 48 when all are numbered. Stored in ProfileCount too.
    int CountProfileRows() override;
    // Column 0 of rows 1..n gets the row number, of the rows after them nothing.
    void NumberProfileRows(int n) override;

    // A grid cell's bytes (the file's single-byte texts) and their writing.
    std::string Cell(int row, int column) const override;
    void SetCell(int row, int column, const std::string& text) override;
    int CountedProfiles() const override { return ProfileCount; }
    int SelectedRow() const override { return SelectedProfileRow; }
    // Columns 1..36 of `row` emptied.
    void ClearProfileRow(int row);

    // The profile file's name, relative: it is read and written in the working directory.
    static QString ProfileFilePath();

public slots:
    void FormShow() override;
    void StringGrid1SelectCell(int row);
    void AddBtnClick();
    void ModifyBtnClick();
    void ViewBtnClick();
    void DeleteBtnClick();
    void TestBtnClick();
    void SaveBtnClick();
    void LoadBtnClick();

private:
    // Whether a selection names a row that holds a profile.
    bool HasSelection() const;
    // The checks before the selected profile is modified or deleted: not the default profile
    // (else `defaultRefused`), a profile listed, one selected. False after the first failure's
    // message.
    bool SelectedProfileChangeable(const char* defaultRefused);
    // Shows the editor in add (1) or modify (2) mode, then saves.
    void RunEditor(int mode);

    // Set when the file exists but was refused: nothing may be written over it until a load
    // succeeds, as the store then holds none of its profiles.
    bool fileRefused_ = false;
};

extern TLCTDynamicProfileManagementDialog* LCTDynamicProfileManagementDialog;
