#include "app/AclQosMenus.h"

#include "app/GuardedMenus.h"

void ConnectAclQosMenus(TVEQ410EMSForm& form)
{
    (void)form;
}
