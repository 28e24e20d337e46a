#include "app/PvcMenus.h"

#include "app/GuardedMenus.h"

void ConnectPvcMenus(TVEQ410EMSForm& form) { (void)form; }
