#include "app/ConfigurationMenus.h"

#include <functional>

#include <QAction>
#include <QProgressBar>

#include "dialogs/system/ConfigurationCollectionDlg.h"
#include "dialogs/system/LoadConfigurationDlg.h"
#include "mainwindow/VEQEMSUnit.h"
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
