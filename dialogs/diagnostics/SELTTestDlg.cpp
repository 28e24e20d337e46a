/*
 * Runs the single-ended line test on one DSL port whose link is down and shows the analysed loop.
 * Start takes the port down, sets the test action and brings the port back up. Timer1 ticks until
 * one admin-status read succeeds, sends the end steps and starts a background TFTP fetch of the
 * device's result file, which FetchTimer polls. The fetched bytes are saved as selt.dat and
 * analysed with the radio-group settings to fill five edits and four charts. A run uses the agent
 * and ifIndex kept at Start, and EndRun sets aside any fetch still under way.
 */
#include "platform/ui/ProgramTimer.h"
#include "dialogs/diagnostics/SELTTestDlg.h"

#include <chrono>
#include <cmath>

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/common/Chart.h"
#include "dialogs/diagnostics/engine/Seltapi.h"
#include "platform/net/TftpTransfer.h"
#include "platform/ClassLibrary.h"
#include "platform/RegularFile.h"
#include "platform/Time.h"
#include "platform/ui/FileSave.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/ScreenWidgets.h"

TSELTTestDialog* SELTTestDialog = nullptr;

namespace selt_test {

constexpr int32_t LinkUp = 1;
constexpr int32_t StopAction = 0;
// Line action that starts the test; StopAction ends it.
constexpr int32_t SeltAction = 4134;
const QSize EnlargedChartSize{445, 400};
const QString ChartHint = "Click the illustration to get a  larger one.";

// Scales a millisecond count with platform::Scaled before it goes to the TFTP transfer as its
// patience.
std::chrono::milliseconds ProgramMs(int ms)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(platform::Scaled(std::chrono::milliseconds(ms)));
}

chart::ChartSpec ResultChart(const char* name, const char* series, const QString& title, chart::Axis bottom,
                             chart::Axis left, QSize size)
{
    return {.name = name, .seriesName = series, .kind = chart::SeriesKind::Line, .title = title, .bottom = bottom,
            .left = left, .hint = ChartHint, .size = size};
}

// Result edits start with the no-data text, as ShowNoData leaves them.
QLineEdit* ResultEdit(QWidget* parent, const char* name)
{
    QLineEdit* edit = screen::NewEdit(parent, name, true);
    edit->setText(SeltNoData);
    return edit;
}

}  // namespace selt_test

TSELTTestDialog::TSELTTestDialog(QWidget* parent) : TDeviceDialog(parent, "SELTTestDialog", "SELTTest Dialog")
{
    using namespace selt_test;
    // selt.dat in the working directory as it is at construction; a later change of directory does
    // not move the path.
    DataFilePath = QDir::current().filePath("selt.dat");
    PortSelectComboBox = AddCombo("PortSelectComboBox", {});
    PortSelectComboBox->setMaxVisibleItems(25);
    // 48 entries until FormShow replaces them with PortCount() entries.
    for (int n = 1; n <= 48; ++n)
        PortSelectComboBox->addItem("Port-" + QString::number(n));
    SELTTestBtn = AddButton("SELTTestBtn", "&Start", [this] { SELTTestBtnClick(); });

    RadioGroup2 = new QGroupBox("Loop Gauge", this);
    RadioGroup2->setObjectName("RadioGroup2");
    RadioGroup2Buttons = new QButtonGroup(this);
    auto* gaugeLayout = new QHBoxLayout(RadioGroup2);
    for (const char* caption : {"26 AWG", "24 AWG"}) {
        auto* button = new QRadioButton(caption, RadioGroup2);
        // Ids follow insertion order, so 26 AWG is 0 and 24 AWG is 1, as RadioGroup2Click expects.
        RadioGroup2Buttons->addButton(button, RadioGroup2Buttons->buttons().size());
        gaugeLayout->addWidget(button);
    }
    RadioGroup2Buttons->button(0)->setChecked(true);
    connect(RadioGroup2Buttons, &QButtonGroup::idClicked, this, platform::ui::Guarded([this] { RadioGroup2Click(); }));

    RadioGroup1 = new QGroupBox("Loop Type", this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1Buttons = new QButtonGroup(this);
    auto* typeLayout = new QVBoxLayout(RadioGroup1);
    for (const char* caption : {"REAL CABLE", "DLS400", "DLS90"}) {
        auto* button = new QRadioButton(caption, RadioGroup1);
        // Ids 0, 1 and 2 are REAL CABLE, DLS400 and DLS90, as RadioGroup1Click reads them.
        RadioGroup1Buttons->addButton(button, RadioGroup1Buttons->buttons().size());
        typeLayout->addWidget(button);
    }
    RadioGroup1Buttons->button(0)->setChecked(true);
    connect(RadioGroup1Buttons, &QButtonGroup::idClicked, this, platform::ui::Guarded([this] { RadioGroup1Click(); }));
    // The loop-type group and Open DAT stay hidden until Label4 is double-clicked.
    RadioGroup1->hide();
    Button1 = AddButton("Button1", "Open DAT", [this] { Button1Click(); });
    Button1->hide();
    OpenDialog1.kind = platform::ui::FileDialogKind::Open;

    Label2 = new QLabel("Processing......", this);
    Label2->setObjectName("Label2");
    Label2->hide();
    SELTTestProgressBar = new QProgressBar(this);
    SELTTestProgressBar->setObjectName("SELTTestProgressBar");
    SELTTestProgressBar->setRange(0, 100);
    SELTTestProgressBar->setValue(0);
    SELTTestProgressBar->hide();

    Edit1 = ResultEdit(this, "Edit1");
    Edit2 = ResultEdit(this, "Edit2");
    Edit3 = ResultEdit(this, "Edit3");
    Edit4 = ResultEdit(this, "Edit4");
    Edit5 = ResultEdit(this, "Edit5");

    chart::ChartSpec inbandNoise = ResultChart("Chart1", "Series1", "Inband Noise", {}, {.title = "Magnitude (dbm/Hz)", .min = -150, .max = 0}, {300, 230});
    inbandNoise.footer = "Frequency Band";
    Chart1 = new chart::TChart(this, inbandNoise);
    Chart2 = new chart::TChart(this, ResultChart("Chart2", "LineSeries1", "Termination Response", {.title = "Distance(feet)"}, {.title = "Relative Mag.", .min = -6, .step = 0.1}, {300, 230}));
    Chart3 = new chart::TChart(this, ResultChart("Chart3", "LineSeries2", "DMT Margin vs Rate(UP)", {.title = "Rate (Kbps)"}, {.title = "Margin(dB)", .min = 0}, {300, 230}));
    Chart4 = new chart::TChart(this, ResultChart("Chart4", "LineSeries3", "DMT Margin vs Rate(DOWN)", {.title = "Rate (Kbps)"}, {.title = "Margin(dB)", .min = 0, .step = 0.1}, {300, 230}));
    for (chart::TChart* chart : {Chart1, Chart2, Chart3, Chart4})
        chart->EnlargeOnClick(EnlargedChartSize);

    Timer1 = new platform::ui::ProgramTimer(this);
    Timer1->setObjectName("Timer1");
    connect(Timer1, &platform::ui::ProgramTimer::timeout, this, [this] { platform::ui::RunHandler([this] { Timer1Timer(); }); });
    FetchTimer = new platform::ui::ProgramTimer(this);
    FetchTimer->setObjectName("FetchTimer");
    connect(FetchTimer, &platform::ui::ProgramTimer::timeout, this, [this] { platform::ui::RunHandler([this] { FetchTimerTimer(); }); });

    auto* top = new QGridLayout;
    top->addWidget(PortSelectComboBox, 0, 0);
    top->addWidget(SELTTestBtn, 0, 1);
    top->addWidget(RadioGroup2, 0, 2, 2, 1);
    top->addWidget(RadioGroup1, 0, 3, 4, 1);
    top->addWidget(Label2, 1, 0);
    top->addWidget(SELTTestProgressBar, 1, 1);
    top->addWidget(Button1, 4, 3);
    auto* results = new QGridLayout;
    results->addWidget(screen::BuddyLabel(this, "Loop Length: ", Edit1), 0, 0);
    results->addWidget(Edit1, 0, 1, 1, 2);
    results->addWidget(screen::BuddyLabel(this, "Termination && Gauge:", Edit2), 1, 0);
    results->addWidget(Edit2, 1, 1);
    results->addWidget(Edit3, 1, 2);
    Label4 = screen::BuddyLabel(this, "Upstream:", Edit4, "Label4");
    // A QLabel has no click signal, so its double-clicks come through eventFilter.
    Label4->installEventFilter(this);
    results->addWidget(Label4, 2, 0);
    results->addWidget(Edit4, 2, 1);
    results->addWidget(screen::BuddyLabel(this, "Downstream:", Edit5), 2, 2);
    results->addWidget(Edit5, 2, 3);
    auto* charts = new QGridLayout;
    charts->addWidget(Chart1, 0, 0);
    charts->addWidget(Chart2, 0, 1);
    charts->addWidget(Chart3, 1, 0);
    charts->addWidget(Chart4, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(results);
    layout->addLayout(charts);
}

TSELTTestDialog::~TSELTTestDialog()
{
    // The dialog does not go until every fetch thread it started has ended; each thread holds only
    // its own copies of host and patience.
    if (fetch_.valid())
        fetch_.wait();
    for (Fetch& fetch : setAside_)
        fetch.wait();
}

bool TSELTTestDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on, so the label handles it as usual.
    if (watched == Label4 && event->type() == QEvent::MouseButtonDblClick)
        platform::ui::RunHandler([this] { Label4DblClick(); });
    return TDeviceDialog::eventFilter(watched, event);
}

void TSELTTestDialog::FormShow()
{
    // Refilled on each show and set to the first port; a run already going keeps its own ifIndex.
    PortSelectComboBox->clear();
    for (int n = 1; n <= PortCount(); ++n)
        PortSelectComboBox->addItem("Port-" + QString::number(n));
    PortSelectComboBox->setCurrentIndex(0);
    SELTTestProgressBar->setValue(0);
}

void TSELTTestDialog::FormHide()
{
    // A run belongs to its window: closing it ends the test on the device it started on.
    if (!running_)
        return;
    // An active Timer1 means the end steps have not been sent yet. Once the fetch phase has begun
    // they already were, and only EndRun remains.
    if (Timer1->isActive())
        EndSteps();
    EndRun();
}

void TSELTTestDialog::SELTTestBtnClick()
{
    using namespace selt_test;
    if (running_)
        return;
    const int port = PortSelectComboBox->currentIndex();
    if (port < 0)
        return;
    // The link check asks the agent the operator has selected, never one left behind by
    // another dialog, and nothing is written unless it answered that the link is down.
    CheckAgentConnection();
    // No agent that is not known to be reachable is asked; the click then does nothing.
    if (AgentReachable.load() != 1)
        return;
    agent_ = diagnostics::DefaultTestAgent();
    lineIfIndex_ = PortIfIndexText(port);
    TextList oids{IfAdminStatusOid + lineIfIndex_, IfOperStatusOid + lineIfIndex_};
    TextList values;
    if (SnmpGetListFrom(oids, values, {}, agent_.address, agent_.readCommunity) != SnmpResultOk) {
        platform::ui::ShowMessage("Get Port-" + QString::number(port + 1) + " status failed!");
        return;
    }
    // Unlike the DELT test, the port must be link down; a reply with fewer than two values is
    // refused as well.
    if (values.size() < 2 || values[1] == std::to_string(LinkUp)) {
        platform::ui::ShowMessage("Port-" + QString::number(port + 1) + " is link up, please make it link down first.");
        return;
    }
    // Kept so EndSteps brings the port back up only if it was up; text that is no number counts as
    // 0.
    SeltSavedPortStatus = platform::StrToIntDef(values[0], 0);

    // The last run's data goes; a link (and what it names) or a device or pipe standing there is
    // left alone, for the save to write through or to refuse.
    if (QFileInfo(DataFilePath).isFile() && !QFileInfo(DataFilePath).isSymLink())
        QFile::remove(DataFilePath);
    Label2->show();
    SELTTestProgressBar->show();
    SELTTestBtn->setEnabled(false);
    TickCount = 0;
    SELTTestProgressBar->setValue(0);
    running_ = true;
    // Repaints so the progress widgets show before the blocking SETs.
    repaint();

    // Port down, start action, port up; only the start action's failure is told.
    diagnostics::SetInteger(agent_, IfAdminStatusOid + lineIfIndex_, AdminStatusDown);
    if (!diagnostics::SetInteger(agent_, DslLineActionOid + lineIfIndex_, SeltAction))
        platform::ui::ShowMessage(SeltStartStepFailed);
    diagnostics::SetInteger(agent_, IfAdminStatusOid + lineIfIndex_, AdminStatusUp);
    // A message above can leave time for the window to close, which ends the run; the timer starts
    // only for a run still going.
    if (running_)
        Timer1->start(SeltTickMs);
}

void TSELTTestDialog::Timer1Timer()
{
    ++TickCount;
    // Adding 3 per tick caps the bar at 100 from tick 34 (3 × 34 = 102).
    SELTTestProgressBar->setValue(std::min(100, 3 * TickCount));
    repaint();
    std::string status;
    // Any successful read ends the test, whatever the status value; only a failed read waits for
    // another tick.
    if (SnmpGetValueFrom(IfAdminStatusOid + lineIfIndex_, status, agent_.address, agent_.readCommunity) != SnmpResultOk)
        return;  // the next tick tries again
    // One tick ends the test: no further tick may repeat the end steps.
    Timer1->stop();
    EndSteps();
    if (!running_)
        return;  // closed while a message was open
    const std::string host = agent_.address;
    const auto patience = selt_test::ProgramMs(SeltFetchPatienceMs);
    // host and patience are copied into the thread, which touches no member of the dialog.
    fetch_ = std::async(std::launch::async, [host, patience] {
        std::string contents;
        const TftpOutcome outcome = TftpGet(host, SeltDeviceFile, contents, patience, static_cast<size_t>(SeltRawBufferSize));
        return std::make_pair(outcome.ok, std::move(contents));
    });
    // FetchTimer polls the future so the window is not blocked on the transfer.
    FetchTimer->start(SeltFetchPollMs);
}

bool TSELTTestDialog::EndSteps()
{
    diagnostics::SetInteger(agent_, IfAdminStatusOid + lineIfIndex_, AdminStatusDown);
    const bool ended = diagnostics::SetInteger(agent_, DslLineActionOid + lineIfIndex_, selt_test::StopAction);
    if (SeltSavedPortStatus == AdminStatusUp)
        diagnostics::SetInteger(agent_, IfAdminStatusOid + lineIfIndex_, AdminStatusUp);
    if (!ended)
        platform::ui::ShowMessage(SeltEndStepFailed);
    return ended;
}

void TSELTTestDialog::FetchTimerTimer()
{
    // A fetch set aside by EndRun leaves fetch_ invalid, so a leftover tick does nothing; an
    // unfinished fetch is checked again on the next tick.
    if (!fetch_.valid() || fetch_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    FetchTimer->stop();
    auto [ok, contents] = fetch_.get();
    // A run ended while the fetch ran drops its bytes.
    if (!running_)
        return;
    if (!ok) {
        // One failure, told once: the run ends and no earlier result stays on show.
        EndRun();
        ShowNoData();
        platform::ui::ShowMessage(SeltFetchFailed);
        return;
    }
    // Cut to the raw buffer size, the same limit Open DAT reads up to.
    if (contents.size() > static_cast<size_t>(SeltRawBufferSize))
        contents.resize(SeltRawBufferSize);
    // The data file is read again through "Open DAT", which takes a regular file only: a device
    // or a pipe never stands for it. The analysis needs no file: it goes on either way.
    platform::FileSave file(DataFilePath, platform::NonRegularFile::Refuse);
    // A write the save declined shows no message; any other failure names its reason.
    if (!file.Write(QByteArrayView(contents.data(), static_cast<qsizetype>(contents.size()))) && !file.Declined())
        platform::ui::ShowMessage("Save file selt.dat failed: " + file.Reason() + ".");
    Analyse(contents);
}

void TSELTTestDialog::Analyse(const std::string& bytes)
{
    // Settings carries the gauge and loop-type choices from the radio groups.
    const int rc = selt::SeltAnalyzeBuffer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), Settings);
    // Any non-zero code ends the run and clears the old result before the message.
    if (rc != 0) {
        EndRun();
        ShowNoData();
        platform::ui::ShowMessage(SeltAnalysisFailed);
        return;
    }
    UpdateResult();
}

void TSELTTestDialog::SetFetchAside()
{
    // Finished futures are dropped first, so the list holds only fetches still running.
    std::erase_if(setAside_, [](const Fetch& fetch) {
        return fetch.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // Moving leaves fetch_ invalid, so FetchTimerTimer ignores it; the destructor waits on what is
    // set aside.
    if (fetch_.valid())
        setAside_.push_back(std::move(fetch_));
}

void TSELTTestDialog::EndRun()
{
    Timer1->stop();
    FetchTimer->stop();
    // The outcome of a fetch still under way belongs to no run now.
    SetFetchAside();
    running_ = false;
    Label2->hide();
    SELTTestProgressBar->hide();
    SELTTestBtn->setEnabled(true);
}

void TSELTTestDialog::ShowNoData()
{
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5})
        edit->setText(SeltNoData);
    for (chart::TChart* chart : {Chart1, Chart2, Chart3, Chart4})
        chart->Clear();
}

void TSELTTestDialog::ShowLoop(const selt::SeltResultRecord& result)
{
    const auto feet = static_cast<uint32_t>(result.LengthFeet);
    // Truncated twice: 3000.7 feet shows as 3000, and 3000 × 0.3048 = 914.4 shows as 914 m.
    const auto metres = static_cast<uint32_t>(feet * 0.3048);
    Edit1->setText(QString::number(feet) + " feet" + "(" + QString::number(metres) + "m)");
    // Codes outside 0 to 2 leave Edit2 as it was.
    switch (result.Termination) {
    case 0: Edit2->setText("OPEN"); break;
    case 1: Edit2->setText("SHORT"); break;
    case 2: Edit2->setText("UNKNOWN"); break;
    default: break;
    }
    // Codes 2 and 3 match the defaults RadioGroup2Click sets for 26 and 24 AWG; other codes leave
    // Edit3 as it was.
    switch (result.Gauge) {
    case 2: Edit3->setText("AWG26"); break;
    case 3: Edit3->setText("AWG24"); break;
    case 5: Edit3->setText("UNKNOWN AWG"); break;
    default: break;
    }
}

void TSELTTestDialog::UpdateResult()
{
    // EndRun runs first, for data from Open DAT as well as from a run.
    EndRun();
    const selt::SeltResultRecord& result = selt::SeltResult();
    if (result.Gauge == selt::GaugeNoUsableResult) {
        // The engine could not tell the loop (a length it gives is beyond what it measures): no
        // length, an unknown termination, no gauge, and nothing of an earlier run beside them.
        Edit1->setText(SeltNoData);
        Edit2->setText("UNKNOWN");
        Edit3->setText(SeltNoData);
    } else {
        ShowLoop(result);
    }
    // The rates are shown in both branches.
    Edit4->setText(QString::number(result.UpstreamKbps) + " Kbps");
    Edit5->setText(QString::number(result.DownstreamKbps) + " Kbps");

    // Each curve reads `count` values from its array and labels point i with i × labelStep.
    const auto curve = [](const int32_t* values, int count, auto value, int labelStep) {
        std::vector<chart::Point> points;
        for (int i = 0; i < count; ++i)
            points.push_back({value(values[i]), QString::number(i * labelStep)});
        return points;
    };
    // QLN uses integer division by 10, so -1234 becomes -123; labels run from 0 to 255.
    Chart1->SetPoints(curve(result.QlnCurve, 256, [](int32_t v) { return static_cast<double>(v / 10); }, 1));
    // 180 echo points in tenths, labelled 0 to 17900 in steps of 100.
    Chart2->SetPoints(curve(result.EchoCurve, 180, [](int32_t v) { return v * 0.1; }, 100));
    // 20 upstream and 300 downstream margin points in tenths of a dB.
    Chart3->SetPoints(curve(result.UpstreamMarginCurve, 20, [](int32_t v) { return v * 0.1; }, 100));
    Chart4->SetPoints(curve(result.DownstreamMarginCurve, 300, [](int32_t v) { return v * 0.1; }, 100));
}

void TSELTTestDialog::Button1Click()
{
    const std::optional<QString> chosen = platform::ui::ChooseFile(OpenDialog1);
    if (!chosen)
        return;
    // A data file is never larger than the raw buffer; a pipe or a device is no data file.
    const platform::FileContents read =
        platform::ReadRegularFile(QFile::encodeName(*chosen).toStdString(), static_cast<size_t>(SeltRawBufferSize));
    // Any read that is not Ok, a non-regular file included, clears the result before the message.
    if (read.status != platform::FileRead::Ok) {
        ShowNoData();
        platform::ui::ShowMessage("Open file " + QFileInfo(*chosen).fileName() + " failed!");
        return;
    }
    // The byte count read is shown before the analysis.
    platform::ui::ShowMessage(QString::number(read.bytes.size()));
    Analyse(read.bytes);
}

// Button 1 (24 AWG) gives 3 and any other gives 2, the codes ShowLoop shows as AWG24 and AWG26.
void TSELTTestDialog::RadioGroup2Click() { Settings.defaultGauge = RadioGroup2Buttons->checkedId() == 1 ? 3 : 2; }

void TSELTTestDialog::RadioGroup1Click()
{
    const int item = RadioGroup1Buttons->checkedId();
    // Button 0 (REAL CABLE) clears both flags.
    Settings.loopTypeDls400 = item == 1;
    Settings.loopTypeDls90 = item == 2;
}

void TSELTTestDialog::Label4DblClick()
{
    const bool show = RadioGroup1->isHidden();
    RadioGroup1->setVisible(show);
    Button1->setVisible(show);
    // Resizes the dialog to fit the controls just shown or hidden.
    adjustSize();
}
