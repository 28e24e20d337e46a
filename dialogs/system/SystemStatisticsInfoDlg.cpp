#include "dialogs/system/SystemStatisticsInfoDlg.h"

#include <algorithm>
#include <array>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "dialogs/common/ButtonRowLayout.h"
#include "dialogs/system/SystemInfoGrid.h"
#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TSystemStatisticsInfoDialog* SystemStatisticsInfoDialog = nullptr;

namespace {

constexpr int32_t AutoRefreshTicks = 30;
constexpr int StatisticsRows = 5;

struct StatisticsRow {
    const char* caption;
    const char* suffix;
    const char* description;
};

constexpr std::array<StatisticsRow, StatisticsRows> Rows = {{
    {"CPE unicast addresses count", ".6.3.1.0", "Number of unicast addresses which were learnt from the CPE ports"},
    {"DnLink unicast address count", ".6.3.2.0",
     "Number of unicast addresses which were learnt from the Downlink ports"},
    {"NET unicast address count", ".6.3.3.0", "Number of unicast addresses which were learnt from the Net ports"},
    {"Unicast address lookup failed count", ".6.3.9.0", "Number of times Unicast address lookup failed"},
    {"Multicast address lookup failed count", ".6.3.10.0", "Number of times Multicast address lookup failed"},
}};

const std::string CounterResetOid = screen::PrivateOid(".6.3.15.0");

std::vector<std::string> CounterOids()
{
    std::vector<std::string> oids;
    for (const StatisticsRow& row : Rows)
        oids.push_back(screen::PrivateOid(row.suffix));
    return oids;
}

TSystemStatisticsInfoDialog& Instance(TSystemStatisticsInfoDialog& self)
{
    return SystemStatisticsInfoDialog != nullptr ? *SystemStatisticsInfoDialog : self;
}

}  // namespace

TSystemStatisticsInfoDialog::TSystemStatisticsInfoDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("SystemStatisticsInfoDialog");
    setWindowTitle("System Statistics Information Dialog");

    SystemStatisticsInfoStringGrid =
        NewInfoGrid(this, "SystemStatisticsInfoStringGrid", StatisticsRows, {29, 239, 116});
    for (int row = 0; row < StatisticsRows; ++row) {
        SetCellText(*SystemStatisticsInfoStringGrid, row, 0, QString::number(row + 1));
        SetCellText(*SystemStatisticsInfoStringGrid, row, 1, QString::fromLatin1(Rows[static_cast<size_t>(row)].caption));
    }
    OnInfoGridSelect(*SystemStatisticsInfoStringGrid, [this](int column, int row, bool& canSelect) {
        SystemStatisticsInfoStringGridSelectCell(column, row, canSelect);
    });

    ResetBtn = screen::NewButton(this, "ResetBtn", "Re&set");
    RefreshBtn = screen::NewButton(this, "RefreshBtn", "&Refresh");
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");
    CountDown = screen::NewEdit(this, "CountDown", true);
    Label1 = screen::BuddyLabel(this, "Auto refresh :", CountDown, "Label1");
    Label1->hide();
    CountDown->hide();
    CountDown->setEnabled(false);  // off screen

    LayOutAboveButtons(*this, SystemStatisticsInfoStringGrid, {ResetBtn, RefreshBtn}, CancelBtn);

    CountDownTimer = new QTimer(this);
    CountDownTimer->setObjectName("CountDownTimer");
    const auto tick = std::chrono::duration_cast<std::chrono::milliseconds>(platform::Scaled(std::chrono::seconds(1)));
    CountDownTimer->setInterval(std::max<int>(1, static_cast<int>(tick.count())));
    CountDownTimer->start();

    using platform::ui::Guarded;
    connect(ResetBtn, &QPushButton::clicked, this, Guarded([this] { ResetBtnClick(); }));
    connect(RefreshBtn, &QPushButton::clicked, this, Guarded([this] { RefreshBtnClick(); }));
    connect(CountDownTimer, &QTimer::timeout, this, Guarded([this] { CountDownTimerTimer(); }));
}

void TSystemStatisticsInfoDialog::RefreshBtnClick()
{
    AutoRefreshCountDown = AutoRefreshTicks;
    screen::BeginDeviceHandler();
    screen::ScreenRead read(CounterOids());
    if (!read.Run()) {
        platform::ui::ShowMessage("Get System Statistics Information failed");
        return;
    }
    for (int row = 0; row < StatisticsRows; ++row)
        SetCellText(*SystemStatisticsInfoStringGrid, row, 2, screen::FromDevice(read.Value(row)));
}

void TSystemStatisticsInfoDialog::ResetBtnClick()
{
    AutoRefreshCountDown = AutoRefreshTicks;
    screen::BeginDeviceHandler();
    const SSnmpOidTypeValue reset[] = {screen::IntegerItem(CounterResetOid, "1")};
    // A failed reset shows in the counters that the refresh reads.
    SnmpSetList(reset);
    Instance(*this).RefreshBtnClick();
}

void TSystemStatisticsInfoDialog::FormShow()
{
    CountDown->setEnabled(true);
    CountDownStep();
}

void TSystemStatisticsInfoDialog::FormHide() { CountDown->setEnabled(false); }

void TSystemStatisticsInfoDialog::CountDownTimerTimer() { CountDownStep(); }

void TSystemStatisticsInfoDialog::CountDownStep()
{
    CountDown->setText(QString::number(AutoRefreshCountDown));
    if (!CountDown->isEnabled())
        return;
    if (AutoRefreshCountDown == 1) {
        AutoRefreshCountDown = AutoRefreshTicks;
        Instance(*this).RefreshBtnClick();
    } else {
        --AutoRefreshCountDown;
    }
}

void TSystemStatisticsInfoDialog::SystemStatisticsInfoStringGridSelectCell(int column, int row, bool& canSelect)
{
    if (column == 2 && row >= 0 && row < StatisticsRows)
        SystemStatisticsInfoStringGrid->setToolTip(QString::fromLatin1(Rows[static_cast<size_t>(row)].description));
    canSelect = true;
}

void TSystemStatisticsInfoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::ui::RunHandler([this] { FormShow(); });
}

void TSystemStatisticsInfoDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    platform::ui::RunHandler([this] { FormHide(); });
}
