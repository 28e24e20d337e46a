/*
 * Shows ATM, channel and DSL line data for one port on three tabs. Each tab has its own grid,
 * refresh button and shown-port member, and choosing a port re-reads all three tabs. A page
 * computes the line's ifIndex as the port plus a base table entry, then reads a fixed list of
 * objects in one request. If the agent answers noSuchName, the page retries with a shorter list
 * that drops the trailing objects and fills only those rows. Coded values are turned into names by
 * the decoder helpers and the bit captions.
 */
#include "dialogs/performance/PhysicalLayerStatusDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/common/PortChoice.h"
#include "dialogs/performance/LineStatusDlg.h"
#include "dialogs/performance/StatusGrid.h"
#include "platform/snmp/Asn.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"

TPhysicalLayerStatusDialog* PhysicalLayerStatusDialog = nullptr;

namespace physical_layer_status {

// The columns of this table are appended per object, with the line index as the row.
const std::string DslLineStatusOid = screen::PrivateOid(".2.9.1.");

// Each entry pairs an octet index and a bit mask with the caption used when that bit is set. The
// entries cover bits in the first two octets.
const screen::BitCaption AtuStatusBits[] = {
    {0, 0x80, "noDefect, "},          {0, 0x40, "lossOfFraming, "},       {0, 0x20, "lossOfSignal, "},
    {0, 0x10, "lossOfPower, "},       {0, 0x08, "lossOfSignalQuality, "}, {0, 0x04, "lossOfLink, "},
    {0, 0x02, "dataInitFailure, "},   {0, 0x01, "configInitFailure, "},   {1, 0x80, "protocolInitFailure, "},
    {1, 0x40, "noPeerAtuPresent, "},
};

// Codes not in the list show as "not defined". ParametricTestText below shows "--" for unlisted
// codes instead.
QString LineStateText(const std::string& value)
{
    return perf::DecodeNumber(value,
                              {{0, "idle"}, {1, "data"}, {8, "bootupLoad"}, {16, "handshake"}, {24, "training"},
                               {26, "framerSync"}, {27, "fastRetrainInProg"}, {46, "discovery"}, {128, "llTest"},
                               {131, "dlTest"}, {132, "txTest"}, {133, "atmLpTest"}, {139, "deltTraining"},
                               {140, "delt"}},
                              "not defined");
}
QString BertSyncText(const std::string& value)
{
    return perf::DecodeNumber(value, {{0, "bertOutOfSync"}, {128, "bertInSync"}}, "not defined");
}
QString ParametricTestText(const std::string& value)
{
    return perf::DecodeNumber(value, {{0, "ok"}, {1, "fail"}, {2, "dspIfFail"}}, "--");
}
QString PowerStateText(const std::string& value)
{
    return perf::DecodeNumber(value, {{0, "idleop"}, {2, "L2op"}, {3, "L3op"}}, "not defined");
}
QString UpstreamPsdText(const std::string& value)
{
    return perf::DecodeNumber(value, {{1, "true"}, {2, "false"}}, "not defined");
}

// A request the agent refused because one of its objects does not exist: this request's own
// answer says so, not an error status left by an earlier one.
bool LacksAnObject(const screen::ScreenRead& read)
{
    return read.Result() == SnmpResultAgentError && SnmpRequestErrorStatus() == snmp::error::NoSuchName;
}

// The QString overload writes text already decoded. The std::string overload first converts the
// device's text.
void Value(QTableWidget& grid, int row, const QString& text) { perf::SetCell(grid, row, 2, text); }
void Value(QTableWidget& grid, int row, const std::string& valueText)
{
    perf::SetCell(grid, row, 2, screen::FromDevice(valueText));
}

}  // namespace physical_layer_status

// Cuts the ", " that follows the last caption: if only the first bit is set, the result is
// "noDefect". Text shorter than two characters is returned unchanged.
std::string AtuStatusText(const std::string* raw)
{
    std::string text = screen::BitCaptions(raw, physical_layer_status::AtuStatusBits);
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text;
}

TPhysicalLayerStatusDialog::TPhysicalLayerStatusDialog(QWidget* parent)
    : TDeviceDialog(parent, "PhysicalLayerStatusDialog", "Layer Information Dialog")
{
    SelectPortComboBox = AddCombo("SelectPortComboBox", {}, [this] { SelectPortComboBoxChange(); });
    SelectPortComboBox->setMaxVisibleItems(25);
    // This is only an initial list. FormShow refills it with the actual port count.
    RefillPortList(*SelectPortComboBox, 48);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = perf::AddPage(*PageControl1, "TabSheet1", "ATM      ");
    TabSheet3 = perf::AddPage(*PageControl1, "TabSheet3", "Channel  ");
    TabSheet4 = perf::AddPage(*PageControl1, "TabSheet4", "DSL       ");

    StringGrid1 = perf::NewGrid(TabSheet1, "StringGrid1", {.rows = 5, .columnWidths = {24, 362, 120}});
    perf::WriteLabels(*StringGrid1, {"Tx cell counter", "Rx cell counter", "Number of idle cells",
                                     "Total cell count", "User cell count"});
    StringGrid3 = perf::NewGrid(TabSheet3, "StringGrid3", {.rows = 8, .columnWidths = {24, 362, 120}});
    perf::WriteLabels(*StringGrid3, {"Signal is in synchronic or not",
                                     "Result of the Parametric Test conducted on the Xcvr",
                                     "Maximun currently attainable data rate by the ATUC(bps)",
                                     "Maximun currently attainable data rate by the ATUR(bps)",
                                     "ATU-C : Interleave delay(ms)",
                                     "ATU-C : Length of data-block on which the CRC operates(byte)",
                                     "ATU-R : Interleave delay(ms)",
                                     "ATU-R : Length of data-block on which the CRC operates(byte)"});
    StringGrid4 = perf::NewGrid(TabSheet4, "StringGrid4", {.rows = 14, .columnWidths = {24, 230, 252}});
    perf::WriteLabels(*StringGrid4, {"Operational state of the ATUC", "Actual standard used for the connection",
                                     "Number of bit errors detected during BERT", "Number of bit errors",
                                     "Line Power Management State", "Used extended or standard upstream PSD",
                                     "ATU-C : Current SNR Margin(dB/10)", "ATU-C : Current attenuation(db/10)",
                                     "ATU-C : Current state", "ATU-C : Current output power(dB/10)",
                                     "ATU-R : Current SNR Margin(dB/10)", "ATU-R : Current attenuation(db/10)",
                                     "ATU-R : Current state", "ATU-R : Current output power(dB/10)"});

    for (QTableWidget* grid : {StringGrid1, StringGrid3, StringGrid4})
        perf::FitColumns(*grid);
    RefreshBtn1 = AddButton("RefreshBtn1", "&Refresh", [this] { RefreshBtn1Click(); });
    RefreshBtn3 = AddButton("RefreshBtn3", "&Refresh", [this] { RefreshBtn3Click(); });
    RefreshBtn4 = AddButton("RefreshBtn4", "&Refresh", [this] { RefreshBtn4Click(); });
    perf::LayOutPage(*TabSheet1, nullptr, StringGrid1, RefreshBtn1);
    perf::LayOutPage(*TabSheet3, nullptr, StringGrid3, RefreshBtn3);
    perf::LayOutPage(*TabSheet4, nullptr, StringGrid4, RefreshBtn4);
    // Each tab runs its own reader when it becomes visible.
    perf::OnPageShown(*PageControl1, this, &TPhysicalLayerStatusDialog::TabSheet1Show,
                      &TPhysicalLayerStatusDialog::TabSheet3Show, &TPhysicalLayerStatusDialog::TabSheet4Show);

    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(SelectPortComboBox, 0, Qt::AlignLeft);
    content->addWidget(PageControl1);
    LayOutAboveButtons(content, {}, CancelBtn);
}

void TPhysicalLayerStatusDialog::FormShow()
{
    RefillPortList(*SelectPortComboBox, PortCount());
    // A port choice, or showing the form, reads all three pages so every tab matches the selected
    // port.
    SelectPortComboBoxChange();
}

void TPhysicalLayerStatusDialog::SelectPortComboBoxChange()
{
    TabSheet1Show();
    TabSheet3Show();
    TabSheet4Show();
}

void TPhysicalLayerStatusDialog::TabSheet1Show()
{
    // A negative port means nothing is read for this page.
    const int port = perf::BeginPortReading(*SelectPortComboBox, *StringGrid1, shown1_);
    if (port < 0)
        return;
    // The DSL line's ifIndex is the port offset by the table's DSL line base, and every object on
    // this page uses it as its row.
    const int64_t line = port + IfIndexBaseTable[DslLineIfIndexBase];
    std::vector<std::string> oids;
    // Grid row i shows the value of the i-th column in this list.
    for (const int column : {4, 5, 8, 23, 33})
        oids.push_back(perf::ObjectOid(physical_layer_status::DslLineStatusOid, column, line));
    screen::ScreenRead read(oids);
    // On failure the message is shown and no value is written.
    if (!read.Run()) {
        platform::ui::ShowMessage(PhysicalReadFailed);
        return;
    }
    for (int row = 0; row < 5; ++row)
        physical_layer_status::Value(*StringGrid1, row, read.Value(row));
}

void TPhysicalLayerStatusDialog::TabSheet3Show()
{
    using namespace physical_layer_status;
    const int port = perf::BeginPortReading(*SelectPortComboBox, *StringGrid3, shown3_);
    if (port < 0)
        return;
    // Channel objects are indexed by a separate ifIndex read for the port. If that read fails, the
    // page stops before any line object is read.
    const std::optional<int32_t> channelIfIndex = perf::ReadChannelIfIndex(port, LineTypeReadFailed);
    if (!channelIfIndex)
        return;
    const int64_t line = port + IfIndexBaseTable[DslLineIfIndexBase];
    const int64_t channel = *channelIfIndex;
    QTableWidget& grid = *StringGrid3;

    // These are two line status columns and then the same column of the ATU-C and ATU-R physical
    // tables. Rows 0 and 1 are decoded by showLine.
    const std::vector<std::string> lineOids = {
        perf::ObjectOid(DslLineStatusOid, 9, line), perf::ObjectOid(DslLineStatusOid, 10, line),
        perf::ObjectOid(AdslAtucPhysEntryOid, 8, line), perf::ObjectOid(AdslAturPhysEntryOid, 8, line)};
    screen::ScreenRead lineRead(lineOids);
    // Fills rows 0 to rows−1, decoding the first two and showing the rest as device text.
    const auto showLine = [&grid](const screen::ScreenRead& read, int rows) {
        Value(grid, 0, BertSyncText(read.Value(0)));
        Value(grid, 1, ParametricTestText(read.Value(1)));
        for (int row = 2; row < rows; ++row)
            Value(grid, row, read.Value(row));
    };
    if (lineRead.Run()) {
        showLine(lineRead, 4);
    } else if (LacksAnObject(lineRead)) {
        // The retry drops the ATU-R object, so row 3 is not filled. If the retry also fails, no
        // message appears and the channel read below still runs.
        screen::ScreenRead shorter({lineOids.begin(), lineOids.begin() + 3});
        if (shorter.Run())
            showLine(shorter, 3);
    } else {
        // Any other failure stops the page before the channel objects are read.
        platform::ui::ShowMessage(PhysicalReadFailed);
        return;
    }

    // Rows 4 to 7: columns 1 and 4 of the ATU-C channel table, then the same columns of the ATU-R
    // table.
    const std::vector<std::string> channelOids = {
        perf::ObjectOid(AdslAtucChanEntryOid, 1, channel), perf::ObjectOid(AdslAtucChanEntryOid, 4, channel),
        perf::ObjectOid(AdslAturChanEntryOid, 1, channel), perf::ObjectOid(AdslAturChanEntryOid, 4, channel)};
    screen::ScreenRead channelRead(channelOids);
    int rows = 4;
    const screen::ScreenRead* shown = &channelRead;
    // The shorter read keeps only the ATU-C pair, which fills rows 4 and 5.
    screen::ScreenRead shorter({channelOids.begin(), channelOids.begin() + 2});
    if (!channelRead.Run()) {
        // The message appears when the failure is not noSuchName, or when the shorter read also
        // fails.
        if (!LacksAnObject(channelRead) || !shorter.Run()) {
            platform::ui::ShowMessage(ChannelInformationReadFailed);
            return;
        }
        shown = &shorter;
        rows = 2;
    }
    for (int row = 0; row < rows; ++row)
        Value(grid, 4 + row, shown->Value(row));
}

void TPhysicalLayerStatusDialog::TabSheet4Show()
{
    using namespace physical_layer_status;
    const int port = perf::BeginPortReading(*SelectPortComboBox, *StringGrid4, shown4_);
    if (port < 0)
        return;
    const int64_t line = port + IfIndexBaseTable[DslLineIfIndexBase];
    std::vector<std::string> oids;
    // Rows 0 to 5 come from the line status columns, rows 6 to 9 from the ATU-C physical columns 4
    // to 7, and rows 10 to 13 from the same ATU-R columns.
    for (const int column : {1, 2, 3, 7, 32, 34})
        oids.push_back(perf::ObjectOid(DslLineStatusOid, column, line));
    for (const std::string* phys : {&AdslAtucPhysEntryOid, &AdslAturPhysEntryOid})
        for (const int column : {4, 5, 6, 7})
            oids.push_back(perf::ObjectOid(*phys, column, line));

    screen::ScreenRead read(oids);
    const screen::ScreenRead* shown = &read;
    int rows = 14;
    // Dropping the last four objects leaves out the ATU-R rows 10 to 13.
    screen::ScreenRead shorter({oids.begin(), oids.begin() + 10});
    if (!read.Run()) {
        if (!LacksAnObject(read) || !shorter.Run()) {
            platform::ui::ShowMessage(PhysicalReadFailed);
            return;
        }
        shown = &shorter;
        rows = 10;
    }
    QTableWidget& grid = *StringGrid4;
    for (int row = 0; row < rows; ++row) {
        const std::string value = shown->Value(row);
        // Rows 8 and 12 are the two "Current state" rows. They are decoded from raw bytes into bit
        // captions, while unlisted rows are shown as device text.
        switch (row) {
        case 0: Value(grid, row, LineStateText(value)); break;
        case 1: Value(grid, row, DslStandardCodeText(value)); break;
        case 4: Value(grid, row, PowerStateText(value)); break;
        case 5: Value(grid, row, UpstreamPsdText(value)); break;
        case 8:
        case 12: Value(grid, row, QString::fromLatin1(AtuStatusText(shown->Raw(row)))); break;
        default: Value(grid, row, value); break;
        }
    }
}
