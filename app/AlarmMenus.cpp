/*
 * Binds the main window's alarm items to their dialogs. Most handlers only show a dialog. The trap
 * statistics and trap enable handlers read the device first. The alarm profile handlers record
 * which menu was used before showing the dialog.
 */
#include "app/AlarmMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/alarm/ActiveAlarmDlg.h"
#include "dialogs/alarm/ActiveAlarmLogDlg.h"
#include "dialogs/alarm/ActiveAlarmProfileDlg.h"
#include "dialogs/alarm/AlarmIOControlDlg.h"
#include "dialogs/alarm/AlarmProfileDlg.h"
#include "dialogs/alarm/AlarmSensorDlg.h"
#include "dialogs/alarm/TrapStatisticsDlg.h"
#include "dialogs/alarm/TrapsConfigurationDlg.h"

void ConnectAlarmMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuActiveAlarm"}, [] { ShowIfCreated(ActiveAlarmDialog); });
    OnItems(form, {"MainMenuActiveAlarmLog"}, [] { ShowIfCreated(ActiveAlarmLogDialog); });
    OnItems(form, {"MainMenuAlarmIOControl", "PopupMenuAlarmIOControl"}, [] { ShowIfCreated(AlarmIOControlDialog); });
    OnItems(form, {"MainMenuAlarmSensor"}, [] { ShowIfCreated(AlarmSensorDialog); });
    // Hidden items: the report is read for the port the list shows, then shown.
    OnItems(form, {"MainMenuTrapStatistics"}, [] {
        if (TrapStatisticsDialog == nullptr)
            return;
        // The main-menu item selects no port, so the refresh reads whichever port the dialog's
        // list already shows.
        TrapStatisticsDialog->RefreshBtnClick();
        ShowIfCreated(TrapStatisticsDialog);
    });
    OnItems(form, {"PopupMenuTrapStatistics"}, [] {
        if (TrapStatisticsDialog == nullptr)
            return;
        // The port picked on the main window is selected before the refresh, so the report that is
        // read is for that port.
        TrapStatisticsDialog->SelectPort(SelectedPort);
        TrapStatisticsDialog->RefreshBtnClick();
        ShowIfCreated(TrapStatisticsDialog);
    });
    OnItems(form, {"MainMenuActiveAlarmProfile", "PopupMenuActiveAlarmProfile"},
            [] { ShowIfCreated(ActiveAlarmProfileDialog); });
    OnItems(form, {"MainMenuAlarmProfileConfiguration"}, [] {
        // The port opener that ConnectForms installs reads this flag at call time. With 0 here it
        // yields a PortOpener that is not from the pop-up; with 1 in the pop-up handler below it
        // yields one for SelectedPort.
        OpenedFromPortPopup = 0;
        ShowIfCreated(AlarmProfileDialog);
    });
    OnItems(form, {"PopupMenuAlarmProfileConfiguration"}, [] {
        OpenedFromPortPopup = 1;
        ShowIfCreated(AlarmProfileDialog);
    });
    // Both trap enable items are stored hidden and disabled: the dialog is built, not offered.
    OnItems(form, {"MainMenuTrapsconfiguration"}, [] { ShowIfCreated(TrapsConfigurationDialog); });
    OnItems(form, {"PopupMenuTrapsConfiguration"}, [] {
        if (TrapsConfigurationDialog != nullptr)
            TrapsConfigurationDialog->RefreshBtnClick();
        ShowIfCreated(TrapsConfigurationDialog);
    });
}
