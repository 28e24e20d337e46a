#include "app/AclQosMenus.h"

#include "app/GuardedMenus.h"
#include "dialogs/acl_qos/Downstream1pToTrafficClassDlg.h"
#include "dialogs/acl_qos/DownstreamDSCPTo1pDlg.h"
#include "dialogs/acl_qos/GlobalACLConfigurationDlg.h"
#include "dialogs/acl_qos/IRLProfileDlg.h"
#include "dialogs/acl_qos/PortACLConfigurationDlg.h"
#include "dialogs/acl_qos/ScheduleProfileDlg.h"
#include "dialogs/acl_qos/UpstreamDlg.h"

void ConnectAclQosMenus(TVEQ410EMSForm& form)
{
    // Access control lists and schedule profiles. The pop-up outside the ports offers the global
    // list under the same caption as the main menu, and opens the same dialog.
    OnItems(form, {"MainMenuGlobalAccessControlList", "PopupGlobalAccessControlList"},
            [] { ShowIfCreated(GlobalACLConfigurationDialog); });
    OnPortItems(form, "MainMenuPerPortAccessControlList", "PopupMenuPerPortAccessControlList", PortACLConfigurationDialog);
    OnItems(form, {"MainMenuScheduleProfile", "PopupScheduleProfile"}, [] { ShowIfCreated(ScheduleProfileDialog); });
    // Priority mappings, rate limits, upstream rules.
    OnItems(form, {"MainMenuIRLProfile", "PopupIRLProfile"}, [] { ShowIfCreated(IRLProfileDialog); });
    OnItems(form, {"MainMenuQoSUpstream", "PopupQoSUpstream"}, [] { ShowIfCreated(UpstreamDialog); });
    OnItems(form, {"MainMenuQoSDownstreamDSCPto1P", "PopupQoSDownstreamDSCPto1P"},
            [] { ShowIfCreated(DownstreamDSCPTo1pDialog); });
    OnItems(form, {"MainMenuQoSDownstream1PtoClass", "PopupQoSDownstream1PtoClass"},
            [] { ShowIfCreated(Downstream1pToTrafficClassDialog); });
}
