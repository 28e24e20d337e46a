#include "app/LineMenus.h"

#include "app/GuardedMenus.h"

void ConnectLineMenus(TVEQ410EMSForm& form) { (void)form; }
