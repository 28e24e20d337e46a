#include "app/BridgeMenus.h"

#include "app/GuardedMenus.h"

void ConnectBridgeMenus(TVEQ410EMSForm& form) { (void)form; }
