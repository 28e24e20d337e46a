/*
 * One dialog adds, modifies or views a dynamic line profile whose fields are numbered 1 to 36. Its
 * mode is kept in ProfileEditorMode (1 add, 2 modify, 3 view) by OpenAdd, OpenModify and OpenView,
 * and CloseView undoes what view mode changed. FieldControl maps each field number to its widget
 * and FieldText reads that widget, so loading, checking, comparing and writing all walk the same
 * numbers. Profiles are held both in DynamicProfileList and in the DynamicProfileGrid reached
 * through LiveInstance. LoadRow copies a grid row into the fields, and ButtonClick checks them,
 * rounds the rates, refuses duplicates, writes both stores through WriteProfile and sorts them.
 * Without a live grid nothing is loaded or saved.
 */
#include "dialogs/line/AddProfileDlg.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/line/DynamicLineProfile.h"
#include "dialogs/line/DynamicProfileGrid.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/UpDown.h"

// Stays 0 until an Open method runs; ButtonClick treats any value but 1 or 2 as view and only
// closes.
int ProfileEditorMode = 0;
TAddProfileDialog* AddProfileDialog = nullptr;

namespace add_profile {

// What a new profile shows, field 3 onwards (texts of lists, numbers of edits).
const char* const NewProfile[] = {
    "adsl2PlusAuto", "interleaved Only", "adsl2NonovlpFlat", "adaptAtStartup", "fdmMode", "on",  // 3..8
    "60", "310", "0", "0", "120", "0", "0", "32", "28000", "63",                                 // 9..18
    "60", "310", "310", "30", "90", "30", "30", "32", "1088", "16",                              // 19..28
    "L2 & L3 Enable", "180", "60", "30", "1024", "512", "0", "1800"};                            // 29..36

// One inclusive low..high check of a field's number, with the message shown when the check fails.
struct RangeCheck {
    int field;
    int low;
    int high;
    const char* message;
};
// Checks 6 to 29 and 31 to 37 of the editor's order; 1 to 5 and 30 are written out.
const RangeCheck EarlyRanges[] = {
    {9, 0, 310, "ATUC Target SNR Margin's value should be between 0~310."},
    {10, 0, 310, "ATUC Maximum SNR Margin's value should be between 0~310."},
    {11, 0, 310, "ATUC Minimum SNR Margin's value should be between 0~310."},
    {12, 0, 310, "ATUC DnShift SNR Margin's value should be between 0~310."},
    {13, 0, 310, "ATUC UpShift SNR Margin's value should be between 0~310."},
    {14, 0, 16383, "ATUC UpShift Time's value should be between 0~16383."},
    {15, 0, 16383, "ATUC DnShift Time's value should be between 0~16383."},
    {19, 0, 310, "ATUR Target SNR Margin's value should be between 0~310."},
    {20, 0, 310, "ATUR Maximum SNR Margin's value should be between 0~310."},
    {21, 0, 310, "ATUR Minimum SNR Margin's value should be between 0~310."},
    {22, 0, 310, "ATUR DownShift SNR Margin's value should be between 0~310."},
    {23, 0, 310, "ATUR UpShift SNR Margin's value should be between 0~310."},
    {24, 0, 16383, "ATUR UpShift Time's value should be between 0~16383."},
    {25, 0, 16383, "ATUR DnShift Time's value should be between 0~16383."},
    {16, 32, 28000, "ATUC Minimum TX Rate's value should be between 32~28000."},
    {17, 64, 28000, "ATUC Maximum TX Rate's value should be between 64~28000."},
    {18, 0, 255, "ATUC Max Interleave Delay's value should be between 0~255."},
    {26, 32, 2784, "ATUR Minimum TX Rate's value should be between 32~2800."},
    {27, 32, 2784, "ATUR Maximum TX Rate's value should be between 32~2800."},
    {28, 0, 255, "ATUR Max Interleave Delay's value should be between 0~255."},
    {14, 0, 900, "ATUC Minimum UpShift Time's value should be between 0~900."},
    {15, 0, 900, "ATUC Minimum DownShift Time's value should be between 0~900."},
    {24, 0, 900, "ATUR Minimum UpShift Time's value should be between 0~900."},
    {25, 0, 900, "ATUR Minimum DownShift Time's value should be between 0~900."},
};
// Power-management fields 30 to 36 (power edits 1 to 7), checked after the entry-below-exit
// comparison; fields 30 to 32 are checked although their rows are hidden.
const RangeCheck LateRanges[] = {
    {30, 0, 255, "Power Management Mode L0 Time's value is wrong."},
    {31, 0, 255, "Power Management Mode L2 Time's value is wrong."},
    {32, 0, 310, "Power Management Mode L2 ATPR's value is wrong."},
    {33, 8, 1024, "Power Management Mode L2 Minimum Rate's value is wrong."},
    {35, 0, 30000, "Power Management Mode L2 Entry Threshold Rate's value is wrong."},
    {34, 0, 30000, "Power Management Mode L2 Exit Threshold Rate's value is wrong."},
    {36, 900, 65535, "Power Management Mode L2 Entry Rate Minimum Time's value is wrong."},
};

// The ATUC and ATUR minimum and maximum TX rates, the edits that carry the up-downs; ButtonClick
// rounds them up to a multiple of RateStep.
constexpr int RateFields[] = {16, 17, 26, 27};
constexpr int RateStep = 32;

// The file keeps one profile per line and one field per TAB, in single-byte characters.
bool FitsTheFile(const QString& text)
{
    // A character above 0xFF is refused because FieldText turns the text into Latin-1 bytes, where
    // it could not be kept.
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == '\t' || c == '\r' || c == '\n' || c.unicode() > 0xFF;
    });
}

QComboBox* NewList(QWidget* parent, const char* name, int field)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // The captions come in the order of the field's codes; WriteProfile later maps the chosen
    // caption back to its code.
    for (const screen::NumberCaption& code : ProfileFieldCodes(field))
        list->addItem(QString::fromLatin1(code.caption));
    return list;
}

}  // namespace add_profile

TAddProfileDialog::TAddProfileDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddProfileDialog", "Profile Management Dialog")
{
    using namespace add_profile;
    // The profile selector is shown only in modify and view mode, and its change loads the chosen
    // grid row.
    AddProfileComboBox = AddCombo("AddProfileComboBox", {}, [this] { AddProfileComboBoxChange(); });
    AddProfileComboBox->setMaxVisibleItems(20);
    Label37 = screen::BuddyLabel(this, "Select a profile  : ", AddProfileComboBox, "Label37");
    AddProfileEdit1 = screen::NewEdit(this, "AddProfileEdit1", false);
    // The max lengths hold typed text to the name and description limits; ButtonClick checks the
    // name's length again in bytes.
    AddProfileEdit1->setMaxLength(static_cast<int>(ProfileNameMaxLength));
    AddProfileEdit1->setToolTip("Most of name length is 30");
    AddProfileEdit2 = screen::NewEdit(this, "AddProfileEdit2", false);
    AddProfileEdit2->setMaxLength(static_cast<int>(ProfileDescriptionMaxLength));
    AddProfileEdit2->setToolTip("Most of description length is 100");
    FitWidth(*AddProfileEdit1, 30);
    FitWidth(*AddProfileEdit2, 60);

    ComboBox1 = AddCombo("ComboBox1", {}, [this] { ComboBox1Change(); });
    ComboBox4 = AddCombo("ComboBox4", {}, [this] { ComboBox4Change(); });
    // Standard and Rate Mode are made through AddCombo so that their changes reach ComboBox1Change
    // and ComboBox4Change; the other lists are plain.
    for (const auto& [list, field] : {std::pair{ComboBox1, StandardField}, std::pair{ComboBox4, RateModeField}})
        for (const screen::NumberCaption& code : ProfileFieldCodes(field))
            list->addItem(QString::fromLatin1(code.caption));
    ComboBox2 = NewList(this, "ComboBox2", LineTypeField);
    ComboBox3 = NewList(this, "ComboBox3", PsdMaskTypeField);
    ComboBox3->setMaxVisibleItems(12);
    ComboBox5 = NewList(this, "ComboBox5", DmtConfigureModeField);
    ComboBox6 = NewList(this, "ComboBox6", DmtTrellisOperationField);
    PowerComboBox = NewList(this, "PowerComboBox", PowerManagementStateField);

    // Edits 1 to 20 are fields 9 to 28, the loop starting at 1; edits 1 to 10 belong to ATUC and
    // 11 to 20 to ATUR.
    for (int i = 1; i <= 20; ++i) {
        LineProfileEdit[i] = screen::NewEdit(this, ("LineProfileEdit" + std::to_string(i)).c_str(), false);
        FitWidth(*LineProfileEdit[i], 6);
    }
    // Power edits 1 to 7 are fields 30 to 36.
    for (int i = 1; i <= 7; ++i) {
        PowerManagementEdit[i] = screen::NewEdit(this, ("PowerManagementEdit" + std::to_string(i)).c_str(), false);
        FitWidth(*PowerManagementEdit[i], 6);
    }
    // The rate up-downs move by 32 and wrap at their limits; typed values are rounded up to a
    // multiple of 32 on Add/Modify.
    UpDown1 = new TUpDown(*LineProfileEdit[8], 32, 28000, this, RateStep, true);
    UpDown2 = new TUpDown(*LineProfileEdit[9], 64, 28000, this, RateStep, true);
    UpDown3 = new TUpDown(*LineProfileEdit[18], 32, 2784, this, RateStep, true);
    UpDown4 = new TUpDown(*LineProfileEdit[19], 32, 2784, this, RateStep, true);
    UpDown1->setObjectName("UpDown1");
    UpDown2->setObjectName("UpDown2");
    UpDown3->setObjectName("UpDown3");
    UpDown4->setObjectName("UpDown4");

    // ---- Layout ----
    auto* top = new QGridLayout;
    top->addWidget(Label37, 0, 0);
    top->addWidget(AddProfileComboBox, 0, 1);
    top->addWidget(screen::BuddyLabel(this, "Profile name : ", AddProfileEdit1, "Label7"), 1, 0);
    top->addWidget(AddProfileEdit1, 1, 1);
    top->addWidget(screen::BuddyLabel(this, "Profile description : ", AddProfileEdit2, "Label8"), 2, 0);
    top->addWidget(AddProfileEdit2, 2, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");

    auto* lineInterface = new QWidget;
    auto* lineGrid = new QGridLayout(lineInterface);
    const std::pair<const char*, QComboBox*> lists[] = {
        {"Standard : ", ComboBox1},           {"Line Type : ", ComboBox2},
        {"Psd Mask Type : ", ComboBox3},      {"Rate Mode : ", ComboBox4},
        {"Dmt Configure Mode : ", ComboBox5}, {"Dmt Trellis Operation : ", ComboBox6}};
    int row = 0;
    for (const auto& [caption, list] : lists) {
        lineGrid->addWidget(screen::BuddyLabel(this, caption, list), row, 0);
        lineGrid->addWidget(list, row++, 1);
    }
    PageControl1->addTab(lineInterface, "Line Interface");

    // One end's page: five margins, two times, two rates with up-downs and the delay.
    const auto endPage = [this](int first, TUpDown* minUpDown, TUpDown* maxUpDown, QLabel*& minLabel,
                                QLabel*& maxLabel, const char* minLabelName, const char* maxLabelName,
                                const char* rateHint, const char* maxRateHint) {
        auto* page = new QWidget;
        auto* layout = new QHBoxLayout(page);
        auto* margins = new QGroupBox("SNR Margin(dB/10)");
        auto* marginGrid = new QGridLayout(margins);
        const char* const marginCaptions[] = {"Target     SNR Margin :", "Maximum SNR Margin :", "Minimum  SNR Margin :",
                                              "DnShift    SNR Margin :", "UpShift    SNR Margin :"};
        for (int i = 0; i < 5; ++i) {
            QLineEdit* edit = LineProfileEdit[first + i];
            edit->setToolTip("0~310");
            marginGrid->addWidget(screen::BuddyLabel(this, marginCaptions[i], edit), i, 0);
            marginGrid->addWidget(edit, i, 1);
        }
        auto* times = new QGroupBox("Minimum Time(sec)");
        auto* timeGrid = new QGridLayout(times);
        timeGrid->addWidget(screen::BuddyLabel(this, "Minimum Upshift Time :", LineProfileEdit[first + 5]), 0, 0);
        timeGrid->addWidget(LineProfileEdit[first + 5], 0, 1);
        timeGrid->addWidget(screen::BuddyLabel(this, "Minimum Dnshift Time :", LineProfileEdit[first + 6]), 1, 0);
        timeGrid->addWidget(LineProfileEdit[first + 6], 1, 1);
        auto* rates = new QGroupBox("TX Rate(Kbps) and Delay(ms)");
        auto* rateGrid = new QGridLayout(rates);
        minLabel = screen::BuddyLabel(this, "Minimum  TX Rate : ", LineProfileEdit[first + 7], minLabelName);
        maxLabel = screen::BuddyLabel(this, "Maximum TX Rate :", LineProfileEdit[first + 8], maxLabelName);
        LineProfileEdit[first + 7]->setToolTip(rateHint);
        LineProfileEdit[first + 8]->setToolTip(maxRateHint);
        LineProfileEdit[first + 9]->setToolTip("0~255");
        rateGrid->addWidget(minLabel, 0, 0);
        rateGrid->addWidget(LineProfileEdit[first + 7], 0, 1);
        rateGrid->addWidget(minUpDown, 0, 2);
        rateGrid->addWidget(maxLabel, 1, 0);
        rateGrid->addWidget(LineProfileEdit[first + 8], 1, 1);
        rateGrid->addWidget(maxUpDown, 1, 2);
        rateGrid->addWidget(screen::BuddyLabel(this, "Max Interleave Delay :", LineProfileEdit[first + 9]), 2, 0);
        rateGrid->addWidget(LineProfileEdit[first + 9], 2, 1);
        auto* right = new QVBoxLayout;
        right->addWidget(times);
        right->addWidget(rates);
        layout->addWidget(margins);
        layout->addLayout(right);
        return page;
    };
    // ATUC gets edits 1 to 10 (fields 9 to 18) and ATUR edits 11 to 20 (fields 19 to 28).
    PageControl1->addTab(endPage(1, UpDown1, UpDown2, Label15, Label16, "Label15", "Label16",
                                 "32~28000 , multiple of 32", "64~28000 , multiple of 32"),
                         "ATUC");
    PageControl1->addTab(endPage(11, UpDown3, UpDown4, Label23, Label24, "Label23", "Label24",
                                 "32~2784 , multiple of 32", "32~2784 , multiple of 32"),
                         "ATUR");
    LineProfileEdit[6]->setToolTip("0~16000");
    LineProfileEdit[16]->setToolTip("0~16000");
    LineProfileEdit[17]->setToolTip("0~16000");

    auto* power = new QWidget;
    auto* powerGrid = new QGridLayout(power);
    powerGrid->addWidget(screen::BuddyLabel(this, "Configure Power Management State : ", PowerComboBox), 0, 0);
    powerGrid->addWidget(PowerComboBox, 0, 1);
    // Each row holds the power edit's number, caption, hint and whether it is shown; the rows for
    // fields 30 to 32 are hidden, yet they are still filled, checked and written.
    const std::tuple<int, const char*, const char*, bool> powerRows[] = {
        {4, "Power Management Mode L2 Minimum Rate(Kbit/s) : ", "8~1024", true},
        {5, "Power Management Mode L2 Exit Threshold Rate(Kbit/s) : ", "0~30000", true},
        {6, "Power Management Mode L2 Entry Threshold Rate(Kbit/s) : ", "0~30000", true},
        {7, "Power Management Mode L2 Entry Rate Minimum Time(sec) : ", "900~65535", true},
        {1, "Power Management Mode L0 Time(sec) : ", "0~255", false},
        {2, "Power Management Mode L2 Time(sec) : ", "0~255", false},
        {3, "Power Management Mode L2 ATPR(db/10) : ", "0~310", false},
    };
    row = 1;
    for (const auto& [i, caption, hint, shown] : powerRows) {
        QLineEdit* edit = PowerManagementEdit[i];
        edit->setToolTip(hint);
        QLabel* label = screen::BuddyLabel(this, caption, edit);
        powerGrid->addWidget(label, row, 0);
        powerGrid->addWidget(edit, row++, 1);
        label->setVisible(shown);
        edit->setVisible(shown);
    }
    PageControl1->addTab(power, "Power Management Mode");

    // The single action button; the Open methods set its text and visibility.
    Button = AddButton("Button", "Button", [this] { ButtonClick(); });
    Button1 = AddButton("Button1", "SortTest", [this] { Button1Click(); });
    Button1->setVisible(false);
    Button1->setEnabled(false);
    CancelBtn = AddExitButton();

    auto* content = new QVBoxLayout;
    content->addLayout(top);
    content->addWidget(PageControl1);
    LayOutAboveButtons(content, {Button}, CancelBtn);
}

// Field k's widget: 1 and 2 are the name and description, 3 to 8 ComboBox1 to ComboBox6, 9 to 28
// LineProfileEdit[k - 8], 29 the power list, and 30 to 36 PowerManagementEdit[k - 29]; any other k
// gives null.
QWidget* TAddProfileDialog::FieldControl(int k) const
{
    if (k == 1)
        return AddProfileEdit1;
    if (k == 2)
        return AddProfileEdit2;
    if (k >= 3 && k <= 8)
        return std::array<QComboBox*, 6>{ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6}[k - 3];
    if (k >= 9 && k <= 28)
        return LineProfileEdit[k - 8];
    if (k == 29)
        return PowerComboBox;
    if (k >= 30 && k <= 36)
        return PowerManagementEdit[k - 29];
    return nullptr;
}

std::string TAddProfileDialog::FieldText(int k) const
{
    QWidget* control = FieldControl(k);
    // A list with no selection reads as empty; texts are taken as Latin-1 bytes, the same form
    // LoadRow reads grid cells in.
    if (auto* list = qobject_cast<QComboBox*>(control))
        return list->currentIndex() < 0 ? std::string() : list->currentText().toLatin1().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text().toLatin1().toStdString();
    return {};
}

void TAddProfileDialog::SetAllFieldsEnabled(bool enabled)
{
    for (int k = 1; k <= ProfileFieldCount; ++k)
        FieldControl(k)->setEnabled(enabled);
}

// Viewing fills every field's background with the button colour; false restores the base role and
// turns the filling off.
void TAddProfileDialog::SetFieldsPainted(bool viewing)
{
    for (int k = 1; k <= ProfileFieldCount; ++k) {
        QWidget* control = FieldControl(k);
        control->setBackgroundRole(viewing ? QPalette::Button : QPalette::Base);
        control->setAutoFillBackground(viewing);
    }
}

// Add mode clears the name and description and fills fields 3 onwards from NewProfile. It does not
// re-enable the up-downs or undo the painting, so a view must be closed with CloseView first.
void TAddProfileDialog::OpenAdd()
{
    setWindowTitle("Add Dynamic Profile Dialog");
    ProfileEditorMode = 1;
    Button->setEnabled(true);
    Button->setVisible(true);
    Button->setText("&Add");
    Label37->setVisible(false);
    AddProfileComboBox->setVisible(false);
    AddProfileComboBox->setEnabled(false);
    SetAllFieldsEnabled(true);
    AddProfileEdit1->clear();
    AddProfileEdit2->clear();
    for (int k = 3; k <= ProfileFieldCount; ++k) {
        const QString text = QString::fromLatin1(add_profile::NewProfile[k - 3]);
        QWidget* control = FieldControl(k);
        if (auto* list = qobject_cast<QComboBox*>(control))
            list->setCurrentIndex(list->findText(text));
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(text);
    }
}

// Modify re-enables the fields, shows the selector and then loads the row; like OpenAdd, it leaves
// the up-downs and painting to CloseView.
void TAddProfileDialog::OpenModify(int row)
{
    setWindowTitle("Modify Dynamic Profile Dialog");
    ProfileEditorMode = 2;
    Button->setEnabled(true);
    Button->setVisible(true);
    Button->setText("&Modify");
    Label37->setVisible(true);
    AddProfileComboBox->setVisible(true);
    AddProfileComboBox->setEnabled(true);
    SetAllFieldsEnabled(true);
    LoadRow(row);
}

// The fields are disabled only after LoadRow has filled them, and with the button hidden nothing
// can be sent.
void TAddProfileDialog::OpenView(int row)
{
    setWindowTitle("View Dynamic Profile Dialog");
    ProfileEditorMode = 3;
    Button->setVisible(false);
    Button->setEnabled(false);
    for (TUpDown* upDown : {UpDown1, UpDown2, UpDown3, UpDown4})
        upDown->setEnabled(false);
    Label37->setVisible(true);
    AddProfileComboBox->setVisible(true);
    AddProfileComboBox->setEnabled(true);
    LoadRow(row);
    SetAllFieldsEnabled(false);
    SetFieldsPainted(true);
}

// Undoes OpenView's changes to the button, up-downs, selector and painting; the fields stay
// disabled until an Open method enables them.
void TAddProfileDialog::CloseView()
{
    Button->setEnabled(true);
    Button->setVisible(true);
    for (TUpDown* upDown : {UpDown1, UpDown2, UpDown3, UpDown4})
        upDown->setEnabled(true);
    Label37->setVisible(false);
    AddProfileComboBox->setVisible(false);
    AddProfileComboBox->setEnabled(false);
    SetFieldsPainted(false);
}

// Row numbers are the grid's and start at 1; with no live grid, the fields keep what they already
// hold.
void TAddProfileDialog::LoadRow(int row)
{
    const DynamicProfileGrid* live = platform::ui::LiveInstance<DynamicProfileGrid>::Get();
    if (live == nullptr)
        return;
    const DynamicProfileGrid& grid = *live;
    for (int k = 1; k <= ProfileFieldCount; ++k) {
        const std::string cell = grid.Cell(row, k);
        const QString text = QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size()));
        QWidget* control = FieldControl(k);
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            // The match is exact and case-sensitive; a cell text missing from the list leaves that
            // list's previous selection.
            const int item = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (item >= 0)
                list->setCurrentIndex(item);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(text);
        }
    }
}

void TAddProfileDialog::FormShow()
{
    // The selector is refilled on each show from column 1 of grid rows 1 to CountProfileRows.
    AddProfileComboBox->clear();
    // Shown without the management dialog, the editor has no profiles to offer.
    DynamicProfileGrid* live = platform::ui::LiveInstance<DynamicProfileGrid>::Get();
    if (live == nullptr)
        return;
    DynamicProfileGrid& grid = *live;
    const int count = grid.CountProfileRows();
    for (int r = 1; r <= count; ++r)
        AddProfileComboBox->addItem(QString::fromLatin1(grid.Cell(r, 1).c_str()));
    // The grid's selected row n becomes item n - 1, so row 0 leaves no item selected.
    AddProfileComboBox->setCurrentIndex(grid.SelectedRow() - 1);
    if (ProfileEditorMode == 3)
        ShowRateMode(ComboBox4->currentText() == "fixed");
}

void TAddProfileDialog::ShowRateMode(bool fixed)
{
    // In fixed mode only the maximum rate is shown, as the single TX rate; the minimum's label,
    // edit and up-down are hidden on both pages.
    for (QWidget* control : std::initializer_list<QWidget*>{Label15, LineProfileEdit[8], UpDown1, Label23,
                                                            LineProfileEdit[18], UpDown3})
        control->setVisible(!fixed);
    Label16->setText(fixed ? "TX rate : " : "Maximum  TX Rate : ");
    Label24->setText(fixed ? "TX rate : " : "Maximum  TX Rate : ");
}

void TAddProfileDialog::ComboBox1Change()
{
    // Standard "adsl" pairs with the "adsl" PSD mask and every other standard with
    // "adsl2NonovlpFlat"; a text missing from the list clears the mask selection.
    ComboBox3->setCurrentIndex(ComboBox3->findText(ComboBox1->currentText() == "adsl" ? "adsl" : "adsl2NonovlpFlat"));
}

void TAddProfileDialog::ComboBox4Change()
{
    const bool fixed = ComboBox4->currentText() == "fixed";
    ShowRateMode(fixed);
    for (QWidget* control : std::initializer_list<QWidget*>{LineProfileEdit[8], UpDown1, LineProfileEdit[18], UpDown3})
        control->setEnabled(!fixed);
    // In fixed mode each minimum takes its maximum, so an ATUC maximum of 28000 becomes both
    // values; leaving fixed mode resets both minimums to 32, the lowest their up-downs allow.
    if (fixed) {
        LineProfileEdit[8]->setText(LineProfileEdit[9]->text());
        LineProfileEdit[18]->setText(LineProfileEdit[19]->text());
    } else {
        LineProfileEdit[8]->setText("32");
        LineProfileEdit[18]->setText("32");
    }
}

void TAddProfileDialog::AddProfileComboBoxChange()
{
    DynamicProfileGrid* grid = platform::ui::LiveInstance<DynamicProfileGrid>::Get();
    const int count = grid != nullptr ? grid->CountProfileRows() : 0;
    const int row = AddProfileComboBox->currentIndex() + 1;
    // The selector may hold more names than the grid has profiles now.
    if (row < 1 || row > count)
        return;
    LoadRow(row);
    const bool fixed = ComboBox4->currentText() == "fixed";
    ShowRateMode(fixed);
    // Only the ATUC minimum is copied here; the ATUR minimum keeps what LoadRow read from the
    // grid.
    if (fixed)
        LineProfileEdit[8]->setText(LineProfileEdit[9]->text());
}

bool TAddProfileDialog::ValidateProfileFields()
{
    using namespace add_profile;
    const auto refuse = [](const char* message) {
        platform::ui::ShowMessage(QString::fromLatin1(message));
        // Returning false lets each check end the validation in one statement, after its message.
        return false;
    };
    const auto number = [this](int k) { return platform::StrToInt(FieldText(k)); };
    // The comparison with "default" is exact and case-sensitive; the checks stop at the first
    // failure.
    if (AddProfileEdit1->text() == "default")
        return refuse("The line profile's name can't be named \"default\".");
    if (AddProfileEdit1->text().isEmpty())
        return refuse("Profile name can't be empty.");
    if (AddProfileEdit2->text().isEmpty())
        return refuse("Profile description can't be empty.");
    if (!FitsTheFile(AddProfileEdit1->text()) || !FitsTheFile(AddProfileEdit2->text()))
        return refuse("Profile name and description can't hold a tab, a line end or a character beyond one byte.");
    // In fixed mode the minimum rates are hidden copies of the maximums, so the
    // minimum-above-maximum checks are skipped.
    const bool fixed = ComboBox4->currentText() == "fixed";
    if (!fixed && number(16) > number(17))
        return refuse("ATUC Minimum Rate is bigger than Maximum Rate.");
    if (!fixed && number(26) > number(27))
        return refuse("ATUR Minimum Rate is bigger than Maximum Rate.");
    // Fields 14, 15, 24 and 25 appear twice, first with 0..16383 and later with 0..900, so only
    // 0..900 passes: 1000 clears the first check and is refused by the second.
    for (const RangeCheck& check : EarlyRanges) {
        const int32_t value = number(check.field);
        if (value < check.low || value > check.high)
            return refuse(check.message);
    }
    // The entry threshold (field 35) must not exceed the exit threshold (field 34): 600 over 512
    // is refused, and equal values pass.
    if (number(35) > number(34))
        return refuse("Entry Threshold Rate should be smaller than Exit Threshold Rate.");
    for (const RangeCheck& check : LateRanges) {
        const int32_t value = number(check.field);
        if (value < check.low || value > check.high)
            return refuse(check.message);
    }
    return true;
}

// skipRow is the row being modified, or 0 when adding, since rows start at 1. Names are compared
// byte for byte. Next, a row with the same rate mode and every field from 3 onwards equal counts
// as a duplicate; name and description do not count, and in fixed mode neither do the minimum
// rates 16 and 26.
bool TAddProfileDialog::RefusedAsDuplicate(const DynamicProfileGrid& grid, int skipRow)
{
    const std::string name = FieldText(1);
    const int count = grid.CountedProfiles();
    for (int r = 1; r <= count; ++r)
        if (r != skipRow && grid.Cell(r, 1) == name) {
            platform::ui::ShowMessage("Profile name is existed.Please rename it.");
            return true;
        }
    const bool fixed = FieldText(RateModeField) == "fixed";
    for (int r = 1; r <= count; ++r) {
        if (r == skipRow || grid.Cell(r, RateModeField) != FieldText(RateModeField))
            continue;
        bool same = true;
        for (int k = 3; k <= ProfileFieldCount && same; ++k) {
            if (k == RateModeField || (fixed && (k == 16 || k == 26)))
                continue;
            same = grid.Cell(r, k) == FieldText(k);
        }
        if (same) {
            platform::ui::ShowMessage(QString::fromLatin1(
                ("The profile " + name + " is same with profile " + grid.Cell(r, 1) + ". You can't add it.").c_str()));
            return true;
        }
    }
    return false;
}

// Row r maps to list entry r - 1; the list grows when it is shorter than that. Each written
// field's text also goes to grid cell (row, k).
void TAddProfileDialog::WriteProfile(DynamicProfileGrid& grid, int row)
{
    auto& list = DynamicProfileList();
    const size_t entry = static_cast<size_t>(row - 1);
    if (entry >= list.size())
        list.resize(entry + 1);
    DynamicLineProfile& profile = list[entry];
    for (int k = 1; k <= ProfileFieldCount; ++k) {
        const std::string text = FieldText(k);
        if (k == 1)
            profile.ProfileName = text;
        else if (k == 2)
            profile.ProfileDescription = text;
        else if (!ProfileFieldCodes(k).empty()) {
            // A list field stores the code of its chosen caption, while every other field stores
            // its number.
            const auto code = ProfileCodeOf(k, text);
            if (!code)
                continue;  // a list without a selection writes neither
            profile.Field(k) = *code;
        } else {
            profile.Field(k) = platform::StrToInt(text);
        }
        grid.SetCell(row, k, text);
    }
}

void TAddProfileDialog::ButtonClick()
{
    using namespace add_profile;
    // View mode's button is hidden; in any mode other than add or modify the button only rejects
    // the dialog.
    if (ProfileEditorMode != 1 && ProfileEditorMode != 2) {
        reject();
        return;
    }
    // Without the management dialog there is no grid to take the profile.
    DynamicProfileGrid* live = platform::ui::LiveInstance<DynamicProfileGrid>::Get();
    if (live == nullptr)
        return;
    if (!ValidateProfileFields())
        return;
    // Rounding runs after the range checks and stays inside them, since 28000 and 2784 are
    // multiples of 32: 100 becomes 3 * 32 + 32 = 128, and 27999 becomes 28000.
    for (const int k : RateFields) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(FieldControl(k));
        const int32_t value = platform::StrToInt(FieldText(k));
        if (value % RateStep != 0)
            edit->setText(QString::number(value / RateStep * RateStep + RateStep));
    }
    DynamicProfileGrid& grid = *live;
    // Once FitsTheFile has passed, FieldText gives one Latin-1 byte per character, so this counts
    // characters.
    if (FieldText(1).size() > ProfileNameMaxLength) {
        platform::ui::ShowMessage("Profile name's length is limited to 30.");
        return;
    }
    if (ProfileEditorMode == 1) {
        if (grid.CountedProfiles() >= MaxDynamicProfiles) {
            platform::ui::ShowMessage("Limited amount of profile is 48. Please delete one before add one.");
            return;
        }
        if (RefusedAsDuplicate(grid, 0))
            return;
        // The grid and the list hold the same profiles; the new one goes after both.
        const int n = std::min(grid.CountedProfiles(), static_cast<int>(DynamicProfileList().size())) + 1;
        // With 5 grid profiles and 7 list entries, n is 6: the list is cut to 5, and WriteProfile
        // adds entry 6 behind them.
        DynamicProfileList().resize(static_cast<size_t>(n - 1));
        WriteProfile(grid, n);
        // The grid is given n profile rows and recounted before the sort reads them.
        grid.NumberProfileRows(n);
        grid.CountProfileRows();
        // The new profile, written last, moves to its name's place in both stores.
        SortDynamicProfiles();
        platform::ui::ShowMessage("Add success");
        accept();
        return;
    }
    // Modify writes over the grid's selected row; row 0, or any row past the counted profiles, is
    // refused.
    const int r = grid.SelectedRow();
    if (r < 1 || r > grid.CountedProfiles()) {
        platform::ui::ShowMessage("Please select one data except default profile.");
        return;
    }
    if (RefusedAsDuplicate(grid, r))
        return;
    WriteProfile(grid, r);
    SortDynamicProfiles();
    platform::ui::ShowMessage("Modify success");
    accept();
}

// The list is stable-sorted by CompareProfileNames. The grid rows are sorted separately by the
// byte order of their name cell, and columns 1 to ProfileGridColumns - 1 move with each row.
void TAddProfileDialog::SortDynamicProfiles()
{
    auto& list = DynamicProfileList();
    std::stable_sort(list.begin(), list.end(),
                     [](const DynamicLineProfile& a, const DynamicLineProfile& b) { return CompareProfileNames(a, b) < 0; });
    DynamicProfileGrid* live = platform::ui::LiveInstance<DynamicProfileGrid>::Get();
    if (live == nullptr)
        return;
    DynamicProfileGrid& grid = *live;
    const int n = grid.CountProfileRows();
    // Every row is read out whole before any is written back, so no cell is overwritten before it
    // is read.
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= n; ++r) {
        std::vector<std::string> texts;
        for (int c = 1; c < ProfileGridColumns; ++c)
            texts.push_back(grid.Cell(r, c));
        rows.push_back(std::move(texts));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[0].compare(b[0]) < 0; });
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c < ProfileGridColumns; ++c)
            grid.SetCell(r, c, rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]);
}
