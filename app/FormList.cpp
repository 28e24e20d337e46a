#include "app/FormList.h"

#include "app/AccessMenus.h"
#include "app/ConfigurationMenus.h"
#include "app/SystemMenus.h"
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
        {"TVEQ410EMSForm", [] { new TVEQ410EMSForm(); }},
        {"TAddAgentDlg", [] { AddAgentDlg = new TAddAgentDlg(VEQ410EMSForm); }},
        {"TAboutBox", [] { AboutBox = new TAboutBox(VEQ410EMSForm); }},
        {"TExitEMSDlg", [] { ExitEMSDlg = new TExitEMSDlg(VEQ410EMSForm); }},
        {"TSystemGeneralInfoDlg", [] { SystemGeneralInfoDlg = new TSystemGeneralInfoDlg(VEQ410EMSForm); }},
        {"TCommitDialog", [] { CommitDialog = new TCommitDialog(VEQ410EMSForm); }},
        {"TRebootDialog", [] { RebootDialog = new TRebootDialog(VEQ410EMSForm); }},
        {"TSystemStatisticsInfoDialog",
         [] { SystemStatisticsInfoDialog = new TSystemStatisticsInfoDialog(VEQ410EMSForm); }},
        {"TSystemSizeInfoDialog", [] { SystemSizeInfoDialog = new TSystemSizeInfoDialog(VEQ410EMSForm); }},
        {"TUserPasswordDialog", [] { UserPasswordDialog = new TUserPasswordDialog(VEQ410EMSForm); }},
        {"TAddUserDialog", [] { AddUserDialog = new TAddUserDialog(VEQ410EMSForm); }},
        {"TSNMPTrapConfigurationDialog",
         [] { SNMPTrapConfigurationDialog = new TSNMPTrapConfigurationDialog(VEQ410EMSForm); }},
        {"TSNMPCommunityConfigurationDialog",
         [] { SNMPCommunityConfigurationDialog = new TSNMPCommunityConfigurationDialog(VEQ410EMSForm); }},
        {"TSNMPHostConfigurationDialog",
         [] { SNMPHostConfigurationDialog = new TSNMPHostConfigurationDialog(VEQ410EMSForm); }},
        {"TAddCommunityDialog", [] { AddCommunityDialog = new TAddCommunityDialog(VEQ410EMSForm); }},
        {"TAddHostIPAddressDialog", [] { AddHostIPAddressDialog = new TAddHostIPAddressDialog(VEQ410EMSForm); }},
        {"TAddTrapHostIPAddressDialog",
         [] { AddTrapHostIPAddressDialog = new TAddTrapHostIPAddressDialog(VEQ410EMSForm); }},
        {"TBackupRestoreConfigurationDialog",
         [] { BackupRestoreConfigurationDialog = new TBackupRestoreConfigurationDialog(VEQ410EMSForm); }},
        {"TRestoreFactoryConfigurationDialog",
         [] { RestoreFactoryConfigurationDialog = new TRestoreFactoryConfigurationDialog(VEQ410EMSForm); }},
        {"TRemoteCPEManagementDialog",
         [] {
             ReadCpeProxyCommunityPrefix(VEQ410EMSForm->AgentFile().toStdString());
             RemoteCPEManagementDialog = new TRemoteCPEManagementDialog(VEQ410EMSForm);
         }},
        {"TWaitingDialog", [] { WaitingDialog = new TWaitingDialog(VEQ410EMSForm); }},
        {"TGlobalFunctionDialog", [] { GlobalFunctionDialog = new TGlobalFunctionDialog(VEQ410EMSForm); }},
        {"TVLANModeConfigurationDialog",
         [] { VLANModeConfigurationDialog = new TVLANModeConfigurationDialog(VEQ410EMSForm); }},
        {"TSNTPProtocolConfigurationDialog",
         [] { SNTPProtocolConfigurationDialog = new TSNTPProtocolConfigurationDialog(VEQ410EMSForm); }},
        {"TAddSNTPServerIPDialog", [] { AddSNTPServerIPDialog = new TAddSNTPServerIPDialog(VEQ410EMSForm); }},
        {"TConfigurationCollectionDialog",
         [] { ConfigurationCollectionDialog = new TConfigurationCollectionDialog(VEQ410EMSForm); }},
        {"TLoadConfigurationDialog", [] { LoadConfigurationDialog = new TLoadConfigurationDialog(VEQ410EMSForm); }},
        {"TTempThresholdDialog", [] { TempThresholdDialog = new TTempThresholdDialog(VEQ410EMSForm); }},
        {"TRemoteDSLAMDialog", [] { RemoteDSLAMDialog = new TRemoteDSLAMDialog(VEQ410EMSForm); }},
    };
    return order;
}

void CreateForms()
{
    for (const FormCreation& form : FormCreationOrder())
        form.create();
    ConnectSystemMenus(*VEQ410EMSForm);
    ConnectAccessMenus(*VEQ410EMSForm);
    ConnectConfigurationMenus(*VEQ410EMSForm);
}

void DestroyForms()
{
    DisconnectSystemMenus();
    delete VEQ410EMSForm;
    AddAgentDlg = nullptr;
    AboutBox = nullptr;
    ExitEMSDlg = nullptr;
    SystemGeneralInfoDlg = nullptr;
    CommitDialog = nullptr;
    RebootDialog = nullptr;
    SystemStatisticsInfoDialog = nullptr;
    SystemSizeInfoDialog = nullptr;
    UserPasswordDialog = nullptr;
    AddUserDialog = nullptr;
    RestoreFactoryConfigurationDialog = nullptr;
    VLANModeConfigurationDialog = nullptr;
    TempThresholdDialog = nullptr;
    RemoteDSLAMDialog = nullptr;
    SNMPTrapConfigurationDialog = nullptr;
    SNMPCommunityConfigurationDialog = nullptr;
    SNMPHostConfigurationDialog = nullptr;
    AddCommunityDialog = nullptr;
    AddHostIPAddressDialog = nullptr;
    AddTrapHostIPAddressDialog = nullptr;
    RemoteCPEManagementDialog = nullptr;
    SNTPProtocolConfigurationDialog = nullptr;
    AddSNTPServerIPDialog = nullptr;
    ConfigurationCollectionDialog = nullptr;
    LoadConfigurationDialog = nullptr;
    BackupRestoreConfigurationDialog = nullptr;
    WaitingDialog = nullptr;
    GlobalFunctionDialog = nullptr;
}
