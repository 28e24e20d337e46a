/*
 * Reads the bin bits and SNR of the port chosen in the combo in one SNMP get and draws them on
 * four tabbed charts. The list is refilled on each showing, and every showing, pick or Refresh
 * runs the same read. When the agent answers the four-object request with a no-such-name status,
 * only the upstream pair is asked again and the downstream charts are emptied; any other failure
 * empties all four charts and shows a message.
 */
#include "dialogs/diagnostics/AllocationTableDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include "dialogs/common/ButtonRowLayout.h"
#include "dialogs/common/PortChoice.h"
#include "dialogs/diagnostics/LineTestCommon.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/ScreenWidgets.h"

TAllocationTableDialog* AllocationTableDialog = nullptr;

namespace allocation_table {

// Object prefixes, each completed by the chosen port's index text.
const std::string UpBinBitsOid = ".1.3.6.1.2.1.10.94.1.1.16.1.1.2.1.2.";
const std::string UpBinSnrOid = ".1.3.6.1.2.1.10.94.1.1.16.1.1.2.1.3.";
const std::string DownBinBitsOid = ".1.3.6.1.2.1.10.94.1.1.16.1.1.3.1.2.";
const std::string DownBinSnrOid = ".1.3.6.1.2.1.10.94.1.1.16.1.1.3.1.3.";

// Bin counts passed with each value to its chart; downstream bits have twice as many bins as
// downstream SNR.
constexpr size_t UpBins = 32;
constexpr size_t DownBitBins = 512;
constexpr size_t DownSnrBins = 256;
constexpr int32_t NoSuchName = 2;

const QString SnrHint = "SNR data provide the user with information about the capacity of the line.";

// Bar chart on a left axis of 0 to 16 bits.
chart::ChartSpec BitsChart(const char* name, const char* series, const char* hint)
{
    return {.name = name, .seriesName = series, .kind = chart::SeriesKind::Bar,
            .left = {.min = 0, .max = 16}, .unitText = "(Number of bits) ", .bottomText = "(Bin) ",
            .hint = hint, .size = {837, 463}};
}

// Line chart over `bins` bins marked every `step`, on a left axis of -50 to 100 dB.
chart::ChartSpec SnrChart(const char* name, const char* series, double bins, double step)
{
    return {.name = name, .seriesName = series, .kind = chart::SeriesKind::Line,
            .bottom = {.min = 0, .max = bins, .step = step}, .left = {.min = -50, .max = 100, .step = 10},
            .unitText = "(dB)", .bottomText = "(Bin) ", .hint = SnrHint, .size = {837, 463}};
}

// Bits draws the octet's value as it is; Snr gives octet 0 as -32 and 255 as 95 (127 - 32), inside
// the SNR chart's axis.
double Bits(uint8_t octet) { return octet; }
// Half-dB steps from -32 dB; the remainder is dropped.
double Snr(uint8_t octet) { return octet / 2 - 32; }

}  // namespace allocation_table

TAllocationTableDialog::TAllocationTableDialog(QWidget* parent)
    : TDeviceDialog(parent, "AllocationTableDialog", "DSL Bin Information Dialog")
{
    using namespace allocation_table;
    AllocationTableComboBox = AddCombo("AllocationTableComboBox", {}, [this] { AllocationTableComboBoxChange(); });
    AllocationTableComboBox->setMaxVisibleItems(25);
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();

    Chart1 = new chart::TChart(this, BitsChart("Chart1", "Series1", "The Upstream Bin Bits displays upstream bin loading."));
    // Upstream SNR spans 32 bins (0 to 31, every bin marked); downstream SNR spans 256, marked
    // every 8.
    Chart2 = new chart::TChart(this, SnrChart("Chart2", "LineSeries1", 31, 1));
    Chart3 = new chart::TChart(this, BitsChart("Chart3", "Series2", "The Downstream Bin Bits displays downstream bin loading."));
    Chart4 = new chart::TChart(this, SnrChart("Chart4", "LineSeries3", 256, 8));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    diagnostics::AddChartPage(*PageControl1, "Upstream Bin Bits", Chart1);
    diagnostics::AddChartPage(*PageControl1, "Upstream Bin SNR", Chart2);
    diagnostics::AddChartPage(*PageControl1, "Downstream Bin Bits", Chart3);
    diagnostics::AddChartPage(*PageControl1, "Downstream Bin SNR", Chart4);

    auto* content = new QVBoxLayout;
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(AllocationTableComboBox);
    portRow->addStretch();
    content->addLayout(portRow);
    content->addWidget(PageControl1);
    ::LayOutAboveButtons(*this, content, {RefreshBtn}, CancelBtn);
    // RefillPortList blocks the combo's signals, so this fill starts no read during construction.
    RefillPortList(*AllocationTableComboBox, PortCount());
}

void TAllocationTableDialog::FormShow()
{
    RefillPortList(*AllocationTableComboBox, PortCount());
    // The refill raised no change handler, so the read is started here.
    RefreshBtnClick();
}

void TAllocationTableDialog::AllocationTableComboBoxChange() { RefreshBtnClick(); }

void TAllocationTableDialog::RefreshBtnClick()
{
    using namespace allocation_table;
    CheckAgentConnection();
    // With no entry selected (-1), the first port's line is read.
    const std::string line = PortIfIndexText(std::max(0, AllocationTableComboBox->currentIndex()));
    SNMPGet get;
    // All four values go in one request; RawValue takes them back in this order.
    for (const std::string* oid : {&UpBinBitsOid, &UpBinSnrOid, &DownBinBitsOid, &DownBinSnrOid})
        get.AddOid(*oid + line);
    const SnmpResult result = get.Get();
    if (result == SnmpResultOk) {
        Chart1->SetPoints(diagnostics::OctetPoints(get.RawValue(0), UpBins, Bits));
        Chart2->SetPoints(diagnostics::OctetPoints(get.RawValue(1), UpBins, Snr));
        Chart3->SetPoints(diagnostics::OctetPoints(get.RawValue(2), DownBitBins, Bits));
        Chart4->SetPoints(diagnostics::OctetPoints(get.RawValue(3), DownSnrBins, Snr));
        return;
    }
    // A device without the downstream objects still shows the upstream pair. The error status
    // counts only when this request was answered with it, not when an earlier one was.
    if (result == SnmpResultAgentError && SnmpLastErrorStatus.load() == NoSuchName) {
        // The request is rebuilt with only the upstream pair, so RawValue(0) and RawValue(1) are
        // still bits and SNR.
        get.Clear();
        get.AddOid(UpBinBitsOid + line);
        get.AddOid(UpBinSnrOid + line);
        if (get.Get() == SnmpResultOk) {
            Chart1->SetPoints(diagnostics::OctetPoints(get.RawValue(0), UpBins, Bits));
            Chart2->SetPoints(diagnostics::OctetPoints(get.RawValue(1), UpBins, Snr));
            Chart3->Clear();
            Chart4->Clear();
        }
        return;
    }
    // Any other failure leaves no stale chart behind the message.
    for (chart::TChart* chart : {Chart1, Chart2, Chart3, Chart4})
        chart->Clear();
    platform::ui::ShowMessage(BinInformationReadFailed);
}
