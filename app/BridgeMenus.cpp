#include "app/BridgeMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/bridge/VLANManagementDlg.h"

void ConnectBridgeMenus(TVEQ410EMSForm& form)
{
    // VLANs: the list is read again after the dialog closes. The GVRP items stay hidden and do
    // nothing.
    OnItems(form, {"MainMenuCurrentVLAN", "PopupMenuCurrentVLANManagement"}, [] {
        ShowIfCreated(VLANManagementDialog);
        if (VLANManagementDialog != nullptr)
            VLANManagementDialog->FormShow();
    });
}
