/*
 * Connects the PVC management, statistics and IPoA route items to their dialogs. Management and
 * IPoA route are reachable from both the main menu and a pop-up, and no handler sets
 * OpenedFromPortPopup.
 */
#include "app/PvcMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/pvc/IPoARouteDlg.h"
#include "dialogs/pvc/PVCManagementDlg.h"
#include "dialogs/pvc/PVCStatisticsDlg.h"

void ConnectPvcMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuPVCmanagement", "PopupMenuPVCManagement"}, [] { ShowIfCreated(PVCManagementDialog); });
    OnItems(form, {"MainMenuPVCStatistics"}, [] { ShowIfCreated(PVCStatisticsDialog); });
    OnItems(form, {"MainMenuIPoARoute", "PopupMenuIPoARoute"}, [] { ShowIfCreated(IPoARouteDialog); });
}
