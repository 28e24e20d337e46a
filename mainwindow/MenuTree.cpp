/*
 * Describes every menu as a flat constant array of MenuEntry rows in display order, with nesting
 * carried by depth: a row belongs to the nearest earlier SubMenu row one level shallower, and the
 * next row at that sub-menu row's own depth or shallower closes it. MainMenuTree and PopupMenuTree
 * wrap these arrays in function-local static vectors built once on first call, adding a caption
 * and device flag for menu-bar menus and only a name for pop-ups. Their spans point into
 * namespace-scope arrays that live for the whole run, so the returned references and spans stay
 * valid. The state bits and handler names are only data here; acting on them is left to the
 * caller.
 */
#include "mainwindow/MenuTree.h"

namespace {

// No MenuState bit set, so the row is left visible and enabled. Being unsigned, it sits in the
// state column beside flag combinations such as Hidden | Disabled, which also yield unsigned
// values.
constexpr unsigned Plain = 0;

// Rows of the Agent menu, which MainMenuTree lists with deviceMenu false, so unlike the device
// menus it is not stored disabled. Its four rows share their captions with the selected-agent
// pop-up but have their own names and MainMenu… handlers.
const MenuEntry MainMenuAgentEntries[] = {
    {0, "MainMenuAddanAgent", "&Add an Agent", Plain, "MainMenuAddanAgentClick"},
    {0, "MainMenuDeleteanAgent", "&Delete an Agent", Plain, "MainMenuDeleteanAgentClick"},
    {0, "MainMenuSaveAgentConfiguration", "&Save Agent Configuration", Plain, "MainMenuSaveAgentConfigurationClick"},
    {0, "MainMenuPinganAgent", "&Ping an Agent", Plain, "MainMenuPinganAgentClick"},
};

// System menu. A separator is a row with caption "-", the Separator bit and an empty handler. N10
// carries Hidden like the VLAN mode, backup and restore rows around it, so if every Hidden row is
// left out the order reads General Information through System Size Information, the N13 line,
// Commit and Reboot, the N1 line, then Restore Factory Configuration, and no two lines meet.
const MenuEntry MainMenuSystemEntries[] = {
    {0, "MainMenuGeneralInformation", "&General Information", Plain, "MainMenuGeneralInformationClick"},
    {0, "MainMenuUserandPassword", "&User and Password", Plain, "MainMenuUserandPasswordClick"},
    {0, "MainMenuSystemStatisticsInfo", "&Statistics Information", Plain, "MainMenuSystemStatisticsInfoClick"},
    {0, "MainMenuBridgingStatusSetup", "Bri&dging Status Setup", Plain, "MainMenuBridgingStatusSetupClick"},
    {0, "MainMenuSizeInformation", "System Size &Information", Plain, "MainMenuSizeInformationClick"},
    {0, "MainMenuVLANModeConfiguration", "VLAN &Mode Configuration", Hidden, "MainMenuVLANModeConfigurationClick"},
    {0, "N10", "-", Hidden | Separator, ""},
    {0, "MainMenuBackupConfiguration", "&Backup Configuration", Hidden, "MainMenuBackupConfigurationClick"},
    {0, "MainMenuRestoreConfiguration", "&Restore Configuration", Hidden, "MainMenuRestoreConfigurationClick"},
    {0, "N13", "-", Separator, ""},
    {0, "MainMenuCommit", "&Commit Configuration", Plain, "MainMenuCommitClick"},
    {0, "MainMenuReboot", "Reb&oot System", Plain, "MainMenuRebootClick"},
    {0, "N1", "-", Separator, ""},
    {0, "RestoreFactoryConfiguration1", "Restore &Factory Configuration", Plain, "RestoreFactoryConfiguration1Click"},
};

// Configuration menu, the longest table. The Dynamic Profile row at depth 0 is a sub-menu, with
// SubMenu set and an empty handler because opening it runs nothing; the two depth-1 rows after it
// are its items, and N12, back at depth 0, ends it. That sub-menu, N12, N11 and the remote CPE row
// carry HiddenAtStartUp. "DHCP && PPPOE Rela&y" shows as DHCP & PPPOE Relay with y as accelerator,
// and "&1" to "&7" make digits the accelerators of the numbered rows.
const MenuEntry MainMenuConfigurationEntries[] = {
    {0, "MainMenuEthernetinterface", "&Ethernet Interface", Plain, "MainMenuEthernetinterfaceClick"},
    {0, "MainMenuEnableDisableEthernetport", "Enable/Disable E&thernet port", Plain, "MainMenuEnableDisableEthernetportClick"},
    {0, "MainMenuPVCmanagement", "&PVC Management", Plain, "MainMenuPVCmanagementClick"},
    {0, "MainMenuEnableDisableport", "E&nable/Disable port", Plain, "MainMenuEnableDisableportClick"},
    {0, "MainMenuDSLProfileConfiguration", "&DSL Profile Configuration", Plain, "MainMenuDSLProfileConfigurationClick"},
    {0, "MainMenuDSLProfileMapping", "DS&L Profile Mapping", Plain, "MainMenuDSLProfileMappingClick"},
    {0, "MainMenuLineprofile", "&Line Profile Configuration", Hidden | Disabled, "MainMenuLineprofileClick"},
    {0, "MainMenuPowerManagement", "P&ower Management", Plain, "MainMenuPowerManagementClick"},
    {0, "MainMenuAlarmProfileConfiguration", "Alarm Profile Config&uration", Plain, "MainMenuAlarmProfileConfigurationClick"},
    {0, "MainMenuActiveAlarmProfile", "&Active Alarm Profile", Plain, "MainMenuActiveAlarmProfileClick"},
    {0, "MainMenuAlarmIOControl", "Alarm I&/O Control", Disabled | Gated, "MainMenuAlarmIOControlClick"},
    {0, "MainMenuTemperatureThreshold", "Temperature Thres&hold", Disabled | Gated, "MainMenuTemperatureThresholdClick"},
    {0, "MainMenuTrapsconfiguration", "&Traps Configuration", Hidden | Disabled, "MainMenuTrapsconfigurationClick"},
    {0, "N9", "-", Separator, ""},
    {0, "MainMenuDatabaseManagament", "&Dynamic Profile Managament", Hidden | Disabled | HiddenAtStartUp | SubMenu, ""},
    {1, "MainMenuDatabaseLineProfileConfiguration", "&LCT line profile configuration", Hidden, "MainMenuDatabaseLineProfileConfigurationClick"},
    {1, "MainMenuProfileImplement", "&DSLAM line profile Configuration", Hidden, "MainMenuProfileImplementClick"},
    {0, "N12", "-", Hidden | HiddenAtStartUp | Separator, ""},
    {0, "MainMenuSNMPCommunityConfiguration", "SNMP Co&mmunity Configuration", Plain, "MainMenuSNMPCommunityConfigurationClick"},
    {0, "MainMenuSNMPHostConfiguration", "SNMP &Host Configuration", Plain, "MainMenuSNMPHostConfigurationClick"},
    {0, "MainMenuSNMPTrapConfiguration", "SNMP T&rap Host Configuration", Plain, "MainMenuSNMPTrapConfigurationClick"},
    {0, "N3", "-", Separator, ""},
    {0, "MainMenuVLANManagement", "&VLAN Management", SubMenu, ""},
    {1, "MainMenuCurrentVLAN", "&Current VLAN Management", Plain, "MainMenuCurrentVLANClick"},
    {1, "MainMenuIPoARoute", "IPoA &Route", Gated, "MainMenuIPoARouteClick"},
    {1, "MainMenuVLANPorts", "&VLAN Ports Management", Plain, "MainMenuVLANPortsClick"},
    {1, "MainMenuGVRPPortsManagement", "&GVRP Ports Management", Hidden | Disabled, "MainMenuGVRPPortsManagementClick"},
    {0, "MainMneuLimitMACnumber", "Li&mit MA&C Number", Plain, "MainMneuLimitMACnumberClick"},
    {0, "MainMenuSpanningtreeprotocol", "&Spanning Tree Protocol", Plain, "MainMenuSpanningtreeprotocolClick"},
    {0, "MainMenuRSTPConfiguration", "RSTP Confi&guration", Plain, "MainMenuRSTPConfigurationClick"},
    {0, "MainMenuBridgeinformation", "&Bridge Information", Plain, "MainMenuBridgeinformationClick"},
    {0, "MainMenuIGMPSnooping", "&IGMP Snooping Configuration", Plain, "MainMenuIGMPSnoopingClick"},
    {0, "MainMenuSNTPProtocolConfiguration", "SNTP Protocol Con&figuration", Plain, "MainMenuSNTPProtocolConfigurationClick"},
    {0, "MainMenuDHCPPPPOERelay", "DHCP && PPPOE Rela&y", Plain, "MainMenuDHCPPPPOERelayClick"},
    {0, "MainMenuMVRChannelMulticastVLAN", "&1  MVR Channel && Multicast VLAN", Plain, "MainMenuMVRChannelMulticastVLANClick"},
    {0, "MainMenuMVRPVCStatusConfiguration", "&2  MVR PVC Status Configuration", Plain, "MainMenuMVRPVCStatusConfigurationClick"},
    {0, "MainMenuMulticastProfileConfiguration", "&3  Multicast Profile Configuration", Plain, "MainMenuMulticastProfileConfigurationClick"},
    {0, "MainMenuMulticastProfileMapping", "&4  Multicast Profile Mapping", Plain, "MainMenuMulticastProfileMappingClick"},
    {0, "MainMenuConfigurationCollection", "&5  Configuration Collection", Plain, "MainMenuConfigurationCollectionClick"},
    {0, "MainMenuLoadConfigurationFile", "&6  Load Configuration File", Plain, "MainMenuLoadConfigurationFileClick"},
    {0, "MainMenuRemoteDSLAM", "&7  Remote DSLAM", Gated, "MainMenuRemoteDSLAMClick"},
    {0, "DHCPRelayConfiguration1", "DHCP Rela&y Configuration", Hidden | Disabled, "DHCPRelayConfiguration1Click"},
    {0, "N11", "-", Hidden | HiddenAtStartUp | Separator, ""},
    {0, "MainMenuRemoteCPEManagement", "Remote CPE Management", Disabled | HiddenAtStartUp, "MainMenuRemoteCPEManagementClick"},
};

// Rows of the menu captioned "Filter && ACL" in MainMenuTree. Gated sits on the QoS sub-menu row
// itself, while its three depth-1 children are Plain; the IRL and schedule profile rows are gated
// on their own. Only the Filter Configuration and QoS rows have empty handlers, being sub-menus.
const MenuEntry MainMenuFilterEntries[] = {
    {0, "MainMenuFilterWizard", "Filter &Wizard", Hidden | Disabled, "MainMenuFilterWizardClick"},
    {0, "MainMenuFilterConfiguration", "&Filter Configuration", SubMenu, ""},
    {1, "MainMenuFilterRule", "Filter &Rule", Plain, "MainMenuFilterRuleClick"},
    {1, "MainMenuFilterSubRule", "Filter &Sub Rule", Plain, "MainMenuFilterSubRuleClick"},
    {1, "MainMenuFilterMapping", "Filter &Mapping", Plain, "MainMenuFilterMappingClick"},
    {0, "MainMenuGlobalAccessControlList", "&Global Access Control List", Plain, "MainMenuGlobalAccessControlListClick"},
    {0, "MainMenuPerPortAccessControlList", "&Port(vpi/vci) Access Control List", Plain, "MainMenuPerPortAccessControlListClick"},
    {0, "MainMenuIRLProfile", "&IRL Profile", Gated, "MainMenuIRLProfileClick"},
    {0, "MainMenuScheduleProfile", "&Schedule Profile", Gated, "MainMenuScheduleProfileClick"},
    {0, "MainMenuQoS", "&QoS", Gated | SubMenu, ""},
    {1, "MainMenuQoSUpstream", "&Upstream", Plain, "MainMenuQoSUpstreamClick"},
    {1, "MainMenuQoSDownstreamDSCPto1P", "Downstream &DSPC to 802.1p", Plain, "MainMenuQoSDownstreamDSCPto1PClick"},
    {1, "MainMenuQoSDownstream1PtoClass", "Downstream 802.1p to Traffic &Class", Plain, "MainMenuQoSDownstream1PtoClassClick"},
};

// Performance menu. MainMenuDSLline is a hidden sub-menu whose one child, Channel Information,
// carries no flag of its own; the Hidden bit is on the parent row. Alarm Sensor is stored both
// disabled and gated. N8, N2 and N15 split status, performance data, interface statistics, and
// alarms with forwarding tables.
const MenuEntry MainMenuPerformanceEntries[] = {
    {0, "MainMenuLinestatus", "&DSL Status", Plain, "MainMenuLinestatusClick"},
    {0, "MainMenuPhysicalLayerInformation", "&Layer Information", Plain, "MainMenuPhysicalLayerInformationClick"},
    {0, "MainMenuTrapStatistics", "XXX&Trap Report", Hidden, "MainMenuTrapStatisticsClick"},
    {0, "N8", "-", Separator, ""},
    {0, "MainMenuLinePerformance", "L&ine Performance data", Plain, "MainMenuLinePerformanceClick"},
    {0, "MainMenuChannelPerformance", "&Channel Performance data", Plain, "MainMenuChannelPerformanceClick"},
    {0, "MainMenuDSLline", "XX&XDSL line", Hidden | SubMenu, ""},
    {1, "MainMenuChannelInformation", "&Channel Information", Plain, "MainMenuChannelInformationClick"},
    {0, "N2", "-", Separator, ""},
    {0, "MainMenuEthernetInterfaceStatistics", "&Ethernet Statistics", Plain, "MainMenuEthernetInterfaceStatisticsClick"},
    {0, "MainMenuPVCStatistics", "&PVC Statistics", Plain, "MainMenuPVCStatisticsClick"},
    {0, "N15", "-", Separator, ""},
    {0, "MainMenuAlarmSensor", "Alarm &Sensor", Disabled | Gated, "MainMenuAlarmSensorClick"},
    {0, "MainMenuActiveAlarm", "&Active Alarm", Plain, "MainMenuActiveAlarmClick"},
    {0, "MainMenuActiveAlarmLog", "Acti&ve Alarm Log", Plain, "MainMenuActiveAlarmLogClick"},
    {0, "MainMenuUnicastForwardingTable", "&Unicast Forwarding Table", Plain, "MainMenuUnicastForwardingTableClick"},
    {0, "MainMenuMulticastForwardingTable", "&Multicast Forwarding Table", Plain, "MainMenuMulticastForwardingTableClick"},
};

// Rows of the menu captioned "&Diagnostic" in MainMenuTree; only the ping test row is stored
// hidden.
const MenuEntry MainMenuFaultManagementEntries[] = {
    {0, "MainMenuDELT", "ADSL2 DELT &Test", Plain, "MainMenuDELTClick"},
    {0, "MainMenuOAMtest", "ATM &OAM Test", Plain, "MainMenuOAMtestClick"},
    {0, "MainMenuAllocationTable", "&DSL Bin Information", Plain, "MainMenuAllocationTableClick"},
    {0, "MainMenuReplyTest", "&Ping Test", Hidden, "MainMenuReplyTestClick"},
    {0, "MainMenuSELTTest", "&SELT Test", Plain, "MainMenuSELTTestClick"},
};

// The one row of the menu-bar menu captioned "&About"; the row itself is stored hidden, and the
// menu has deviceMenu false.
const MenuEntry MainMenuHelpEntries[] = {
    {0, "MainMenuAbout", "A&bout", Hidden, "MainMenuAboutClick"},
};

// Pop-up for the agent list with an agent selected: the Agent menu's four commands under Popup…
// names and handlers.
const MenuEntry SelectedAgentListPopupMenuEntries[] = {
    {0, "PopupMenuAddanAgent", "&Add an Agent", Plain, "PopupMenuAddanAgentClick"},
    {0, "PopupMenuDeleteanAgent", "&Delete an Agent", Plain, "PopupMenuDeleteanAgentClick"},
    {0, "PopupMenuSaveAgentConfiguration", "&Save Agent Configuration", Plain, "PopupMenuSaveAgentConfigurationClick"},
    {0, "PopupMenuPinganAgent", "&Ping an Agent", Plain, "PopupMenuPinganAgentClick"},
};

// Pop-up for the agent list with no agent selected. Its handler names repeat the selected
// pop-up's, so both reach the same handlers while item names differ; the delete row is stored
// disabled, and there is no ping row.
const MenuEntry UnselectedAgentListPopupMenuEntries[] = {
    {0, "PopupMenuUnselectedAddanAgent", "&Add an Agent", Plain, "PopupMenuAddanAgentClick"},
    {0, "MenuItem2", "&Delete an Agent", Disabled, "PopupMenuDeleteanAgentClick"},
    {0, "PopupMenuUnselectedSaveAgentConfiguration", "&Save Agent Configuration", Plain, "PopupMenuSaveAgentConfigurationClick"},
};

// Pop-up for a DSL port, three levels deep. PopupMenuChannelInformation at depth 2 belongs to
// DSLline1, the hidden depth-1 sub-menu above it, which belongs to Performance2 at depth 0;
// Diagnostic1, the next depth-0 row, closes both. The Filter && ACL sub-menu here holds only the
// per-port access control list.
const MenuEntry PortPopupMenuEntries[] = {
    {0, "Configuration3", "&Configuration", SubMenu, ""},
    {1, "PopupMenuLineProfileConfiguration", "&Line Profile Configuration", Hidden, "PopupMenuLineProfileConfigurationClick"},
    {1, "PopupMenuEnableDisablePort", "&Enable/Diable Port", Plain, "PopupMenuEnableDisablePortClick"},
    {1, "PopupMenuPowerManagement", "P&ower Management", Plain, "PopupMenuPowerManagementClick"},
    {1, "PopupMenuAlarmProfileConfiguration", "Alarm Profile Config&uration", Plain, "PopupMenuAlarmProfileConfigurationClick"},
    {1, "N5", "-", Separator, ""},
    {1, "PopupMenuLimitMACNumber", "Li&mit MAC Number", Plain, "PopupMenuLimitMACNumberClick"},
    {1, "PopupMenuIGMPSnooping", "&IGMP Snooping", Plain, "PopupMenuIGMPSnoopingClick"},
    {0, "FilterACL2", "Filter && ACL", SubMenu, ""},
    {1, "PopupMenuPerPortAccessControlList", "&Port PVC Access Control List", Plain, "PopupMenuPerPortAccessControlListClick"},
    {0, "Performance2", "&Performance", SubMenu, ""},
    {1, "PopupMenuLineStatus", "&DSL Status", Plain, "PopupMenuLineStatusClick"},
    {1, "PopupMenuPhysicalLayerInformation", "L&ayer Information", Plain, "PopupMenuPhysicalLayerInformationClick"},
    {1, "PopupMenuTrapStatistics", "XXX&Trap Report", Hidden, "PopupMenuTrapStatisticsClick"},
    {1, "N14", "-", Separator, ""},
    {1, "LinePerformance1", "L&ine Performance data", Plain, "LinePerformance1Click"},
    {1, "ChannelPerformance1", "&Channel Performance data", Plain, "ChannelPerformance1Click"},
    {1, "DSLline1", "XXX&DSL line", Hidden | SubMenu, ""},
    {2, "PopupMenuChannelInformation", "&Channel Information", Plain, "PopupMenuChannelInformationClick"},
    {0, "Diagnostic1", "&Diagnostic", SubMenu, ""},
    {1, "PopupMenuDELT", "ADSL2 &DELT Test", Plain, "PopupMenuDELTClick"},
    {1, "PopupMenuAllocationTable", "DSL Bin Information", Plain, "PopupMenuAllocationTableClick"},
    {1, "PopupMenuOAMTest", "ATM &OAM Test", Plain, "PopupMenuOAMTestClick"},
};

// Pop-up of the alarm list; its rows keep MainMenu… names and handlers though they live in a
// pop-up table.
const MenuEntry AlarmListViewPopupMenuEntries[] = {
    {0, "MainMenuSaveAlarmList", "&Save Alarm List", Plain, "MainMenuSaveAlarmListClick"},
    {0, "MainMenuClearAlarmList", "&Clear Alarm List", Plain, "MainMenuClearAlarmListClick"},
};

// Pop-up for the device outside its ports: System, Configuration and Filter && ACL sub-menus with
// Popup… names. Inside Configuration1, VLANManagement1 opens a depth-2 sub-menu, and
// PopupMenuSNTPProtocolConfiguration, back at depth 1, follows it in Configuration1 itself;
// likewise FilterConfiguration1 and PopupQoS nest depth-2 rows under FilterACL1.
const MenuEntry NotPortPopupMenuEntries[] = {
    {0, "System1", "&System", SubMenu, ""},
    {1, "PopupGeneralInformation", "&General Information", Plain, "PopupGeneralInformationClick"},
    {1, "PopupUserandPassword", "&User and Password", Plain, "PopupUserandPasswordClick"},
    {1, "PopupStatisticsInformation", "&Statistics Information", Plain, "PopupStatisticsInformationClick"},
    {1, "PopupBridgingStatusSetup", "&Bridging Status Setup", Plain, "PopupBridgingStatusSetupClick"},
    {1, "PopupSystemSizeInformation", "System Size &Information", Plain, "PopupSystemSizeInformationClick"},
    {1, "PopupVLANModeConfiguration", "VLAN &Mode Configuration", Plain, "PopupVLANModeConfigurationClick"},
    {1, "N4", "-", Separator, ""},
    {1, "PopupCommitConfiguration", "&Commit Configuration", Plain, "PopupCommitConfigurationClick"},
    {1, "PopupRebootSystem", "&Reboot System", Plain, "PopupRebootSystemClick"},
    {0, "Configuration1", "&Configuration", SubMenu, ""},
    {1, "PopupMenuPVCManagement", "&PVC Management", Plain, "PopupMenuPVCManagementClick"},
    {1, "PopupMenuDSLProfileConfiguration", "&DSL Profile Configuration", Plain, "PopupMenuDSLProfileConfigurationClick"},
    {1, "PopupMenuDSLProfileMapping", "DS&L Profile Mapping", Plain, "PopupMenuDSLProfileMappingClick"},
    {1, "PopupMenuActiveAlarmProfile", "&Active Alarm Profile", Plain, "PopupMenuActiveAlarmProfileClick"},
    {1, "PopupMenuAlarmIOControl", "Alarm I&/O Control", Disabled | Gated, "PopupMenuAlarmIOControlClick"},
    {1, "PopupMenuTemperatureThreshold", "Temperature Thres&hold", Disabled | Gated, "PopupMenuTemperatureThresholdClick"},
    {1, "PopupMenuTrapsConfiguration", "&Traps Configuration", Hidden | Disabled, "PopupMenuTrapsConfigurationClick"},
    {1, "N6", "-", Separator, ""},
    {1, "PopupMenuBridgeInformation", "&Bridge Information", Plain, "PopupMenuBridgeInformationClick"},
    {1, "VLANManagement1", "&VLAN Management", SubMenu, ""},
    {2, "PopupMenuCurrentVLANManagement", "&Current VLAN Management", Plain, "PopupMenuCurrentVLANManagementClick"},
    {2, "PopupMenuIPoARoute", "IPoA Route", Gated, "PopupMenuIPoARouteClick"},
    {2, "PopupMenuVLANPortsManagement", "&VLAN Ports Management", Plain, "PopupMenuVLANPortsManagementClick"},
    {2, "PopupMenuGVRPPortsManagement", "&GVRP Ports Management", Hidden, "PopupMenuGVRPPortsManagementClick"},
    {1, "PopupMenuSNTPProtocolConfiguration", "SNTP Protocol Con&figuration", Plain, "PopupMenuSNTPProtocolConfigurationClick"},
    {0, "FilterACL1", "Filter && ACL", SubMenu, ""},
    {1, "PopupFilterWizard", "Filter &Wizard", Hidden | Disabled, "PopupFilterWizardClick"},
    {1, "FilterConfiguration1", "&Filter Configuration", SubMenu, ""},
    {2, "PopupFilterRule", "Filter &Rule", Plain, "PopupFilterRuleClick"},
    {2, "PopupFilterSubRule", "Filter &Sub Rule", Plain, "PopupFilterSubRuleClick"},
    {2, "PopupFilterMapping", "Filter &Mapping", Plain, "PopupFilterMappingClick"},
    {1, "PopupGlobalAccessControlList", "&Global Access Control List", Plain, "PopupGlobalAccessControlListClick"},
    {1, "PopupIRLProfile", "&IRL Profile", Gated, "PopupIRLProfileClick"},
    {1, "PopupScheduleProfile", "&Schedule Profile", Gated, "PopupScheduleProfileClick"},
    {1, "PopupQoS", "&QoS", Gated | SubMenu, ""},
    {2, "PopupQoSUpstream", "&Upstream", Plain, "PopupQoSUpstreamClick"},
    {2, "PopupQoSDownstreamDSCPto1P", "Downstream &DSCP to 802.1p", Plain, "PopupQoSDownstreamDSCPto1PClick"},
    {2, "PopupQoSDownstream1PtoClass", "Downstream 802.1p to Traffic &Class", Plain, "PopupQoSDownstream1PtoClassClick"},
};

// Pop-up for an Ethernet port. HiddenForThirdUplink marks N7 and the four rows after it, so for a
// third uplink Configuration2 keeps only the enable/disable and interface rows with no trailing
// separator. Performance1 is a hidden sub-menu with one statistics row.
const MenuEntry EthernetPopupMenuEntries[] = {
    {0, "Configuration2", "&Configuration", SubMenu, ""},
    {1, "EthernetPopupEnableDisableEthernetPort", "E&nable/disable Ethernet Port", Plain, "EthernetPopupEnableDisableEthernetPortClick"},
    {1, "EthernetPopupMenuEthernetInterface", "&Ethernet Interface", Plain, "EthernetPopupMenuEthernetInterfaceClick"},
    {1, "N7", "-", HiddenForThirdUplink | Separator, ""},
    {1, "EthernetPopupMenuLimitMACNumber", "Li&mit MAC Number", HiddenForThirdUplink, "EthernetPopupMenuLimitMACNumberClick"},
    {1, "EthernetPopupMenuSpanningTreeProtocol", "&Spanning Tree Protocol", HiddenForThirdUplink, "EthernetPopupMenuSpanningTreeProtocolClick"},
    {1, "EthernetPopupMenuIGMPSnooping", "&IGMP Snooping", HiddenForThirdUplink, "EthernetPopupMenuIGMPSnoopingClick"},
    {1, "EthernetPopupMenuRSTPConfiguration", "RSTP Confi&guration", HiddenForThirdUplink, "EthernetPopupMenuRSTPConfigurationClick"},
    {0, "Performance1", "&Performance", Hidden | SubMenu, ""},
    {1, "EthernetPopupMenuEthernetInterfaceStatistics", "&Ethernet Statistics", Plain, "EthernetPopupMenuEthernetInterfaceStatisticsClick"},
};
}  // namespace

// Returns the menu-bar menus in display order. The vector is a function-local static, built once
// on the first call with thread-safe initialization, so every call returns the same object. Each
// span takes its size from its array, so adding or removing a row needs no count updated anywhere.
const std::vector<MainMenuDescription>& MainMenuTree()
{
    // Columns are name, caption, deviceMenu and rows; deviceMenu is true for the five device menus
    // from System to Diagnostic and false for Agent and About.
    static const std::vector<MainMenuDescription> tree{
    {"MainMenuAgent", "&Agent", false, MainMenuAgentEntries},
    {"MainMenuSystem", "&System", true, MainMenuSystemEntries},
    {"MainMenuConfiguration", "&Configuration", true, MainMenuConfigurationEntries},
    {"MainMenuFilter", "Filter && ACL", true, MainMenuFilterEntries},
    {"MainMenuPerformance", "&Performance", true, MainMenuPerformanceEntries},
    {"MainMenuFaultManagement", "&Diagnostic", true, MainMenuFaultManagementEntries},
    {"MainMenuHelp", "&About", false, MainMenuHelpEntries},
    };
    return tree;
}

// Returns the six pop-up menus by name, built once like MainMenuTree; pop-ups carry no caption or
// device flag.
const std::vector<PopupMenuDescription>& PopupMenuTree()
{
    static const std::vector<PopupMenuDescription> tree{
    {"SelectedAgentListPopupMenu", SelectedAgentListPopupMenuEntries},
    {"UnselectedAgentListPopupMenu", UnselectedAgentListPopupMenuEntries},
    {"PortPopupMenu", PortPopupMenuEntries},
    {"AlarmListViewPopupMenu", AlarmListViewPopupMenuEntries},
    {"NotPortPopupMenu", NotPortPopupMenuEntries},
    {"EthernetPopupMenu", EthernetPopupMenuEntries},
    };
    return tree;
}
