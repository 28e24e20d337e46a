#include "app/LineMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/line/DSLProfileConfigurationDlg.h"
#include "dialogs/line/DSLProfileMappingDlg.h"
#include "dialogs/line/DatabaseLineProfileImplementDlg.h"
#include "dialogs/line/EnableDisablePortDlg.h"
#include "dialogs/line/LineProfileDlg.h"
#include "dialogs/line/PortProfileDlg.h"
#include "dialogs/line/PowerManagementDlg.h"

namespace {

// A per-port dialog opened from the main menu starts at the first port; from a port's pop-up
// menu at the port picked on the status monitor.
template <typename Dialog>
void ConnectPortDialog(TVEQ410EMSForm& form, const char* mainMenuItem, const char* popupItem, Dialog*& dialog)
{
    OnItems(form, {mainMenuItem}, [&dialog] {
        OpenedFromPortPopup = 0;
        ShowIfCreated(dialog);
    });
    OnItems(form, {popupItem}, [&dialog] {
        OpenedFromPortPopup = 1;
        ShowIfCreated(dialog);
    });
}

}  // namespace

void ConnectLineMenus(TVEQ410EMSForm& form)
{
    ConnectPortDialog(form, "MainMenuEnableDisableport", "PopupMenuEnableDisablePort", EnableDisablePortDialog);
    ConnectPortDialog(form, "MainMenuPowerManagement", "PopupMenuPowerManagement", PowerManagementDialog);
    // Both items are kept hidden; the handlers stand ready all the same.
    ConnectPortDialog(form, "MainMenuLineprofile", "PopupMenuLineProfileConfiguration", LineProfileDialog);
    OnItems(form, {"MainMenuDSLProfileMapping", "PopupMenuDSLProfileMapping"},
            [] { ShowIfCreated(DSLProfileMappingDialog); });
    OnItems(form, {"MainMenuDSLProfileConfiguration", "PopupMenuDSLProfileConfiguration"},
            [] { ShowIfCreated(DSLProfileConfigurationDialog); });
    // The scan's double-click on a port's row opens that port's profile view.
    if (DatabaseLineProfileImplementDialog != nullptr)
        QObject::connect(DatabaseLineProfileImplementDialog, &TDatabaseLineProfileImplementDialog::PortProfileRequested,
                         [](int port) {
                             if (PortPorfileDialog == nullptr)
                                 return;
                             PortPorfileDialog->ShownPortNumber = port;
                             ShowIfCreated(PortPorfileDialog);
                         });
}
