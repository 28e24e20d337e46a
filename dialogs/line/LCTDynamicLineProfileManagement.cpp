/*
 * Shows the local dynamic profiles in a grid, loads them from the profile file on each showing,
 * and writes them back after each add, modify and delete. It also serves as the DynamicProfileGrid
 * that the profile editor reaches. Row 0 and column 0 are fixed headers; rows 1 to n hold
 * profiles, and their number cells alone decide ProfileCount. DynamicProfileList is kept in step
 * with the rows: a load replaces it and a delete erases the same entry. A refused file sets
 * fileRefused_, which blocks each save until a later load succeeds or finds no file, so the file
 * on disk is left as it was.
 */
#include "dialogs/line/LCTDynamicLineProfileManagement.h"

#include <algorithm>
#include <optional>

#include <QBrush>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/line/AddProfileDlg.h"
#include "dialogs/line/DynamicLineProfile.h"
#include "dialogs/line/RowGrid.h"
#include "platform/RegularFile.h"
#include "platform/ui/FileSave.h"
#include "platform/ui/UserDialogs.h"

TLCTDynamicProfileManagementDialog* LCTDynamicProfileManagementDialog = nullptr;

namespace lct_dynamic_line_profile_management {

const QColor CellColour(210, 255, 233);
const QColor FixedColour(182, 245, 245);
// A file from this program holds at most 48 lines of a few hundred bytes; anything far
// larger is no profile file and is not read into memory.
constexpr size_t MaxProfileFileBytes = 1 << 20;

const QString NoData = "No data in database.";
const QString SelectExceptDefault = "Please select one data except default profile.";

}  // namespace lct_dynamic_line_profile_management

// Withdraws this dialog as the live grid, pairing with the Set in the constructor.
TLCTDynamicProfileManagementDialog::~TLCTDynamicProfileManagementDialog()
{
    platform::ui::LiveInstance<DynamicProfileGrid>::Clear(this);
}

TLCTDynamicProfileManagementDialog::TLCTDynamicProfileManagementDialog(QWidget* parent)
    : TDeviceDialog(parent, "LCTDynamicProfileManagementDialog", "Dynamic Profile Management Dialog")
{
    platform::ui::LiveInstance<DynamicProfileGrid>::Set(this);
    StringGrid1 = NewRowGrid(this, "StringGrid1", ProfileGridRows, ProfileGridColumns);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setColumnWidth(0, 24);
    StringGrid1->setColumnWidth(1, 162);
    StringGrid1->setColumnWidth(2, 375);
    for (int c = 3; c < ProfileGridColumns; ++c)
        StringGrid1->setColumnWidth(c, 64);
    // Two brushes shared by all cells: one brush made per cell cost more than the cell.
    const QBrush fixedBrush(lct_dynamic_line_profile_management::FixedColour);
    const QBrush cellBrush(lct_dynamic_line_profile_management::CellColour);
    // Each of the 49 by 37 cells gets an item, so SetCell can dereference item() with no null
    // check.
    for (int r = 0; r < ProfileGridRows; ++r) {
        StringGrid1->setRowHeight(r, 20);
        for (int c = 0; c < ProfileGridColumns; ++c) {
            auto* item = new QTableWidgetItem;
            // Header cells keep only the enabled flag, so they can't be selected or edited.
            const bool fixed = r == 0 || c == 0;
            item->setBackground(fixed ? fixedBrush : cellBrush);
            if (fixed)
                item->setFlags(Qt::ItemIsEnabled);
            StringGrid1->setItem(r, c, item);
        }
    }
    StringGrid1->setMinimumWidth(24 + 162 + 375 + 24);
    // The header texts are padded with leading spaces.
    SetCell(0, 1, std::string(18, ' ') + "Profile name");
    SetCell(0, 2, std::string(48, ' ') + "Profile description");
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { StringGrid1SelectCell(row); });

    ViewBtn = AddButton("ViewBtn", "&View", [this] { ViewBtnClick(); });
    ModifyBtn = AddButton("ModifyBtn", "&Modify", [this] { ModifyBtnClick(); });
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [this] { DeleteBtnClick(); });
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();
    LoadBtn = AddButton("LoadBtn", "&Load", [this] { LoadBtnClick(); });
    SaveBtn = AddButton("SaveBtn", "&Save", [this] { SaveBtnClick(); });
    TestBtn = AddButton("TestBtn", "Test MyList", [this] { TestBtnClick(); });
    // These buttons are hidden and disabled, yet their handlers still run from code: FormShow
    // loads, and each edit saves.
    for (QPushButton* hidden : {LoadBtn, SaveBtn, TestBtn}) {
        hidden->setEnabled(false);
        hidden->setVisible(false);
    }

    auto* content = new QVBoxLayout;
    content->addWidget(StringGrid1);
    LayOutAboveButtons(content, {ViewBtn, ModifyBtn, DeleteBtn, AddBtn}, CancelBtn);
    resize(590, 352);
    SelectedProfileRow = 0;
    // The grid is empty here, so the count starts at 0.
    ProfileCount = CountProfileRows();
}

std::string TLCTDynamicProfileManagementDialog::Cell(int row, int column) const
{
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    // Latin-1 turns each character back into one byte, the reverse of SetCell. A missing item
    // reads as empty.
    return item != nullptr ? item->text().toLatin1().toStdString() : std::string();
}

void TLCTDynamicProfileManagementDialog::SetCell(int row, int column, const std::string& text)
{
    // Single-byte texts: each byte is one character, so the file's bytes come back unchanged.
    StringGrid1->item(row, column)->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

// Clears columns 1 to 36 only; the number cell in column 0 is left to NumberProfileRows.
void TLCTDynamicProfileManagementDialog::ClearProfileRow(int row)
{
    for (int c = 1; c < ProfileGridColumns; ++c)
        SetCell(row, c, {});
}

QString TLCTDynamicProfileManagementDialog::ProfileFilePath()
{
    // The bare name, in the current folder: a folder removed under the program takes no file,
    // and none is read or written in "/" in its place.
    return QString::fromLatin1(ProfileFileName);
}

// Only the number cells count, not the names. With rows 1 to 3 numbered and row 4 empty, the count
// is 3. The result is also stored in ProfileCount.
int TLCTDynamicProfileManagementDialog::CountProfileRows()
{
    ProfileCount = MaxDynamicProfiles;
    for (int r = 1; r <= MaxDynamicProfiles; ++r)
        if (Cell(r, 0).empty()) {
            ProfileCount = r - 1;
            break;
        }
    return ProfileCount;
}

// For n = 3, rows 1 to 3 get "1" to "3" and rows 4 to 48 are emptied.
void TLCTDynamicProfileManagementDialog::NumberProfileRows(int n)
{
    for (int r = 1; r <= MaxDynamicProfiles; ++r)
        SetCell(r, 0, r <= n ? std::to_string(r) : std::string());
}

bool TLCTDynamicProfileManagementDialog::HasSelection() const
{
    return SelectedProfileRow >= 1 && SelectedProfileRow <= MaxDynamicProfiles && !Cell(SelectedProfileRow, 1).empty();
}

void TLCTDynamicProfileManagementDialog::FormShow()
{
    setWindowTitle("LCT Dynamic Profile Management Dialog");
    LoadBtnClick();
}

void TLCTDynamicProfileManagementDialog::StringGrid1SelectCell(int row)
{
    // A click on the header, past row 48 or on a row with no name resets the selection to 0.
    SelectedProfileRow = row >= 1 && row <= MaxDynamicProfiles && !Cell(row, 1).empty() ? row : 0;
}

void TLCTDynamicProfileManagementDialog::RunEditor(int mode)
{
    // Mode 1 opens the editor empty. Any other mode opens it on the selected row.
    if (mode == 1)
        AddProfileDialog->OpenAdd();
    else
        AddProfileDialog->OpenModify(SelectedProfileRow);
    platform::ui::ShowModal(*AddProfileDialog);
    ProfileEditorMode = 0;
    // Saves however the editor was closed.
    SaveBtnClick();
}

void TLCTDynamicProfileManagementDialog::AddBtnClick()
{
    // Counted again from the grid, so a profile the editor has just added is included.
    if (CountProfileRows() == MaxDynamicProfiles) {
        platform::ui::ShowMessage("Amount of profile is 48. Please delete one before add one.");
        return;
    }
    RunEditor(1);
}

bool TLCTDynamicProfileManagementDialog::SelectedProfileChangeable(const char* defaultRefused)
{
    // The name check runs before the others. With no selection it reads the header cell of row 0,
    // whose padded title is never "default".
    if (Cell(SelectedProfileRow, 1) == "default") {
        platform::ui::ShowMessage(defaultRefused);
        return false;
    }
    if (CountProfileRows() == 0) {
        platform::ui::ShowMessage(lct_dynamic_line_profile_management::NoData);
        return false;
    }
    if (!HasSelection()) {
        platform::ui::ShowMessage(lct_dynamic_line_profile_management::SelectExceptDefault);
        return false;
    }
    return true;
}

void TLCTDynamicProfileManagementDialog::ModifyBtnClick()
{
    if (SelectedProfileChangeable("Default profile can't be modify!"))
        RunEditor(2);
}

void TLCTDynamicProfileManagementDialog::ViewBtnClick()
{
    // Unlike modify and delete, viewing does not refuse the default profile.
    if (CountProfileRows() == 0) {
        platform::ui::ShowMessage(lct_dynamic_line_profile_management::NoData);
        return;
    }
    if (!HasSelection()) {
        platform::ui::ShowMessage("Please click one data by mouse.");
        return;
    }
    AddProfileDialog->OpenView(SelectedProfileRow);
    platform::ui::ShowModal(*AddProfileDialog);
    ProfileEditorMode = 0;
    AddProfileDialog->CloseView();
}

void TLCTDynamicProfileManagementDialog::DeleteBtnClick()
{
    if (!SelectedProfileChangeable("Default profile can't be delete!"))
        return;
    if (!platform::ui::AskYesNo("Are you sure you want to delete the dynamic profile you selected?"))
        return;
    const int s = SelectedProfileRow;
    const int n = ProfileCount;
    // A selection always lies within the numbered rows here (HasSelection), so s <= n.
    for (int r = s; r < n; ++r)
        for (int c = 1; c < ProfileGridColumns; ++c)
            SetCell(r, c, Cell(r + 1, c));
    for (int c = 0; c < ProfileGridColumns; ++c)
        SetCell(n, c, {});
    NumberProfileRows(n - 1);
    CountProfileRows();
    auto& list = DynamicProfileList();
    // The bound check keeps the erase in range when the list holds fewer entries than the grid has
    // rows.
    if (s - 1 < static_cast<int>(list.size()))
        list.erase(list.begin() + (s - 1));
    SaveBtnClick();
}

void TLCTDynamicProfileManagementDialog::TestBtnClick()
{
    // Shows each stored name in its own message, in list order.
    for (const DynamicLineProfile& profile : DynamicProfileList())
        platform::ui::ShowMessage(QString::fromLatin1(profile.ProfileName.c_str()));
}

void TLCTDynamicProfileManagementDialog::SaveBtnClick()
{
    const QString failed = QString("Saved \"%1\" failed.").arg(QString::fromLatin1(ProfileFileName));
    // After a refused load the grid is empty or partial. Writing it would replace the refused
    // file, so nothing is written.
    if (fileRefused_) {
        platform::ui::ShowMessage(failed + QString(" The file was not loaded and is left as it is."));
        return;
    }
    std::string bytes;
    const int n = CountProfileRows();
    // The file is built from the grid texts, not from DynamicProfileList: whatever the cells hold
    // is what gets saved.
    for (int r = 1; r <= n; ++r) {
        std::vector<std::string> texts;
        for (int c = 1; c < ProfileGridColumns; ++c)
            texts.push_back(Cell(r, c));
        bytes += ProfileFileLine(texts);
    }
    // The load reads the file again and takes a regular file only: a device or a pipe never
    // stands for it.
    platform::FileSave file(ProfileFilePath(), platform::NonRegularFile::Refuse);
    // No message appears when the save reports that it was declined.
    if (!file.Write(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))) && !file.Declined())
        platform::ui::ShowMessage(failed + " " + file.ReasonSentence());
}

void TLCTDynamicProfileManagementDialog::LoadBtnClick()
{
    // The grid and the list are emptied first, so a missing or refused file leaves an empty store,
    // not the previous profiles.
    for (int r = 1; r <= MaxDynamicProfiles; ++r)
        ClearProfileRow(r);
    NumberProfileRows(0);
    DynamicProfileList().clear();
    ProfileCount = CountProfileRows();

    const platform::FileContents read =
        platform::ReadRegularFile(QFile::encodeName(ProfileFilePath()).toStdString(), lct_dynamic_line_profile_management::MaxProfileFileBytes);
    // A missing file is not a refusal, so the first save creates it.
    if (read.status == platform::FileRead::Missing) {
        fileRefused_ = false;
        return;
    }
    // For a read that did not succeed, this reason stands and content stays empty, so the file
    // counts as refused. For a read that did, the parse's own error replaces it.
    std::string error = platform::FileReadReason(read.status);
    std::optional<ProfileFileContent> content;
    if (read.status == platform::FileRead::Ok) {
        ProfileFileResult result = ParseProfileFile(read.bytes);
        content = std::move(result.content);
        error = result.error;
    }
    fileRefused_ = !content;
    if (!content) {
        platform::ui::ShowMessage(QString("\"%1\" is not loaded: %2.")
                                      .arg(QString::fromLatin1(ProfileFileName), QString::fromLatin1(error.c_str())));
        return;
    }
    const int m = static_cast<int>(content->texts.size());
    // The grid gets the file's own texts, not texts rebuilt from the records, so each cell shows
    // exactly what the file held.
    for (int r = 1; r <= m; ++r)
        for (int c = 1; c < ProfileGridColumns; ++c)
            SetCell(r, c, content->texts[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]);
    // The records come in line order, so entry i belongs to row i + 1.
    DynamicProfileList() = std::move(content->profiles);
    NumberProfileRows(m);
    ProfileCount = CountProfileRows();
}
