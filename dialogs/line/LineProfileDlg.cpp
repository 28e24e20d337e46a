/*
 * Lets the operator read and change one DSL port's line profile: line type, rate mode, trellis,
 * PSD mask, SNR margins, shift times, transmit rates, interleave delays and the enabled standards.
 * RefreshBtnClick reads all of these in one GET and fills the controls. It then records what they
 * show: LineProfileShownValues as control texts, StandardsShownState per box. ApplyBtnClick checks
 * the controls, compares them against that record and writes only what differs, with the port's
 * line down around the writes; it then refreshes. The Fields table drives both directions, and
 * fills_ is told each refresh's outcome and which controls Apply will send.
 */
#include "dialogs/line/LineProfileDlg.h"

#include <cstring>
#include <tuple>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/common/PortChoice.h"
#include "dialogs/line/LineConfigObjects.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/UpDown.h"

TLineProfileDialog* LineProfileDialog = nullptr;

namespace line_profile {

constexpr const char* ReadFailedText = "Get Line Profile failed";
constexpr const char* SuccessText = "set Line Profile success";
// The number of rows the port list and the PSD mask list show before they scroll.
constexpr int PortListLines = 25;
constexpr int PsdListLines = 10;
// The device takes rates in steps of 32 kbit/s.
constexpr int64_t RateStep = 32;

using line::RateModes;

// Decides how a field is read and written. The four combo kinds map list items to codes. Integer
// is written as its figure. RatePair writes the same rate to two columns. MaxRate goes through
// line::SendMaxRateChange, not the batch.
enum class Kind { LineType, RateMode, Integer, RatePair, MaxRate, Trellis, Psd };

// A field of the dialog: where the refresh reads it (position in its one GET) and what Apply
// writes when it changed; in the order Apply examines the fields.
struct LineField {
    const char* control;
    int position;
    Kind kind;
    int column = 0;  // of adslLineConfProfileEntry; a rate pair writes column and column + 1
};

// Entry i pairs with LineProfileShownValues[i], since RecordShownValues walks this table in the
// same order. Each position must match the OID list RefreshBtnClick builds; for example, position
// 5 is ReadColumns[1] = column 4, so a change to ReadColumns must move these positions too.
constexpr LineField Fields[] = {
    {"LineProfileComboBox3", 1, Kind::LineType},
    {"LineProfileComboBox2", 4, Kind::RateMode, 2},
    {"LineProfileEdit6", 5, Kind::Integer, 4},
    {"LineProfileEdit7", 6, Kind::Integer, 5},
    {"LineProfileEdit8", 7, Kind::Integer, 7},
    {"LineProfileEdit9", 8, Kind::Integer, 8},
    {"LineProfileEdit12", 11, Kind::RatePair, 11},
    {"LineProfileEdit13", 12, Kind::MaxRate, 13},
    {"LineProfileEdit14", 13, Kind::Integer, 15},
    {"LineProfileEdit15", 14, Kind::Integer, 18},
    {"LineProfileEdit16", 15, Kind::Integer, 21},
    {"LineProfileEdit17", 16, Kind::Integer, 22},
    {"LineProfileEdit20", 19, Kind::RatePair, 25},
    {"LineProfileEdit21", 20, Kind::RatePair, 27},
    {"LineProfileEdit22", 21, Kind::Integer, 29},
    {"LineProfileComboBox6", 26, Kind::Trellis},
    {"LineProfileEdit23", 22, Kind::Integer, 6},
    {"LineProfileEdit24", 23, Kind::Integer, 19},
    {"LineProfileEdit25", 24, Kind::Integer, 20},
    {"LineProfileComboBox7", 27, Kind::Psd},
    {"LineProfileEdit10", 9, Kind::Integer, 9},
    {"LineProfileEdit11", 10, Kind::Integer, 10},
    {"LineProfileEdit18", 17, Kind::Integer, 23},
    {"LineProfileEdit19", 18, Kind::Integer, 24},
};

// Columns of adslLineConfProfileEntry at positions 4 to 24 of the refresh.
constexpr int ReadColumns[] = {2, 4, 5, 7, 8, 9, 10, 11, 13, 15, 18, 21, 22, 23, 24, 25, 27, 29, 6, 19, 20};

// Bounds are inclusive.
struct RangeCheck {
    const char* control;
    int64_t low;
    int64_t high;
    const char* message;
};
// Checked in table order after the minimum/maximum comparison. The first figure out of range shows
// its message and stops Apply before anything is sent.
constexpr RangeCheck RangeChecks[] = {
    {"LineProfileEdit6", 0, 310, "ATUC Target SNR Margin's value should be between 0~310"},
    {"LineProfileEdit7", 0, 310, "ATUC Maximum SNR Margin's value should be between 0~310"},
    {"LineProfileEdit23", 0, 310, "ATUC Minimum SNR Margin's value should be between 0~310"},
    {"LineProfileEdit8", 0, 310, "ATUC DnShift SNR Margin's value should be between 0~310"},
    {"LineProfileEdit9", 0, 310, "ATUC UpShift SNR Margin's value should be between 0~310"},
    {"LineProfileEdit15", 0, 310, "ATUR Target SNR Margin's value should be between 0~310"},
    {"LineProfileEdit24", 0, 310, "ATUR Maximum SNR Margin's value should be between 0~310"},
    {"LineProfileEdit25", 0, 310, "ATUR Minimum SNR Margin's value should be between 0~310"},
    {"LineProfileEdit16", 0, 310, "ATUR DownShift SNR Margin's value should be between 0~310"},
    {"LineProfileEdit17", 0, 310, "ATUR UpShift SNR Margin's value should be between 0~310"},
    {"LineProfileEdit12", 32, 28000, "ATUC Minimum TX Rate's value should be between 32~28000"},
    {"LineProfileEdit13", 64, 28000, "ATUC Maximum TX Rate's value should be between 64~28000"},
    {"LineProfileEdit14", 0, 255, "ATUC Max Interleave Delay's value should be between 0~255"},
    {"LineProfileEdit20", 32, 2784, "ATUR Minimum TX Rate's value should be between 32~2784"},
    {"LineProfileEdit21", 32, 2816, "ATUR Maximum TX Rate's value should be between 32~2816"},
    {"LineProfileEdit22", 0, 255, "ATUR Max Interleave Delay's value should be between 0~255"},
    {"LineProfileEdit10", 0, 900, "ATUC Minimum UpShift Time's value should be between 0~900"},
    {"LineProfileEdit11", 0, 900, "ATUC Minimum DownShift Time's value should be between 0~900"},
    {"LineProfileEdit18", 0, 900, "ATUR Minimum UpShift Time's value should be between 0~900"},
    {"LineProfileEdit19", 0, 900, "ATUR Minimum DownShift Time's value should be between 0~900"},
};

// The refresh fills every field of the table and the standards boxes; Apply sends those it
// finds changed. After a refresh that failed, a control it would send must show what the
// operator set since, not another port's values or the form's own.
const screen::FilledBy Reads[] = {
    {.read = "line profile",
     .controls = {"LineProfileComboBox3", "LineProfileComboBox2", "LineProfileEdit6",  "LineProfileEdit7",
                  "LineProfileEdit8",     "LineProfileEdit9",     "LineProfileEdit12", "LineProfileEdit13",
                  "LineProfileEdit14",    "LineProfileEdit15",    "LineProfileEdit16", "LineProfileEdit17",
                  "LineProfileEdit20",    "LineProfileEdit21",    "LineProfileEdit22", "LineProfileComboBox6",
                  "LineProfileEdit23",    "LineProfileEdit24",    "LineProfileEdit25", "LineProfileComboBox7",
                  "LineProfileEdit10",    "LineProfileEdit11",    "LineProfileEdit18", "LineProfileEdit19",
                  "GdmtCheckbox",         "T1413CheckBox",        "GliteCheckbox",     "AnnexLCheckBox",
                  "ADSL2CheckBox",        "ADSL2PlusCheckBox",    "AnnexMCheckBox"},
     .failure = ReadFailedText},
};
// The standards boxes, all written when one changed.
constexpr const char* StandardBoxNames[] = {"GdmtCheckbox",  "T1413CheckBox",     "GliteCheckbox", "AnnexLCheckBox",
                                            "ADSL2CheckBox", "ADSL2PlusCheckBox", "AnnexMCheckBox"};

// The text a rate field takes at Apply: up to the next whole step of 32.
QString NormalisedRate(const QLineEdit& rate, const screen::ReadFills& fills)
{
    // Example: 100 leaves remainder 4, so it becomes 96 + 32 = 128. A text that is already a
    // multiple, such as "28000", is returned unchanged.
    const int64_t value = fills.Number(rate);
    return value % RateStep != 0 ? QString::number(value / RateStep * RateStep + RateStep) : rate.text();
}

// The item a code selects; -1 for a code the list does not hold.
int ItemOf(const std::string& valueText, std::span<const screen::NumberCaption> codes)
{
    // Compares the decimal text of each code with the value. In LineTypes, "3" gives item 1; a
    // code not listed, or one written differently (such as "03"), gives -1.
    for (size_t item = 0; item < codes.size(); ++item)
        if (valueText == std::to_string(codes[item].number))
            return static_cast<int>(item);
    return -1;
}

void SelectIfKnown(QComboBox& combo, int item)
{
    // An unknown code leaves the combo on its current item, which may be the previous port's
    // choice.
    if (item >= 0 && item < combo.count())
        combo.setCurrentIndex(item);
}

QStringList Captions(std::span<const screen::NumberCaption> codes)
{
    // Captions follow table order, so combo item i stands for table entry i. Apply relies on this
    // when it indexes the tables with currentIndex().
    QStringList captions;
    for (const auto& code : codes)
        captions << QString::fromLatin1(code.caption);
    return captions;
}

}  // namespace line_profile

TLineProfileDialog::TLineProfileDialog(QWidget* parent)
    : TDeviceDialog(parent, "LineProfileDialog", "Line Profile Configuration Dialog")
{
    using namespace line_profile;
    // Choosing another port refreshes every field from the device.
    LineProfileComboBox1 = AddCombo("LineProfileComboBox1", {}, [this] { LineProfileComboBox1Change(); });
    LineProfileComboBox1->setMaxVisibleItems(PortListLines);
    LineProfileComboBox1->setMinimumContentsLength(8);

    LineProfileComboBox3 = AddCombo("LineProfileComboBox3", Captions(line::LineTypes));
    LineProfileComboBox7 = AddCombo("LineProfileComboBox7", Captions(line::PsdMasks));
    LineProfileComboBox7->setMaxVisibleItems(PsdListLines);
    // Items 0–2 stand for codes 1–3. Apply writes currentIndex() + 1, and item 0 (fixed) hides the
    // minimum rate fields.
    LineProfileComboBox2 = AddCombo("LineProfileComboBox2", Captions(RateModes),
                                    [this] { LineProfileComboBox2Change(); });
    LineProfileComboBox6 = AddCombo("LineProfileComboBox6", Captions(line::TrellisModes));
    LineProfileComboBox3->setCurrentIndex(0);
    LineProfileComboBox7->setCurrentIndex(0);
    // Item 1, adaptAtStartup, is the form's default rate mode.
    LineProfileComboBox2->setCurrentIndex(1);
    LineProfileComboBox6->setCurrentIndex(0);

    const auto box = [this](const char* name, const char* caption) {
        auto* check = new QCheckBox(QString::fromLatin1(caption), this);
        check->setObjectName(QString::fromLatin1(name));
        return check;
    };
    GdmtCheckbox = box("GdmtCheckbox", "G.dmt");
    GliteCheckbox = box("GliteCheckbox", "G.lite");
    T1413CheckBox = box("T1413CheckBox", "T1.413");
    ADSL2CheckBox = box("ADSL2CheckBox", "ADSL2");
    AnnexLCheckBox = box("AnnexLCheckBox", "AnnexL");
    ADSL2PlusCheckBox = box("ADSL2PlusCheckBox", "ADSL2Plus");
    AnnexMCheckBox = box("AnnexMCheckBox", "AnnexM");
    // The rule runs whenever the box changes, whether the operator or a refresh changed it.
    connect(ADSL2CheckBox, &QCheckBox::toggled, this, [this] { ADSL2CheckBoxClick(); });
    connect(ADSL2PlusCheckBox, &QCheckBox::toggled, this, [this] { ADSL2PlusCheckBoxClick(); });
    // Annex L and Annex M start disabled; AnnexRule enables them once ADSL2 or ADSL2+ is ticked.
    AnnexLCheckBox->setEnabled(false);
    AnnexMCheckBox->setEnabled(false);

    // The maximum length limits the digits typed. The field is sized to that many characters plus
    // two.
    const auto edit = [this](const char* name, int length, const char* hint, const char* text = "") {
        QLineEdit* field = screen::NewEdit(this, name, false);
        field->setMaxLength(length);
        field->setToolTip(QString::fromLatin1(hint));
        field->setText(QString::fromLatin1(text));
        FitWidth(*field, length + 2);
        return field;
    };
    LineProfileEdit6 = edit("LineProfileEdit6", 3, "0~310 ");
    LineProfileEdit7 = edit("LineProfileEdit7", 3, "0~310");
    LineProfileEdit23 = edit("LineProfileEdit23", 3, "0~310");
    LineProfileEdit8 = edit("LineProfileEdit8", 3, "0~310");
    LineProfileEdit9 = edit("LineProfileEdit9", 3, "0~310");
    LineProfileEdit10 = edit("LineProfileEdit10", 5, "0~900");
    LineProfileEdit11 = edit("LineProfileEdit11", 5, "0~900");
    LineProfileEdit12 = edit("LineProfileEdit12", 5, "32~28000 , multiple of 32", "32");
    LineProfileEdit13 = edit("LineProfileEdit13", 5, "64~28000 , multiple of 32", "28000");
    LineProfileEdit14 = edit("LineProfileEdit14", 3, "0~255");
    LineProfileEdit15 = edit("LineProfileEdit15", 3, "0~310");
    LineProfileEdit24 = edit("LineProfileEdit24", 3, "0~310");
    LineProfileEdit25 = edit("LineProfileEdit25", 3, "0~310");
    LineProfileEdit16 = edit("LineProfileEdit16", 3, "0~310");
    LineProfileEdit17 = edit("LineProfileEdit17", 3, "0~310");
    LineProfileEdit18 = edit("LineProfileEdit18", 5, "0~900");
    LineProfileEdit19 = edit("LineProfileEdit19", 5, "0~900");
    LineProfileEdit20 = edit("LineProfileEdit20", 5, "32~2784 , multiple of 32", "32");
    LineProfileEdit21 = edit("LineProfileEdit21", 5, "32~2816 , multiple of 32", "1088");
    LineProfileEdit22 = edit("LineProfileEdit22", 3, "0~255");
    // Each up-down steps its rate field by 32 within the same bounds the tooltip gives.
    UpDown1 = new TUpDown(*LineProfileEdit12, 32, 28000, this, RateStep, true);
    UpDown2 = new TUpDown(*LineProfileEdit13, 64, 28000, this, RateStep, true);
    UpDown3 = new TUpDown(*LineProfileEdit20, 32, 2784, this, RateStep, true);
    UpDown4 = new TUpDown(*LineProfileEdit21, 0, 2816, this, RateStep, true);
    UpDown1->setObjectName("UpDown1");
    UpDown2->setObjectName("UpDown2");
    UpDown3->setObjectName("UpDown3");
    UpDown4->setObjectName("UpDown4");

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    CancelBtn = AddExitButton();

    const auto group = [this](const char* name, const char* title) {
        auto* g = new QGroupBox(QString::fromLatin1(title), this);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };
    // When `beside` is given, the field must be a line edit, because it is cast to one for
    // FieldWithUpDown.
    const auto row = [this](QFormLayout& rows, const char* caption, QWidget* field, TUpDown* beside = nullptr,
                            const char* labelName = nullptr) {
        QLabel* label = screen::BuddyLabel(this, QString::fromLatin1(caption), field, labelName);
        if (beside == nullptr) {
            rows.addRow(label, field);
        } else {
            rows.addRow(label, FieldWithUpDown(*static_cast<QLineEdit*>(field), *beside));
        }
        return label;
    };

    GroupBox1 = group("GroupBox1", "Line Interface");
    auto* lineRows = new QFormLayout(GroupBox1);
    lineRows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    row(*lineRows, "Line Type :", LineProfileComboBox3);
    auto* standards = new QGridLayout;
    QCheckBox* order[] = {GdmtCheckbox, GliteCheckbox, T1413CheckBox, ADSL2CheckBox, AnnexLCheckBox,
                          ADSL2PlusCheckBox, AnnexMCheckBox};
    // Four boxes per grid row: G.dmt, G.lite, T1.413 and ADSL2 in row 0; Annex L, ADSL2+ and Annex
    // M in row 1.
    for (int i = 0; i < 7; ++i)
        standards->addWidget(order[i], i / 4, i % 4);
    lineRows->addRow(screen::BuddyLabel(this, "Standard Type: ", GdmtCheckbox), standards);
    row(*lineRows, "Psd Mask Type :", LineProfileComboBox7);

    const auto snrGroup = [&](const char* name, std::initializer_list<std::pair<const char*, QLineEdit*>> fields) {
        QGroupBox* g = group(name, "SNR Margin(dB/10)");
        auto* rows = new QFormLayout(g);
        for (const auto& [caption, field] : fields)
            row(*rows, caption, field);
        return g;
    };
    GroupBox3 = snrGroup("GroupBox3", {{"Target     SNR Margin :", LineProfileEdit6},
                                       {"Maximum SNR Margin :", LineProfileEdit7},
                                       {"Minimum  SNR Margin :", LineProfileEdit23},
                                       {"DnShift    SNR Margin :", LineProfileEdit8},
                                       {"UpShift    SNR Margin :", LineProfileEdit9}});
    GroupBox7 = snrGroup("GroupBox7", {{"Target     SNR Margin :", LineProfileEdit15},
                                       {"Maximum SNR Margin :", LineProfileEdit24},
                                       {"Minimum  SNR Margin :", LineProfileEdit25},
                                       {"DnShift   SNR Margin :", LineProfileEdit16},
                                       {"UpShift   SNR Margin :", LineProfileEdit17}});
    const auto timeGroup = [&](const char* name, QLineEdit* up, QLineEdit* down) {
        QGroupBox* g = group(name, "Minimum Time(sec)");
        auto* rows = new QFormLayout(g);
        row(*rows, "Minimum Upshift Time :", up);
        row(*rows, "Minimum Dnshift Time :", down);
        return g;
    };
    GroupBox4 = timeGroup("GroupBox4", LineProfileEdit10, LineProfileEdit11);
    GroupBox8 = timeGroup("GroupBox8", LineProfileEdit18, LineProfileEdit19);

    GroupBox5 = group("GroupBox5", "TX Rate(Kbps) and Delay(ms)");
    auto* atucRates = new QFormLayout(GroupBox5);
    Label14 = row(*atucRates, "Minimum  TX Rate : ", LineProfileEdit12, UpDown1, "Label14");
    Label15 = row(*atucRates, "Maximum TX Rate :", LineProfileEdit13, UpDown2, "Label15");
    row(*atucRates, "Max Interleave Delay :", LineProfileEdit14);
    GroupBox9 = group("GroupBox9", "TX Rate(Kbps) and Delay(ms)");
    auto* aturRates = new QFormLayout(GroupBox9);
    Label23 = row(*aturRates, "Minimum  TX Rate : ", LineProfileEdit20, UpDown3, "Label23");
    Label24 = row(*aturRates, "Maximum TX Rate :", LineProfileEdit21, UpDown4, "Label24");
    row(*aturRates, "Max Interleave Delay :", LineProfileEdit22);

    GroupBox2 = group("GroupBox2", "ATUC");
    auto* atuc = new QVBoxLayout(GroupBox2);
    auto* atucModes = new QFormLayout;
    atucModes->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    row(*atucModes, "Rate Mode : ", LineProfileComboBox2);
    row(*atucModes, "Dmt Trellis Operation :", LineProfileComboBox6);
    atuc->addLayout(atucModes);
    auto* atucGroups = new QHBoxLayout;
    atucGroups->addWidget(GroupBox3);
    atucGroups->addWidget(GroupBox4);
    atucGroups->addWidget(GroupBox5);
    atuc->addLayout(atucGroups);
    GroupBox6 = group("GroupBox6", "ATUR");
    auto* atur = new QHBoxLayout(GroupBox6);
    atur->addWidget(GroupBox7);
    atur->addWidget(GroupBox8);
    atur->addWidget(GroupBox9);

    auto* content = new QVBoxLayout;
    content->addWidget(LineProfileComboBox1, 0, Qt::AlignLeft);
    content->addWidget(GroupBox1);
    content->addWidget(GroupBox2);
    content->addWidget(GroupBox6);
    LayOutAboveButtons(content, {RefreshBtn, ApplyBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
    // Recording before any read makes the form's defaults the baseline, so an Apply made without a
    // successful refresh compares against them.
    RecordShownValues();
    // Created once every control named in Reads has been built.
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

TLineProfileDialog::~TLineProfileDialog() = default;

std::array<QCheckBox*, 7> TLineProfileDialog::StandardBoxes() const
{
    // This order is the index of StandardsShownState and StandardBoxNames. Its first six also
    // match the ticks array in RefreshBtnClick, with Annex M at index 6.
    return {GdmtCheckbox, T1413CheckBox, GliteCheckbox, AnnexLCheckBox, ADSL2CheckBox, ADSL2PlusCheckBox, AnnexMCheckBox};
}

QString TLineProfileDialog::CurrentText(const char* control) const
{
    // A combo gives its item index as text, such as "2"; a line edit gives its text; any other
    // control gives "". Apply compares these texts with the record.
    QWidget* widget = findChild<QWidget*>(QString::fromLatin1(control));
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return QString::number(combo->currentIndex());
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return {};
}

void TLineProfileDialog::RecordShownValues()
{
    // Rebuilt from scratch in Fields order, so index i always names Fields[i].
    LineProfileShownValues.clear();
    for (const line_profile::LineField& field : line_profile::Fields)
        LineProfileShownValues.emplace_back(field.control, CurrentText(field.control));
}

void TLineProfileDialog::FormShow()
{
    // The port list is rebuilt before the refresh, so the refresh reads whichever port the list
    // now selects.
    RefillPortList(*LineProfileComboBox1, PortCount());
    fills_->Showing();
    RefreshBtnClick();
    const int port = LineProfileComboBox1->currentIndex();
    // With no port listed, nothing further is read.
    if (port < 0)
        return;
    const std::string lci = line::LineConfigIndex(port);
    // Columns 11, 13, 25 and 27 are the ATU-C minimum and maximum and the ATU-R minimum and
    // maximum, in the order of fields[] below.
    screen::ScreenRead rates({line::AdslLineConfOid(11, lci), line::AdslLineConfOid(13, lci),
                              line::AdslLineConfOid(25, lci), line::AdslLineConfOid(27, lci)});
    // A failed read leaves the values the refresh showed and shows no message.
    if (!rates.Run())
        return;
    QLineEdit* fields[] = {LineProfileEdit12, LineProfileEdit13, LineProfileEdit20, LineProfileEdit21};
    for (int i = 0; i < 4; ++i) {
        // A rate below 1 kbit/s shows no figure: the field stays as the refresh left it.
        constexpr int64_t NoFigure = -1;
        const int64_t kbit = platform::StrToIntDef(line::RateShownText(rates.Value(i)), NoFigure);
        if (kbit != NoFigure)
            fields[i]->setText(QString::number(kbit));
    }
}

void TLineProfileDialog::LineProfileComboBox1Change() { RefreshBtnClick(); }

void TLineProfileDialog::RefreshBtnClick()
{
    using namespace line_profile;
    // Cleared before the read, so when the read fails or no port is chosen, every box counts as
    // shown unticked.
    StandardsShownState.fill(false);
    screen::BeginDeviceHandler();
    const int port = LineProfileComboBox1->currentIndex();
    if (port >= 0) {
        const std::string lci = line::LineConfigIndex(port);
        const std::string ifIndex = PortIfIndexText(port);
        // List order sets the positions Fields uses: 0 line coding, 1 line type, 2 standards mask,
        // 3 admin status, 4–24 ReadColumns, 25 DMT mode, 26 trellis, 27 PSD mask.
        std::vector<std::string> oids{AdslLineCodingOid + ifIndex, DslLineTypeOid + lci, DslStandardsMaskOid + ifIndex,
                                      IfAdminStatusOid + ifIndex};
        for (const int column : ReadColumns)
            oids.push_back(line::AdslLineConfOid(column, lci));
        oids.insert(oids.end(), {DslLineDmtModeOid + lci, DslLineTrellisOid + lci, DslLinePsdMaskOid + lci});
        screen::ScreenRead read(oids);
        // On failure the controls keep their current contents. fills_ learns which read failed,
        // and the record is still retaken below.
        if (!read.Run()) {
            platform::ui::ShowMessage(ReadFailedText);
            fills_->Failed("line profile");
        } else {
            for (const LineField& field : Fields) {
                const std::string value = read.Value(field.position);
                // Found by object name, so each name in Fields must equal the name given when the
                // control was built.
                QWidget* control = findChild<QWidget*>(QString::fromLatin1(field.control));
                switch (field.kind) {
                case Kind::LineType:
                    SelectIfKnown(*LineProfileComboBox3, ItemOf(value, line::LineTypes));
                    break;
                case Kind::RateMode:
                    SelectIfKnown(*LineProfileComboBox2, ItemOf(value, RateModes));
                    break;
                case Kind::Trellis:
                    SelectIfKnown(*LineProfileComboBox6, ItemOf(value, line::TrellisModes));
                    break;
                case Kind::Psd:
                    SelectIfKnown(*LineProfileComboBox7, ItemOf(value, line::PsdMasks));
                    break;
                case Kind::Integer:
                    // Every Integer field must be a line edit, because the cast result is
                    // dereferenced.
                    screen::ShowValue(*qobject_cast<QLineEdit*>(control), value);
                    break;
                case Kind::RatePair:
                case Kind::MaxRate:
                    // Only the first column of a rate pair is read. Apply writes the shown figure
                    // to both columns.
                    screen::ShowValue(*qobject_cast<QLineEdit*>(control), line::RateShownText(value));
                    break;
                }
            }
            // The mask's octets as the device gave them: a short value reads its missing octets
            // as clear.
            const std::string* raw = read.Raw(2);
            // For example, a 4-octet value reads octets 4–7 as clear, so Annex M shows unticked.
            const line::Standards shown = line::ReadStandardsMask(raw != nullptr ? *raw : std::string());
            // Unticking first removes the previous port's ticks. Unticking a carrier fires
            // AnnexRule, which may clear the Annex boxes before the ticks below.
            for (QCheckBox* box : StandardBoxes())
                box->setChecked(false);
            // Ticking ADSL2 or ADSL2+ here fires AnnexRule, which enables Annex L and Annex M.
            const bool ticks[] = {shown.gdmt, shown.t1413, shown.glite, shown.annexL, shown.adsl2, shown.adsl2Plus};
            const auto boxes = StandardBoxes();
            for (size_t i = 0; i < std::size(ticks); ++i)
                if (ticks[i]) {
                    boxes[i]->setChecked(true);
                    StandardsShownState[i] = true;
                }
            // Annex M is ticked after the carriers. ReadStandardsMask sets it only with a carrier,
            // so AnnexRule has already enabled it and leaves it ticked.
            if (shown.annexM) {
                AnnexMCheckBox->setChecked(true);
                StandardsShownState[6] = true;
            }
            fills_->Filled("line profile");
        }
    }
    // Recorded on every way out, a failed read or no port included, so Apply compares against
    // whatever the controls now show.
    RecordShownValues();
}

void TLineProfileDialog::LineProfileComboBox2Change()
{
    const int mode = LineProfileComboBox2->currentIndex();
    // Item 1, adaptAtStartup, resets both minimum rates to 32.
    if (mode == 1) {
        LineProfileEdit12->setText("32");
        LineProfileEdit20->setText("32");
    }
    // In fixed mode a line has one rate: the minimum fields go.
    const bool ranges = mode != 0;
    for (QWidget* control : std::initializer_list<QWidget*>{Label14, LineProfileEdit12, UpDown1, Label23,
                                                             LineProfileEdit20, UpDown3}) {
        control->setVisible(ranges);
        control->setEnabled(ranges);
    }
    const QString maximum = ranges ? "Maximum TX Rate : " : "TX Rate : ";
    Label15->setText(maximum);
    Label24->setText(maximum);
}

void TLineProfileDialog::AnnexRule(QCheckBox& box, QCheckBox& other)
{
    // Example: with ADSL2 ticked and ADSL2+ unticked, unticking ADSL2 clears and disables both
    // Annex boxes. With ADSL2+ still ticked, unticking ADSL2 leaves the Annex boxes as they are.
    if (box.isChecked()) {
        AnnexMCheckBox->setEnabled(true);
        AnnexLCheckBox->setEnabled(true);
    } else if (!other.isChecked()) {
        AnnexMCheckBox->setChecked(false);
        AnnexMCheckBox->setEnabled(false);
        AnnexLCheckBox->setChecked(false);
        AnnexLCheckBox->setEnabled(false);
    }
}

void TLineProfileDialog::ADSL2CheckBoxClick() { AnnexRule(*ADSL2CheckBox, *ADSL2PlusCheckBox); }

void TLineProfileDialog::ADSL2PlusCheckBoxClick() { AnnexRule(*ADSL2PlusCheckBox, *ADSL2CheckBox); }

void TLineProfileDialog::StandOnSentControls() const
{
    using namespace line_profile;
    if (LineProfileComboBox1->currentIndex() < 0)
        return;  // no port: nothing is sent
    // Each rate field as the normalisation and, in fixed mode, the copy of the maximum will leave
    // it, with the field its value comes from.
    const bool fixed = LineProfileComboBox2->currentIndex() == 0;
    // The maxima are normalised once, since in fixed mode each also stands for its minimum.
    const QString atucMax = NormalisedRate(*LineProfileEdit13, *fills_);
    const QString aturMax = NormalisedRate(*LineProfileEdit21, *fills_);
    // Each rate field maps to the text Apply will send and to the field that text comes from. In
    // fixed mode, a minimum takes its maximum's normalised text, and the maximum is the source.
    const std::pair<const char*, std::pair<QString, const char*>> rates[] = {
        {"LineProfileEdit12", fixed ? std::pair{atucMax, "LineProfileEdit13"}
                                    : std::pair{NormalisedRate(*LineProfileEdit12, *fills_), "LineProfileEdit12"}},
        {"LineProfileEdit13", {atucMax, "LineProfileEdit13"}},
        {"LineProfileEdit20", fixed ? std::pair{aturMax, "LineProfileEdit21"}
                                    : std::pair{NormalisedRate(*LineProfileEdit20, *fills_), "LineProfileEdit20"}},
        {"LineProfileEdit21", {aturMax, "LineProfileEdit21"}},
    };
    bool sends = false;
    // Example: in fixed mode with the ATU-C maximum at "1000", the minimum is predicted as "1024"
    // from LineProfileEdit13. If "32" was recorded, LineProfileEdit13 is stood on.
    for (size_t i = 0; i < std::size(Fields); ++i) {
        QString text = CurrentText(Fields[i].control);
        const char* source = Fields[i].control;
        for (const auto& [rate, becomes] : rates)
            if (std::strcmp(rate, Fields[i].control) == 0)
                std::tie(text, source) = becomes;
        // The prediction is compared with the text recorded at the last refresh, matched by index
        // i.
        if (text != LineProfileShownValues[i].second) {
            fills_->StandOn({source});
            sends = true;
        }
    }
    const auto boxes = StandardBoxes();
    // One differing box stands on all seven, because the mask is written whole.
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked() != StandardsShownState[i]) {
            fills_->StandOn(StandardBoxNames);
            sends = true;
            break;
        }
    // Nothing changed is known only from a read of this port: after a failed one the line does
    // not go down and up on a guess.
    if (!sends) {
        // When nothing is found changed, every field and box is stood on.
        for (const line_profile::LineField& field : Fields)
            fills_->StandOn({field.control});
        fills_->StandOn(StandardBoxNames);
    }
}

void TLineProfileDialog::ApplyBtnClick()
{
    using namespace line_profile;
    // Before the normalisation below changes a field: what a failed refresh left is sent only
    // where the operator has set it since.
    StandOnSentControls();
    // The rates in whole steps of 32, up to the next step.
    for (QLineEdit* rate : {LineProfileEdit12, LineProfileEdit13, LineProfileEdit20, LineProfileEdit21})
        rate->setText(NormalisedRate(*rate, *fills_));
    // The minimum/maximum comparison uses the normalised texts. Example: minimum 100 becomes 128
    // and maximum 96 stays 96, so Apply stops with the ATU-C message.
    const bool fixed = LineProfileComboBox2->currentIndex() == 0;
    const std::pair<QLineEdit*, QLineEdit*> ranges[] = {{LineProfileEdit12, LineProfileEdit13},
                                                        {LineProfileEdit20, LineProfileEdit21}};
    const char* rangeTexts[] = {"ATUC Minimum Rate is bigger than Maximum Rate",
                                "ATUR Minimum Rate is bigger than Maximum Rate"};
    for (int i = 0; i < 2; ++i) {
        auto [minimum, maximum] = ranges[i];
        if (fixed) {
            // In fixed mode the minimum takes the maximum's text, so both columns get one rate.
            minimum->setText(maximum->text());
        } else if (fills_->Number(*minimum) > fills_->Number(*maximum)) {
            // Apply stops here, and the normalised rate texts stay in their fields.
            platform::ui::ShowMessage(rangeTexts[i]);
            return;
        }
    }
    // The ranges are checked after normalisation. Example: 28001 becomes 28032, which exceeds
    // 28000, so Apply is refused before the device is touched.
    for (const RangeCheck& check : RangeChecks) {
        const int64_t value = fills_->Number(*findChild<QLineEdit*>(QString::fromLatin1(check.control)));
        if (value < check.low || value > check.high) {
            platform::ui::ShowMessage(check.message);
            return;
        }
    }

    screen::BeginDeviceHandler();
    const int port = LineProfileComboBox1->currentIndex();
    // With no port, the checks have run but nothing is written.
    if (port < 0)
        return;
    const std::string lci = line::LineConfigIndex(port);
    const std::string ifIndex = PortIfIndexText(port);
    {
        // Down on every Apply that passed the checks, also when nothing changed; back up on
        // every way out, a refused write included, when it was up.
        screen::PortDownScope down(screen::PortDownScope::Line, ifIndex);
        // Changed fields are collected into one SET. Only the maximum rate is sent at once, inside
        // the loop.
        std::vector<SSnmpOidTypeValue> batch;
        bool maxRateChanged = false;
        for (size_t i = 0; i < std::size(Fields); ++i) {
            const LineField& field = Fields[i];
            const QString now = CurrentText(field.control);
            const QString& shown = LineProfileShownValues[i].second;
            // Unchanged fields are skipped; the comparison is by control text.
            if (now == shown)
                continue;
            // This is null for combo kinds and used only for the line-edit kinds.
            QLineEdit* edit = findChild<QLineEdit*>(QString::fromLatin1(field.control));
            const auto integer = [&](const std::string& oid, int64_t value) {
                batch.push_back(screen::IntegerItem(oid, std::to_string(value)));
            };
            switch (field.kind) {
            case Kind::LineType:
                // Example: item 1 writes code 3, interleaved Only.
                integer(DslLineTypeOid + lci, line::LineTypes[LineProfileComboBox3->currentIndex()].number);
                break;
            case Kind::RateMode:
                // Item 0 writes 1 (fixed), item 2 writes 3 (adaptAtRuntime).
                integer(line::AdslLineConfOid(field.column, lci), LineProfileComboBox2->currentIndex() + 1);
                break;
            case Kind::Trellis:
                // Item 0 writes 1 (on), item 1 writes 2 (off).
                integer(DslLineTrellisOid + lci, LineProfileComboBox6->currentIndex() + 1);
                break;
            case Kind::Psd:
                // Example: item 3 writes 0x8000 (msk2Rfi).
                integer(DslLinePsdMaskOid + lci, line::PsdMasks[LineProfileComboBox7->currentIndex()].number);
                break;
            case Kind::Integer:
                integer(line::AdslLineConfOid(field.column, lci), fills_->Number(*edit));
                break;
            case Kind::RatePair:
                // Both columns of the pair get the same rate. Edit12 at 128 writes 128000 bit/s to
                // columns 11 and 12.
                batch.push_back(line::RateItem(line::AdslLineConfOid(field.column, lci), fills_->Number(*edit)));
                batch.push_back(line::RateItem(line::AdslLineConfOid(field.column + 1, lci), fills_->Number(*edit)));
                break;
            case Kind::MaxRate: {
                // The maximum rate is sent before the batch. Its old figure comes from the
                // recorded text, so a recorded "28000" gives 28000.
                maxRateChanged = true;
                // A shown text without a figure stands for a rate below 1 kbit/s.
                const int64_t old = platform::StrToIntDef(shown.toStdString(), 0);
                // A failure here is reported, and the loop and the batch still go on.
                if (!line::SendMaxRateChange(port, old, fills_->Number(*edit)))
                    platform::ui::ShowMessage(line::MaxRateFailedText);
                break;
            }
            }
        }
        const auto boxes = StandardBoxes();
        // Computed before the batch is sent, from the boxes against the record.
        bool standardsChanged = false;
        for (size_t i = 0; i < boxes.size(); ++i)
            standardsChanged = standardsChanged || boxes[i]->isChecked() != StandardsShownState[i];

        // A refused batch ends Apply before the standards are written. The scope still brings the
        // line back up as Apply returns.
        if (!batch.empty() && SnmpSetList(batch) != SnmpResultOk) {
            platform::ui::ShowMessage("set Line Profile failed");
            return;  // no read-back after a refused write
        }
        // Annex type is written alone first, and its failure is only reported. The mask and start
        // bin then go together, and their result picks the final message.
        if (standardsChanged) {
            line::Standards chosen;
            chosen.gdmt = GdmtCheckbox->isChecked();
            chosen.t1413 = T1413CheckBox->isChecked();
            chosen.glite = GliteCheckbox->isChecked();
            chosen.annexL = AnnexLCheckBox->isChecked();
            chosen.adsl2 = ADSL2CheckBox->isChecked();
            chosen.adsl2Plus = ADSL2PlusCheckBox->isChecked();
            chosen.annexM = AnnexMCheckBox->isChecked();
            // Example: G.dmt alone gives annex type 0 and start bin 32; any of Annex L, ADSL2 or
            // ADSL2+ gives 5 and 6.
            const SSnmpOidTypeValue annex[] = {
                screen::IntegerItem(DslLineAnnexTypeOid + lci, std::to_string(line::AnnexTypeFor(chosen)))};
            if (SnmpSetList(annex) != SnmpResultOk)
                platform::ui::ShowMessage("set AnnexType failed");
            const SSnmpOidTypeValue mask[] = {
                line::StandardsMaskItem(ifIndex, chosen),
                screen::IntegerItem(DslLineTxStartBinOid + lci, std::to_string(line::TxStartBinFor(chosen)))};
            platform::ui::ShowMessage(SnmpSetList(mask) == SnmpResultOk ? SuccessText
                                                                        : "set Tx Atuc Cap and Start Bin failed");
        } else if (maxRateChanged) {
            // The maximum rate is reported as a success here whether or not its own request
            // failed.
            platform::ui::ShowMessage(SuccessText);
        } else if (batch.empty()) {
            // A batch that succeeded, with neither the standards nor the maximum rate changed,
            // shows no message.
            platform::ui::ShowMessage("Nothing Changed");
        }
    }
    // This runs after the scope closes, so the line is back up when the written values are read
    // back and recorded.
    RefreshBtnClick();
}
