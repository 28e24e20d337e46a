#pragma once
// How the device numbers its interfaces, and the texts that dialogs append to OID texts for a
// DSL port.
//
// Every DSL port has a line, an interleaved channel, a fast channel and an ATM interface at its
// position inside a fixed block; PVCs, their EOA interfaces and their bridge ports are numbered
// from further bases. The three-uplink models number every block but the bridge ports' one
// higher.

#include <atomic>
#include <cstdint>
#include <string>

// The entries of IfIndexBaseTable, in table order.
enum IfIndexBaseEntry : int {
    DslLineIfIndexBase = 0,             // line of DSL port 0
    InterleavedChannelIfIndexBase = 1,  // interleaved channel of port 0
    FastChannelIfIndexBase = 2,         // fast channel of port 0
    AtmIfIndexBase = 3,                 // ATM interface of port 0
    PvcIfIndexBase = 4,                 // lowest AAL5 interface index a new PVC may take
    EoaIfIndexBase = 5,                 // lowest EOA interface index a new PVC may take
    BridgePortBase = 6,                 // lowest bridge port a new PVC may take
    ManagementPvcIfIndexBase = 7,       // AAL5 interface of port 0's CPE management PVC
};
inline constexpr int IfIndexBaseCount = 8;

// The eight interface-index bases of the current model. All 0 until the status monitor's
// refresh after a model detection fills them; that refresh is their only writer. Worker threads
// read them while the UI thread writes, so the table keeps only which base set is in force:
// a reader always sees one whole set.
class IfIndexBases {
public:
    int32_t operator[](IfIndexBaseEntry entry) const;
    // Base set B for a three-uplink model text, set A for any other text.
    void Fill(const std::string& model);
    // Back to all 0, as at start-up.
    void Clear();

private:
    enum Set : int { None, SetA, SetB };
    std::atomic<int> set_{None};
};

extern IfIndexBases IfIndexBaseTable;

// The base `entry` of a model's base set, whether or not that model is the current one.
int32_t IfIndexBaseOf(const std::string& model, IfIndexBaseEntry entry);

// "VEQ420_SD" and the four KWO_VOVE texts; every other text, "UNKNOWN" included, is a
// two-uplink model.
bool IsThreeUplinkModel(const std::string& model);

// Interface index texts of a 0-based DSL port. The first five choose their offset from
// CurrentDeviceModel at each call and do not need IfIndexBaseTable; the management PVC helper
// reads the table (p + 0 before it is filled). The port is not checked.
std::string PortIfIndexText(int32_t port);             // p + 5, or p + 6 on three-uplink models
std::string PortInterleavedIfIndexText(int32_t port);  // p + 53 / 54
std::string PortFastIfIndexText(int32_t port);         // p + 101 / 102
std::string PortAtmIfIndexText(int32_t port);          // p + 149 / 150
std::string PortEoaIfIndexText(int32_t port);          // p + 582 / 583
std::string PortNumberText(int32_t port);              // p + 1
std::string PortManagementPvcIfIndexText(int32_t port);

// OID index of a 1-based DSL port's own ADSL line configuration and alarm configuration
// profile rows: the profile name (the port's line interface index as ten digits) written as
// character codes, each followed by ".". Port 1 of a two-uplink model gives
// "48.48.48.48.48.48.48.48.48.53.". "" for a model the text does not know or a port outside
// 1 to 48 (whatever the model's port count).
std::string PortKeyOidText(int32_t port);
// The row of 0-based DSL port `port` in both the ADSL line configuration profile table and the
// private line configuration table: PortKeyOidText(port + 1) followed by the sub-identifier 0.
// "" for a port the model does not number. The line dialogs and a port's first PVC (which writes
// the line's rates) address the same row.
std::string LineConfigIndex(int32_t port);
