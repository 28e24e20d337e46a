#pragma once
// Objects that more than one module reads or writes, each defined once. Texts that take an
// index end with a dot; the index follows as dotted decimal text.

#include <string>

#include "snmp/Snmpunit.h"

// ---- system group ------------------------------------------------------------------------------
inline const std::string SysDescrOid = ".1.3.6.1.2.1.1.1.0";
inline const std::string SysObjectIdOid = ".1.3.6.1.2.1.1.2.0";
inline const std::string SysUpTimeOid = ".1.3.6.1.2.1.1.3.0";
inline const std::string SysContactOid = ".1.3.6.1.2.1.1.4.0";
inline const std::string SysNameOid = ".1.3.6.1.2.1.1.5.0";
inline const std::string SysLocationOid = ".1.3.6.1.2.1.1.6.0";

// ---- interfaces (IF-MIB ifEntry), by ifIndex --------------------------------------------------
inline const std::string IfAdminStatusOid = ".1.3.6.1.2.1.2.2.1.7.";  // 1 up, 2 down
inline const std::string IfOperStatusOid = ".1.3.6.1.2.1.2.2.1.8.";
inline constexpr int32_t AdminStatusUp = 1;
inline constexpr int32_t AdminStatusDown = 2;

// ---- bridge ------------------------------------------------------------------------------------
// BRIDGE-MIB dot1dBasePortEntry, by bridge port; column 2: the port's interface.
inline const std::string Dot1dBasePortEntryOid = ".1.3.6.1.2.1.17.1.4.1.";
inline const std::string Dot1dBasePortIfIndexOid = Dot1dBasePortEntryOid + "2.";
// The private bridge port table's admin status (1 up, 2 down), by bridge port.
inline const std::string BridgePortAdminStatusOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".3.7.1.4.";

// ---- ATM (ATM-MIB atmVclEntry), by ATM ifIndex . VPI . VCI -----------------------------------
inline const std::string AtmVclEntryOid = ".1.3.6.1.2.1.37.1.7.1.";
inline const std::string AtmVccAal5EncapsTypeOid = AtmVclEntryOid + "11.";
inline const std::string AtmVclRowStatusOid = AtmVclEntryOid + "13.";
// The private AAL5 table's VPI and VCI, by PVC ifIndex.0; the private ATM layer table (its
// entry) and its row status, by ATM ifIndex.
inline const std::string PvcVpiOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.5.1.2.";
inline const std::string PvcVciOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.5.1.3.";
inline const std::string AtmLayerEntryOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.2.1.";
inline const std::string AtmLayerRowStatusOid = AtmLayerEntryOid + "10.";

// ---- private tables (entries; users append a column number, a dot and the row index) -----------
// The user accounts; index: the user name, one sub-identifier per character code.
inline const std::string UserEntryOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".7.1.1.";
// The Ethernet uplink interfaces.
inline const std::string EthernetIntfEntryOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".4.2.1.";
// The private DSL line configuration, one row per DSL line.
inline const std::string DslLineConfigEntryOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".2.11.1.";

// ---- DSL line configuration -------------------------------------------------------------------
// ADSL-LINE-MIB adslLineConfProfileEntry: a column number, a dot and the line configuration index
// (the port's ADSL profile index followed by 0) follow.
inline const std::string AdslLineConfProfileEntryOid = ".1.3.6.1.2.1.10.94.1.1.14.1.";
inline const std::string AtucConfRateModeOid = AdslLineConfProfileEntryOid + "2.";  // 1 fixed, 2 at start-up, 3 at run time
inline const std::string AtucFastMaxTxRateOid = AdslLineConfProfileEntryOid + "13.";        // Gauge32, bit/s
inline const std::string AtucInterleaveMaxTxRateOid = AdslLineConfProfileEntryOid + "14.";  // Gauge32, bit/s
inline const std::string AtucMaxInterleaveDelayOid = AdslLineConfProfileEntryOid + "15.";
inline const std::string AturMaxInterleaveDelayOid = AdslLineConfProfileEntryOid + "29.";
// Columns of the private line configuration table, by line configuration index.
inline const std::string DslLineTypeOid = DslLineConfigEntryOid + "3.";            // 2 fast, 3 interleaved
inline const std::string DslLineTxStartBinOid = DslLineConfigEntryOid + "5.";
inline const std::string DslLineStandardOid = DslLineConfigEntryOid + "12.";
inline const std::string DslLineConfigColumn14Oid = DslLineConfigEntryOid + "14.";  // kept and restored as read
inline const std::string DslLineAnnexTypeOid = DslLineConfigEntryOid + "25.";
inline const std::string DslLinePsdMaskOid = DslLineConfigEntryOid + "29.";
inline const std::string DslLineDmtModeOid = DslLineConfigEntryOid + "33.";
inline const std::string DslLineTrellisOid = DslLineConfigEntryOid + "38.";
// The enabled standards, 8 octets, by line ifIndex.
inline const std::string DslStandardsMaskOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".2.10.1.11.";
// The rate of a port's ATM interface in kbit/s (INTEGER), by ATM ifIndex.
inline const std::string AtmLayerMaxRateOid = AtmLayerEntryOid + "3.";

// ---- performance and status: line status and interface counters -------------------------------
// IF-MIB ifEntry (a column number, a dot and the ifIndex follow) and ifSpeed, by ifIndex.
inline const std::string IfEntryOid = ".1.3.6.1.2.1.2.2.1.";
inline const std::string IfSpeedOid = ".1.3.6.1.2.1.2.2.1.5.";
// IF-MIB ifXEntry, by ifIndex (a column number and a dot come first).
inline const std::string IfXEntryOid = ".1.3.6.1.2.1.31.1.1.1.";
// ADSL-LINE-MIB tables by line ifIndex (a column number and a dot come first): the physical
// entries of the ATU-C and the ATU-R, and their channel entries.
inline const std::string AdslAtucPhysEntryOid = ".1.3.6.1.2.1.10.94.1.1.2.1.";
inline const std::string AdslAturPhysEntryOid = ".1.3.6.1.2.1.10.94.1.1.3.1.";
inline const std::string AdslAtucChanEntryOid = ".1.3.6.1.2.1.10.94.1.1.4.1.";
inline const std::string AdslAturChanEntryOid = ".1.3.6.1.2.1.10.94.1.1.5.1.";
// ADSL-LINE-MIB adslLineAlarmConfProfileEntry, by alarm profile index.
inline const std::string AdslLineAlarmConfProfileEntryOid = ".1.3.6.1.2.1.10.94.1.1.15.1.";
// The device's firmware (control plane) version.
inline const std::string ControlPlaneVersionOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".6.1.4.0";
// ADSL-LINE-MIB adslLineCoding and adslLineType (1 noChannel, 2 fastOnly, 3 interleavedOnly,
// 4 fastOrInterleaved, 5 fastAndInterleaved), by line ifIndex.
inline const std::string AdslLineCodingOid = ".1.3.6.1.2.1.10.94.1.1.1.1.1.";
inline const std::string AdslLineTypeOid = ".1.3.6.1.2.1.10.94.1.1.1.1.2.";
// The private per-line action (4134 runs a single-ended line test, 0 ends it), by line ifIndex.
inline const std::string DslLineActionOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".2.10.1.1.";

// ---- ATM PVCs: a PVC's bridge port, which bridging and QoS address too ------------------------
// The private bridge port table's row status and the limit table's MAC limit (Gauge32), by
// bridge port; the uplinks' bridge ports are 385 and on.
inline const std::string BridgePortRowStatusOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".3.1.1.1.";
inline const std::string BridgePortMacLimitOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".3.7.1.1.";
// P-BRIDGE-MIB: dot1dPortDefaultUserPriority by bridge port; dot1dTrafficClass by bridge
// port.user priority.
inline const std::string Dot1dPortPriorityEntryOid = ".1.3.6.1.2.1.17.6.1.2.1.1.";
inline const std::string Dot1dPortDefaultUserPriorityOid = Dot1dPortPriorityEntryOid + "1.";
inline const std::string Dot1dTrafficClassOid = ".1.3.6.1.2.1.17.6.1.2.3.1.2.";

// ---- bridging: the VLAN table and the Q-BRIDGE port VLAN table --------------------------------
// The private static VLAN table, by VLAN ID: 2 name, 3 egress ports, 4 forbidden egress ports,
// 5 untagged ports (port lists of snmp/PortList.h), 6 full bridging, 7 flood support,
// 8 broadcast support, 20 row status.
inline const std::string VlanEntryOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".3.8.1.";
inline const std::string VlanRowStatusOid = VlanEntryOid + "20.";
// Q-BRIDGE-MIB dot1qPortVlanEntry, by bridge port: 1 PVID (Gauge32), 2 acceptable frame types,
// 3 ingress filtering, 4 GVRP status, 5 GVRP failed registrations, 6 last GVRP PDU origin.
inline const std::string Dot1qPortVlanEntryOid = ".1.3.6.1.2.1.17.7.1.4.5.1.";

// ---- multicast: the MVR channel table ----------------------------------------------------------
// By group address . source address . VLAN part (the system writes 0.0.0.0.0): 5 the multicast
// VLAN ID (Gauge32), 6 member ports (a port list), 7 row status. Read by the MVR dialogs and the
// configuration collection.
inline const std::string MvrChannelEntryOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".8.5.1.";
// ---- bridging: Ethernet uplinks and the bridging status --------------------------------------
// The full bridging status (1 restricted, 2 unrestricted, 3 residential), which the Ethernet
// interface dialog reads too.
inline const std::string BridgingStatusOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".6.2.15.0";

// ---- packet filters: the rule table and the rule-to-interface mapping table ---------------------
// By rule ID; the DHCP relay writes its own rule here too.
inline const std::string FilterRuleEntryOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".10.1.1.";
// By interface index . rule ID; read by the filter dialogs, the About box and the SNMP layer's
// check of a filter mapping SET.
inline const std::string RuleInterfaceMapEntryOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".10.10.1.";
