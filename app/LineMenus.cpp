#include "app/LineMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/line/DSLProfileMappingDlg.h"

void ConnectLineMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuDSLProfileMapping", "PopupMenuDSLProfileMapping"},
            [] { ShowIfCreated(DSLProfileMappingDialog); });
}
