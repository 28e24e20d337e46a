#include "app/SystemMenus.h"

#include <functional>

#include <QAction>

#include "dialogs/system/AddUserDlg.h"
#include "dialogs/system/CommitDlg.h"
#include "dialogs/system/RebootDlg.h"
#include "dialogs/system/RemoteDSLAMDlg.h"
#include "dialogs/system/RestoreFactoryConfigurationDlg.h"
#include "dialogs/system/SystemGeneralInfo.h"
#include "dialogs/system/SystemSizeInfoDlg.h"
#include "dialogs/system/SystemStatisticsInfoDlg.h"
#include "dialogs/system/TempThresholdDlg.h"
#include "dialogs/system/UserPasswordDlg.h"
#include "dialogs/system/VLANModeConfigurationDlg.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"

namespace {

constexpr int ConnectionPanel = 2;

void OnItems(TVEQ410EMSForm& form, std::initializer_list<const char*> names, const std::function<void()>& handler)
{
    for (const char* name : names)
        if (QAction* item = form.MenuItem(name))
            QObject::connect(item, &QAction::triggered, &form, platform::ui::Guarded([handler](bool) { handler(); }));
}

template <typename Dialog>
void Show(Dialog* dialog)
{
    if (dialog != nullptr)
        platform::ui::ShowModal(*dialog);
}

}  // namespace

void ConnectSystemMenus(TVEQ410EMSForm& form)
{
    screen::InstallConnectionPanel([&form](const QString& text) { form.SetPanelText(ConnectionPanel, text); });

    OnItems(form, {"MainMenuGeneralInformation", "PopupGeneralInformation"}, [] {
        SystemGeneralInfoDlg->RefreshBtnClick();
        Show(SystemGeneralInfoDlg);
    });
    OnItems(form, {"MainMenuUserandPassword", "PopupUserandPassword"}, [] { Show(UserPasswordDialog); });
    OnItems(form, {"MainMenuSystemStatisticsInfo", "PopupStatisticsInformation"}, [] {
        SystemStatisticsInfoDialog->RefreshBtnClick();
        Show(SystemStatisticsInfoDialog);
    });
    OnItems(form, {"MainMenuSizeInformation", "PopupSystemSizeInformation"}, [] {
        SystemSizeInfoDialog->RefreshBtnClick();
        Show(SystemSizeInfoDialog);
    });
    OnItems(form, {"MainMenuVLANModeConfiguration", "PopupVLANModeConfiguration"},
            [] { Show(VLANModeConfigurationDialog); });
    OnItems(form, {"MainMenuCommit", "PopupCommitConfiguration"}, [] { Show(CommitDialog); });
    OnItems(form, {"MainMenuReboot", "PopupRebootSystem"}, [] { Show(RebootDialog); });
    OnItems(form, {"RestoreFactoryConfiguration1"}, [] { Show(RestoreFactoryConfigurationDialog); });
    OnItems(form, {"MainMenuTemperatureThreshold", "PopupMenuTemperatureThreshold"},
            [] { Show(TempThresholdDialog); });
    OnItems(form, {"MainMenuRemoteDSLAM"}, [] { Show(RemoteDSLAMDialog); });
}

void DisconnectSystemMenus() { screen::InstallConnectionPanel(nullptr); }
