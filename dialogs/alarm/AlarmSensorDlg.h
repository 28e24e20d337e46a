#pragma once
// The device's environment sensors (three-uplink models): whether the fan, temperature and
// input alarms are raised, the local and remote temperatures with their thresholds, and the
// current value and alarm status of the four alarm inputs. Three reads, each with its own
// message, each group back at its initial texts first. Nothing is written.

#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/ScalarScreen.h"

class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr const char* AlarmSensorReadFailed = "Get Alarm Sensor failed!";
inline constexpr const char* SensorTemperatureReadFailed = "Get Temperature Thresholds failed!";
inline const std::string LocalTemperatureOid = screen::PrivateOid2(".2.2.3.0");
inline const std::string RemoteTemperatureOid = screen::PrivateOid2(".2.2.4.0");
inline const std::string LocalTemperatureThresholdOid = screen::PrivateOid2(".2.2.5.0");
inline const std::string RemoteTemperatureThresholdOid = screen::PrivateOid2(".2.2.6.0");

class TAlarmSensorDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAlarmSensorDialog(QWidget* parent = nullptr);

    QLineEdit* FanAlarm;
    QLineEdit* TempAlarm;
    QLineEdit* InputAlarm;
    QLineEdit* LocalTempCurr;
    QLineEdit* LocalTempThreshold;
    QLineEdit* RemoteTempCurr;
    QLineEdit* RemoteTempThreshold;
    QLineEdit* Input1Curr;
    QLineEdit* Input2Curr;
    QLineEdit* Input3Curr;
    QLineEdit* Input4Curr;
    QLineEdit* Input1Status;
    QLineEdit* Input2Status;
    QLineEdit* Input3Status;
    QLineEdit* Input4Status;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override { RefreshBtnClick(); }
    void RefreshBtnClick();

private:
    void ReadSensorAlarms();
    void ReadTemperatures();
    void ReadInputs();
};

extern TAlarmSensorDialog* AlarmSensorDialog;
