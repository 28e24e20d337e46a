#pragma once
// What the relay dialogs share: the OID texts of the relay information profile and of the two
// relay agents' port tables, the circuit-ID texts that the profile dialog composes and the
// agent dialogs show, a PVC's default remote ID, and the per-bridge-port flags of rows read.

#include <array>
#include <cstdint>
#include <string>

#include <QString>

// ---- The relay information profile (one row, index IaProfileIndex) ----------------------------

extern const std::string IaProfileEntryOid;
extern const std::string IaProfileAniModeOid;          // column 2: 1 auto, 2 config
extern const std::string IaProfileAniStringOid;        // 3
extern const std::string IaProfilePrefixStringOid;     // 4
extern const std::string IaProfileCircuitIdFieldsOid;  // 5: 4 octets of field bits
extern const std::string IaProfileSubOptionsOid;       // 6: 4 octets of sub-option bits
extern const std::string IaProfileChassisNoOid;        // 7 to 11: decimal texts
extern const std::string IaProfileRackNoOid;
extern const std::string IaProfileFrameNoOid;
extern const std::string IaProfileSlotNoOid;
extern const std::string IaProfileSubSlotNoOid;
extern const std::string IaProfileRowStatusOid;        // 12
inline const std::string IaProfileIndex = "1";

// ---- The relay agents' port tables: index bridge port + "." + RelayPortIndexSuffix ------------

inline const std::string RelayPortIndexSuffix = "4097";
extern const std::string DraPortEntryOid;
extern const std::string DraPortProfileOid;    // 3
extern const std::string DraPortStatusOid;     // 4: PVC 1 Disable, 2 Client; uplink 1 Disable, 3 Server
extern const std::string DraPortOption82Oid;   // 5
extern const std::string DraPortRemoteIdOid;   // 8
extern const std::string DraPortRowStatusOid;  // 18
extern const std::string PiaPortEntryOid;
extern const std::string PiaPortProfileOid;    // 3
extern const std::string PiaPortStatusOid;     // 4: 1 Client, 2 Disable
extern const std::string PiaPortVsaOptionOid;  // 5
extern const std::string PiaPortRemoteIdOid;   // 8
extern const std::string PiaPortRowStatusOid;  // 17

// The two Ethernet uplinks' bridge ports.
inline constexpr int32_t FirstUplinkRelayPort = 385;
inline constexpr int32_t LastUplinkRelayPort = 386;
inline constexpr int MaxRemoteIdLength = 62;

// ---- The circuit ID as the profile dialog composed it at its last read ------------------------

extern std::string CircuitIdFormatText;
extern std::string CircuitIdBaseText;
extern int32_t CircuitIdHasPort;
extern int32_t CircuitIdHasVpi;
extern int32_t CircuitIdHasVci;
extern std::array<std::string, 11> CircuitIdParts;
extern std::string AccessNodeMacText;

// Empties the composed texts and clears the three flags.
void ClearCircuitIdTexts();

// The number after "/" in a circuit ID: the port number plus this, on every model.
inline constexpr int32_t CircuitIdPortOffset = 148;
// The circuit ID of a PVC: `prefix`, then "/" and the port number plus 148, ":" and the VPI,
// "." and the VCI, each as the flags ask.
std::string PvcCircuitId(const std::string& prefix, int32_t port, int32_t vpi, int32_t vci);

// "%04d-VPI-VCI": port 3, PVC 8/35 gives 0003-8-35.
std::string DefaultRemoteId(int32_t port, int32_t vpi, int32_t vci);

// ---- Rows read since a relay agent dialog was shown --------------------------------------------

// One flag per bridge port 0 to 386; a bridge port outside that has no flag: it never counts
// as read and setting it changes nothing.
class RelayRowsSeen {
public:
    void Clear() { flags_.fill(0); }
    void Set(int64_t bridgePort);
    bool Seen(int64_t bridgePort) const;

private:
    std::array<int32_t, LastUplinkRelayPort + 1> flags_{};
};

// "Ethernet port-1" / "Ethernet port-2" for the uplinks' bridge ports.
QString UplinkCaption(int32_t bridgePort);
