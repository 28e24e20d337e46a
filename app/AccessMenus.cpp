#include "app/AccessMenus.h"

#include <functional>
#include <initializer_list>

#include <QAction>

#include "dialogs/system/RemoteCPEManagementDlg.h"
#include "dialogs/system/SNMPCommunityConfigurationDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "dialogs/system/SNMPTrapConfigurationDlg.h"
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"

namespace {

void OnItems(TVEQ410EMSForm& form, std::initializer_list<const char*> names, const std::function<void()>& handler)
{
    for (const char* name : names)
        if (QAction* item = form.MenuItem(name))
            QObject::connect(item, &QAction::triggered, &form, platform::ui::Guarded([handler](bool) { handler(); }));
}

// Each of these dialogs reads the device when it is shown.
template <typename Dialog>
void Show(Dialog* dialog)
{
    if (dialog != nullptr)
        platform::ui::ShowModal(*dialog);
}

}  // namespace

void ConnectAccessMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuSNMPCommunityConfiguration"}, [] { Show(SNMPCommunityConfigurationDialog); });
    OnItems(form, {"MainMenuSNMPHostConfiguration"}, [] { Show(SNMPHostConfigurationDialog); });
    OnItems(form, {"MainMenuSNMPTrapConfiguration"}, [] { Show(SNMPTrapConfigurationDialog); });
    OnItems(form, {"MainMenuSNTPProtocolConfiguration", "PopupMenuSNTPProtocolConfiguration"},
            [] { Show(SNTPProtocolConfigurationDialog); });
    OnItems(form, {"MainMenuRemoteCPEManagement"}, [] { Show(RemoteCPEManagementDialog); });
}
