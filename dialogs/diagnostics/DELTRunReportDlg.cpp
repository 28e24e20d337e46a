/*
 * Runs the double-ended line test on one DSL port and shows its report. Start saves seven line
 * settings from the agent selected at that moment, forces the test settings, starts the test and
 * brings the port back up. Timer1 then polls that same agent for the line's operation state until
 * it reads the done code or runs out of polls, and either way Restore writes the saved settings
 * back before EndRun clears the running flag. Report fills four charts and two rate edits, but
 * only while the state edit shows the test's state text, so whatever sets that edit must run
 * first.
 */
#include "platform/ui/ProgramTimer.h"
#include "dialogs/diagnostics/DELTRunReportDlg.h"

#include <chrono>
#include <optional>
#include <utility>

#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "dialogs/common/ButtonRowLayout.h"
#include "dialogs/common/Chart.h"
#include "dialogs/common/PortChoice.h"
#include "platform/ClassLibrary.h"
#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

// Starts null; nothing in this file assigns it.
TDELTRunReportDialog* DELTRunReportDialog = nullptr;

namespace delt_run_report {

// OID prefixes: each full OID is this prefix followed by the line's ifIndex text from
// PortIfIndexText, or by LineConfigIndex for the line-config columns.
const std::string DslLineOperStateOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".2.9.1.1.";
const std::string DeltControlOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".2.10.1.10.";
// Both rate OIDs are column 8 of their physical tables, one table per end of the line.
const std::string AtucAttainableRateOid = AdslAtucPhysEntryOid + "8.";
const std::string AturAttainableRateOid = AdslAturPhysEntryOid + "8.";
// The operation-state code the polled line reports once the test has ended; OperationStateText
// maps the same code to DeltStateText, and that text is what lets Report chart.
const std::string DeltDoneCode = "140";
const QString DeltStateText = "delt";
// Values written at Start before the test begins; Restore replaces them with the settings saved at
// Start.
constexpr int32_t ForcedStandard = 26;  // ADSL2
constexpr int32_t ForcedTxStartBin = 6;
constexpr int32_t ForcedAtucMaxDelay = 63;
constexpr int32_t ForcedAturMaxDelay = 16;
// The SNMP error status for a name the agent does not have; DELTComboBoxChange then asks for the
// ATUC rate alone.
constexpr int32_t NoSuchName = 2;
// Bins charted per direction; WordPoints and OctetPoints stop earlier when the device gives fewer
// octets.
constexpr size_t UpCarriers = 32;
constexpr size_t DownCarriers = 256;
// Compared as text against the read ifOperStatus value.
constexpr int32_t LinkUp = 1;

const QString HlogHint = "Hlog can be used by service provider to analyze the physical loop condition, e.g., determine "
                         "line quality and presence of bridge taps.";
const QString QlnHint = "QLN can be used for analyzing crosstalk or RF interference, e.g., spikes in a plot of this "
                        "data would indicate interferers.";

// Builds a line chart spec whose bottom axis runs from 0 to the carrier count in `step` ticks and
// whose left axis runs from low to high in 10 dB steps. The hint becomes the tab's tooltip through
// AddChartPage.
chart::ChartSpec ReportChart(const char* name, const char* series, double carriers, double step, double low,
                             double high, const QString& hint)
{
    return {.name = name, .seriesName = series, .kind = chart::SeriesKind::Line,
            .bottom = {.min = 0, .max = carriers, .step = step}, .left = {.min = low, .max = high, .step = 10},
            .unitText = "(db) ", .hint = hint, .size = {657, 463}};
}

// Hlog in dB from a 16-bit value: 6 minus a tenth of it, so 100 gives -4 and 0 gives 6.
double Hlog(uint16_t m) { return 6 - 0.1 * m; }
// QLN from one octet, where n / 2 is integer division, so 200 gives -23 - 100 = -123.
double Qln(uint8_t n) { return -23 - n / 2; }

// The two attainable rates in kbit/s, as the edits show them; none when a value the device gave
// is no number, which counts as a failed read of the rates.
std::optional<std::pair<QString, QString>> RatesKbps(const std::string& atuc, const std::string& atur)
{
    // One bad text fails both rates, so an edit never shows one new rate beside one old one; for
    // example "8160000" becomes "8160".
    try {
        return std::make_pair(QString::number(platform::StrToInt64(atuc) / 1000),
                              QString::number(platform::StrToInt64(atur) / 1000));
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
}

}  // namespace delt_run_report

// Gives fixed eight-octet masks for the codes 26, 28, 29 and 30 only. Restore falls back to the
// saved raw mask for any other code, and RunBtnClick dereferences the result for ForcedStandard,
// which is one of these codes.
std::optional<std::string> StandardsMaskFor(int32_t lineStandard)
{
    switch (lineStandard) {
    case 26: return std::string{0x20, 0, 0, 0x08, 0, 0, 0, 0};
    case 28: return std::string{0x20, 0, 0x01, 0, 0, 0, 0, 0};
    case 29: return std::string{0x20, 0, 0x01, 0x08, 0, 0, 0, static_cast<char>(0x80)};
    case 30: return std::string{0x20, 0, 0x01, 0x28, 0, 0, 0, static_cast<char>(0x88)};
    default: return std::nullopt;
    }
}

std::optional<QString> OperationStateText(const std::string& code)
{
    // Linear search over fourteen code/text pairs. Codes are compared as the exact decimal text
    // the agent returned, so "140" gives "delt" but "0140" gives nothing.
    static const std::pair<const char*, const char*> States[] = {
        {"0", "idle"}, {"1", "data"}, {"16", "handshake"}, {"24", "training"}, {"128", "llTest"},
        {"131", "dlTest"}, {"132", "txTest"}, {"27", "fastRetrainInProg"}, {"8", "bootupLoad"},
        {"133", "atmLpTest"}, {"46", "discovery"}, {"139", "deltTraining"}, {"140", "delt"}, {"26", "framerSync"},
    };
    for (const auto& [value, text] : States)
        if (code == value)
            return QString::fromLatin1(text);
    return std::nullopt;
}

TDELTRunReportDialog::TDELTRunReportDialog(QWidget* parent)
    : TDeviceDialog(parent, "DELTRunReportDialog", "ADSL2 DELT Test Dialog")
{
    using namespace delt_run_report;
    setToolTip("DELT Not available for ADSL and ADSL2plus");
    DELTComboBox = AddCombo("DELTComboBox", {}, [this] { DELTComboBoxChange(); });
    DELTComboBox->setMaxVisibleItems(25);
    RunBtn = AddButton("RunBtn", "&Start", [this] { RunBtnClick(); });
    ReportBtn = AddButton("ReportBtn", "R&eport", [this] { ReportBtnClick(); });
    // Report and Stop stay hidden, and nothing in this file shows them. A report therefore comes
    // from a combo change or the end of a run, and a run ends by finishing, by running out of
    // polls or by the window closing.
    ReportBtn->hide();
    StopBtn = AddButton("StopBtn", "&Stop", [this] { StopBtnClick(); });
    StopBtn->hide();
    CancelBtn = AddExitButton();
    DELTEdit = screen::NewEdit(this, "DELTEdit", true);
    DELTEdit2 = screen::NewEdit(this, "DELTEdit2", true);
    DELTEdit3 = screen::NewEdit(this, "DELTEdit3", true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    Timer1 = new platform::ui::ProgramTimer(this);
    Timer1->setObjectName("Timer1");
    connect(Timer1, &platform::ui::ProgramTimer::timeout, this, [this] { platform::ui::RunHandler([this] { Timer1Timer(); }); });

    // Upstream charts span 31 bins with one tick per bin, downstream charts 255 with a tick every
    // 8. Hlog charts run from -200 to 20 dB, QLN charts from -250 to -20.
    Chart2 = new chart::TChart(this, ReportChart("Chart2", "LineSeries1", 31, 1, -200, 20, HlogHint));
    Chart3 = new chart::TChart(this, ReportChart("Chart3", "LineSeries2", 31, 1, -250, -20, QlnHint));
    Chart5 = new chart::TChart(this, ReportChart("Chart5", "LineSeries4", 255, 8, -200, 20, HlogHint));
    Chart6 = new chart::TChart(this, ReportChart("Chart6", "LineSeries5", 255, 8, -250, -20, QlnHint));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    diagnostics::AddChartPage(*PageControl1, "Upstream Hlog  ", Chart2);
    diagnostics::AddChartPage(*PageControl1, "Upstream QLN   ", Chart3);
    diagnostics::AddChartPage(*PageControl1, "Downstream Hlog", Chart5);
    diagnostics::AddChartPage(*PageControl1, "Downstream QLN", Chart6);

    auto* grid = new QGridLayout;
    grid->addWidget(DELTComboBox, 0, 0);
    grid->addWidget(ProgressBar1, 0, 1);
    grid->addWidget(screen::BuddyLabel(this, "Operation state : ", DELTEdit), 1, 0);
    grid->addWidget(DELTEdit, 1, 1);
    grid->addWidget(screen::BuddyLabel(this, "ATUC Attainable net data rate(Kbps) : ", DELTEdit2), 2, 0);
    grid->addWidget(DELTEdit2, 2, 1);
    grid->addWidget(screen::BuddyLabel(this, "ATUR Attainable net data rate(Kbps) : ", DELTEdit3), 3, 0);
    grid->addWidget(DELTEdit3, 3, 1);
    auto* content = new QVBoxLayout;
    content->addLayout(grid);
    content->addWidget(PageControl1);
    ::LayOutAboveButtons(*this, content, {RunBtn, ReportBtn, StopBtn}, CancelBtn);
}

void TDELTRunReportDialog::FormShow()
{
    // The port list is rebuilt on each show, then rates, state and report are read as if the
    // operator had picked the current entry.
    RefillPortList(*DELTComboBox, PortCount());
    DELTComboBoxChange();
}

void TDELTRunReportDialog::FormHide()
{
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    // A run ends with its window: the line gets its settings back from the agent it ran on.
    if (running_) {
        // Restore stops the timer before its writes, which may show messages, so no poll reads the
        // line while it is being restored.
        Restore();
        EndRun();
    }
}

void TDELTRunReportDialog::DELTComboBoxChange()
{
    using namespace delt_run_report;
    CheckAgentConnection();
    // currentIndex is -1 for an empty list, which is clamped to port 0.
    const std::string line = PortIfIndexText(std::max(0, DELTComboBox->currentIndex()));
    SNMPGet get;
    get.AddOid(AtucAttainableRateOid + line);
    get.AddOid(AturAttainableRateOid + line);
    // Both rates come in one GET from the currently selected agent, not from a run's agent.
    const SnmpResult rates = get.Get();
    // A rate that is no number changes nothing, as a failed read does.
    if (rates == SnmpResultOk) {
        if (const auto kbps = RatesKbps(get.Value(0), get.Value(1))) {
            DELTEdit2->setText(kbps->first);
            DELTEdit3->setText(kbps->second);
        }
    } else if (rates == SnmpResultAgentError && SnmpLastErrorStatus.load() == NoSuchName) {
        get.Clear();
        get.AddOid(AtucAttainableRateOid + line);
        if (get.Get() == SnmpResultOk)
            if (const auto kbps = RatesKbps(get.Value(0), "0"))
                DELTEdit2->setText(kbps->first);
    }
    std::string state;
    // A failed read shows DeltStateFailed; a code OperationStateText does not know leaves the edit
    // as it was.
    if (SnmpGetValue(DslLineOperStateOid + line, state) != SnmpResultOk)
        DELTEdit->setText(DeltStateFailed);
    else if (auto text = OperationStateText(state))
        DELTEdit->setText(*text);
    // Runs last because Report decides by the state just set. For any text other than
    // DeltStateText it clears the charts and sets both rate edits to 0, replacing the rates read
    // above.
    ReportBtnClick();
}

void TDELTRunReportDialog::ReportBtnClick()
{
    CheckAgentConnection();
    // The report comes from the agent selected now, not from the agent a run started on.
    Report(diagnostics::DefaultTestAgent(), PortIfIndexText(std::max(0, DELTComboBox->currentIndex())));
}

void TDELTRunReportDialog::Report(const diagnostics::TestAgent& agent, const std::string& line)
{
    using namespace delt_run_report;
    // Decided by the edit's text, not by a fresh read, so an empty edit, the failed-read text or
    // any other state all land here.
    if (DELTEdit->text() != DeltStateText) {
        for (chart::TChart* chart : {Chart2, Chart3, Chart5, Chart6})
            chart->Clear();
        DELTEdit2->setText("0");
        DELTEdit3->setText("0");
        return;
    }
    const std::string base = ".1.3.6.1.4.1." + PrivateMibRoot;
    // Four report OIDs in one GET. Their raw octets, not their texts, feed the charts in this
    // order: upstream Hlog, upstream QLN, downstream Hlog, downstream QLN.
    TextList oids{base + ".2.9.1.28." + line, base + ".2.9.1.30." + line, base + ".2.12.1.8." + line,
                  base + ".2.12.1.10." + line};
    TextList values;
    RawSlots raw;
    // A failed GET leaves charts and rates as they were, with no message.
    if (SnmpGetListFrom(oids, values, raw, agent.address, agent.readCommunity) != SnmpResultOk)
        return;
    // Hlog takes two octets per bin and QLN one, so 32 upstream bins use 64 and 32 octets, and 256
    // downstream bins use 512 and 256.
    Chart2->SetPoints(diagnostics::WordPoints(RawCopyAt(raw, 0), UpCarriers, Hlog));
    Chart3->SetPoints(diagnostics::OctetPoints(RawCopyAt(raw, 1), UpCarriers, Qln));
    Chart5->SetPoints(diagnostics::WordPoints(RawCopyAt(raw, 2), DownCarriers, Hlog));
    Chart6->SetPoints(diagnostics::OctetPoints(RawCopyAt(raw, 3), DownCarriers, Qln));

    TextList rateOids{AtucAttainableRateOid + line, AturAttainableRateOid + line};
    TextList rates;
    // A failed GET and an unparseable rate end in the same message, with the edits unchanged.
    const auto kbps = SnmpGetListFrom(rateOids, rates, {}, agent.address, agent.readCommunity) == SnmpResultOk
                          ? RatesKbps(TextAt(rates, 0), TextAt(rates, 1))
                          : std::nullopt;
    if (!kbps) {
        platform::ui::ShowMessage(DeltRatesFailed);
        return;
    }
    DELTEdit2->setText(kbps->first);
    DELTEdit3->setText(kbps->second);
}

void TDELTRunReportDialog::RunBtnClick()
{
    using namespace delt_run_report;
    // One run at a time: a second Start would save the forced settings as the line's own.
    if (running_)
        return;
    const int port = std::max(0, DELTComboBox->currentIndex());
    CheckAgentConnection();
    const diagnostics::TestAgent agent = diagnostics::DefaultTestAgent();
    const std::string line = PortIfIndexText(port);
    const std::string key = LineConfigIndex(port);
    // Only ifOperStatus decides; the admin status is kept so Restore brings the port back up only
    // if it was up.
    TextList status{IfAdminStatusOid + line, IfOperStatusOid + line};
    TextList statusValues;
    const bool statusRead =
        SnmpGetListFrom(status, statusValues, {}, agent.address, agent.readCommunity) == SnmpResultOk;
    // A failed status read is refused with the same link-down message.
    if (!statusRead || TextAt(statusValues, 1) != std::to_string(LinkUp)) {
        platform::ui::ShowMessage("Port-" + QString::number(port + 1) + " is link down, please make it link up first.");
        return;
    }
    // Admin status text that is no number counts as 0.
    const int32_t portStatus = platform::StrToIntDef(TextAt(statusValues, 0), 0);

    // The settings to restore are read before anything changes; without them nothing is forced.
    TextList oids{DslLineStandardOid + key, DslLinePsdMaskOid + key,        DslLineConfigColumn14Oid + key,
                  DslStandardsMaskOid + line, DslLineTxStartBinOid + key, AtucMaxInterleaveDelayOid + key,
                  AturMaxInterleaveDelayOid + key};
    TextList values;
    RawSlots raw;
    if (SnmpGetListFrom(oids, values, raw, agent.address, agent.readCommunity) != SnmpResultOk) {
        platform::ui::ShowMessage(DeltSettingsReadFailed);
        return;
    }
    // Each unparseable text becomes 0 and is written back as 0. A mask with no octets from the
    // device stays empty, and Restore then skips it.
    DeltSavedSettings saved;
    saved.lineStandard = platform::StrToIntDef(TextAt(values, 0), 0);
    saved.psdMask = platform::StrToIntDef(TextAt(values, 1), 0);
    saved.lineColumn14 = platform::StrToIntDef(TextAt(values, 2), 0);
    if (const std::string* mask = RawCopyAt(raw, 3))
        saved.standardsMask = *mask;
    saved.txStartBin = platform::StrToIntDef(TextAt(values, 4), 0);
    saved.atucMaxDelay = platform::StrToIntDef(TextAt(values, 5), 0);
    saved.aturMaxDelay = platform::StrToIntDef(TextAt(values, 6), 0);
    // Nothing is kept until every read has succeeded. From here on Restore and Timer1Timer use
    // these members, not the dialog's current selection.
    Saved = saved;
    SavedPortStatus = portStatus;
    agent_ = agent;
    port_ = port;

    ProgressBar1->setValue(1);
    ProgressBar1->show();
    // Order: port down, forced settings, test start, port up.
    diagnostics::SetInteger(agent_, IfAdminStatusOid + line, AdminStatusDown);
    const SSnmpOidTypeValue forced[] = {
        screen::IntegerItem(DslLineStandardOid + key, ForcedStandard),
        screen::IntegerItem(DslLineTxStartBinOid + key, ForcedTxStartBin),
        screen::IntegerItem(AtucMaxInterleaveDelayOid + key, ForcedAtucMaxDelay),
        screen::IntegerItem(AturMaxInterleaveDelayOid + key, ForcedAturMaxDelay),
        screen::RawOctetsItem(DslStandardsMaskOid + line, *StandardsMaskFor(ForcedStandard)),
    };
    // Sent as one SET list to the run's agent with its write community.
    SnmpSetListFrom(forced, agent_.address, agent_.writeCommunity);
    running_ = true;
    polls_ = 0;
    // A failed start is only reported; the run goes on and is polled until it is done or out of
    // polls.
    if (!diagnostics::SetInteger(agent_, DeltControlOid + line, 1))
        platform::ui::ShowMessage(DeltStartFailed);
    if (!diagnostics::SetInteger(agent_, IfAdminStatusOid + line, AdminStatusUp))
        platform::ui::ShowMessage(DeltEnableFailed);
    // A message above can leave time for the window to close, and FormHide then restores the line
    // and clears running_. The timer starts only for a run still going.
    if (running_)
        Timer1->start(DeltPollMs);
}

void TDELTRunReportDialog::Timer1Timer()
{
    using namespace delt_run_report;
    // A tick arriving after EndRun does nothing.
    if (!running_)
        return;
    const std::string line = PortIfIndexText(port_);
    std::string state;
    // A failed read leaves state empty, which never matches the done code and simply counts as a
    // poll.
    SnmpGetValueFrom(DslLineOperStateOid + line, state, agent_.address, agent_.readCommunity);
    // Adding 2 per poll brings the bar to 100 at the 50th poll. It stays there until the done code
    // arrives or the poll count reaches DeltMaxPolls, with polls DeltPollMs apart.
    ProgressBar1->setValue(std::min(100, ProgressBar1->value() + 2));
    ++polls_;
    if (state == DeltDoneCode) {
        Timer1->stop();
        // Set before Report, which charts only while this edit shows the test's state.
        DELTEdit->setText(DeltStateText);
        ProgressBar1->setValue(100);
        ProgressBar1->hide();
        // Report reads from the run's agent, so the data comes from where the test ran even if the
        // selection has changed.
        const diagnostics::TestAgent agent = agent_;
        Report(agent, line);
        // Report runs before Restore rewrites the line's settings and sets the test control back
        // to 0.
        Restore();
        EndRun();
    } else if (polls_ >= DeltMaxPolls) {
        Timer1->stop();
        ProgressBar1->hide();
        Restore();
        EndRun();
        platform::ui::ShowMessage(DeltNoEnd);
    }
}

// Stop while idle does nothing; a running test is restored and ended as on close.
void TDELTRunReportDialog::StopBtnClick()
{
    if (running_) {
        Restore();
        EndRun();
    }
}

void TDELTRunReportDialog::Restore()
{
    Timer1->stop();
    // Without saved settings nothing is written, though the timer is still stopped.
    if (!Saved)
        return;
    const std::string line = PortIfIndexText(port_);
    const std::string key = LineConfigIndex(port_);
    diagnostics::SetInteger(agent_, IfAdminStatusOid + line, AdminStatusDown);
    // A known saved standard gets its fixed mask from StandardsMaskFor, ignoring the octets read.
    // Any other standard gets the octets saved at Start.
    const std::string mask = StandardsMaskFor(Saved->lineStandard).value_or(Saved->standardsMask);
    std::vector<SSnmpOidTypeValue> items{
        screen::IntegerItem(DslLineStandardOid + key, Saved->lineStandard),
        screen::IntegerItem(DslLinePsdMaskOid + key, Saved->psdMask),
        screen::IntegerItem(DslLineConfigColumn14Oid + key, Saved->lineColumn14),
    };
    // A mask the device did not give is not invented.
    if (!mask.empty())
        items.push_back(screen::RawOctetsItem(DslStandardsMaskOid + line, mask));
    // psdMask and lineColumn14 are written back too, though Start never forced them.
    items.push_back(screen::IntegerItem(DslLineTxStartBinOid + key, Saved->txStartBin));
    items.push_back(screen::IntegerItem(AtucMaxInterleaveDelayOid + key, Saved->atucMaxDelay));
    items.push_back(screen::IntegerItem(AturMaxInterleaveDelayOid + key, Saved->aturMaxDelay));
    SnmpSetListFrom(items, agent_.address, agent_.writeCommunity);
    // The test control goes back to 0 after the settings; its failure shows the same start-failed
    // text.
    if (!diagnostics::SetInteger(agent_, delt_run_report::DeltControlOid + line, 0))
        platform::ui::ShowMessage(DeltStartFailed);
    // The port is brought back up only if it was up when the run began.
    if (SavedPortStatus == AdminStatusUp && !diagnostics::SetInteger(agent_, IfAdminStatusOid + line, AdminStatusUp))
        platform::ui::ShowMessage(DeltEnableFailed);
}

void TDELTRunReportDialog::EndRun()
{
    // Clears running_ only, so Saved, agent_ and port_ keep the last run's values.
    Timer1->stop();
    running_ = false;
}
