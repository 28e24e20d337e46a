#include "app/AlarmMenus.h"

#include "app/GuardedMenus.h"

void ConnectAlarmMenus(TVEQ410EMSForm& form) { (void)form; }
