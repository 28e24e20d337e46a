/*
 * Connects the status and performance items to their dialogs. Four per-port dialogs go through
 * OnPortItems. Channel information is refreshed before it opens. Ethernet statistics are handed to
 * OpenEthernetStatistics or OpenEthernetStatisticsFromPopup, together with the current device
 * model and SelectedPort.
 */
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
        // The refresh runs before ShowModal, so the dialog opens already showing fresh values.
        // From the main menu, the port combo keeps whatever it last held.
        ChannelInformationDialog->RefreshBtnClick();
        ShowIfCreated(ChannelInformationDialog);
    });
    OnItems(form, {"PopupMenuChannelInformation"}, [] {
        if (ChannelInformationDialog == nullptr)
            return;
        // The combo moves to index SelectedPort before the refresh, so the refresh reads the port
        // picked on the status monitor.
        ChannelInformationDialog->SelectPortComboBox->setCurrentIndex(SelectedPort);
        ChannelInformationDialog->RefreshBtnClick();
        ShowIfCreated(ChannelInformationDialog);
    });
    OnItems(form, {"MainMenuEthernetInterfaceStatistics"}, [] {
        // Here the dialog pointer is only tested for existence; the statistics open through the
        // helper, not through this dialog's ShowModal.
        if (NetworkUplinkStatusDialog != nullptr)
            OpenEthernetStatistics(CurrentDeviceModel(), SelectedPort);
    });
    OnItems(form, {"EthernetPopupMenuEthernetInterfaceStatistics"}, [] {
        if (NetworkUplinkStatusDialog != nullptr)
            OpenEthernetStatisticsFromPopup(CurrentDeviceModel(), SelectedPort);
    });
}
