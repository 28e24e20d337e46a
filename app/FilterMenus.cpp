#include "app/FilterMenus.h"

#include "app/GuardedMenus.h"

void ConnectFilterMenus(TVEQ410EMSForm& form) { (void)form; }
