// Every item of the main menu and of the six pop-up menus, against a table of what it must do:
// the form it opens (and how it sets the port flag first), the action it runs, or nothing; the
// port a port's pop-up item opens its form on; and
// how it stands after start-up (hidden, disabled, enabled only on three-uplink models). The
// table and the menus must name the same items, so that no item is forgotten on either side.
// Every form of the start-up list has a way to it: an item, a button of another form, or a
// short list of forms the program shows on its own or offers to nobody.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "ProgramFixture.h"
#include "snmp/AgentState.h"
#include "app/FormList.h"
#include "mainwindow/AgentListView.h"
#include "mainwindow/MenuTree.h"
#include "tools/devicesim/MulticastModule.h"

namespace {

using platform::ui::UserDialogRecorder;

// Bit flags for an item's standing after start-up. Shown is zero, so a row that sets no bit
// expects an item that is visible and enabled. Invisible and Off can be combined: Invisible|Off is
// 3. ThreeUplinkOnly (4) expects the item to be enabled on a three-uplink model and disabled on a
// two-uplink one.
enum Standing : unsigned { Shown = 0, Invisible = 1, Off = 2, ThreeUplinkOnly = 4 };
// Combining two flags yields a plain unsigned rather than a Standing. This is why
// MenuRow::standing is unsigned and can hold Invisible|Off.
constexpr unsigned operator|(Standing a, Standing b) { return unsigned(a) | unsigned(b); }

// What an item does when it is triggered. ExpectDone checks each kind in its own way. Structure
// rows are never triggered.
enum Does {
    Structure,      // a sub-menu or a separator
    Show,           // shows the form
    ShowFromMain,   // sets the port flag to 0, then shows the form
    ShowFromPopup,  // sets the port flag to 1, then shows the form
    Nothing,
    AsksToDelete,   // asks before it deletes the selected agent
    SavesAgents,    // writes the agent file
    OpensPing,      // opens the ping window of the selected agent
    SavesAlarms,    // writes the alarm list and says where
    ClearsAlarms,
    AsksForFile,    // configuration backup or restore: asks for the file first
    RepliesTest,    // the SNMP reply test of the current agent
};

// One row for each menu item. The pair of menu and item names must match the menus the program
// builds exactly, and the item name is how the walk test finds the action.
struct MenuRow {
    const char* menu;
    const char* item;
    unsigned standing;
    // Picks the branch of ExpectDone that judges what the item did.
    Does does;
    // Null for every kind except the three Show kinds. IsPortPopup and EveryFormHasAWayToIt rely
    // on that null to skip rows.
    const char* form;  // the form's global, for the Show kinds
};

// Rows run in table order, and each row resets the recorder and the port flag before its item
// fires, so the order does not change any row's outcome. The same form may appear under several
// menus; set membership in the way-to-it test absorbs the repeats.
const MenuRow Menus[] = {
    {"MainMenuAgent", "MainMenuAddanAgent", Shown, Show, "AddAgentDlg"},
    {"MainMenuAgent", "MainMenuDeleteanAgent", Shown, AsksToDelete, nullptr},
    {"MainMenuAgent", "MainMenuSaveAgentConfiguration", Shown, SavesAgents, nullptr},
    {"MainMenuAgent", "MainMenuPinganAgent", Shown, OpensPing, nullptr},
    {"MainMenuSystem", "MainMenuGeneralInformation", Shown, Show, "SystemGeneralInfoDlg"},
    {"MainMenuSystem", "MainMenuUserandPassword", Shown, Show, "UserPasswordDialog"},
    {"MainMenuSystem", "MainMenuSystemStatisticsInfo", Shown, Show, "SystemStatisticsInfoDialog"},
    {"MainMenuSystem", "MainMenuBridgingStatusSetup", Shown, Show, "BridgingStatusSetupDialog"},
    {"MainMenuSystem", "MainMenuSizeInformation", Shown, Show, "SystemSizeInfoDialog"},
    {"MainMenuSystem", "MainMenuVLANModeConfiguration", Invisible, Show, "VLANModeConfigurationDialog"},
    {"MainMenuSystem", "N10", Invisible, Structure, nullptr},
    {"MainMenuSystem", "MainMenuBackupConfiguration", Invisible, AsksForFile, nullptr},
    {"MainMenuSystem", "MainMenuRestoreConfiguration", Invisible, AsksForFile, nullptr},
    {"MainMenuSystem", "N13", Shown, Structure, nullptr},
    {"MainMenuSystem", "MainMenuCommit", Shown, Show, "CommitDialog"},
    {"MainMenuSystem", "MainMenuReboot", Shown, Show, "RebootDialog"},
    {"MainMenuSystem", "N1", Shown, Structure, nullptr},
    {"MainMenuSystem", "RestoreFactoryConfiguration1", Shown, Show, "RestoreFactoryConfigurationDialog"},
    {"MainMenuConfiguration", "MainMenuEthernetinterface", Shown, Show, "EthernetPortConfigurationDialog"},
    {"MainMenuConfiguration", "MainMenuEnableDisableEthernetport", Shown, Show, "EnableDisableEthernetPortDialog"},
    {"MainMenuConfiguration", "MainMenuPVCmanagement", Shown, Show, "PVCManagementDialog"},
    {"MainMenuConfiguration", "MainMenuEnableDisableport", Shown, ShowFromMain, "EnableDisablePortDialog"},
    {"MainMenuConfiguration", "MainMenuDSLProfileConfiguration", Shown, Show, "DSLProfileConfigurationDialog"},
    {"MainMenuConfiguration", "MainMenuDSLProfileMapping", Shown, Show, "DSLProfileMappingDialog"},
    {"MainMenuConfiguration", "MainMenuLineprofile", Invisible|Off, ShowFromMain, "LineProfileDialog"},
    {"MainMenuConfiguration", "MainMenuPowerManagement", Shown, ShowFromMain, "PowerManagementDialog"},
    {"MainMenuConfiguration", "MainMenuAlarmProfileConfiguration", Shown, ShowFromMain, "AlarmProfileDialog"},
    {"MainMenuConfiguration", "MainMenuActiveAlarmProfile", Shown, Show, "ActiveAlarmProfileDialog"},
    {"MainMenuConfiguration", "MainMenuAlarmIOControl", ThreeUplinkOnly, Show, "AlarmIOControlDialog"},
    {"MainMenuConfiguration", "MainMenuTemperatureThreshold", ThreeUplinkOnly, Show, "TempThresholdDialog"},
    {"MainMenuConfiguration", "MainMenuTrapsconfiguration", Invisible|Off, Show, "TrapsConfigurationDialog"},
    {"MainMenuConfiguration", "N9", Shown, Structure, nullptr},
    {"MainMenuConfiguration", "MainMenuDatabaseManagament", Invisible|Off, Structure, nullptr},
    {"MainMenuConfiguration", "MainMenuDatabaseLineProfileConfiguration", Invisible, Nothing, nullptr},
    {"MainMenuConfiguration", "MainMenuProfileImplement", Invisible, Nothing, nullptr},
    {"MainMenuConfiguration", "N12", Invisible, Structure, nullptr},
    {"MainMenuConfiguration", "MainMenuSNMPCommunityConfiguration", Shown, Show, "SNMPCommunityConfigurationDialog"},
    {"MainMenuConfiguration", "MainMenuSNMPHostConfiguration", Shown, Show, "SNMPHostConfigurationDialog"},
    {"MainMenuConfiguration", "MainMenuSNMPTrapConfiguration", Shown, Show, "SNMPTrapConfigurationDialog"},
    {"MainMenuConfiguration", "N3", Shown, Structure, nullptr},
    {"MainMenuConfiguration", "MainMenuVLANManagement", Shown, Structure, nullptr},
    {"MainMenuConfiguration", "MainMenuCurrentVLAN", Shown, Show, "VLANManagementDialog"},
    {"MainMenuConfiguration", "MainMenuIPoARoute", ThreeUplinkOnly, Show, "IPoARouteDialog"},
    {"MainMenuConfiguration", "MainMenuVLANPorts", Shown, Show, "VLANPortDialog"},
    {"MainMenuConfiguration", "MainMenuGVRPPortsManagement", Invisible|Off, Nothing, nullptr},
    {"MainMenuConfiguration", "MainMneuLimitMACnumber", Shown, ShowFromMain, "LimitMACNumberDialog"},
    {"MainMenuConfiguration", "MainMenuSpanningtreeprotocol", Shown, Show, "SpanningTreeProtocolDialog"},
    {"MainMenuConfiguration", "MainMenuRSTPConfiguration", Shown, Show, "RSTPConfigurationDialog"},
    {"MainMenuConfiguration", "MainMenuBridgeinformation", Shown, Show, "BridgeInformationDialog"},
    {"MainMenuConfiguration", "MainMenuIGMPSnooping", Shown, ShowFromMain, "IGMPSnoopingDialog"},
    {"MainMenuConfiguration", "MainMenuSNTPProtocolConfiguration", Shown, Show, "SNTPProtocolConfigurationDialog"},
    {"MainMenuConfiguration", "MainMenuDHCPPPPOERelay", Shown, Show, "DHCPPPPOERelayDialog"},
    {"MainMenuConfiguration", "MainMenuMVRChannelMulticastVLAN", Shown, Show, "MVRChannelConfigurationDialog"},
    {"MainMenuConfiguration", "MainMenuMVRPVCStatusConfiguration", Shown, Show, "PVCMVRStatusDialog"},
    {"MainMenuConfiguration", "MainMenuMulticastProfileConfiguration", Shown, Show, "MulticastProfileConfigurationDialog"},
    {"MainMenuConfiguration", "MainMenuMulticastProfileMapping", Shown, Show, "MulticastProfileMappingDialog"},
    {"MainMenuConfiguration", "MainMenuConfigurationCollection", Shown, Show, "ConfigurationCollectionDialog"},
    {"MainMenuConfiguration", "MainMenuLoadConfigurationFile", Shown, Show, "LoadConfigurationDialog"},
    {"MainMenuConfiguration", "MainMenuRemoteDSLAM", ThreeUplinkOnly, Show, "RemoteDSLAMDialog"},
    {"MainMenuConfiguration", "DHCPRelayConfiguration1", Invisible|Off, Show, "DHCPRelayConfigurationDialog"},
    {"MainMenuConfiguration", "N11", Invisible, Structure, nullptr},
    {"MainMenuConfiguration", "MainMenuRemoteCPEManagement", Invisible|Off, Show, "RemoteCPEManagementDialog"},
    {"MainMenuFilter", "MainMenuFilterWizard", Invisible|Off, Nothing, nullptr},
    {"MainMenuFilter", "MainMenuFilterConfiguration", Shown, Structure, nullptr},
    {"MainMenuFilter", "MainMenuFilterRule", Shown, Show, "FilterRuleDialog"},
    {"MainMenuFilter", "MainMenuFilterSubRule", Shown, Show, "FilterSubRuleDialog"},
    {"MainMenuFilter", "MainMenuFilterMapping", Shown, Show, "InterfaceMappingToRuleDialog"},
    {"MainMenuFilter", "MainMenuGlobalAccessControlList", Shown, Show, "GlobalACLConfigurationDialog"},
    {"MainMenuFilter", "MainMenuPerPortAccessControlList", Shown, ShowFromMain, "PortACLConfigurationDialog"},
    {"MainMenuFilter", "MainMenuIRLProfile", ThreeUplinkOnly, Show, "IRLProfileDialog"},
    {"MainMenuFilter", "MainMenuScheduleProfile", ThreeUplinkOnly, Show, "ScheduleProfileDialog"},
    {"MainMenuFilter", "MainMenuQoS", ThreeUplinkOnly, Structure, nullptr},
    {"MainMenuFilter", "MainMenuQoSUpstream", Shown, Show, "UpstreamDialog"},
    {"MainMenuFilter", "MainMenuQoSDownstreamDSCPto1P", Shown, Show, "DownstreamDSCPTo1pDialog"},
    {"MainMenuFilter", "MainMenuQoSDownstream1PtoClass", Shown, Show, "Downstream1pToTrafficClassDialog"},
    {"MainMenuPerformance", "MainMenuLinestatus", Shown, ShowFromMain, "LineStatusDialog"},
    {"MainMenuPerformance", "MainMenuPhysicalLayerInformation", Shown, ShowFromMain, "PhysicalLayerStatusDialog"},
    {"MainMenuPerformance", "MainMenuTrapStatistics", Invisible, Show, "TrapStatisticsDialog"},
    {"MainMenuPerformance", "N8", Shown, Structure, nullptr},
    {"MainMenuPerformance", "MainMenuLinePerformance", Shown, ShowFromMain, "LinePerformanceDialog"},
    {"MainMenuPerformance", "MainMenuChannelPerformance", Shown, ShowFromMain, "ChannelPerformanceDialog"},
    {"MainMenuPerformance", "MainMenuDSLline", Invisible, Structure, nullptr},
    {"MainMenuPerformance", "MainMenuChannelInformation", Shown, Show, "ChannelInformationDialog"},
    {"MainMenuPerformance", "N2", Shown, Structure, nullptr},
    {"MainMenuPerformance", "MainMenuEthernetInterfaceStatistics", Shown, Show, "NetworkUplinkStatusDialog"},
    {"MainMenuPerformance", "MainMenuPVCStatistics", Shown, Show, "PVCStatisticsDialog"},
    {"MainMenuPerformance", "N15", Shown, Structure, nullptr},
    {"MainMenuPerformance", "MainMenuAlarmSensor", ThreeUplinkOnly, Show, "AlarmSensorDialog"},
    {"MainMenuPerformance", "MainMenuActiveAlarm", Shown, Show, "ActiveAlarmDialog"},
    {"MainMenuPerformance", "MainMenuActiveAlarmLog", Shown, Show, "ActiveAlarmLogDialog"},
    {"MainMenuPerformance", "MainMenuUnicastForwardingTable", Shown, Show, "UnicastForwardingTableDialog"},
    {"MainMenuPerformance", "MainMenuMulticastForwardingTable", Shown, Show, "MulticastForwardingTableDialog"},
    {"MainMenuFaultManagement", "MainMenuDELT", Shown, ShowFromMain, "DELTRunReportDialog"},
    {"MainMenuFaultManagement", "MainMenuOAMtest", Shown, ShowFromMain, "OAMTestDialog"},
    {"MainMenuFaultManagement", "MainMenuAllocationTable", Shown, ShowFromMain, "AllocationTableDialog"},
    {"MainMenuFaultManagement", "MainMenuReplyTest", Invisible, RepliesTest, nullptr},
    {"MainMenuFaultManagement", "MainMenuSELTTest", Shown, Show, "SELTTestDialog"},
    {"MainMenuHelp", "MainMenuAbout", Invisible, Show, "AboutBox"},
    {"SelectedAgentListPopupMenu", "PopupMenuAddanAgent", Shown, Show, "AddAgentDlg"},
    {"SelectedAgentListPopupMenu", "PopupMenuDeleteanAgent", Shown, AsksToDelete, nullptr},
    {"SelectedAgentListPopupMenu", "PopupMenuSaveAgentConfiguration", Shown, SavesAgents, nullptr},
    {"SelectedAgentListPopupMenu", "PopupMenuPinganAgent", Shown, OpensPing, nullptr},
    {"UnselectedAgentListPopupMenu", "PopupMenuUnselectedAddanAgent", Shown, Show, "AddAgentDlg"},
    {"UnselectedAgentListPopupMenu", "MenuItem2", Off, AsksToDelete, nullptr},
    {"UnselectedAgentListPopupMenu", "PopupMenuUnselectedSaveAgentConfiguration", Shown, SavesAgents, nullptr},
    {"PortPopupMenu", "Configuration3", Shown, Structure, nullptr},
    {"PortPopupMenu", "PopupMenuLineProfileConfiguration", Invisible, ShowFromPopup, "LineProfileDialog"},
    {"PortPopupMenu", "PopupMenuEnableDisablePort", Shown, ShowFromPopup, "EnableDisablePortDialog"},
    {"PortPopupMenu", "PopupMenuPowerManagement", Shown, ShowFromPopup, "PowerManagementDialog"},
    {"PortPopupMenu", "PopupMenuAlarmProfileConfiguration", Shown, ShowFromPopup, "AlarmProfileDialog"},
    {"PortPopupMenu", "N5", Shown, Structure, nullptr},
    {"PortPopupMenu", "PopupMenuLimitMACNumber", Shown, ShowFromPopup, "LimitMACNumberDialog"},
    {"PortPopupMenu", "PopupMenuIGMPSnooping", Shown, ShowFromPopup, "IGMPSnoopingDialog"},
    {"PortPopupMenu", "FilterACL2", Shown, Structure, nullptr},
    {"PortPopupMenu", "PopupMenuPerPortAccessControlList", Shown, ShowFromPopup, "PortACLConfigurationDialog"},
    {"PortPopupMenu", "Performance2", Shown, Structure, nullptr},
    {"PortPopupMenu", "PopupMenuLineStatus", Shown, ShowFromPopup, "LineStatusDialog"},
    {"PortPopupMenu", "PopupMenuPhysicalLayerInformation", Shown, ShowFromPopup, "PhysicalLayerStatusDialog"},
    {"PortPopupMenu", "PopupMenuTrapStatistics", Invisible, Show, "TrapStatisticsDialog"},
    {"PortPopupMenu", "N14", Shown, Structure, nullptr},
    {"PortPopupMenu", "LinePerformance1", Shown, ShowFromPopup, "LinePerformanceDialog"},
    {"PortPopupMenu", "ChannelPerformance1", Shown, ShowFromPopup, "ChannelPerformanceDialog"},
    {"PortPopupMenu", "DSLline1", Invisible, Structure, nullptr},
    {"PortPopupMenu", "PopupMenuChannelInformation", Shown, Show, "ChannelInformationDialog"},
    {"PortPopupMenu", "Diagnostic1", Shown, Structure, nullptr},
    {"PortPopupMenu", "PopupMenuDELT", Shown, ShowFromPopup, "DELTRunReportDialog"},
    {"PortPopupMenu", "PopupMenuAllocationTable", Shown, ShowFromPopup, "AllocationTableDialog"},
    {"PortPopupMenu", "PopupMenuOAMTest", Shown, ShowFromPopup, "OAMTestDialog"},
    {"AlarmListViewPopupMenu", "MainMenuSaveAlarmList", Shown, SavesAlarms, nullptr},
    {"AlarmListViewPopupMenu", "MainMenuClearAlarmList", Shown, ClearsAlarms, nullptr},
    {"NotPortPopupMenu", "System1", Shown, Structure, nullptr},
    {"NotPortPopupMenu", "PopupGeneralInformation", Shown, Show, "SystemGeneralInfoDlg"},
    {"NotPortPopupMenu", "PopupUserandPassword", Shown, Show, "UserPasswordDialog"},
    {"NotPortPopupMenu", "PopupStatisticsInformation", Shown, Show, "SystemStatisticsInfoDialog"},
    {"NotPortPopupMenu", "PopupBridgingStatusSetup", Shown, Show, "BridgingStatusSetupDialog"},
    {"NotPortPopupMenu", "PopupSystemSizeInformation", Shown, Show, "SystemSizeInfoDialog"},
    {"NotPortPopupMenu", "PopupVLANModeConfiguration", Shown, Show, "VLANModeConfigurationDialog"},
    {"NotPortPopupMenu", "N4", Shown, Structure, nullptr},
    {"NotPortPopupMenu", "PopupCommitConfiguration", Shown, Show, "CommitDialog"},
    {"NotPortPopupMenu", "PopupRebootSystem", Shown, Show, "RebootDialog"},
    {"NotPortPopupMenu", "Configuration1", Shown, Structure, nullptr},
    {"NotPortPopupMenu", "PopupMenuPVCManagement", Shown, Show, "PVCManagementDialog"},
    {"NotPortPopupMenu", "PopupMenuDSLProfileConfiguration", Shown, Show, "DSLProfileConfigurationDialog"},
    {"NotPortPopupMenu", "PopupMenuDSLProfileMapping", Shown, Show, "DSLProfileMappingDialog"},
    {"NotPortPopupMenu", "PopupMenuActiveAlarmProfile", Shown, Show, "ActiveAlarmProfileDialog"},
    {"NotPortPopupMenu", "PopupMenuAlarmIOControl", ThreeUplinkOnly, Show, "AlarmIOControlDialog"},
    {"NotPortPopupMenu", "PopupMenuTemperatureThreshold", ThreeUplinkOnly, Show, "TempThresholdDialog"},
    {"NotPortPopupMenu", "PopupMenuTrapsConfiguration", Invisible|Off, Show, "TrapsConfigurationDialog"},
    {"NotPortPopupMenu", "N6", Shown, Structure, nullptr},
    {"NotPortPopupMenu", "PopupMenuBridgeInformation", Shown, Show, "BridgeInformationDialog"},
    {"NotPortPopupMenu", "VLANManagement1", Shown, Structure, nullptr},
    {"NotPortPopupMenu", "PopupMenuCurrentVLANManagement", Shown, Show, "VLANManagementDialog"},
    {"NotPortPopupMenu", "PopupMenuIPoARoute", ThreeUplinkOnly, Show, "IPoARouteDialog"},
    {"NotPortPopupMenu", "PopupMenuVLANPortsManagement", Shown, Show, "VLANPortDialog"},
    {"NotPortPopupMenu", "PopupMenuGVRPPortsManagement", Invisible, Nothing, nullptr},
    {"NotPortPopupMenu", "PopupMenuSNTPProtocolConfiguration", Shown, Show, "SNTPProtocolConfigurationDialog"},
    {"NotPortPopupMenu", "FilterACL1", Shown, Structure, nullptr},
    {"NotPortPopupMenu", "PopupFilterWizard", Invisible|Off, Nothing, nullptr},
    {"NotPortPopupMenu", "FilterConfiguration1", Shown, Structure, nullptr},
    {"NotPortPopupMenu", "PopupFilterRule", Shown, Show, "FilterRuleDialog"},
    {"NotPortPopupMenu", "PopupFilterSubRule", Shown, Show, "FilterSubRuleDialog"},
    {"NotPortPopupMenu", "PopupFilterMapping", Shown, Show, "InterfaceMappingToRuleDialog"},
    // The global list, as its caption and the main menu's item say.
    {"NotPortPopupMenu", "PopupGlobalAccessControlList", Shown, Show, "GlobalACLConfigurationDialog"},
    {"NotPortPopupMenu", "PopupIRLProfile", ThreeUplinkOnly, Show, "IRLProfileDialog"},
    {"NotPortPopupMenu", "PopupScheduleProfile", ThreeUplinkOnly, Show, "ScheduleProfileDialog"},
    {"NotPortPopupMenu", "PopupQoS", ThreeUplinkOnly, Structure, nullptr},
    {"NotPortPopupMenu", "PopupQoSUpstream", Shown, Show, "UpstreamDialog"},
    {"NotPortPopupMenu", "PopupQoSDownstreamDSCPto1P", Shown, Show, "DownstreamDSCPTo1pDialog"},
    {"NotPortPopupMenu", "PopupQoSDownstream1PtoClass", Shown, Show, "Downstream1pToTrafficClassDialog"},
    {"EthernetPopupMenu", "Configuration2", Shown, Structure, nullptr},
    {"EthernetPopupMenu", "EthernetPopupEnableDisableEthernetPort", Shown, ShowFromPopup, "EnableDisableEthernetPortDialog"},
    {"EthernetPopupMenu", "EthernetPopupMenuEthernetInterface", Shown, Show, "EthernetPortConfigurationDialog"},
    {"EthernetPopupMenu", "N7", Shown, Structure, nullptr},
    {"EthernetPopupMenu", "EthernetPopupMenuLimitMACNumber", Shown, ShowFromPopup, "LimitMACNumberDialog"},
    {"EthernetPopupMenu", "EthernetPopupMenuSpanningTreeProtocol", Shown, Show, "SpanningTreeProtocolDialog"},
    {"EthernetPopupMenu", "EthernetPopupMenuIGMPSnooping", Shown, ShowFromPopup, "IGMPSnoopingDialog"},
    {"EthernetPopupMenu", "EthernetPopupMenuRSTPConfiguration", Shown, ShowFromPopup, "RSTPConfigurationDialog"},
    {"EthernetPopupMenu", "Performance1", Invisible, Structure, nullptr},
    {"EthernetPopupMenu", "EthernetPopupMenuEthernetInterfaceStatistics", Shown, Show, "NetworkUplinkStatusDialog"},
};

// The port each item of the port and Ethernet pop-ups opens its form on, as the form shows it
// once shown: the control, and its text when DSL port 4 or the second uplink was clicked (a
// PVC list shows the port's PVC; the device has one on each port).
struct PortShown {
    // Must name an item of the port or Ethernet pop-up that opens a form, and the pop-up item must
    // have a row here; the first table test checks both directions.
    const char* item;
    // The object name of a QComboBox in the opened form; an item can list several controls, as
    // IGMP snooping does with its start and end port.
    const char* control;
    // Compared with the combo's currentText. "port-4" is what a DSL form shows for SelectedPort 3,
    // and "Ethernet port-2" is what an uplink form shows when SelectedPort is PortCount() + 1.
    const char* text;
};

// A row with "(none)" as its expected text would never match a real combo; "(none)" is written
// only when the control is missing.
const PortShown PortsShown[] = {
    {"PopupMenuLineProfileConfiguration", "LineProfileComboBox1", "port-4"},
    {"PopupMenuEnableDisablePort", "SelectedPortComboBox", "port-4"},
    {"PopupMenuPowerManagement", "PowerManagementComboBox1", "port-4"},
    {"PopupMenuAlarmProfileConfiguration", "AlarmProfileComboBox", "port-4"},
    {"PopupMenuLimitMACNumber", "LimitMACNumberComboBox", "Port4(0/35)"},
    {"PopupMenuIGMPSnooping", "PortStartComboBox", "Port4(0/35)"},
    {"PopupMenuIGMPSnooping", "PortEndComboBox", "Port4(0/35)"},
    {"PopupMenuPerPortAccessControlList", "ACLPortPVCComboBox", "Port4(0/35)"},
    {"PopupMenuLineStatus", "LineStatusComboBox", "port-4"},
    {"PopupMenuPhysicalLayerInformation", "SelectPortComboBox", "port-4"},
    {"PopupMenuTrapStatistics", "TrapStatisticsComboBox", "port-4"},
    {"LinePerformance1", "SelectPortComboBox", "port-4"},
    {"LinePerformance1", "SelectPortComboBox2", "port-4"},
    {"ChannelPerformance1", "SelectPortComboBox", "port-4"},
    {"ChannelPerformance1", "SelectPortComboBox2", "port-4"},
    {"PopupMenuChannelInformation", "SelectPortComboBox", "port-4"},
    {"PopupMenuDELT", "DELTComboBox", "port-4"},
    {"PopupMenuAllocationTable", "AllocationTableComboBox", "port-4"},
    {"PopupMenuOAMTest", "OAMTestComboBox", "Port4(0/35)"},
    {"EthernetPopupEnableDisableEthernetPort", "EthernetPortComboBox", "Ethernet port-2"},
    {"EthernetPopupMenuEthernetInterface", "EthernetInterfaceComboBox", "Ethernet port-2"},
    {"EthernetPopupMenuLimitMACNumber", "LimitMACNumberComboBox", "Ethernet port-2"},
    {"EthernetPopupMenuSpanningTreeProtocol", "STPPortComboBox", "Ethernet port-2"},
    {"EthernetPopupMenuIGMPSnooping", "EthernetComboBox", "Ethernet port-2"},
    {"EthernetPopupMenuRSTPConfiguration", "EthernetPortComboBox", "Ethernet port-2"},
    {"EthernetPopupMenuEthernetInterfaceStatistics", "NetworkUplinkStatusCombo", "Ethernet port-2"},
};

// The forms that a button of another form opens: the form, the form that opens it, the button.
struct ChildRow {
    // The form the button opens, compared with the whole list of modal forms shown after the
    // click.
    const char* form;
    // Must already be reached when its row is read in EveryFormHasAWayToIt: a menu form, or a
    // child listed on an earlier row.
    const char* parent;
    // Object name of a QPushButton inside the parent form.
    const char* button;
};

// Order matters only in the way-to-it test: a child whose parent is itself a child must come after
// its parent's row, otherwise the parent is not yet reached and the test fails.
const ChildRow Children[] = {
    {"AddUserDialog", "UserPasswordDialog", "AddBtn"},
    {"AddEthernetDialog", "EthernetPortConfigurationDialog", "AddBtn"},
    {"AddPortDialog", "PVCManagementDialog", "AddBtn"},
    {"ModifyPvcPriorityDlg", "PVCManagementDialog", "ModifyPriorityBtn"},
    {"AddDSLProfileDialog", "DSLProfileConfigurationDialog", "AddButton"},
    {"AddCommunityDialog", "SNMPCommunityConfigurationDialog", "AddBtn"},
    {"AddHostIPAddressDialog", "SNMPHostConfigurationDialog", "AddBtn"},
    {"AddTrapHostIPAddressDialog", "SNMPTrapConfigurationDialog", "AddBtn"},
    {"VLANSetConfigurationDialog", "VLANManagementDialog", "AddBtn"},
    {"VLANViewConfigurationDialog", "VLANManagementDialog", "ViewBtn"},
    {"AddSNTPServerIPDialog", "SNTPProtocolConfigurationDialog", "AddButton"},
    {"DHCPRelayAgentDialog", "DHCPPPPOERelayDialog", "DRAButton"},
    {"PPPoEIntermediateAgentDialog", "DHCPPPPOERelayDialog", "PIAButton"},
    {"AddMVRChannelDialog", "MVRChannelConfigurationDialog", "AddButton"},
    {"MVRVLANViewDialog", "MVRChannelConfigurationDialog", "ViewButton"},
    {"AddMulticastProfileDialog", "MulticastProfileConfigurationDialog", "AddButton"},
    {"AddRuleDialog", "FilterRuleDialog", "AddBtn"},
    {"FilterViewRuleDialog", "FilterRuleDialog", "ViewBtn"},
    {"AddSubRuleDialog", "FilterSubRuleDialog", "AddEthernetSubRuleBtn"},
    {"AddIPSubRuleDialog", "FilterSubRuleDialog", "AddIPSubRuleBtn"},
    {"AddICMPSubRuleDialog", "FilterSubRuleDialog", "AddICMPSubRuleBtn"},
    {"AddIGMPSubRuleDialog", "FilterSubRuleDialog", "AddIGMPSubRuleBtn"},
    {"AddTCPSubRuleDialog", "FilterSubRuleDialog", "AddTcpSubRuleBtn"},
    {"AddUDPSubRuleDialog", "FilterSubRuleDialog", "AddUdpSubRuleBtn"},
    {"AddPPPSubRuleDialog", "FilterSubRuleDialog", "AddPppSubRuleBtn"},
    {"AddIRLProfileDialog", "IRLProfileDialog", "AddButton"},
    {"AddScheduleProfileDialog", "ScheduleProfileDialog", "AddButton"},
    {"AddUpstreamDialog", "UpstreamDialog", "AddBtn"},
};

// The forms the program shows on its own: the waiting dialog while a list is read, the exit
// question when the window closes, the progress of a backup or restore.
const char* const ShownByTheProgram[] = {"WaitingDialog", "ExitEMSDlg", "BackupRestoreConfigurationDialog"};

// The forms built at start-up and offered to nobody: the helpers' holder, the filter help and
// wizard, the mapping table, the dynamic line profiles, the profile implementation and its scan,
// the port profile view, GVRP.
const char* const NotOffered[] = {
    "GlobalFunctionDialog", "FilterHelpDialog", "FilterWizardDialog1", "FilterWizardDialog2",
    "FilterWizardDialog3", "FilterWizardSelectSubRuleDialog", "FilterWizardAddMappingDialog",
    "AddMappingTableDialog", "LCTDynamicProfileManagementDialog", "AddProfileDialog", "ProfileImplementDialog",
    "DatabaseLineProfileImplementDialog", "PortPorfileDialog", "GVRPPortsDialog",
};

// Fixture for the tests that start the program. It relies on the recorder, the main form and the
// globals (OpenedFromPortPopup, SelectedPort, agentFile) that ProgramTest provides, and it checks
// what the user would have seen.
class MenuWalkTest : public ProgramTest {
protected:
    // Triggers `item` as a click would, enabled for the moment if it is stored disabled.
    void Click(QAction* item)
    {
        // The stored state is put back after the trigger, so the item keeps the standing the
        // program gave it for any later check.
        const bool enabled = item->isEnabled();
        item->setEnabled(true);
        item->trigger();
        item->setEnabled(enabled);
    }

    // The forms shown, by their globals' names: "A, B".
    std::string ModalNames() const
    {
        // Only modal records count. Messages and file prompts are left out, so a warning shown
        // alongside a form does not change the name list.
        QStringList names;
        for (const UserDialogRecorder::Record& record : recorder.Records())
            if (record.kind == UserDialogRecorder::Kind::Modal)
                names << record.dialogName;
        // Joined in the order the forms were shown. A form that opens two dialogs gives "A, B" and
        // fails against a single expected name, and a form that opens none gives "".
        return names.join(", ").toStdString();
    }

    // True as soon as any recorded message used exactly these buttons. It does not look at the
    // message text.
    bool Asked(platform::ui::MessageButtons buttons) const
    {
        for (const UserDialogRecorder::Record& record : recorder.Records())
            if (record.kind == UserDialogRecorder::Kind::Message && record.message.buttons == buttons)
                return true;
        return false;
    }

    // True if any file dialog was recorded, whether it was for opening or saving.
    bool AskedForFile() const
    {
        for (const UserDialogRecorder::Record& record : recorder.Records())
            if (record.kind == UserDialogRecorder::Kind::File)
                return true;
        return false;
    }

    // Checks that `row`'s item did what the table says; the recorder holds what the user saw.
    void ExpectDone(const MenuRow& row)
    {
        // Collected only to explain failures. It is empty when the item showed no message.
        const std::string messages = recorder.MessageTexts().join(" | ").toStdString();
        switch (row.does) {
        case Show:
        case ShowFromMain:
        case ShowFromPopup:
            // The comparison is exact: the item must show this one form and nothing else modally.
            EXPECT_EQ(ModalNames(), row.form) << row.item << " shows; messages: " << messages;
            // The walk test sets the flag to -1 before each click. ShowFromMain must leave it at 0
            // and ShowFromPopup at 1, while a plain Show must not touch it at all.
            if (row.does != Show)
                EXPECT_EQ(OpenedFromPortPopup, row.does == ShowFromMain ? 0 : 1) << row.item << " port flag";
            else
                EXPECT_EQ(OpenedFromPortPopup, -1) << row.item << " leaves the port flag as it was";
            break;
        case Nothing:
            // Any recorded form, message or file prompt counts as doing something.
            EXPECT_TRUE(recorder.Records().empty()) << row.item << messages;
            break;
        case AsksToDelete:
            // Expects a Yes/No question. The count check that follows shows the selected agent was
            // not deleted after the question.
            EXPECT_TRUE(Asked(platform::ui::MessageButtons::YesNo)) << messages;
            EXPECT_EQ(form->AgentList->count(), 1) << "answered No";
            break;
        case SavesAgents:
            EXPECT_TRUE(ReadFile(agentFile).find("127.0.0.2") != std::string::npos);
            break;
        case OpensPing: {
            // The ping window is looked up among the main form's children.
            QWidget* ping = form->findChild<QWidget*>("AgentPingWindow");
            EXPECT_NE(ping, nullptr);
            // Deleting it means the next OpensPing row cannot pass on a window an earlier item
            // left behind.
            delete ping;
            break;
        }
        case SavesAlarms:
            // rfind with position 0 can only match at the start, so this checks that the message
            // begins with "Saved in ".
            EXPECT_TRUE(messages.rfind("Saved in ", 0) == 0) << messages;
            break;
        case ClearsAlarms:
            // The walk test adds an item with this text just before the click, so an empty result
            // means the click removed it.
            EXPECT_TRUE(form->AlarmListView->findItems("an alarm", Qt::MatchExactly).isEmpty());
            break;
        case AsksForFile:
            EXPECT_TRUE(AskedForFile()) << messages;
            break;
        case RepliesTest:
            // Any recorded message passes; its text is not checked.
            EXPECT_FALSE(recorder.MessageTexts().isEmpty());
            break;
        // Never reached from the walk test, which skips Structure rows before clicking. The case
        // is here so the switch covers every kind.
        case Structure:
            break;
        }
    }
};

// A pop-up item on the port or Ethernet menu that opens a form. This includes plain Show items
// such as the trap statistics and channel information forms, not only ShowFromPopup rows.
bool IsPortPopup(const MenuRow& row)
{
    return row.form != nullptr && (std::string(row.menu) == "PortPopupMenu" || std::string(row.menu) == "EthernetPopupMenu");
}

// Every item of the port pop-ups that opens a form says which port its form shows.
TEST(MenuTableTest, EveryPortItemNamesThePortItsFormShows)
{
    // For each port item that opens a form, PortsShown must say which port that form should show.
    for (const MenuRow& row : Menus)
        if (IsPortPopup(row)) {
            EXPECT_TRUE(std::any_of(std::begin(PortsShown), std::end(PortsShown),
                                    [&row](const PortShown& port) { return std::string(port.item) == row.item; }))
                << row.item;
        }
    // The reverse direction: a PortsShown entry whose item is missing, misspelt, or does not open
    // a form fails here.
    for (const PortShown& port : PortsShown)
        EXPECT_TRUE(std::any_of(std::begin(Menus), std::end(Menus),
                                [&port](const MenuRow& row) { return IsPortPopup(row) && std::string(row.item) == port.item; }))
            << port.item << " is no port item that opens a form";
}

// The menus the program builds hold exactly the table's items, menu by menu.
TEST(MenuTableTest, NamesEveryItemOfEveryMenu)
{
    // Collected as (menu, item) pairs, so the same item name under two menus counts twice, while a
    // name repeated within one menu collapses to one entry.
    std::set<std::pair<std::string, std::string>> built;
    for (const MainMenuDescription& menu : MainMenuTree())
        for (const MenuEntry& entry : menu.entries)
            built.insert({menu.name, entry.name});
    for (const PopupMenuDescription& menu : PopupMenuTree())
        for (const MenuEntry& entry : menu.entries)
            built.insert({menu.name, entry.name});
    std::set<std::pair<std::string, std::string>> table;
    for (const MenuRow& row : Menus)
        table.insert({row.menu, row.item});
    // Set equality reports items the program builds but the table lacks, and table rows the
    // program never builds.
    EXPECT_EQ(built, table);
}

TEST_F(MenuWalkTest, EveryItemStandsAndActsAsItShould)
{
    // A three-uplink model: the fourteen gated items are on.
    StartProgram("KWO_VOVE_L_DC");
    // Each row checks standing first, then sets the selected port, then, unless it is structure,
    // clicks the item and judges the result.
    for (const MenuRow& row : Menus) {
        QAction* item = form->MenuItem(row.item);
        // Stops the whole test at the first item that cannot be found, since the checks below
        // would dereference a null action.
        ASSERT_NE(item, nullptr);
        // Expects the item to be visible exactly when the row lacks the Invisible bit.
        // ThreeUplinkOnly rows pass as visible on this model.
        EXPECT_EQ(item->isVisible(), !(row.standing & Invisible)) << row.item << " visible";
        // Qt takes a hidden item's Enabled away with it: only a shown item's says anything.
        if (!(row.standing & Invisible)) {
            EXPECT_EQ(item->isEnabled(), !(row.standing & Off)) << row.item << " enabled";
        }
        // The Ethernet pop-up serves the second uplink, the others DSL port 4: neither is the
        // port a form starts on.
        SelectedPort = std::string(row.menu) == "EthernetPopupMenu" ? PortCount() + 1 : 3;
        // Structure rows get only the standing check; sub-menus and separators are never
        // triggered.
        if (row.does == Structure)
            continue;
        // Clears the records so that ExpectDone sees only what this click produced.
        recorder.Clear();
        // -1 is a value no menu item sets, so a plain Show can be told apart from the two
        // port-flag kinds.
        OpenedFromPortPopup = -1;
        if (row.does == SavesAgents)
            QFile::remove(QString::fromStdString(agentFile));
        if (row.does == ClearsAlarms)
            new QTreeWidgetItem(form->AlarmListView, QStringList{"an alarm"});
        // A port's item: its form shown as the operator sees it, and the port it shows read.
        std::map<std::string, std::string> shown;
        if (IsPortPopup(row))
            recorder.ScriptModal([&shown, &row](QDialog& dialog) {
                // The form is really shown and events are processed, so whatever the form does
                // when it is shown, including filling its combos, has run before they are read.
                dialog.show();
                QApplication::processEvents();
                for (const PortShown& port : PortsShown)
                    if (std::string(port.item) == row.item) {
                        auto* control = dialog.findChild<QComboBox*>(port.control);
                        // A missing control is written as "(none)", so the failure message names
                        // the problem instead of comparing an empty string.
                        shown[port.control] = control != nullptr ? control->currentText().toStdString() : "(none)";
                    }
                // Hidden again so that the next row starts with no form open.
                dialog.hide();
                return int(QDialog::Rejected);
            });
        Click(item);
        ExpectDone(row);
        // Runs for every row but matches only port items. The map's operator[] gives "" for a
        // control that was never read, which fails against every expected text.
        for (const PortShown& port : PortsShown)
            if (std::string(port.item) == row.item) {
                EXPECT_EQ(shown[port.control], port.text) << row.item << " shows the port in " << port.control;
            }
    }
}

// Every form of the start-up list is opened by a menu item or by another form's button, or is
// one the program shows on its own or offers to nobody: a form added without a way to it fails.
TEST(MenuTableTest, EveryFormHasAWayToIt)
{
    // The main form counts as reached from the start, since the program opens it itself.
    std::set<std::string> reached{"VEQ410EMSForm"};
    for (const MenuRow& row : Menus)
        if (row.form != nullptr)
            reached.insert(row.form);
    // Rows are taken in order: a row's parent must already be in the set when its row is read, and
    // only then is the child added.
    for (const ChildRow& row : Children) {
        EXPECT_TRUE(reached.count(row.parent)) << row.form << "'s parent " << row.parent << " has no way to it";
        reached.insert(row.form);
    }
    // The program's own dialogs and the ones offered to nobody are added last, after the parent
    // checks. A child therefore cannot name one of them as its parent.
    reached.insert(std::begin(ShownByTheProgram), std::end(ShownByTheProgram));
    reached.insert(std::begin(NotOffered), std::end(NotOffered));
    std::set<std::string> created;
    for (const FormCreation& creation : FormCreationOrder())
        created.insert(creation.className + 1);  // the global: the class name without its T
    std::vector<std::string> missing, unknown;
    // std::set iterates in sorted order, as set_difference requires. missing holds the built forms
    // that nothing in the tables reaches.
    std::set_difference(created.begin(), created.end(), reached.begin(), reached.end(), std::back_inserter(missing));
    // unknown holds table names that no start-up entry creates, for example a form name misspelt
    // in a table row.
    std::set_difference(reached.begin(), reached.end(), created.begin(), created.end(), std::back_inserter(unknown));
    EXPECT_EQ(missing, std::vector<std::string>{}) << "forms that nothing opens";
    EXPECT_EQ(unknown, std::vector<std::string>{}) << "names that are not forms";
}

// Every name the program connects or looks up is an item of its menus: a misspelt name would
// leave its item doing nothing.
TEST_F(MenuWalkTest, EveryItemNameTheProgramUsesExists)
{
    StartProgram("KWO_VOVE_L_DC");
    // An empty string means every name the program connects or looks up was found; otherwise the
    // unknown names are listed, separated by commas.
    EXPECT_EQ(form->UnknownMenuItems().join(", ").toStdString(), "");
}

// Each button of the table opens its form, its parent shown and the parent's first row chosen.
TEST_F(MenuWalkTest, EachChildFormOpensFromItsParentsButton)
{
    StartProgram("KWO_VOVE_L_DC");
    // A channel to view: the device starts with none.
    devicesim::AddMvrChannel(device->Mib(), "239.1.1.1", 100);
    for (const ChildRow& row : Children) {
        // Looked up only among the main form's direct children, so a dialog of the same name
        // nested deeper is not picked.
        auto* parent = form->findChild<QDialog*>(row.parent, Qt::FindDirectChildrenOnly);
        ASSERT_NE(parent, nullptr) << row.parent;
        recorder.Clear();
        // The parent is shown first, so the work it does on showing, such as filling its lists,
        // has run before a row is chosen and the button is clicked.
        parent->show();
        // Chooses the first row of each list that has rows but no current index. Empty lists, and
        // lists that already have a current row, are left as they are.
        for (QAbstractItemView* list : parent->findChildren<QAbstractItemView*>()) {
            if (list->model() != nullptr && list->model()->rowCount() > 0 && !list->currentIndex().isValid())
                list->setCurrentIndex(list->model()->index(0, 0));
        }
        auto* button = parent->findChild<QPushButton*>(row.button);
        ASSERT_NE(button, nullptr) << row.parent << "." << row.button;
        // Cleared again after the parent has been shown, so anything showing the parent recorded
        // does not count toward the button's result.
        recorder.Clear();
        // QPushButton::click does nothing on a disabled button, and buttons that wait for a
        // selection may be stored disabled.
        button->setEnabled(true);
        button->click();
        // Hidden right after the click, so the next row's parent is the only form shown.
        parent->hide();
        // The comparison is exact: the button must open only its child form.
        EXPECT_EQ(ModalNames(), row.form) << row.parent << "." << row.button << "; messages: "
                                          << recorder.MessageTexts().join(" | ").toStdString();
    }
}

// The top-level About entry shows the About box itself.
TEST_F(MenuWalkTest, TheAboutEntryShowsTheAboutBox)
{
    StartProgram("KWO_L_DC");
    recorder.Clear();
    // Triggers the top-level Help entry itself rather than the About item, which the table expects
    // to be hidden after start-up.
    form->MenuItem("MainMenuHelp")->trigger();
    EXPECT_EQ(ModalNames(), "AboutBox");
}

// On a two-uplink model the gated items stay off.
TEST_F(MenuWalkTest, GatedItemsAreOffOnATwoUplinkModel)
{
    // A two-uplink model, unlike the model the walk test starts.
    StartProgram("KWO_L_DC");
    for (const MenuRow& row : Menus) {
        // Only the ThreeUplinkOnly bit is tested. Only the enabled state is checked here, not
        // visibility.
        if (row.standing & ThreeUplinkOnly) {
            EXPECT_FALSE(form->MenuItem(row.item)->isEnabled()) << row.item;
        }
    }
}

}  // namespace
