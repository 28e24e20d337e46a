/*
 * Binds the diagnostics items. The SELT test has only a main-menu item. The DELT report,
 * allocation table and OAM test each pair a main-menu item with a pop-up item through OnPortItems.
 */
#include "app/DiagnosticsMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/diagnostics/AllocationTableDlg.h"
#include "dialogs/diagnostics/DELTRunReportDlg.h"
#include "dialogs/diagnostics/OAMTestDlg.h"
#include "dialogs/diagnostics/SELTTestDlg.h"

void ConnectDiagnosticsMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuSELTTest"}, [] { ShowIfCreated(SELTTestDialog); });
    OnPortItems(form, "MainMenuDELT", "PopupMenuDELT", DELTRunReportDialog);
    OnPortItems(form, "MainMenuAllocationTable", "PopupMenuAllocationTable", AllocationTableDialog);
    OnPortItems(form, "MainMenuOAMtest", "PopupMenuOAMTest", OAMTestDialog);
}
