/*
 * Shows five address-learning counters in a read-only grid and lets the operator reset them.
 * ValueCell writes each counter's value into the value column, and captions are written at
 * construction. A one-second timer runs from construction but counts down only while CountDown is
 * enabled, which FormShow and FormHide switch. Refresh, Reset and the countdown all restart the
 * count at 30.
 */
#include "platform/ui/ProgramTimer.h"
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
#include "snmp/ui/ScreenWidgets.h"

TSystemStatisticsInfoDialog* SystemStatisticsInfoDialog = nullptr;

namespace system_statistics_info {

// One-second timer ticks between automatic reads.
constexpr int32_t AutoRefreshTicks = 30;
constexpr int StatisticsRows = 5;
constexpr const char* Grid = "SystemStatisticsInfoStringGrid";

struct StatisticsRow {
    const char* caption;
    const char* description;
};

constexpr std::array<StatisticsRow, StatisticsRows> Rows = {{
    {"CPE unicast addresses count", "Number of unicast addresses which were learnt from the CPE ports"},
    {"DnLink unicast address count", "Number of unicast addresses which were learnt from the Downlink ports"},
    {"NET unicast address count", "Number of unicast addresses which were learnt from the Net ports"},
    {"Unicast address lookup failed count", "Number of times Unicast address lookup failed"},
    {"Multicast address lookup failed count", "Number of times Multicast address lookup failed"},
}};

// One line per grid row, in row order.
const screen::Field Fields[] = {
    {.control = Grid, .oid = screen::PrivateOid(".6.3.1.0"), .codec = screen::Codec::Custom, .show = ValueCell(0)},
    {.control = Grid, .oid = screen::PrivateOid(".6.3.2.0"), .codec = screen::Codec::Custom, .show = ValueCell(1)},
    {.control = Grid, .oid = screen::PrivateOid(".6.3.3.0"), .codec = screen::Codec::Custom, .show = ValueCell(2)},
    {.control = Grid, .oid = screen::PrivateOid(".6.3.9.0"), .codec = screen::Codec::Custom, .show = ValueCell(3)},
    {.control = Grid, .oid = screen::PrivateOid(".6.3.10.0"), .codec = screen::Codec::Custom, .show = ValueCell(4)},
};

const std::string CounterResetOid = screen::PrivateOid(".6.3.15.0");

// Returns the global dialog when one is set, else the caller. Refreshes started by a reset or by
// the countdown act on that dialog.
TSystemStatisticsInfoDialog& Instance(TSystemStatisticsInfoDialog& self)
{
    return SystemStatisticsInfoDialog != nullptr ? *SystemStatisticsInfoDialog : self;
}

}  // namespace system_statistics_info

TSystemStatisticsInfoDialog::TSystemStatisticsInfoDialog(QWidget* parent)
    : TDeviceDialog(parent, "SystemStatisticsInfoDialog", "System Statistics Information Dialog")
{
    using namespace system_statistics_info;
    SystemStatisticsInfoStringGrid = NewInfoGrid(this, Grid, StatisticsRows, {29, 239, 116});
    for (int row = 0; row < StatisticsRows; ++row) {
        SetCellText(*SystemStatisticsInfoStringGrid, row, 0, QString::number(row + 1));
        SetCellText(*SystemStatisticsInfoStringGrid, row, 1, QString::fromLatin1(Rows[static_cast<size_t>(row)].caption));
    }
    OnInfoGridSelect(*SystemStatisticsInfoStringGrid, [this](int column, int row, bool& canSelect) {
        SystemStatisticsInfoStringGridSelectCell(column, row, canSelect);
    });

    ResetBtn = AddButton("ResetBtn", "Re&set", [this] { ResetBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    CountDown = screen::NewEdit(this, "CountDown", true);
    Label1 = screen::BuddyLabel(this, "Auto refresh :", CountDown, "Label1");
    Label1->hide();
    CountDown->hide();
    CountDown->setEnabled(false);  // off screen

    ::LayOutAboveButtons(*this, SystemStatisticsInfoStringGrid, {ResetBtn, RefreshBtn}, CancelBtn);

    CountDownTimer = new platform::ui::ProgramTimer(this);
    CountDownTimer->setObjectName("CountDownTimer");
    CountDownTimer->setInterval(1000);
    // The timer also runs while the dialog is hidden; CountDownStep then only rewrites the count's
    // text.
    CountDownTimer->start();
    connect(CountDownTimer, &platform::ui::ProgramTimer::timeout, this, platform::ui::Guarded([this] { CountDownTimerTimer(); }));

    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields);
}

TSystemStatisticsInfoDialog::~TSystemStatisticsInfoDialog() = default;

void TSystemStatisticsInfoDialog::RefreshBtnClick()
{
    // A manual read restarts the 30-tick wait, so the next automatic read comes 30 ticks after
    // this one.
    AutoRefreshCountDown = system_statistics_info::AutoRefreshTicks;
    screen::RefreshScreen(*screen_, SystemStatisticsReadFailed);
}

void TSystemStatisticsInfoDialog::ResetBtnClick()
{
    using namespace system_statistics_info;
    AutoRefreshCountDown = AutoRefreshTicks;
    screen::BeginDeviceHandler();
    // Writes integer 1 to the counter-reset object; the refresh below then shows the counters as
    // the device now has them.
    const SSnmpOidTypeValue reset[] = {screen::IntegerItem(CounterResetOid, "1")};
    // A failed reset shows in the counters that the refresh reads.
    SnmpSetList(reset);
    // Goes through Instance, so the read fills the global dialog's grid when one exists.
    Instance(*this).RefreshBtnClick();
}

void TSystemStatisticsInfoDialog::FormShow()
{
    CountDown->setEnabled(true);
    // Counts the showing itself as a tick: with the count at 30, the text shows 30 and the count
    // drops to 29.
    CountDownStep();
}

void TSystemStatisticsInfoDialog::FormHide() { CountDown->setEnabled(false); }

void TSystemStatisticsInfoDialog::CountDownTimerTimer() { CountDownStep(); }

void TSystemStatisticsInfoDialog::CountDownStep()
{
    // The text is written before the on-screen test, so it follows the count even while hidden,
    // without counting down.
    CountDown->setText(QString::number(AutoRefreshCountDown));
    if (!CountDown->isEnabled())
        return;
    // A count of 1 reads and restarts at 30 instead of dropping to 0. Starting from 30, the steps
    // show 30 down to 1, and the 30th step reads.
    if (AutoRefreshCountDown == 1) {
        AutoRefreshCountDown = system_statistics_info::AutoRefreshTicks;
        // Setting the count first keeps this dialog's wait at 30 even when Instance picks the
        // global dialog, whose RefreshBtnClick restarts only its own count.
        system_statistics_info::Instance(*this).RefreshBtnClick();
    } else {
        --AutoRefreshCountDown;
    }
}

void TSystemStatisticsInfoDialog::SystemStatisticsInfoStringGridSelectCell(int column, int row, bool& canSelect)
{
    // Unlike the size dialog, this one puts the hint on the grid itself.
    if (column == 2 && row >= 0 && row < system_statistics_info::StatisticsRows)
        SystemStatisticsInfoStringGrid->setToolTip(QString::fromLatin1(system_statistics_info::Rows[static_cast<size_t>(row)].description));
    canSelect = true;
}
