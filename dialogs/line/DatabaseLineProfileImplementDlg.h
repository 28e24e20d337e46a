#pragma once
// For every DSL port of the current device, the local dynamic line profile its present line
// settings equal ("Undefined profile" when none does): scanned on each showing, after an apply
// of a profile to a port range, and by the profile implement dialog's scan. A double click on
// a port's row asks for that port's profile view (PortProfileRequested).

#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/line/ProfileScanReport.h"

class QProgressBar;
class QPushButton;
class QTableWidget;
namespace platform::ui {
class ProgramTimer;
}

class TDatabaseLineProfileImplementDialog : public TDeviceDialog, public ProfileScanReport {
    Q_OBJECT

public:
    explicit TDatabaseLineProfileImplementDialog(QWidget* parent = nullptr);
    ~TDatabaseLineProfileImplementDialog() override;

    QTableWidget* StringGrid1;
    QPushButton* ScanBtn;
    QPushButton* ApplyBtn;
    QPushButton* CancelBtn;
    QProgressBar* ProgressBar1;
    platform::ui::ProgramTimer* Timer1;

    int32_t AppliedFirstPortIndex = 0;
    int32_t AppliedLastPortIndex = 0;

    // Rows first + 1 .. last + 1 (0-based ports) rescanned against the local profiles.
    void ScanPortProfiles(int first, int last);
    // Column 1 of the row of 0-based port `port`.
    void ShowPortResult(int port, const std::string& text) override;
    void PortRangeApplied(int32_t first, int32_t last) override;
    std::string PortResult(int port) const;

signals:
    // The row of 1-based port `port` was double-clicked: its profile view should open.
    void PortProfileRequested(int port);

public slots:
    void FormShow() override;
    void Timer1Timer();
    void ApplyBtnClick();
    void ScanBtnClick();
    void StringGrid1DblClick();
};

extern TDatabaseLineProfileImplementDialog* DatabaseLineProfileImplementDialog;
