#include "app/PerformanceMenus.h"

#include "app/GuardedMenus.h"

void ConnectPerformanceMenus(TVEQ410EMSForm& form) { (void)form; }
