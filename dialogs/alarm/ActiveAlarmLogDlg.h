#pragma once
// The device's alarm log, one list row per entry as the device stores it, in the device's
// order. Read each time the dialog is shown and on Refresh; nothing is written.

#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QPushButton;
class QTreeWidget;

inline const std::string AlarmLogEntryOid = screen::PrivateOid2(".8.1.1.");
const screen::TableSpec& AlarmLogTable();

class TActiveAlarmLogDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TActiveAlarmLogDialog(QWidget* parent = nullptr);

    QTreeWidget* ActiveAlarmLogListView;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override { RefreshButtonClick(); }
    void RefreshButtonClick();
};

extern TActiveAlarmLogDialog* ActiveAlarmLogDialog;
