/*
 * Shows the device's environment sensor readings in read-only fields and fills them over SNMP
 * reads only. The constructor creates fifteen fields with their initial texts and places them in
 * one grid: three alarm rows, two temperature rows with thresholds, then one row per alarm input.
 * RefreshBtnClick runs three readers in a fixed order, and each reader owns its own group of
 * fields. A reader first puts its group back to the initial texts, then reads, and fills the
 * fields only from an answer it can parse.
 */
#include "dialogs/alarm/AlarmSensorDlg.h"

#include <tuple>
#include <utility>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/alarm/AlarmObjects.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

// Starts null; nothing in this file assigns it.
TAlarmSensorDialog* AlarmSensorDialog = nullptr;

namespace alarm_sensor {

// Bits of the alarm mask that ReadSensorAlarms tests. Each set bit shows "Alarm" in its field, and
// other bits are ignored; a mask of 0xC shows temperature and input as Alarm and fan as Normal.
constexpr uint32_t FanBit = 0x2;
constexpr uint32_t TemperatureBit = 0x4;
constexpr uint32_t InputBit = 0x8;

// Each call makes a new label because one widget can fill only one grid cell, and every
// temperature row needs two.
QLabel* UnitLabel(QWidget* parent) { return new QLabel("C", parent); }

}  // namespace alarm_sensor

TAlarmSensorDialog::TAlarmSensorDialog(QWidget* parent) : TDeviceDialog(parent, "AlarmSensorDialog", "Alarm Sensor")
{
    // Makes one named field, gives it its initial text and fits its width to 8.
    const auto edit = [this](const char* name, const char* text) {
        QLineEdit* field = screen::NewEdit(this, name, true);
        field->setText(text);
        FitWidth(*field, 8);
        return field;
    };
    // These initial texts are also what each reader writes back before it reads.
    FanAlarm = edit("FanAlarm", "Normal");
    TempAlarm = edit("TempAlarm", "Normal");
    InputAlarm = edit("InputAlarm", "Normal");
    LocalTempCurr = edit("LocalTempCurr", "0");
    LocalTempThreshold = edit("LocalTempThreshold", "0");
    RemoteTempCurr = edit("RemoteTempCurr", "0");
    RemoteTempThreshold = edit("RemoteTempThreshold", "0");
    Input1Curr = edit("Input1Curr", "Open");
    Input2Curr = edit("Input2Curr", "Open");
    Input3Curr = edit("Input3Curr", "Open");
    Input4Curr = edit("Input4Curr", "Open");
    Input1Status = edit("Input1Status", "Clean");
    Input2Status = edit("Input2Status", "Clean");
    Input3Status = edit("Input3Status", "Clean");
    Input4Status = edit("Input4Status", "Clean");

    auto* grid = new QGridLayout;
    int row = 0;
    // Alarm rows put the caption in column 0 and the field in column 1.
    for (const auto& [caption, field] : {std::pair<const char*, QLineEdit*>{"Fan Alarm Status", FanAlarm},
                                         {"Temperature Alarm Status", TempAlarm},
                                         {"Input Alarm Status", InputAlarm}}) {
        grid->addWidget(screen::BuddyLabel(this, caption, field), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    // Temperature rows use six columns: caption, current value, unit, "Threshold", threshold
    // value, unit.
    for (const auto& [current, currentCaption, threshold] :
         {std::tuple<QLineEdit*, const char*, QLineEdit*>{LocalTempCurr, "Local Tempertature", LocalTempThreshold},
          {RemoteTempCurr, "Remote Tempertature", RemoteTempThreshold}}) {
        grid->addWidget(screen::BuddyLabel(this, currentCaption, current), row, 0);
        grid->addWidget(current, row, 1);
        grid->addWidget(alarm_sensor::UnitLabel(this), row, 2);
        grid->addWidget(screen::BuddyLabel(this, "Threshold", threshold), row, 3);
        grid->addWidget(threshold, row, 4);
        grid->addWidget(alarm_sensor::UnitLabel(this), row, 5);
        ++row;
    }
    // The arrays hold four entries, so AlarmInputCount must not exceed 4. Column 2 is left empty
    // so that each status lines up under the thresholds in columns 3 and 4.
    const QLineEdit* const currents[] = {Input1Curr, Input2Curr, Input3Curr, Input4Curr};
    const QLineEdit* const statuses[] = {Input1Status, Input2Status, Input3Status, Input4Status};
    for (int n = 0; n < AlarmInputCount; ++n) {
        auto* current = const_cast<QLineEdit*>(currents[n]);
        auto* status = const_cast<QLineEdit*>(statuses[n]);
        // Captions count from 1, so n = 0 gives "Input 1 Value".
        grid->addWidget(screen::BuddyLabel(this, QString("Input %1 Value").arg(n + 1), current), row, 0);
        grid->addWidget(current, row, 1);
        grid->addWidget(screen::BuddyLabel(this, "Status", status), row, 3);
        grid->addWidget(status, row, 4);
        ++row;
    }

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(grid, {RefreshBtn}, CancelBtn);
}

void TAlarmSensorDialog::RefreshBtnClick()
{
    screen::BeginDeviceHandler();
    // Each read stands alone: a failed one shows its message and the others still run.
    ReadSensorAlarms();
    ReadTemperatures();
    ReadInputs();
}

// One GetNext from the active-alarm entry decides everything, because only the first object it
// returns is examined.
void TAlarmSensorDialog::ReadSensorAlarms()
{
    using namespace alarm_sensor;
    // Reset comes first, so a failed get, a foreign row or an unparsable mask all leave "Normal"
    // in the three fields.
    for (QLineEdit* field : {FanAlarm, TempAlarm, InputAlarm})
        field->setText("Normal");
    SNMPGet get;
    get.AddOid(ActiveAlarmEntryOid);
    if (get.GetNext() != SnmpResultOk) {
        platform::ui::ShowMessage(AlarmSensorReadFailed);
        return;
    }
    // The sensor row is the table's first when there is one; only its alarm mask (column 3)
    // counts, and an answer from beyond the table leaves the sensor alarms normal.
    const std::string maskColumn = ActiveAlarmEntryOid + "3.";
    const std::string oid = get.Oid(0);
    // An answer outside the mask column means the table has no row here.
    if (oid.compare(0, maskColumn.size(), maskColumn) != 0)
        return;
    const std::string index = oid.substr(maskColumn.size());
    // Only the first part of the row index names the module. An index of "3.1" keeps "3", which
    // must equal AlarmSensorModule in decimal; an index with no dot is compared whole.
    if (index.substr(0, index.find('.')) != std::to_string(AlarmSensorModule))
        return;
    const auto mask = AlarmBits(get.Value(0));
    // When AlarmBits gives no value, the fields stay at "Normal" and no message is shown.
    if (!mask)
        return;
    FanAlarm->setText((*mask & FanBit) != 0 ? "Alarm" : "Normal");
    TempAlarm->setText((*mask & TemperatureBit) != 0 ? "Alarm" : "Normal");
    InputAlarm->setText((*mask & InputBit) != 0 ? "Alarm" : "Normal");
}

void TAlarmSensorDialog::ReadTemperatures()
{
    // All four fields are reset together because the single read below either fills all of them or
    // none.
    for (QLineEdit* field : {LocalTempCurr, RemoteTempCurr, LocalTempThreshold, RemoteTempThreshold})
        field->setText("0");
    // The OID order here must match the field order used later, because values are taken back by
    // position.
    screen::ScreenRead read(
        {LocalTemperatureOid, RemoteTemperatureOid, LocalTemperatureThresholdOid, RemoteTemperatureThresholdOid});
    if (!read.Run()) {
        platform::ui::ShowMessage(SensorTemperatureReadFailed);
        return;
    }
    // The position walks read.Value in step with the fields: local current, remote current, local
    // threshold, remote threshold.
    int position = 0;
    for (QLineEdit* field : {LocalTempCurr, RemoteTempCurr, LocalTempThreshold, RemoteTempThreshold})
        screen::ShowValue(*field, read.Value(position++));
}

// Two masks are read together: one gives each input's value, the other its status, with the same
// bit per input.
void TAlarmSensorDialog::ReadInputs()
{
    QLineEdit* const currents[] = {Input1Curr, Input2Curr, Input3Curr, Input4Curr};
    QLineEdit* const statuses[] = {Input1Status, Input2Status, Input3Status, Input4Status};
    for (int n = 0; n < AlarmInputCount; ++n) {
        currents[n]->setText("Open");
        statuses[n]->setText("Clean");
    }
    screen::ScreenRead read({AlarmInputValueOid, AlarmInputStatusOid});
    // The status mask is parsed only if the run succeeded and the value mask parsed, so any one
    // failure leads to the single message and the defaults.
    const auto value = read.Run() ? AlarmBits(read.Value(0)) : std::nullopt;
    const auto status = value ? AlarmBits(read.Value(1)) : std::nullopt;
    if (!status) {
        platform::ui::ShowMessage(AlarmIOReadFailed);
        return;
    }
    for (int n = 0; n < AlarmInputCount; ++n) {
        // AlarmInputBit takes the 1-based input number. A set bit shows "Close" in the value field
        // and "Set" in the status field.
        const uint32_t bit = static_cast<uint32_t>(AlarmInputBit(n + 1));
        currents[n]->setText((*value & bit) != 0 ? "Close" : "Open");
        statuses[n]->setText((*status & bit) != 0 ? "Set" : "Clean");
    }
}
