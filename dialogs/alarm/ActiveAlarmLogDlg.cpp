/*
 * Lists the device's alarm log. AlarmLogTable holds the table's list name, entry OID, column and
 * row bound, and the constructor names the list view from it. RefreshButtonClick clears the list
 * and walks the table, adding one single-column row per entry with column 2's value.
 */
#include "dialogs/alarm/ActiveAlarmLogDlg.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TActiveAlarmLogDialog* ActiveAlarmLogDialog = nullptr;

const screen::TableSpec& AlarmLogTable()
{
    // Built on the first call and shared by every later one.
    static const screen::TableSpec table{"ActiveAlarmLogListView", AlarmLogEntryOid, {2}, tablemax::Alarms};
    return table;
}

TActiveAlarmLogDialog::TActiveAlarmLogDialog(QWidget* parent)
    : TDeviceDialog(parent, "ActiveAlarmLogDialog", "Active Alarm Log Dialog")
{
    ActiveAlarmLogListView = screen::NewListView(this, AlarmLogTable().list, {{" Active alarm log", 690}});
    ActiveAlarmLogListView->setMinimumSize(690 + 24, 300);
    auto* content = new QVBoxLayout;
    content->addWidget(ActiveAlarmLogListView);
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(content, {RefreshButton}, CancelBtn);
}

void TActiveAlarmLogDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    // Cleared before the walk, so a refresh never appends to older rows.
    ActiveAlarmLogListView->clear();
    screen::EndedPastBound(
        screen::WalkTable(AlarmLogTable().entryOid, AlarmLogTable().columns, AlarmLogTable().maxRows,
                          [this](const screen::TableRow& row) { screen::AddListItem(*ActiveAlarmLogListView, row.Value(0)); }));
}
