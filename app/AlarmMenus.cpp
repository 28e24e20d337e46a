#include "app/AlarmMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/alarm/ActiveAlarmProfileDlg.h"
#include "dialogs/alarm/AlarmProfileDlg.h"
#include "dialogs/alarm/TrapsConfigurationDlg.h"

void ConnectAlarmMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuActiveAlarmProfile", "PopupMenuActiveAlarmProfile"},
            [] { ShowIfCreated(ActiveAlarmProfileDialog); });
    OnItems(form, {"MainMenuAlarmProfileConfiguration"}, [] {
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
