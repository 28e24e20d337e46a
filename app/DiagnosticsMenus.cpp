#include "app/DiagnosticsMenus.h"

#include "app/GuardedMenus.h"

void ConnectDiagnosticsMenus(TVEQ410EMSForm& form) { (void)form; }
