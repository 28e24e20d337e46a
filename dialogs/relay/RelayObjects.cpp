/*
 * Defines the relay OID texts as column prefixes of three private table entries, and the
 * circuit-ID globals that the profile dialog fills and the agent dialogs read. Its helpers format
 * a PVC's circuit ID, its default remote ID and an uplink's caption, and keep bounds-checked flags
 * for the rows seen.
 */
#include "dialogs/relay/RelayObjects.h"

#include <cstdio>

#include "snmp/ui/ScalarScreen.h"

const std::string IaProfileEntryOid = screen::PrivateOid(".29.1.1.");
const std::string IaProfileAniModeOid = IaProfileEntryOid + "2.";
const std::string IaProfileAniStringOid = IaProfileEntryOid + "3.";
const std::string IaProfilePrefixStringOid = IaProfileEntryOid + "4.";
const std::string IaProfileCircuitIdFieldsOid = IaProfileEntryOid + "5.";
const std::string IaProfileSubOptionsOid = IaProfileEntryOid + "6.";
const std::string IaProfileChassisNoOid = IaProfileEntryOid + "7.";
const std::string IaProfileRackNoOid = IaProfileEntryOid + "8.";
const std::string IaProfileFrameNoOid = IaProfileEntryOid + "9.";
const std::string IaProfileSlotNoOid = IaProfileEntryOid + "10.";
const std::string IaProfileSubSlotNoOid = IaProfileEntryOid + "11.";
const std::string IaProfileRowStatusOid = IaProfileEntryOid + "12.";

const std::string DraPortEntryOid = screen::PrivateOid(".29.5.1.");
const std::string DraPortProfileOid = DraPortEntryOid + "3.";
const std::string DraPortStatusOid = DraPortEntryOid + "4.";
const std::string DraPortOption82Oid = DraPortEntryOid + "5.";
const std::string DraPortRemoteIdOid = DraPortEntryOid + "8.";
const std::string DraPortRowStatusOid = DraPortEntryOid + "18.";
const std::string PiaPortEntryOid = screen::PrivateOid(".29.2.1.");
const std::string PiaPortProfileOid = PiaPortEntryOid + "3.";
const std::string PiaPortStatusOid = PiaPortEntryOid + "4.";
const std::string PiaPortVsaOptionOid = PiaPortEntryOid + "5.";
const std::string PiaPortRemoteIdOid = PiaPortEntryOid + "8.";
const std::string PiaPortRowStatusOid = PiaPortEntryOid + "17.";

std::string CircuitIdFormatText;
std::string CircuitIdBaseText;
int32_t CircuitIdHasPort = 0;
int32_t CircuitIdHasVpi = 0;
int32_t CircuitIdHasVci = 0;
std::array<std::string, 11> CircuitIdParts;
std::string AccessNodeMacText;

// Resets every shared circuit-ID text and flag, after which PvcCircuitId returns just its prefix.
void ClearCircuitIdTexts()
{
    CircuitIdFormatText.clear();
    CircuitIdBaseText.clear();
    for (auto& part : CircuitIdParts)
        part.clear();
    AccessNodeMacText.clear();
    CircuitIdHasPort = 0;
    CircuitIdHasVpi = 0;
    CircuitIdHasVci = 0;
}

std::string PvcCircuitId(const std::string& prefix, int32_t port, int32_t vpi, int32_t vci)
{
    std::string id = prefix;
    // Only a flag equal to 1 adds its part. With all three set, prefix "A", port 3 and PVC 8/35
    // give "A/151:8.35".
    if (CircuitIdHasPort == 1)
        id += "/" + std::to_string(port + CircuitIdPortOffset);
    if (CircuitIdHasVpi == 1)
        id += ":" + std::to_string(vpi);
    if (CircuitIdHasVci == 1)
        id += "." + std::to_string(vci);
    return id;
}

std::string DefaultRemoteId(int32_t port, int32_t vpi, int32_t vci)
{
    char text[16];
    // %04d pads to four digits but never truncates: port 12345 gives "12345", and 16 bytes hold
    // any 32-bit value.
    std::snprintf(text, sizeof text, "%04d", port);
    return std::string(text) + "-" + std::to_string(vpi) + "-" + std::to_string(vci);
}

void RelayRowsSeen::Set(int64_t bridgePort)
{
    // Bridge ports below 0 or above 386 would index outside flags_, so they are ignored.
    if (bridgePort >= 0 && bridgePort <= LastUplinkRelayPort)
        flags_[static_cast<size_t>(bridgePort)] = 1;
}

bool RelayRowsSeen::Seen(int64_t bridgePort) const
{
    return bridgePort >= 0 && bridgePort <= LastUplinkRelayPort && flags_[static_cast<size_t>(bridgePort)] != 0;
}

QString UplinkCaption(int32_t bridgePort)
{
    // Counts from the first uplink: 385 gives 1 and 386 gives 2.
    return QString("Ethernet port-%1").arg(bridgePort - FirstUplinkRelayPort + 1);
}
