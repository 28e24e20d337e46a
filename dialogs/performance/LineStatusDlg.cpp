/*
 * Shows the DSL status of one port from two reads. One read takes line-level objects indexed by
 * the port's line interface; the other takes the current transmit rate of both ends on the port's
 * interleaved and fast channels. A five-row grid holds the rate, standard, administrative state
 * and operational state, and a group box holds the coding, line type, action, BERT errors and
 * actual transmission modes. RefreshBtnClick does all the reading; FormShow, the port list and
 * Refresh all lead to it, and shownPort_ decides whether old values are cleared first. Small
 * lookup tables turn codes into names, and unknown codes get fallback texts.
 */
#include "dialogs/performance/LineStatusDlg.h"

#include <array>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/common/PortChoice.h"
#include "dialogs/performance/StatusGrid.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TLineStatusDialog* LineStatusDialog = nullptr;

namespace line_status {

// Entry object 2 for each end; RefreshBtnClick appends the interleaved or fast channel index.
const std::string AtucChanCurrTxRateOid = AdslAtucChanEntryOid + "2.";
const std::string AturChanCurrTxRateOid = AdslAturChanEntryOid + "2.";
const std::string DslLineActualStandardOid = screen::PrivateOid(".2.9.1.2.");
const std::string DslLineBertErrorsOid = screen::PrivateOid(".2.9.1.3.");
const std::string DslLineModeMask4Oid = screen::PrivateOid(".2.10.1.4.");
const std::string DslLineActualModeMaskOid = screen::PrivateOid(".2.10.1.5.");
const std::string DslLineModeMask8Oid = screen::PrivateOid(".2.10.1.8.");

// Each entry names one bit: the byte index into the raw value, the bit mask and the caption. The
// captions end in a comma and newline, which TransmissionModeText trims from the end of the joined
// text.
const screen::BitCaption TransmissionModes[] = {
    {0, 0x80, "ansit1413 ,\n"},
    {0, 0x40, "etsi ,\n"},
    {0, 0x20, "q9921PotsNonOverlapped ,\n"},
    {0, 0x10, "q9921PotsOverlapped ,\n"},
    {0, 0x08, "q9921IsdnNonOverlapped ,\n"},
    {0, 0x04, "q9921isdnOverlapped ,\n"},
    {0, 0x02, "q9921tcmIsdnNonOverlapped ,\n"},
    {0, 0x01, "q9921tcmIsdnOverlapped ,\n"},
    {1, 0x80, "q9922potsNonOverlapeed ,\n"},
    {1, 0x40, "q9922potsOverlapped ,\n"},
    {1, 0x20, "q9922tcmIsdnNonOverlapped ,\n"},
    {1, 0x10, "q9922tcmIsdnOverlapped ,\n "},
    {1, 0x08, "q9921tcmIsdnSymmetric ,\n"},
    {1, 0x04, "adslPlusPotsNonOverlapped ,\n"},
    {2, 0x20, "adslPlusPotsOverlapped ,\n"},
    {2, 0x02, "q9923Readsl2PotsOverlapped ,\n"},
    {2, 0x01, "q9923Readsl2PotsNonOverlapped ,\n"},
    {3, 0x80, "vdslOverlapped ,\n"},
    {3, 0x40, "vdslNonOverlapped ,\n"},
    {3, 0x20, "q9925Adsl2PlusPotsNonOverlapped ,\n"},
    {3, 0x10, "q9925Adsl2PlusPotsOverlapped ,\n"},
    {3, 0x08, "q9923Adsl2PotsNonOverlapped ,\n"},
    {3, 0x04, "q9923Adsl2PotsOverlapped ,\n"},
    {3, 0x02, "q9921GspanPlusPotsOverlapped ,\n"},
    {3, 0x01, "q9921GspanPlusPotsNonOverlapped ,\n"},
    {7, 0x80, "q9923AnnexMPotsExtUsNonOverlapped ,\n"},
    {7, 0x08, "q9925AnnexMPotsExtUsNonOverlapped ,\n"},
};

// Matches the device text exactly; the first match wins, and no match gives undefined, e.g. "4"
// for the administrative state.
QString Named(const std::string& valueText, std::initializer_list<std::pair<const char*, const char*>> names)
{
    for (const auto& [value, name] : names)
        if (valueText == value)
            return QString::fromLatin1(name);
    return "undefined";
}

// The codes are not contiguous (0, 5 to 7, 10, 26 onward, 101, 102, 4134); any other code, e.g. 1,
// shows not defined.
QString LineActionText(const std::string& valueText)
{
    return perf::DecodeNumber(valueText,
                              {{0, "startup"}, {5, "spectrumReverb"}, {6, "analogLb"}, {7, "digitalLb"},
                               {10, "atmLp"}, {26, "spectrumMedley"}, {27, "spectrumPilot"}, {30, "spectrumCMtpr"},
                               {32, "spectrumRMtpr"}, {33, "hybridLossTest"}, {34, "rcvLinearityTest"},
                               {35, "rcvFilterTest"}, {36, "rcvPowerPerBinTest"}, {37, "idleNoisePerBinTest"},
                               {38, "totalIdleNoiseTest"}, {101, "shutdown"}, {102, "wakeup"}, {4134, "selt"}},
                              "not defined");
}

// A rate as the number it is; a text that is no number is shown as it came.
QString RateText(const std::string& valueText)
{
    try {
        // StrToInt throws ClassLibraryError when the text is no integer, and that case falls back
        // to the device text.
        return QString::number(platform::StrToInt(valueText));
    } catch (const platform::ClassLibraryError&) {
        return screen::FromDevice(valueText);
    }
}

}  // namespace line_status

std::string TransmissionModeText(const std::string* raw)
{
    std::string text = screen::BitCaptions(raw, line_status::TransmissionModes);
    // Removes the last two characters, the closing comma and newline. For example, a text ending
    // in "etsi ,\n" ends in "etsi ". A text shorter than two characters is left as it is.
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text;
}

QString DslStandardCodeText(const std::string& valueText)
{
    // Unknown codes show not defined.
    return perf::DecodeNumber(valueText,
                              {{0, "t1413"}, {1, "gLite"}, {2, "gDmt"}, {3, "alctl14"}, {4, "multimode"}, {5, "adi"},
                               {6, "alctl"}, {9, "t1413auto"}, {26, "adsl2"}, {27, "adsl2Plus"}, {28, "readsl2"},
                               {29, "adsl2Auto"}, {30, "adsl2PlusAuto"}, {48, "adslPlus"}, {64, "gspanPlus"}},
                              "not defined");
}

TLineStatusDialog::TLineStatusDialog(QWidget* parent) : TDeviceDialog(parent, "LineStatusDialog", "DSL Status Dialog")
{
    LineStatusComboBox = AddCombo("LineStatusComboBox", {}, [this] { LineStatusComboBoxChange(); });
    LineStatusComboBox->setMaxVisibleItems(25);

    // Row 0 is the fixed header row. Value cells are column 1 for ATUC and column 2 for ATUR, and
    // row 2 is drawn 26 high.
    LineStatusStringGrid = perf::NewGrid(this, "LineStatusStringGrid",
                                         {.rows = 5, .columnWidths = {115, 104, 97}, .fixedColumns = 0,
                                          .fixedRows = 1, .wholeRows = true, .rowHeights = {{2, 26}}});
    const char* const fixedTexts[5][3] = {{"            Option", "          ATUC", "          ATUR"},
                                          {"Current Tx rate(bps)", nullptr, nullptr},
                                          {"Type", nullptr, nullptr},
                                          {"Administrate State", nullptr, nullptr},
                                          {"Operational State", nullptr, nullptr}};
    // Null entries stay empty; RefreshBtnClick writes the values into them.
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            if (fixedTexts[row][column] != nullptr)
                perf::SetFixedText(*LineStatusStringGrid, row, column, QString::fromLatin1(fixedTexts[row][column]));

    perf::FitColumns(*LineStatusStringGrid);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    auto* fields = new QFormLayout(GroupBox1);
    const auto edit = [this, fields](const char* name, const char* labelName, const char* caption, QLabel*& label) {
        QLineEdit* field = screen::NewEdit(GroupBox1, name, true);
        label = screen::BuddyLabel(GroupBox1, caption, field, labelName);
        fields->addRow(label, field);
        return field;
    };
    LineStatusEdit1 = edit("LineStatusEdit1", "Label2", "Line Coding :", Label2);
    LineStatusEdit2 = edit("LineStatusEdit2", "Label3", "Line Type :", Label3);
    LineStatusEdit3 = edit("LineStatusEdit3", "Label4", "Action :", Label4);
    LineStatusEdit7 = edit("LineStatusEdit7", "Label8", "Number of bit errors detected during BERT :", Label8);
    // Shows the actual transmission modes one per line, with room for four lines.
    Memo1 = new QPlainTextEdit("Memo1", GroupBox1);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 4 + 10);
    Label5 = screen::BuddyLabel(GroupBox1, "Actual standard : ", Memo1, "Label5");
    fields->addRow(Label5, Memo1);

    LineStatusEdit4 = screen::NewEdit(GroupBox1, "LineStatusEdit4", true);
    LineStatusEdit5 = screen::NewEdit(GroupBox1, "LineStatusEdit5", true);
    LineStatusEdit6 = screen::NewEdit(GroupBox1, "LineStatusEdit6", true);
    Label6 = screen::BuddyLabel(GroupBox1, "Transmission Mode of ATUR Support :", LineStatusEdit4, "Label6");
    Label7 = screen::BuddyLabel(GroupBox1, "Transmission Mode of ATUC Actual :", LineStatusEdit6, "Label7");
    // Edit4 and Edit6 are still filled on each refresh but stay hidden, together with their
    // labels.
    for (QWidget* hidden : std::initializer_list<QWidget*>{LineStatusEdit4, LineStatusEdit5, LineStatusEdit6, Label6, Label7})
        hidden->hide();

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();

    auto* content = new QVBoxLayout;
    content->addWidget(LineStatusComboBox, 0, Qt::AlignLeft);
    content->addWidget(LineStatusStringGrid);
    content->addWidget(GroupBox1);
    LayOutAboveButtons(content, {RefreshBtn}, CancelBtn);
}

void TLineStatusDialog::FormShow()
{
    // Refills the list from PortCount(), then reads at once.
    RefillPortList(*LineStatusComboBox, PortCount());
    RefreshBtnClick();
}

void TLineStatusDialog::LineStatusComboBoxChange() { RefreshBtnClick(); }

void TLineStatusDialog::ClearValues()
{
    perf::ClearValues(*LineStatusStringGrid);
    for (QLineEdit* field : {LineStatusEdit1, LineStatusEdit2, LineStatusEdit3, LineStatusEdit4, LineStatusEdit6,
                             LineStatusEdit7})
        field->clear();
    Memo1->clear();
}

void TLineStatusDialog::RefreshBtnClick()
{
    using namespace line_status;
    perf::BeginReading();
    const int port = LineStatusComboBox->currentIndex();
    // An empty port list gives -1, and then nothing is read.
    if (port < 0)
        return;
    // Values are cleared only when the port changes. A failed reread of the same port therefore
    // leaves the previous values in place, while a failed read of a new port leaves blank cells
    // instead of another port's data.
    if (port != shownPort_)
        ClearValues();
    shownPort_ = port;
    // Three interface indices for the port: the line itself and its interleaved and fast channels.
    const std::string line = PortIfIndexText(port);
    const std::string interleaved = PortInterleavedIfIndexText(port);
    const std::string fast = PortFastIfIndexText(port);

    screen::ScreenRead lineRead({DslLineActualStandardOid + line, IfAdminStatusOid + line, IfOperStatusOid + line,
                                 DslLineBertErrorsOid + line, AdslLineCodingOid + line, AdslLineTypeOid + line,
                                 DslLineActionOid + line, DslLineModeMask4Oid + line,
                                 DslLineActualModeMaskOid + line, DslLineModeMask8Oid + line});
    screen::ScreenRead rateRead({AtucChanCurrTxRateOid + interleaved, AturChanCurrTxRateOid + interleaved,
                                 AtucChanCurrTxRateOid + fast, AturChanCurrTxRateOid + fast});
    // Both reads run before either result is checked. A line failure is reported first and hides
    // any rate failure, and on either failure nothing is written.
    const bool lineRead_ = lineRead.Run();
    const bool rateRead_ = rateRead.Run();
    if (!lineRead_) {
        platform::ui::ShowMessage(LineStatusReadFailed);
        return;
    }
    if (!rateRead_) {
        platform::ui::ShowMessage(CurrentRateReadFailed);
        return;
    }

    QTableWidget& grid = *LineStatusStringGrid;
    // Line-wide values sit in the ATUC column only: row 2 holds the actual standard, and rows 3
    // and 4 the administrative and operational state.
    perf::SetCell(grid, 2, 1, DslStandardCodeText(lineRead.Value(0)));
    perf::SetCell(grid, 3, 1, Named(lineRead.Value(1), {{"1", "up"}, {"2", "down"}, {"3", "testing"}}));
    perf::SetCell(grid, 4, 1,
                  Named(lineRead.Value(2),
                        {{"1", "up"}, {"2", "down"}, {"3", "testing"}, {"4", "unknown"}, {"5", "dormant"}}));
    LineStatusEdit7->setText(screen::FromDevice(lineRead.Value(3)));
    LineStatusEdit1->setText(Named(lineRead.Value(4), {{"1", "other"}, {"2", "dmt"}, {"3", "cap"}, {"4", "qam"}}));
    // Kept as text because it also chooses which rates go into the grid below.
    const std::string lineType = lineRead.Value(5);
    LineStatusEdit2->setText(Named(lineType, {{"1", "noChannel"},
                                              {"2", "fastOnly"},
                                              {"3", "interleavedOnly"},
                                              {"4", "fastOrInterleaved"},
                                              {"5", "fastAndInterleaved"}}));
    LineStatusEdit3->setText(LineActionText(lineRead.Value(6)));
    // The raw values are turned into captions bit by bit through TransmissionModes.
    LineStatusEdit4->setText(QString::fromLatin1(TransmissionModeText(lineRead.Raw(7))));
    const std::string actual = TransmissionModeText(lineRead.Raw(8));
    // An empty mode text shows --, not an empty box.
    Memo1->setPlainText(actual.empty() ? QString("--") : QString::fromLatin1(actual));
    LineStatusEdit6->setText(QString::fromLatin1(TransmissionModeText(lineRead.Raw(9))));

    // "3" (interleavedOnly) takes the interleaved channel rates, values 0 and 1, and "2"
    // (fastOnly) takes the fast ones, values 2 and 3. Any other line type, e.g. "4", leaves the
    // rate row as it was, which is blank after a port change.
    if (lineType == "3") {
        perf::SetCell(grid, 1, 1, RateText(rateRead.Value(0)));
        perf::SetCell(grid, 1, 2, RateText(rateRead.Value(1)));
    } else if (lineType == "2") {
        perf::SetCell(grid, 1, 1, RateText(rateRead.Value(2)));
        perf::SetCell(grid, 1, 2, RateText(rateRead.Value(3)));
    }
}
