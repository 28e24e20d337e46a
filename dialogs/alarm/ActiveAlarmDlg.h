#pragma once
// The device's system severity and the alarms raised on it now, one list row per alarm with
// its interface, time, severity and alarm names; long name lists continue on further rows.
// Read each time the dialog is shown and on Refresh; nothing is written.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

inline constexpr const char* SystemSeverityReadFailed = "Get system severity failed.";
inline const std::string SystemSeverityOid = screen::PrivateOid2(".13.1.1.0");

// The names of the alarms set in `mask` for `module`, in the module's order, split into the
// list's lines (a line ends with the first name that takes it past AlarmLineLength characters);
// the module's zero text for 0; no line when no set bit has a name.
std::vector<std::string> AlarmTypeLines(int32_t module, uint32_t mask);

// `seconds` since 1970-01-01 00:00:00 UTC as the PC's local time, "YYYY-MM-DD hh:mm:ss"; ""
// for a time the conversion cannot represent.
std::string AlarmTimeText(int64_t seconds);

class TActiveAlarmDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TActiveAlarmDialog(QWidget* parent = nullptr);
    ~TActiveAlarmDialog() override;

    QLabel* Label1;
    QLineEdit* SystemSeverityEdit;
    QTreeWidget* ActiveAlarmListView;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void FormShow() override { RefreshButtonClick(); }
    void RefreshButtonClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TActiveAlarmDialog* ActiveAlarmDialog;
