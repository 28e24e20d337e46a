#include "app/LineMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/line/DSLProfileMappingDlg.h"
#include "dialogs/line/EnableDisablePortDlg.h"
#include "dialogs/line/PowerManagementDlg.h"

void ConnectLineMenus(TVEQ410EMSForm& form)
{
    OnPortItems(form, "MainMenuEnableDisableport", "PopupMenuEnableDisablePort", EnableDisablePortDialog);
    OnPortItems(form, "MainMenuPowerManagement", "PopupMenuPowerManagement", PowerManagementDialog);
    OnItems(form, {"MainMenuDSLProfileMapping", "PopupMenuDSLProfileMapping"},
            [] { ShowIfCreated(DSLProfileMappingDialog); });
}
