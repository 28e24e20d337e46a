#include "app/FormList.h"

#include "app/AccessMenus.h"
#include "app/AlarmMenus.h"
#include "app/ConfigurationMenus.h"
#include "app/DiagnosticsMenus.h"
#include "app/LineMenus.h"
#include "app/PerformanceMenus.h"
#include "app/PvcMenus.h"
#include "app/SystemMenus.h"
#include "dialogs/common/PortChoice.h"
#include "dialogs/line/AddProfileDlg.h"
#include "dialogs/line/DatabaseLineProfileImplementDlg.h"
#include "dialogs/line/LCTDynamicLineProfileManagement.h"
#include "dialogs/line/ProfileImplementDlg.h"
#include "dialogs/system/AddCommunityDlg.h"
#include "dialogs/system/AddHostIPAddressDlg.h"
#include "dialogs/system/AddSNTPServerIPDlg.h"
#include "dialogs/system/AddTrapHostIPAddressDlg.h"
#include "dialogs/system/AddUserDlg.h"
#include "dialogs/system/CommitDlg.h"
#include "dialogs/system/ConfigurationCollectionDlg.h"
#include "dialogs/system/LoadConfigurationDlg.h"
#include "dialogs/system/RebootDlg.h"
#include "dialogs/system/RemoteCPEManagementDlg.h"
#include "dialogs/system/RemoteDSLAMDlg.h"
#include "dialogs/system/RestoreFactoryConfigurationDlg.h"
#include "dialogs/system/SNMPCommunityConfigurationDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "dialogs/system/SNMPTrapConfigurationDlg.h"
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"
#include "dialogs/system/SystemGeneralInfo.h"
#include "dialogs/system/SystemSizeInfoDlg.h"
#include "dialogs/system/SystemStatisticsInfoDlg.h"
#include "dialogs/system/TempThresholdDlg.h"
#include "dialogs/system/UserPasswordDlg.h"
#include "dialogs/system/VLANModeConfigurationDlg.h"
#include "mainwindow/ABOUTUnit.h"
#include "mainwindow/BackupRestoreConfigurationDlg.h"
#include "mainwindow/ExitDlg.h"
#include "mainwindow/LoginDlg.h"
#include "mainwindow/VEQEMSUnit.h"
#include "snmp/ui/GlobalFunctionDlg.h"
#include "snmp/ui/WaitingDlg.h"

const std::vector<FormCreation>& FormCreationOrder()
{
    // The dialogs are owned by the main window, which lives until the program ends.
    static const std::vector<FormCreation> order{
        {"TVEQ410EMSForm", [] { new TVEQ410EMSForm(); }, [] {}},
        OwnedForm<TAddAgentDlg, &AddAgentDlg>("TAddAgentDlg"),
        OwnedForm<TAboutBox, &AboutBox>("TAboutBox"),
        OwnedForm<TExitEMSDlg, &ExitEMSDlg>("TExitEMSDlg"),
        OwnedForm<TSystemGeneralInfoDlg, &SystemGeneralInfoDlg>("TSystemGeneralInfoDlg"),
        OwnedForm<TCommitDialog, &CommitDialog>("TCommitDialog"),
        OwnedForm<TRebootDialog, &RebootDialog>("TRebootDialog"),
        OwnedForm<TSystemStatisticsInfoDialog, &SystemStatisticsInfoDialog>("TSystemStatisticsInfoDialog"),
        OwnedForm<TSystemSizeInfoDialog, &SystemSizeInfoDialog>("TSystemSizeInfoDialog"),
        OwnedForm<TUserPasswordDialog, &UserPasswordDialog>("TUserPasswordDialog"),
        OwnedForm<TAddUserDialog, &AddUserDialog>("TAddUserDialog"),
        OwnedForm<TSNMPTrapConfigurationDialog, &SNMPTrapConfigurationDialog>("TSNMPTrapConfigurationDialog"),
        OwnedForm<TSNMPCommunityConfigurationDialog, &SNMPCommunityConfigurationDialog>(
            "TSNMPCommunityConfigurationDialog"),
        OwnedForm<TSNMPHostConfigurationDialog, &SNMPHostConfigurationDialog>("TSNMPHostConfigurationDialog"),
        OwnedForm<TAddCommunityDialog, &AddCommunityDialog>("TAddCommunityDialog"),
        OwnedForm<TAddHostIPAddressDialog, &AddHostIPAddressDialog>("TAddHostIPAddressDialog"),
        OwnedForm<TAddTrapHostIPAddressDialog, &AddTrapHostIPAddressDialog>("TAddTrapHostIPAddressDialog"),
        OwnedForm<TBackupRestoreConfigurationDialog, &BackupRestoreConfigurationDialog>(
            "TBackupRestoreConfigurationDialog"),
        OwnedForm<TRestoreFactoryConfigurationDialog, &RestoreFactoryConfigurationDialog>(
            "TRestoreFactoryConfigurationDialog"),
        {"TRemoteCPEManagementDialog",
         [] {
             ReadCpeProxyCommunityPrefix(VEQ410EMSForm->AgentFile().toStdString());
             RemoteCPEManagementDialog = new TRemoteCPEManagementDialog(VEQ410EMSForm);
         },
         [] { RemoteCPEManagementDialog = nullptr; }},
        OwnedForm<TWaitingDialog, &WaitingDialog>("TWaitingDialog"),
        OwnedForm<TGlobalFunctionDialog, &GlobalFunctionDialog>("TGlobalFunctionDialog"),
        OwnedForm<TVLANModeConfigurationDialog, &VLANModeConfigurationDialog>("TVLANModeConfigurationDialog"),
        OwnedForm<TSNTPProtocolConfigurationDialog, &SNTPProtocolConfigurationDialog>(
            "TSNTPProtocolConfigurationDialog"),
        OwnedForm<TAddSNTPServerIPDialog, &AddSNTPServerIPDialog>("TAddSNTPServerIPDialog"),
        OwnedForm<TConfigurationCollectionDialog, &ConfigurationCollectionDialog>("TConfigurationCollectionDialog"),
        OwnedForm<TLoadConfigurationDialog, &LoadConfigurationDialog>("TLoadConfigurationDialog"),
        OwnedForm<TTempThresholdDialog, &TempThresholdDialog>("TTempThresholdDialog"),
        OwnedForm<TRemoteDSLAMDialog, &RemoteDSLAMDialog>("TRemoteDSLAMDialog"),
        // The local dynamic line profiles, in their creation order.
        OwnedForm<TDatabaseLineProfileImplementDialog, &DatabaseLineProfileImplementDialog>(
            "TDatabaseLineProfileImplementDialog"),
        OwnedForm<TAddProfileDialog, &AddProfileDialog>("TAddProfileDialog"),
        OwnedForm<TProfileImplementDialog, &ProfileImplementDialog>("TProfileImplementDialog"),
        OwnedForm<TLCTDynamicProfileManagementDialog, &LCTDynamicProfileManagementDialog>(
            "TLCTDynamicProfileManagementDialog"),
    };
    return order;
}

QWidget* FormOwner() { return VEQ410EMSForm; }

void CreateForms()
{
    for (const FormCreation& form : FormCreationOrder())
        form.create();
    InstallPortOpener([] { return PortOpener{OpenedFromPortPopup == 1, SelectedPort}; });
    ConnectSystemMenus(*VEQ410EMSForm);
    ConnectAccessMenus(*VEQ410EMSForm);
    ConnectConfigurationMenus(*VEQ410EMSForm);
    ConnectLineMenus(*VEQ410EMSForm);
    ConnectPvcMenus(*VEQ410EMSForm);
    ConnectAlarmMenus(*VEQ410EMSForm);
    ConnectPerformanceMenus(*VEQ410EMSForm);
    ConnectDiagnosticsMenus(*VEQ410EMSForm);
}

void DestroyForms()
{
    DisconnectSystemMenus();
    InstallPortOpener({});
    delete VEQ410EMSForm;
    for (const FormCreation& form : FormCreationOrder())
        form.forget();
}
