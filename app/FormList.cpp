/*
 * Creates every window of the program in one fixed order, connects the menus to them, and takes it
 * all down again. FormCreationOrder is the single list that both directions walk. Each entry has a
 * name, a create step and a forget step, and OwnedForm builds most entries from a dialog type and
 * the address of its global pointer. CreateForms runs the create steps in list order and then
 * ConnectForms, which dereferences the main window and so cannot come earlier. DestroyForms
 * removes the connections it can, deletes the main window, and then runs the forget steps, again
 * in list order.
 */
#include "app/FormList.h"

#include "app/AccessMenus.h"
#include "app/AclQosMenus.h"
#include "app/AlarmMenus.h"
#include "app/BridgeMenus.h"
#include "app/ConfigurationMenus.h"
#include "app/DiagnosticsMenus.h"
#include "app/FilterMenus.h"
#include "app/LineMenus.h"
#include "app/MulticastMenus.h"
#include "app/PerformanceMenus.h"
#include "app/PvcMenus.h"
#include "app/RelayMenus.h"
#include "app/SystemMenus.h"
#include "dialogs/acl_qos/AddIRLProfileDlg.h"
#include "dialogs/acl_qos/AddScheduleProfileDlg.h"
#include "dialogs/acl_qos/AddUpstreamDlg.h"
#include "dialogs/acl_qos/Downstream1pToTrafficClassDlg.h"
#include "dialogs/acl_qos/DownstreamDSCPTo1pDlg.h"
#include "dialogs/acl_qos/GlobalACLConfigurationDlg.h"
#include "dialogs/acl_qos/IRLProfileDlg.h"
#include "dialogs/acl_qos/PortACLConfigurationDlg.h"
#include "dialogs/acl_qos/ScheduleProfileDlg.h"
#include "dialogs/acl_qos/UpstreamDlg.h"
#include "dialogs/alarm/ActiveAlarmDlg.h"
#include "dialogs/alarm/ActiveAlarmLogDlg.h"
#include "dialogs/alarm/ActiveAlarmProfileDlg.h"
#include "dialogs/alarm/AlarmIOControlDlg.h"
#include "dialogs/alarm/AlarmProfileDlg.h"
#include "dialogs/alarm/AlarmSensorDlg.h"
#include "dialogs/alarm/TrapStatisticsDlg.h"
#include "dialogs/alarm/TrapsConfigurationDlg.h"
#include "dialogs/bridge/AddEthernetDlg.h"
#include "dialogs/bridge/BridgeInformationDlg.h"
#include "dialogs/bridge/BridgeStatusDlg.h"
#include "dialogs/bridge/EnableDisableEthernetPortDlg.h"
#include "dialogs/bridge/EthernetPortConfigurationDlg.h"
#include "dialogs/bridge/GVRPPortsDlg.h"
#include "dialogs/bridge/LimitMACNumberDlg.h"
#include "dialogs/bridge/MulticastForwardingTableDlg.h"
#include "dialogs/bridge/RSTPConfigurationDlg.h"
#include "dialogs/bridge/SpanningTreeProtocolDlg.h"
#include "dialogs/bridge/UnicastForwardingTableDlg.h"
#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/bridge/VLANPortDlg.h"
#include "dialogs/bridge/VLANSetConfigurationDlg.h"
#include "dialogs/bridge/VLANViewConfigurationDlg.h"
#include "dialogs/common/PortChoice.h"
#include "dialogs/diagnostics/AllocationTableDlg.h"
#include "dialogs/diagnostics/DELTRunReportDlg.h"
#include "dialogs/diagnostics/OAMTestDlg.h"
#include "dialogs/diagnostics/SELTTestDlg.h"
#include "dialogs/filter/AddFilterRuleDlg.h"
#include "dialogs/filter/AddFilterSubRuleDlg.h"
#include "dialogs/filter/AddICMPSubRuleDlg.h"
#include "dialogs/filter/AddIGMPSubRuleDlg.h"
#include "dialogs/filter/AddIPSubRuleDlg.h"
#include "dialogs/filter/AddMappingTableDlg.h"
#include "dialogs/filter/AddPPPSubRuleDlg.h"
#include "dialogs/filter/AddTCPSubRuleDlg.h"
#include "dialogs/filter/AddUDPSubRuleDlg.h"
#include "dialogs/filter/FilterHelpDlg.h"
#include "dialogs/filter/FilterRuleDlg.h"
#include "dialogs/filter/FilterSubRuleDlg.h"
#include "dialogs/filter/FilterViewRuleDlg.h"
#include "dialogs/filter/FilterWizardDlg.h"
#include "dialogs/filter/FilterWizardDlg10.h"
#include "dialogs/filter/FilterWizardDlg2.h"
#include "dialogs/filter/FilterWizardDlg3.h"
#include "dialogs/filter/FilterWizardSelectSubRuleDlg.h"
#include "dialogs/filter/InterfaceMappingToRuleDlg.h"
#include "dialogs/line/AddDSLProfileDlg.h"
#include "dialogs/line/AddProfileDlg.h"
#include "dialogs/line/DSLProfileConfigurationDlg.h"
#include "dialogs/line/DSLProfileMappingDlg.h"
#include "dialogs/line/DatabaseLineProfileImplementDlg.h"
#include "dialogs/line/EnableDisablePortDlg.h"
#include "dialogs/line/LCTDynamicLineProfileManagement.h"
#include "dialogs/line/LineProfileDlg.h"
#include "dialogs/line/PortProfileDlg.h"
#include "dialogs/line/PowerManagementDlg.h"
#include "dialogs/line/ProfileImplementDlg.h"
#include "dialogs/multicast/AddMVRChannelDlg.h"
#include "dialogs/multicast/AddMulticastProfileDlg.h"
#include "dialogs/multicast/IGMPSnoopingDlg.h"
#include "dialogs/multicast/MVRChannelConfigurationDlg.h"
#include "dialogs/multicast/MVRVLANViewDlg.h"
#include "dialogs/multicast/MulticastProfileConfigurationDlg.h"
#include "dialogs/multicast/MulticastProfileMappingDlg.h"
#include "dialogs/multicast/PVCMVRStatusDlg.h"
#include "dialogs/performance/ChannelInformationDlg.h"
#include "dialogs/performance/ChannelPerformanceDlg.h"
#include "dialogs/performance/LinePerformanceDlg.h"
#include "dialogs/performance/LineStatusDlg.h"
#include "dialogs/performance/NetworkUplinkStatusDlg.h"
#include "dialogs/performance/PhysicalLayerStatusDlg.h"
#include "dialogs/pvc/IPoARouteDlg.h"
#include "dialogs/pvc/ModifyPriorityDlg.h"
#include "dialogs/pvc/PVCManagementDlg.h"
#include "dialogs/pvc/PVCStatisticsDlg.h"
#include "dialogs/pvc/PortAddDlg.h"
#include "dialogs/relay/DHCPPPPOERelayDlg.h"
#include "dialogs/relay/DHCPRelayAgentDlg.h"
#include "dialogs/relay/DHCPRelayConfigurationDlg.h"
#include "dialogs/relay/PPPoEIntermediateAgentDlg.h"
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
#include "mainwindow/AgentReaddress.h"
#include "mainwindow/BackupRestoreConfigurationDlg.h"
#include "mainwindow/ExitDlg.h"
#include "mainwindow/LoginDlg.h"
#include "mainwindow/VEQEMSUnit.h"
#include "snmp/ui/GlobalFunctionDlg.h"
#include "snmp/ui/WaitingDlg.h"

// The list is a function-local static, built on the first call and the same object on every later
// call, so CreateForms and DestroyForms walk identical entries. The first entry must stay first.
// Its create step constructs the main window but keeps no pointer to it. Every later entry that
// reads VEQ410EMSForm, as the remote CPE entry does, needs the main window to exist already. That
// entry's forget step is empty, so clearing VEQ410EMSForm is not left to the loop in DestroyForms.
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
        OwnedForm<TLimitMACNumberDialog, &LimitMACNumberDialog>("TLimitMACNumberDialog"),
        OwnedForm<TOAMTestDialog, &OAMTestDialog>("TOAMTestDialog"),
        OwnedForm<TSystemSizeInfoDialog, &SystemSizeInfoDialog>("TSystemSizeInfoDialog"),
        OwnedForm<TNetworkUplinkStatusDialog, &NetworkUplinkStatusDialog>("TNetworkUplinkStatusDialog"),
        OwnedForm<TPhysicalLayerStatusDialog, &PhysicalLayerStatusDialog>("TPhysicalLayerStatusDialog"),
        OwnedForm<TChannelInformationDialog, &ChannelInformationDialog>("TChannelInformationDialog"),
        OwnedForm<TBridgingStatusSetupDialog, &BridgingStatusSetupDialog>("TBridgingStatusSetupDialog"),
        OwnedForm<TIGMPSnoopingDialog, &IGMPSnoopingDialog>("TIGMPSnoopingDialog"),
        OwnedForm<TBridgeInformationDialog, &BridgeInformationDialog>("TBridgeInformationDialog"),
        OwnedForm<TSpanningTreeProtocolDialog, &SpanningTreeProtocolDialog>("TSpanningTreeProtocolDialog"),
        OwnedForm<TEthernetPortConfigurationDialog, &EthernetPortConfigurationDialog>(
            "TEthernetPortConfigurationDialog"),
        OwnedForm<TVLANPortDialog, &VLANPortDialog>("TVLANPortDialog"),
        OwnedForm<TGVRPPortsDialog, &GVRPPortsDialog>("TGVRPPortsDialog"),
        OwnedForm<TAddEthernetDialog, &AddEthernetDialog>("TAddEthernetDialog"),
        OwnedForm<TUserPasswordDialog, &UserPasswordDialog>("TUserPasswordDialog"),
        OwnedForm<TAddUserDialog, &AddUserDialog>("TAddUserDialog"),
        OwnedForm<TTrapStatisticsDialog, &TrapStatisticsDialog>("TTrapStatisticsDialog"),
        OwnedForm<TTrapsConfigurationDialog, &TrapsConfigurationDialog>("TTrapsConfigurationDialog"),
        OwnedForm<TAlarmProfileDialog, &AlarmProfileDialog>("TAlarmProfileDialog"),
        OwnedForm<TLineStatusDialog, &LineStatusDialog>("TLineStatusDialog"),
        OwnedForm<TLineProfileDialog, &LineProfileDialog>("TLineProfileDialog"),
        OwnedForm<TPVCManagementDialog, &PVCManagementDialog>("TPVCManagementDialog"),
        OwnedForm<TAddPortDialog, &AddPortDialog>("TAddPortDialog"),
        OwnedForm<TVLANManagementDialog, &VLANManagementDialog>("TVLANManagementDialog"),
        OwnedForm<TVLANSetConfigurationDialog, &VLANSetConfigurationDialog>("TVLANSetConfigurationDialog"),
        OwnedForm<TGlobalACLConfigurationDialog, &GlobalACLConfigurationDialog>("TGlobalACLConfigurationDialog"),
        OwnedForm<TPowerManagementDialog, &PowerManagementDialog>("TPowerManagementDialog"),
        OwnedForm<TDELTRunReportDialog, &DELTRunReportDialog>("TDELTRunReportDialog"),
        OwnedForm<TAllocationTableDialog, &AllocationTableDialog>("TAllocationTableDialog"),
        OwnedForm<TPortACLConfigurationDialog, &PortACLConfigurationDialog>("TPortACLConfigurationDialog"),
        OwnedForm<TFilterRuleDialog, &FilterRuleDialog>("TFilterRuleDialog"),
        OwnedForm<TAddSubRuleDialog, &AddSubRuleDialog>("TAddSubRuleDialog"),
        OwnedForm<TFilterSubRuleDialog, &FilterSubRuleDialog>("TFilterSubRuleDialog"),
        OwnedForm<TAddRuleDialog, &AddRuleDialog>("TAddRuleDialog"),
        OwnedForm<TInterfaceMappingToRuleDialog, &InterfaceMappingToRuleDialog>("TInterfaceMappingToRuleDialog"),
        OwnedForm<TFilterHelpDialog, &FilterHelpDialog>("TFilterHelpDialog"),
        OwnedForm<TAddIPSubRuleDialog, &AddIPSubRuleDialog>("TAddIPSubRuleDialog"),
        OwnedForm<TFilterWizardDialog1, &FilterWizardDialog1>("TFilterWizardDialog1"),
        OwnedForm<TFilterWizardDialog2, &FilterWizardDialog2>("TFilterWizardDialog2"),
        OwnedForm<TFilterWizardSelectSubRuleDialog, &FilterWizardSelectSubRuleDialog>("TFilterWizardSelectSubRuleDialog"),
        OwnedForm<TFilterWizardDialog3, &FilterWizardDialog3>("TFilterWizardDialog3"),
        OwnedForm<TFilterWizardAddMappingDialog, &FilterWizardAddMappingDialog>("TFilterWizardAddMappingDialog"),
        OwnedForm<TAddMappingTableDialog, &AddMappingTableDialog>("TAddMappingTableDialog"),
        OwnedForm<TFilterViewRuleDialog, &FilterViewRuleDialog>("TFilterViewRuleDialog"),
        OwnedForm<TDatabaseLineProfileImplementDialog, &DatabaseLineProfileImplementDialog>(
            "TDatabaseLineProfileImplementDialog"),
        OwnedForm<TAddProfileDialog, &AddProfileDialog>("TAddProfileDialog"),
        OwnedForm<TProfileImplementDialog, &ProfileImplementDialog>("TProfileImplementDialog"),
        OwnedForm<TPortPorfileDialog, &PortPorfileDialog>("TPortPorfileDialog"),
        OwnedForm<TSNMPTrapConfigurationDialog, &SNMPTrapConfigurationDialog>("TSNMPTrapConfigurationDialog"),
        OwnedForm<TSNMPCommunityConfigurationDialog, &SNMPCommunityConfigurationDialog>(
            "TSNMPCommunityConfigurationDialog"),
        OwnedForm<TSNMPHostConfigurationDialog, &SNMPHostConfigurationDialog>("TSNMPHostConfigurationDialog"),
        OwnedForm<TAddCommunityDialog, &AddCommunityDialog>("TAddCommunityDialog"),
        OwnedForm<TAddHostIPAddressDialog, &AddHostIPAddressDialog>("TAddHostIPAddressDialog"),
        OwnedForm<TAddTrapHostIPAddressDialog, &AddTrapHostIPAddressDialog>("TAddTrapHostIPAddressDialog"),
        OwnedForm<TBackupRestoreConfigurationDialog, &BackupRestoreConfigurationDialog>(
            "TBackupRestoreConfigurationDialog"),
        OwnedForm<TLinePerformanceDialog, &LinePerformanceDialog>("TLinePerformanceDialog"),
        OwnedForm<TChannelPerformanceDialog, &ChannelPerformanceDialog>("TChannelPerformanceDialog"),
        OwnedForm<TLCTDynamicProfileManagementDialog, &LCTDynamicProfileManagementDialog>(
            "TLCTDynamicProfileManagementDialog"),
        OwnedForm<TDHCPRelayConfigurationDialog, &DHCPRelayConfigurationDialog>("TDHCPRelayConfigurationDialog"),
        OwnedForm<TRestoreFactoryConfigurationDialog, &RestoreFactoryConfigurationDialog>(
            "TRestoreFactoryConfigurationDialog"),
        {"TRemoteCPEManagementDialog",
         [] {
             // This entry is written out by hand instead of through OwnedForm because it runs a
             // step before construction. It calls ReadCpeProxyCommunityPrefix with the main
             // window's AgentFile path, converted from QString to std::string. Because it reads
             // VEQ410EMSForm, the entry has to stay after the main window's entry.
             ReadCpeProxyCommunityPrefix(VEQ410EMSForm->AgentFile().toStdString());
             // The dialog is constructed with the main window as its argument. The forget step
             // below only sets the pointer to nullptr, because DestroyForms deletes the main
             // window, and with it the dialogs it owns, before any forget step runs.
             RemoteCPEManagementDialog = new TRemoteCPEManagementDialog(VEQ410EMSForm);
         },
         [] { RemoteCPEManagementDialog = nullptr; }},
        OwnedForm<TWaitingDialog, &WaitingDialog>("TWaitingDialog"),
        OwnedForm<TSELTTestDialog, &SELTTestDialog>("TSELTTestDialog"),
        OwnedForm<TVLANViewConfigurationDialog, &VLANViewConfigurationDialog>("TVLANViewConfigurationDialog"),
        OwnedForm<TEnableDisablePortDialog, &EnableDisablePortDialog>("TEnableDisablePortDialog"),
        OwnedForm<TPVCStatisticsDialog, &PVCStatisticsDialog>("TPVCStatisticsDialog"),
        OwnedForm<TGlobalFunctionDialog, &GlobalFunctionDialog>("TGlobalFunctionDialog"),
        OwnedForm<TModifyPvcPriorityDlg, &ModifyPvcPriorityDlg>("TModifyPvcPriorityDlg"),
        OwnedForm<TAddIGMPSubRuleDialog, &AddIGMPSubRuleDialog>("TAddIGMPSubRuleDialog"),
        OwnedForm<TAddICMPSubRuleDialog, &AddICMPSubRuleDialog>("TAddICMPSubRuleDialog"),
        OwnedForm<TAddTCPSubRuleDialog, &AddTCPSubRuleDialog>("TAddTCPSubRuleDialog"),
        OwnedForm<TAddUDPSubRuleDialog, &AddUDPSubRuleDialog>("TAddUDPSubRuleDialog"),
        OwnedForm<TAddPPPSubRuleDialog, &AddPPPSubRuleDialog>("TAddPPPSubRuleDialog"),
        OwnedForm<TDSLProfileConfigurationDialog, &DSLProfileConfigurationDialog>("TDSLProfileConfigurationDialog"),
        OwnedForm<TAddDSLProfileDialog, &AddDSLProfileDialog>("TAddDSLProfileDialog"),
        OwnedForm<TDSLProfileMappingDialog, &DSLProfileMappingDialog>("TDSLProfileMappingDialog"),
        OwnedForm<TEnableDisableEthernetPortDialog, &EnableDisableEthernetPortDialog>(
            "TEnableDisableEthernetPortDialog"),
        OwnedForm<TVLANModeConfigurationDialog, &VLANModeConfigurationDialog>("TVLANModeConfigurationDialog"),
        OwnedForm<TSNTPProtocolConfigurationDialog, &SNTPProtocolConfigurationDialog>(
            "TSNTPProtocolConfigurationDialog"),
        OwnedForm<TAddSNTPServerIPDialog, &AddSNTPServerIPDialog>("TAddSNTPServerIPDialog"),
        OwnedForm<TRSTPConfigurationDialog, &RSTPConfigurationDialog>("TRSTPConfigurationDialog"),
        OwnedForm<TActiveAlarmProfileDialog, &ActiveAlarmProfileDialog>("TActiveAlarmProfileDialog"),
        OwnedForm<TDHCPPPPOERelayDialog, &DHCPPPPOERelayDialog>("TDHCPPPPOERelayDialog"),
        OwnedForm<TActiveAlarmDialog, &ActiveAlarmDialog>("TActiveAlarmDialog"),
        OwnedForm<TActiveAlarmLogDialog, &ActiveAlarmLogDialog>("TActiveAlarmLogDialog"),
        OwnedForm<TDHCPRelayAgentDialog, &DHCPRelayAgentDialog>("TDHCPRelayAgentDialog"),
        OwnedForm<TPPPoEIntermediateAgentDialog, &PPPoEIntermediateAgentDialog>("TPPPoEIntermediateAgentDialog"),
        OwnedForm<TUnicastForwardingTableDialog, &UnicastForwardingTableDialog>("TUnicastForwardingTableDialog"),
        OwnedForm<TMulticastForwardingTableDialog, &MulticastForwardingTableDialog>(
            "TMulticastForwardingTableDialog"),
        OwnedForm<TMVRChannelConfigurationDialog, &MVRChannelConfigurationDialog>("TMVRChannelConfigurationDialog"),
        OwnedForm<TAddMVRChannelDialog, &AddMVRChannelDialog>("TAddMVRChannelDialog"),
        OwnedForm<TPVCMVRStatusDialog, &PVCMVRStatusDialog>("TPVCMVRStatusDialog"),
        OwnedForm<TMVRVLANViewDialog, &MVRVLANViewDialog>("TMVRVLANViewDialog"),
        OwnedForm<TMulticastProfileConfigurationDialog, &MulticastProfileConfigurationDialog>(
            "TMulticastProfileConfigurationDialog"),
        OwnedForm<TAddMulticastProfileDialog, &AddMulticastProfileDialog>("TAddMulticastProfileDialog"),
        OwnedForm<TMulticastProfileMappingDialog, &MulticastProfileMappingDialog>("TMulticastProfileMappingDialog"),
        OwnedForm<TConfigurationCollectionDialog, &ConfigurationCollectionDialog>("TConfigurationCollectionDialog"),
        OwnedForm<TLoadConfigurationDialog, &LoadConfigurationDialog>("TLoadConfigurationDialog"),
        OwnedForm<TTempThresholdDialog, &TempThresholdDialog>("TTempThresholdDialog"),
        OwnedForm<TAlarmIOControlDialog, &AlarmIOControlDialog>("TAlarmIOControlDialog"),
        OwnedForm<TAlarmSensorDialog, &AlarmSensorDialog>("TAlarmSensorDialog"),
        OwnedForm<TIPoARouteDialog, &IPoARouteDialog>("TIPoARouteDialog"),
        OwnedForm<TRemoteDSLAMDialog, &RemoteDSLAMDialog>("TRemoteDSLAMDialog"),
        OwnedForm<TIRLProfileDialog, &IRLProfileDialog>("TIRLProfileDialog"),
        OwnedForm<TScheduleProfileDialog, &ScheduleProfileDialog>("TScheduleProfileDialog"),
        OwnedForm<TAddIRLProfileDialog, &AddIRLProfileDialog>("TAddIRLProfileDialog"),
        OwnedForm<TAddScheduleProfileDialog, &AddScheduleProfileDialog>("TAddScheduleProfileDialog"),
        OwnedForm<TDownstream1pToTrafficClassDialog, &Downstream1pToTrafficClassDialog>(
            "TDownstream1pToTrafficClassDialog"),
        OwnedForm<TDownstreamDSCPTo1pDialog, &DownstreamDSCPTo1pDialog>("TDownstreamDSCPTo1pDialog"),
        OwnedForm<TUpstreamDialog, &UpstreamDialog>("TUpstreamDialog"),
        OwnedForm<TAddUpstreamDialog, &AddUpstreamDialog>("TAddUpstreamDialog"),
    };
    // Callers get a reference to the static list, never a copy, and the list is const, so no entry
    // changes after the first call.
    return order;
}

// Returns the current value of VEQ410EMSForm without any check, so callers get the main window
// only after the first create step has run.
QWidget* FormOwner() { return VEQ410EMSForm; }

void CreateForms()
{
    // Creation follows list order exactly, so a dialog whose construction uses another form must
    // come after that form in FormCreationOrder, as the remote CPE entry comes after the main
    // window.
    for (const FormCreation& form : FormCreationOrder())
        form.create();
    // Connecting last means every create step has run before any item is wired to a handler that
    // reads a global dialog pointer.
    ConnectForms();
}

// Installs the port opener, then wires the agent list and each menu group to the main window,
// passing every group the same form reference. DestroyForms explicitly undoes only the port
// opener, the system menus and the agent list access.
void ConnectForms()
{
    // The lambda reads OpenedFromPortPopup and SelectedPort each time it is called, not once here,
    // so it follows what the menu handlers set just before showing a dialog. For example, the
    // pop-up alarm profile item sets the flag to 1, and the opener then yields {true,
    // SelectedPort}. The main-menu item sets 0, and the opener yields {false, SelectedPort}. Any
    // other flag value also yields false, since only 1 compares equal.
    InstallPortOpener([] { return PortOpener{OpenedFromPortPopup == 1, SelectedPort}; });
    // The agent list access is connected before any menu group. DestroyForms disconnects it right
    // after the system menus, the reverse of the order here.
    ConnectAgentListAccess(*VEQ410EMSForm);
    // The system menus are the only menu group with a matching disconnect call in DestroyForms.
    ConnectSystemMenus(*VEQ410EMSForm);
    ConnectAccessMenus(*VEQ410EMSForm);
    ConnectConfigurationMenus(*VEQ410EMSForm);
    ConnectLineMenus(*VEQ410EMSForm);
    ConnectPvcMenus(*VEQ410EMSForm);
    // The alarm group's profile handlers set OpenedFromPortPopup, which the opener installed above
    // reads at call time.
    ConnectAlarmMenus(*VEQ410EMSForm);
    ConnectPerformanceMenus(*VEQ410EMSForm);
    ConnectDiagnosticsMenus(*VEQ410EMSForm);
    // The bridge group reads SelectedPort and the port count at click time to pick an uplink in a
    // dialog's port list, and it also sets OpenedFromPortPopup for the opener.
    ConnectBridgeMenus(*VEQ410EMSForm);
    ConnectFilterMenus(*VEQ410EMSForm);
    ConnectRelayMenus(*VEQ410EMSForm);
    ConnectMulticastMenus(*VEQ410EMSForm);
    ConnectAclQosMenus(*VEQ410EMSForm);
}

// Tears down in the opposite direction to CreateForms and ConnectForms. The two disconnects and
// the empty port opener come first, while the main window and its dialogs still exist, so the
// opener and those two connections are gone before the objects they refer to. The main window is
// then deleted, taking the dialogs it owns with it. Only after that are the global pointers
// cleared by the forget steps.
void DestroyForms()
{
    DisconnectSystemMenus();
    DisconnectAgentListAccess();
    // An empty opener replaces the lambda installed by ConnectForms, so nothing reads
    // OpenedFromPortPopup or SelectedPort through it once the forms are gone.
    InstallPortOpener({});
    // The first entry's forget step is empty, so the loop below does not clear VEQ410EMSForm
    // itself.
    delete VEQ410EMSForm;
    // The forget steps run in creation order, not reversed. For the remote CPE entry, forgetting
    // only sets the pointer to nullptr and deletes nothing, since deleting the main window above
    // has already taken the dialog with it.
    for (const FormCreation& form : FormCreationOrder())
        form.forget();
}
