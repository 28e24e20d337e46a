/*
 * Binds the main window's configuration collection and load items to their dialogs.
 */
#include "app/ConfigurationMenus.h"

#include <QProgressBar>

#include "app/GuardedMenus.h"
#include "dialogs/system/ConfigurationCollectionDlg.h"
#include "dialogs/system/LoadConfigurationDlg.h"

void ConnectConfigurationMenus(TVEQ410EMSForm& form)
{
    OnItems(form, {"MainMenuConfigurationCollection"}, [] {
        if (ConfigurationCollectionDialog == nullptr)
            return;
        platform::ui::ShowModal(*ConfigurationCollectionDialog);
        // After the modal dialog returns, the bar is set back to 0 within 0..100, so the next
        // collection starts from empty.
        ConfigurationCollectionDialog->ProgressBar1->setRange(0, 100);
        ConfigurationCollectionDialog->ProgressBar1->setValue(0);
    });
    OnItems(form, {"MainMenuLoadConfigurationFile"}, [] { ShowIfCreated(LoadConfigurationDialog); });
}
