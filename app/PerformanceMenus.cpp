#include "app/PerformanceMenus.h"

#include <QComboBox>

#include "app/GuardedMenus.h"
#include "dialogs/performance/ChannelInformationDlg.h"
#include "dialogs/performance/ChannelPerformanceDlg.h"
#include "dialogs/performance/LinePerformanceDlg.h"
#include "dialogs/performance/LineStatusDlg.h"
#include "dialogs/performance/NetworkUplinkStatusDlg.h"
#include "dialogs/performance/PhysicalLayerStatusDlg.h"
#include "mainwindow/VEQEMSUnit.h"
#include "snmp/AgentState.h"

namespace {

// A port dialog opened from the main menu (0) or from a port's pop-up menu (1).
template <typename Dialog>
void OnPortItems(TVEQ410EMSForm& form, const char* mainItem, const char* popupItem, Dialog*& dialog)
{
    OnItems(form, {mainItem}, [&dialog] {
        OpenedFromPortPopup = 0;
        ShowIfCreated(dialog);
    });
    OnItems(form, {popupItem}, [&dialog] {
        OpenedFromPortPopup = 1;
        ShowIfCreated(dialog);
    });
}

}  // namespace

void ConnectPerformanceMenus(TVEQ410EMSForm& form)
{
    OnPortItems(form, "MainMenuLinestatus", "PopupMenuLineStatus", LineStatusDialog);
    OnPortItems(form, "MainMenuPhysicalLayerInformation", "PopupMenuPhysicalLayerInformation",
                PhysicalLayerStatusDialog);
    OnPortItems(form, "MainMenuLinePerformance", "LinePerformance1", LinePerformanceDialog);
    OnPortItems(form, "MainMenuChannelPerformance", "ChannelPerformance1", ChannelPerformanceDialog);
    OnItems(form, {"MainMenuChannelInformation"}, [] {
        if (ChannelInformationDialog == nullptr)
            return;
        ChannelInformationDialog->RefreshBtnClick();
        ShowIfCreated(ChannelInformationDialog);
    });
    OnItems(form, {"PopupMenuChannelInformation"}, [] {
        if (ChannelInformationDialog == nullptr)
            return;
        ChannelInformationDialog->SelectPortComboBox->setCurrentIndex(SelectedPort);
        ChannelInformationDialog->RefreshBtnClick();
        ShowIfCreated(ChannelInformationDialog);
    });
    OnItems(form, {"MainMenuEthernetInterfaceStatistics"}, [] {
        if (NetworkUplinkStatusDialog != nullptr)
            OpenEthernetStatistics(CurrentDeviceModel(), SelectedPort);
    });
}
