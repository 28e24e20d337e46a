#pragma once
// The double-ended line test of ADSL2 on one DSL port whose link is up: save seven line
// settings, force the line into ADSL2, start the test, poll the line's state every 3 s until it
// reports the test done, then read the report (Hlog, QLN, attainable rates) and write the saved
// settings back. A run talks to the agent it started on, polls a bounded number of times, and
// restores the line when the dialog closes before the end.

#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/diagnostics/LineTestCommon.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
namespace platform::ui {
class ProgramTimer;
}
namespace chart {
class TChart;
}

inline constexpr int DeltPollMs = 3000;
// Polls before a test that never reports its end is given up (and the line restored).
inline constexpr int DeltMaxPolls = 100;
inline constexpr const char* DeltStartFailed = "set DELT start failed";
inline constexpr const char* DeltEnableFailed = "enable this port failed";
inline constexpr const char* DeltRatesFailed = "Get attainable rate failed.";
inline constexpr const char* DeltStateFailed = "Get Operation State failed";
inline constexpr const char* DeltSettingsReadFailed = "Get line settings failed, the test was not started.";
inline constexpr const char* DeltNoEnd = "The DELT test did not end; the line settings were restored.";

// The line settings saved at Start, as read (value texts) and the standards mask's octets.
struct DeltSavedSettings {
    int32_t lineStandard = 0;
    int32_t psdMask = 0;
    int32_t lineColumn14 = 0;
    std::string standardsMask;
    int32_t txStartBin = 0;
    int32_t atucMaxDelay = 0;
    int32_t aturMaxDelay = 0;
};

// The 8 octets of the standards mask written back for a saved line standard; none for a
// standard without a fixed mask.
std::optional<std::string> StandardsMaskFor(int32_t lineStandard);
// The text shown for a line operation state code; none for a code not known.
std::optional<QString> OperationStateText(const std::string& code);

class TDELTRunReportDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TDELTRunReportDialog(QWidget* parent = nullptr);

    QComboBox* DELTComboBox;
    QPushButton* RunBtn;
    QPushButton* ReportBtn;
    QPushButton* StopBtn;
    QPushButton* CancelBtn;
    QLineEdit* DELTEdit;
    QLineEdit* DELTEdit2;
    QLineEdit* DELTEdit3;
    QProgressBar* ProgressBar1;
    platform::ui::ProgramTimer* Timer1;
    QTabWidget* PageControl1;
    chart::TChart* Chart2;  // upstream Hlog, LineSeries1
    chart::TChart* Chart3;  // upstream QLN, LineSeries2
    chart::TChart* Chart5;  // downstream Hlog, LineSeries4
    chart::TChart* Chart6;  // downstream QLN, LineSeries5

    int32_t SavedPortStatus = 0;
    std::optional<DeltSavedSettings> Saved;
    bool Running() const { return running_; }

public slots:
    void FormShow() override;
    void FormHide() override;
    void DELTComboBoxChange();
    void RunBtnClick();
    void Timer1Timer();
    void ReportBtnClick();
    void StopBtnClick();

private:
    void Report(const diagnostics::TestAgent& agent, const std::string& line);
    void Restore();
    void EndRun();

    bool running_ = false;
    int polls_ = 0;
    diagnostics::TestAgent agent_;
    int port_ = 0;
};

extern TDELTRunReportDialog* DELTRunReportDialog;
