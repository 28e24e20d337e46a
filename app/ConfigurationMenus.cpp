#include "app/ConfigurationMenus.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <QAction>
#include <QProgressBar>

#include "dialogs/system/ConfigurationCollectionDlg.h"
#include "dialogs/system/LoadConfigurationDlg.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/ClassLibrary.h"
#include "platform/telnet/TelnetClient.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"

namespace {

void OnItem(TVEQ410EMSForm& form, const char* name, const std::function<void()>& handler)
{
    if (QAction* item = form.MenuItem(name))
        QObject::connect(item, &QAction::triggered, &form, platform::ui::Guarded([handler](bool) { handler(); }));
}

}  // namespace

void ConnectConfigurationMenus(TVEQ410EMSForm& form)
{
    OnItem(form, "MainMenuConfigurationCollection", [] {
        if (ConfigurationCollectionDialog == nullptr)
            return;
        platform::ui::ShowModal(*ConfigurationCollectionDialog);
        ConfigurationCollectionDialog->ProgressBar1->setRange(0, 100);
        ConfigurationCollectionDialog->ProgressBar1->setValue(0);
    });
    OnItem(form, "MainMenuLoadConfigurationFile", [] {
        if (LoadConfigurationDialog != nullptr)
            platform::ui::ShowModal(*LoadConfigurationDialog);
    });
}

void ApplyTelnetPortSetting()
{
    const char* setting = std::getenv("KWO_TELNET_PORT");
    if (setting == nullptr || *setting == '\0')
        return;
    const int32_t port = platform::StrToIntDef(setting, 0);
    if (port < 1 || port > 65535 || std::string(setting).find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "KWO_TELNET_PORT=%s is not a TCP port; the devices' command line is asked on port %u\n",
                     setting, static_cast<unsigned>(platform::telnet::TelnetPort()));
        return;
    }
    platform::telnet::SetTelnetPort(static_cast<uint16_t>(port));
}
