#pragma once
// The single-ended line test of one DSL port whose link is down: start the measurement, end it
// at the next tick, fetch the raw image from the device by TFTP, analyse it and show the loop
// and its curves. Every step runs on timers, so the window stays responsive; a run talks to
// the agent it started on and ends (the device's test ended, its port restored) when the
// dialog closes.

#include <future>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/diagnostics/LineTestCommon.h"
#include "dialogs/diagnostics/engine/SeltWork.h"
#include "platform/ui/UserDialogs.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace platform::ui {
class ProgramTimer;
}
struct TftpOutcome;
namespace chart {
class TChart;
}
namespace selt {
struct SeltResultRecord;
}

inline constexpr const char* SeltStartStepFailed = "Set SELT test step 1 failed!";
inline constexpr const char* SeltEndStepFailed = "Set SELT test step 2 failed!";
inline constexpr const char* SeltFetchFailed = "Open file selt.dat failed!";
inline constexpr const char* SeltAnalysisFailed = "Analyse file selt.dat failed!";
inline constexpr const char* SeltDeviceFile = "/sdram/user/seltraw.dat";
inline constexpr const char* SeltNoData = "(No data)";
inline constexpr int SeltTickMs = 1000;
// How long the device may stay silent during the fetch of its image.
inline constexpr int SeltFetchPatienceMs = 10000;
// How often a running fetch is looked at: the window stays responsive meanwhile.
inline constexpr int SeltFetchPollMs = 100;
inline constexpr int SeltRawBufferSize = 1048576;

class TSELTTestDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TSELTTestDialog(QWidget* parent = nullptr);
    ~TSELTTestDialog() override;

    QComboBox* PortSelectComboBox;
    QPushButton* SELTTestBtn;
    QGroupBox* RadioGroup2;  // "Loop Gauge"
    QButtonGroup* RadioGroup2Buttons;
    QGroupBox* RadioGroup1;  // "Loop Type", hidden
    QButtonGroup* RadioGroup1Buttons;
    QPushButton* Button1;  // "Open DAT", hidden
    platform::ui::FileDialogRequest OpenDialog1;
    QLabel* Label2;
    QProgressBar* SELTTestProgressBar;
    platform::ui::ProgramTimer* Timer1;
    // Looks, on the program's clock, whether the fetch of the image has ended.
    platform::ui::ProgramTimer* FetchTimer;
    QLabel* Label4;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    chart::TChart* Chart1;
    chart::TChart* Chart2;
    chart::TChart* Chart3;
    chart::TChart* Chart4;

    int32_t TickCount = 0;
    int32_t SeltSavedPortStatus = 0;
    selt::SeltSettings Settings;
    // Where the fetched image is kept: "selt.dat" in the working directory.
    QString DataFilePath;

    bool Running() const { return running_; }

public slots:
    void FormShow() override;
    void FormHide() override;
    void SELTTestBtnClick();
    void Timer1Timer();
    void FetchTimerTimer();
    void UpdateResult();
    void Button1Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void Label4DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool EndSteps();
    void EndRun();
    void ShowNoData();
    void ShowLoop(const selt::SeltResultRecord& result);
    void Analyse(const std::string& bytes);
    void SetFetchAside();

    bool running_ = false;
    diagnostics::TestAgent agent_;
    std::string lineIfIndex_;
    using Fetch = std::future<std::pair<bool, std::string>>;
    Fetch fetch_;
    // Fetches of runs that ended before them, never read: dropping one still under way would
    // wait for its transfer on the UI thread, so each is kept until it ends.
    std::vector<Fetch> setAside_;
};

extern TSELTTestDialog* SELTTestDialog;
