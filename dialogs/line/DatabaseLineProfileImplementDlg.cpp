/*
 * Fills a 48-row grid with, for each DSL port, the name of the local dynamic profile its line
 * settings match, or UndefinedProfileText when none matches. A showing only starts Timer1, whose
 * first tick stops it and scans from port 0 to the model's last port. Scan and Apply configure the
 * shared ProfileImplementDialog and show it modally; Apply then rescans the range recorded by
 * PortRangeApplied. ShowPortResult and PortRangeApplied implement ProfileScanReport, and the
 * dialog is registered as that interface's live instance from construction to destruction. Grid
 * rows are 1-based ports, while the scan and result methods take 0-based port indexes.
 */
#include "dialogs/line/DatabaseLineProfileImplementDlg.h"

#include <algorithm>

#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/line/DynamicLineProfile.h"
#include "dialogs/line/LCTDynamicLineProfileManagement.h"
#include "dialogs/line/ProfileImplementDlg.h"
#include "dialogs/line/RowGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ProgramTimer.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"

TDatabaseLineProfileImplementDialog* DatabaseLineProfileImplementDialog = nullptr;

namespace database_line_profile_implement {

constexpr int GridPorts = 48;
constexpr int TimerInterval = 100;  // ms from the showing to its scan

// Returns the last 0-based port index to scan. The first four models give 23 (24 ports) and the
// next two give 15 (16 ports). Any other model, an empty name included, gives 47, the grid's last
// port row.
int LastPortOf(const std::string& model)
{
    if (model == "KWO_M_DC" || model == "KWO_M_AC" || model == "KWO_VOVE_M_DC" || model == "KWO_VOVE_M_AC")
        return 23;
    if (model == "KWO_S_DC" || model == "KWO_S_AC")
        return 15;
    return GridPorts - 1;
}

}  // namespace database_line_profile_implement

TDatabaseLineProfileImplementDialog::~TDatabaseLineProfileImplementDialog()
{
    // Pairs with the Set in the constructor, so the registration ends with this dialog.
    platform::ui::LiveInstance<ProfileScanReport>::Clear(this);
}

TDatabaseLineProfileImplementDialog::TDatabaseLineProfileImplementDialog(QWidget* parent)
    : TDeviceDialog(parent, "DatabaseLineProfileImplementDialog", "DSLAM Profile Configuration Dialog")
{
    using namespace database_line_profile_implement;
    platform::ui::LiveInstance<ProfileScanReport>::Set(this);
    // Row 0 is the header and rows 1..48 are ports 1..48, so 0-based port p lives in row p + 1.
    StringGrid1 = NewRowGrid(this, "StringGrid1", GridPorts + 1, 2);
    StringGrid1->setColumnWidth(0, 78);
    StringGrid1->setColumnWidth(1, 266);
    StringGrid1->setMinimumWidth(78 + 266 + 24);
    StringGrid1->setToolTip("Double click to view the port's profile.");
    const QBrush fixedBrush(QColor(224, 255, 255));
    const QBrush cellBrush(QColor(204, 255, 204));
    for (int r = 0; r <= GridPorts; ++r) {
        StringGrid1->setRowHeight(r, 18);
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem;
            // The header row and the port column get their own colour and only ItemIsEnabled,
            // which drops selectable and editable. Only column 1 of the port rows keeps the
            // default flags.
            const bool fixed = r == 0 || c == 0;
            item->setBackground(fixed ? fixedBrush : cellBrush);
            if (fixed)
                item->setFlags(Qt::ItemIsEnabled);
            StringGrid1->setItem(r, c, item);
        }
        if (r > 0)
            StringGrid1->item(r, 0)->setText(QString(7, ' ') + QString("port-%1").arg(r));
    }
    StringGrid1->item(0, 1)->setText(QString(33, ' ') + "Profile name");
    // The clicked row and column are dropped; StringGrid1DblClick reads the grid's current row
    // instead.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { StringGrid1DblClick(); });

    ScanBtn = AddButton("ScanBtn", "&Scan", [this] { ScanBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    CancelBtn = AddExitButton();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
    Timer1 = new platform::ui::ProgramTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(TimerInterval);
    connect(Timer1, &platform::ui::ProgramTimer::timeout, this, platform::ui::Guarded([this] { Timer1Timer(); }));

    auto* content = new QVBoxLayout;
    content->addWidget(StringGrid1);
    content->addWidget(ProgressBar1);
    LayOutAboveButtons(content, {ScanBtn, ApplyBtn}, CancelBtn);
    resize(400, 520);
}

void TDatabaseLineProfileImplementDialog::PortRangeApplied(int32_t first, int32_t last)
{
    // Recorded for ApplyBtnClick, which rescans this range after the modal apply dialog closes.
    // Until the first report both stay 0, so that rescan covers port 0 only.
    AppliedFirstPortIndex = first;
    AppliedLastPortIndex = last;
}

void TDatabaseLineProfileImplementDialog::ShowPortResult(int port, const std::string& text)
{
    // Ports outside 0..47 are ignored. Latin-1 maps each byte to one character, so PortResult's
    // Latin-1 conversion gives the same bytes back.
    if (port < 0 || port >= database_line_profile_implement::GridPorts)
        return;
    StringGrid1->item(port + 1, 1)->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

std::string TDatabaseLineProfileImplementDialog::PortResult(int port) const
{
    return StringGrid1->item(port + 1, 1)->text().toLatin1().toStdString();
}

// Only starts the timer: the port scan runs on its first tick, 100 ms later, not inside the
// showing.
void TDatabaseLineProfileImplementDialog::FormShow() { Timer1->start(); }

void TDatabaseLineProfileImplementDialog::Timer1Timer()
{
    // Stopped first, so that an error inside the scan cannot make it tick again.
    Timer1->stop();
    // For example, a model with last port 15 scans rows 1..16, and the other rows keep their
    // earlier text.
    ScanPortProfiles(0, database_line_profile_implement::LastPortOf(CurrentDeviceModel()));
}

void TDatabaseLineProfileImplementDialog::ApplyBtnClick()
{
    ProfileImplementDialog->Label1->setText(ApplyModeText);
    ProfileImplementDialog->ScanApplyBtn->setText("&Apply");
    ProfileImplementDialog->setWindowTitle("Profile Apply Dialog");
    ProfileImplementDialog->ProgressBar1->setVisible(false);
    platform::ui::ShowModal(*ProfileImplementDialog);
    // Uses the range reported through PortRangeApplied; if the modal reported none, the previous
    // range is rescanned.
    ScanPortProfiles(AppliedFirstPortIndex, AppliedLastPortIndex);
}

void TDatabaseLineProfileImplementDialog::ScanBtnClick()
{
    TProfileImplementDialog& implement = *ProfileImplementDialog;
    implement.Label1->setText(ScanModeText);
    // Scan mode hides the label and profile list and shows the progress bar. After the modal
    // returns they are shown and enabled again, so a later Apply showing starts with them.
    implement.Label1->setVisible(false);
    implement.ComboBox1->setEnabled(false);
    implement.ComboBox1->setVisible(false);
    implement.ScanApplyBtn->setText("&Scan");
    implement.setWindowTitle("Profile Scan Dialog");
    implement.ProgressBar1->setVisible(true);
    platform::ui::ShowModal(implement);
    implement.Label1->setVisible(true);
    implement.ComboBox1->setVisible(true);
    implement.ComboBox1->setEnabled(true);
}

void TDatabaseLineProfileImplementDialog::StringGrid1DblClick()
{
    const int row = StringGrid1->currentRow();
    // Header row 0 and no current row (-1) emit nothing; row r is 1-based port r.
    if (row >= 1 && row <= database_line_profile_implement::GridPorts)
        emit PortProfileRequested(row);
}

void TDatabaseLineProfileImplementDialog::ScanPortProfiles(int first, int last)
{
    // Clamped to the grid, so (0, 60) scans 0..47. An empty range returns before the progress bar
    // is shown.
    first = std::max(first, 0);
    last = std::min(last, database_line_profile_implement::GridPorts - 1);
    if (last < first)
        return;
    ProgressBar1->setVisible(true);
    // The grid's count and the list agree after every load; the scan never reads past either.
    const auto& list = DynamicProfileList();
    int count = static_cast<int>(list.size());
    if (LCTDynamicProfileManagementDialog != nullptr)
        count = std::min(count, LCTDynamicProfileManagementDialog->CountProfileRows());
    std::vector<std::vector<std::string>> profiles;
    for (int r = 0; r < count; ++r)
        profiles.push_back(ProfileFieldTexts(list[static_cast<size_t>(r)]));
    std::string version;
    SnmpGetValue(ControlPlaneVersionOid, version);
    // The firmware version is read once per scan, and its OlderFirmware result goes to every
    // port's scan.
    const bool older = OlderFirmware(version);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    for (int p = first; p <= last; ++p) {
        // Repainted before each port, so rows already filled show while the scan goes on.
        repaint();
        // The target after each port is 100 / n * k with integer division. For ports 0..23, n = 24
        // gives a step of 4, so the last port reaches 96 and the setValue(100) below completes the
        // bar.
        const PortScan scan = ScanPort(p, profiles, older, RateComparison::DropThousands, *ProgressBar1,
                                       100 / (last - first + 1) * (p - first + 1));
        // A port whose read failed ends the scan: later rows keep their old text and the progress
        // bar stays visible.
        if (!scan.read)
            return;
        ShowPortResult(p, scan.profile ? list[*scan.profile].ProfileName : std::string(UndefinedProfileText));
    }
    ProgressBar1->setValue(100);
    ProgressBar1->setVisible(false);
}
