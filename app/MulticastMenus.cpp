#include "app/MulticastMenus.h"

#include "app/GuardedMenus.h"

void ConnectMulticastMenus(TVEQ410EMSForm& form)
{
    (void)form;
}
