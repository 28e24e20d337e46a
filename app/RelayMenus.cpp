#include "app/RelayMenus.h"

#include "app/GuardedMenus.h"

void ConnectRelayMenus(TVEQ410EMSForm& form) { (void)form; }
