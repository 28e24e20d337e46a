#include "app/AclQosMenus.h"

#include "app/GuardedMenus.h"
// access control and QoS: priority mappings, rate limits, upstream rules
#include "dialogs/acl_qos/Downstream1pToTrafficClassDlg.h"
#include "dialogs/acl_qos/DownstreamDSCPTo1pDlg.h"
#include "dialogs/acl_qos/IRLProfileDlg.h"
#include "dialogs/acl_qos/UpstreamDlg.h"

void ConnectAclQosMenus(TVEQ410EMSForm& form)
{
    // access control and QoS: priority mappings, rate limits, upstream rules
    OnItems(form, {"MainMenuIRLProfile", "PopupIRLProfile"}, [] { ShowIfCreated(IRLProfileDialog); });
    OnItems(form, {"MainMenuQoSUpstream", "PopupQoSUpstream"}, [] { ShowIfCreated(UpstreamDialog); });
    OnItems(form, {"MainMenuQoSDownstreamDSCPto1P", "PopupQoSDownstreamDSCPto1P"},
            [] { ShowIfCreated(DownstreamDSCPTo1pDialog); });
    OnItems(form, {"MainMenuQoSDownstream1PtoClass", "PopupQoSDownstream1PtoClass"},
            [] { ShowIfCreated(Downstream1pToTrafficClassDialog); });
}
