// Start-up creates every form of the program once, in its fixed order, the main window first,
// each kept in its global under its own name.

#include <QString>
#include <QWidget>

#include "ProgramFixture.h"
#include "app/FormList.h"

namespace {

// The class names in the order start-up creates the forms. Entry 0 is the main window. Every later
// entry's global is that name with its first character dropped, so the leading T of each name
// matters to the second test.
const char* const StartUpOrder[] = {
    "TVEQ410EMSForm", "TAddAgentDlg", "TAboutBox", "TExitEMSDlg", "TSystemGeneralInfoDlg", "TCommitDialog",
    "TRebootDialog", "TSystemStatisticsInfoDialog", "TLimitMACNumberDialog", "TOAMTestDialog",
    "TSystemSizeInfoDialog", "TNetworkUplinkStatusDialog", "TPhysicalLayerStatusDialog",
    "TChannelInformationDialog", "TBridgingStatusSetupDialog", "TIGMPSnoopingDialog",
    "TBridgeInformationDialog", "TSpanningTreeProtocolDialog", "TEthernetPortConfigurationDialog",
    "TVLANPortDialog", "TGVRPPortsDialog", "TAddEthernetDialog", "TUserPasswordDialog", "TAddUserDialog",
    "TTrapStatisticsDialog", "TTrapsConfigurationDialog", "TAlarmProfileDialog", "TLineStatusDialog",
    "TLineProfileDialog", "TPVCManagementDialog", "TAddPortDialog", "TVLANManagementDialog",
    "TVLANSetConfigurationDialog", "TGlobalACLConfigurationDialog", "TPowerManagementDialog",
    "TDELTRunReportDialog", "TAllocationTableDialog", "TPortACLConfigurationDialog", "TFilterRuleDialog",
    "TAddSubRuleDialog", "TFilterSubRuleDialog", "TAddRuleDialog", "TInterfaceMappingToRuleDialog",
    "TFilterHelpDialog", "TAddIPSubRuleDialog", "TFilterWizardDialog1", "TFilterWizardDialog2",
    "TFilterWizardSelectSubRuleDialog", "TFilterWizardDialog3", "TFilterWizardAddMappingDialog",
    "TAddMappingTableDialog", "TFilterViewRuleDialog", "TDatabaseLineProfileImplementDialog",
    "TAddProfileDialog", "TProfileImplementDialog", "TPortPorfileDialog", "TSNMPTrapConfigurationDialog",
    "TSNMPCommunityConfigurationDialog", "TSNMPHostConfigurationDialog", "TAddCommunityDialog",
    "TAddHostIPAddressDialog", "TAddTrapHostIPAddressDialog", "TBackupRestoreConfigurationDialog",
    "TLinePerformanceDialog", "TChannelPerformanceDialog", "TLCTDynamicProfileManagementDialog",
    "TDHCPRelayConfigurationDialog", "TRestoreFactoryConfigurationDialog", "TRemoteCPEManagementDialog",
    "TWaitingDialog", "TSELTTestDialog", "TVLANViewConfigurationDialog", "TEnableDisablePortDialog",
    "TPVCStatisticsDialog", "TGlobalFunctionDialog", "TModifyPvcPriorityDlg", "TAddIGMPSubRuleDialog",
    "TAddICMPSubRuleDialog", "TAddTCPSubRuleDialog", "TAddUDPSubRuleDialog", "TAddPPPSubRuleDialog",
    "TDSLProfileConfigurationDialog", "TAddDSLProfileDialog", "TDSLProfileMappingDialog",
    "TEnableDisableEthernetPortDialog", "TVLANModeConfigurationDialog", "TSNTPProtocolConfigurationDialog",
    "TAddSNTPServerIPDialog", "TRSTPConfigurationDialog", "TActiveAlarmProfileDialog", "TDHCPPPPOERelayDialog",
    "TActiveAlarmDialog", "TActiveAlarmLogDialog", "TDHCPRelayAgentDialog", "TPPPoEIntermediateAgentDialog",
    "TUnicastForwardingTableDialog", "TMulticastForwardingTableDialog", "TMVRChannelConfigurationDialog",
    "TAddMVRChannelDialog", "TPVCMVRStatusDialog", "TMVRVLANViewDialog", "TMulticastProfileConfigurationDialog",
    "TAddMulticastProfileDialog", "TMulticastProfileMappingDialog", "TConfigurationCollectionDialog",
    "TLoadConfigurationDialog", "TTempThresholdDialog", "TAlarmIOControlDialog", "TAlarmSensorDialog",
    "TIPoARouteDialog", "TRemoteDSLAMDialog", "TIRLProfileDialog", "TScheduleProfileDialog",
    "TAddIRLProfileDialog", "TAddScheduleProfileDialog", "TDownstream1pToTrafficClassDialog",
    "TDownstreamDSCPTo1pDialog", "TUpstreamDialog", "TAddUpstreamDialog",
};

// Compares the whole of FormCreationOrder with the array as two vectors, so a missing, extra,
// duplicated or reordered entry fails with both lists printed. It needs no running program.
TEST(FormListTest, TheListIsTheStartUpOrder)
{
    // Each className becomes a std::string, so the vectors compare by text and not by pointer.
    std::vector<std::string> listed;
    for (const FormCreation& form : FormCreationOrder())
        listed.push_back(form.className);
    EXPECT_EQ(listed, std::vector<std::string>(std::begin(StartUpOrder), std::end(StartUpOrder)));
}

TEST_F(ProgramTest, EveryFormIsCreatedOnceUnderItsName)
{
    // The main window is checked by its objectName here because the loop below starts at 1 and
    // never looks at entry 0.
    StartProgram("KWO_L_DC");
    ASSERT_EQ(form->objectName(), "VEQ410EMSForm");
    // For example, "TAboutBox" + 1 is "AboutBox", and exactly one direct child of the main window
    // must carry that name.
    for (size_t i = 1; i < std::size(StartUpOrder); ++i) {
        // The global is the class name without its leading T.
        const QString name = QString::fromLatin1(StartUpOrder[i] + 1);
        // Only widgets parented directly to the main window count, so a same-named widget deeper
        // inside some form is not found. A count of 0 or 2 fails and names the form.
        const QList<QWidget*> found = form->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
    }
}

}  // namespace
