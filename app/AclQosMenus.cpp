#include "app/AclQosMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/acl_qos/GlobalACLConfigurationDlg.h"
#include "dialogs/acl_qos/PortACLConfigurationDlg.h"
#include "dialogs/acl_qos/ScheduleProfileDlg.h"

void ConnectAclQosMenus(TVEQ410EMSForm& form)
{
    // ---- Access control lists and schedule profiles ----
    // The pop-up outside the ports offers the global list under the same caption as the main
    // menu, and opens the same dialog.
    OnItems(form, {"MainMenuGlobalAccessControlList", "PopupGlobalAccessControlList"},
            [] { ShowIfCreated(GlobalACLConfigurationDialog); });
    OnPortItems(form, "MainMenuPerPortAccessControlList", "PopupMenuPerPortAccessControlList", PortACLConfigurationDialog);
    OnItems(form, {"MainMenuScheduleProfile", "PopupScheduleProfile"}, [] { ShowIfCreated(ScheduleProfileDialog); });
    // ---- end of access control lists and schedule profiles ----
}
