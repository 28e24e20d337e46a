#include "app/DiagnosticsMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/diagnostics/AllocationTableDlg.h"
#include "dialogs/diagnostics/DELTRunReportDlg.h"
#include "dialogs/diagnostics/OAMTestDlg.h"
#include "dialogs/diagnostics/SELTTestDlg.h"

namespace {

// The per-port dialogs tell whether they were opened from a port's pop-up menu.
template <typename Dialog>
void ConnectPortDialog(TVEQ410EMSForm& form, const char* mainItem, const char* popupItem, Dialog*& dialog)
{
    OnItems(form, {mainItem}, [&dialog] {
        OpenedFromPortPopup = 0;
        ShowIfCreated(dialog);
    });
    OnItems(form, {popupItem}, [&dialog] {
        OpenedFromPortPopup = 1;
        ShowIfCreated(dialog);
    });
}

}  // namespace

void ConnectDiagnosticsMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuSELTTest"}, [] { ShowIfCreated(SELTTestDialog); });
    ConnectPortDialog(form, "MainMenuDELT", "PopupMenuDELT", DELTRunReportDialog);
    ConnectPortDialog(form, "MainMenuAllocationTable", "PopupMenuAllocationTable", AllocationTableDialog);
    ConnectPortDialog(form, "MainMenuOAMtest", "PopupMenuOAMTest", OAMTestDialog);
}
