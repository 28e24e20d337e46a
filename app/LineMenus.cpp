/*
 * Connects the line menu and pop-up items to their dialogs, and each handler skips a dialog that
 * was never created. The per-port dialogs get OpenedFromPortPopup set to 0 from the main menu or 1
 * from a pop-up before they open. The profile scan's PortProfileRequested signal is routed to the
 * port profile dialog, which is given the port first.
 */
#include "app/LineMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/line/DSLProfileConfigurationDlg.h"
#include "dialogs/line/DSLProfileMappingDlg.h"
#include "dialogs/line/DatabaseLineProfileImplementDlg.h"
#include "dialogs/line/EnableDisablePortDlg.h"
#include "dialogs/line/LineProfileDlg.h"
#include "dialogs/line/PortProfileDlg.h"
#include "dialogs/line/PowerManagementDlg.h"

void ConnectLineMenus(TVEQ410EMSForm& form)
{
    OnPortItems(form, "MainMenuEnableDisableport", "PopupMenuEnableDisablePort", EnableDisablePortDialog);
    OnPortItems(form, "MainMenuPowerManagement", "PopupMenuPowerManagement", PowerManagementDialog);
    // Both items are kept hidden; the handlers stand ready all the same.
    OnPortItems(form, "MainMenuLineprofile", "PopupMenuLineProfileConfiguration", LineProfileDialog);
    // These two items share one handler and leave OpenedFromPortPopup untouched.
    OnItems(form, {"MainMenuDSLProfileMapping", "PopupMenuDSLProfileMapping"},
            [] { ShowIfCreated(DSLProfileMappingDialog); });
    OnItems(form, {"MainMenuDSLProfileConfiguration", "PopupMenuDSLProfileConfiguration"},
            [] { ShowIfCreated(DSLProfileConfigurationDialog); });
    // The scan's double-click on a port's row opens that port's profile view.
    if (DatabaseLineProfileImplementDialog != nullptr)
        QObject::connect(DatabaseLineProfileImplementDialog, &TDatabaseLineProfileImplementDialog::PortProfileRequested,
                         [](int port) {
                             // The scan dialog and the profile dialog are checked separately,
                             // because either one may be missing.
                             if (PortPorfileDialog == nullptr)
                                 return;
                             // This is set before the modal dialog opens, so it starts on the
                             // requested port.
                             PortPorfileDialog->ShownPortNumber = port;
                             ShowIfCreated(PortPorfileDialog);
                         });
}
