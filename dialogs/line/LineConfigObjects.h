#pragma once
// The objects through which every line dialog reads and writes one DSL port's line
// configuration: index forms, value codes with the texts the dialogs show, the enabled-standards
// mask, the rate conversion and the order of a maximum-rate change. The OID texts themselves are
// in snmp/SharedOids.h, as other areas address the same objects. Only the line dialogs use this
// module.
//
// Ports are 0-based positions p of a dialog's port list (port number p + 1).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/ScalarScreen.h"

namespace line {

// ---- Index forms -------------------------------------------------------------------------------

// The port's ADSL profile index followed by the sub-identifier 0: the row of both the ADSL line
// configuration profile table and the private line configuration table (snmp/PortIndex.h, as a
// port's first PVC writes the same row).
using ::LineConfigIndex;
// The ADSL profile index alone, as the power management objects take it. "" as above.
std::string PowerManagementIndex(int32_t port);
// An instance of column `column` of adslLineConfProfileEntry.
std::string AdslLineConfOid(int32_t column, const std::string& index);

// ---- Value codes -------------------------------------------------------------------------------

inline constexpr int32_t LineTypeFastOnly = 2;
inline constexpr int32_t LineTypeInterleavedOnly = 3;
inline constexpr screen::NumberCaption LineTypes[] = {{2, "fast Only"}, {3, "interleaved Only"}};

inline constexpr int32_t StandardAdsl = 4;
inline constexpr screen::NumberCaption OperatingStandards[] = {
    {4, "adsl"}, {26, "adsl2"}, {27, "adsl2Plus"}, {29, "adsl2Auto"}, {30, "adsl2PlusAuto"}};
// What the port profile view shows: code 2 too, which no writer writes.
inline constexpr screen::NumberCaption ShownStandards[] = {
    {2, "adsl"}, {4, "adsl"}, {26, "adsl2"}, {27, "adsl2Plus"}, {29, "adsl2Auto"}, {30, "adsl2PlusAuto"}};

// In the order of the dialogs' lists.
inline constexpr screen::NumberCaption PsdMasks[] = {
    {0x0, "adsl"},           {0x3, "hsadslM1"},          {0x4, "hsadslM2"},        {0x8000, "msk2Rfi"},
    {0x8003, "flatMskRfi"},  {0x8004, "cabMsk2Rfi"},     {0xC000, "coMsk2Rfi0"},   {0x113, "adsl2NonovlpM1"},
    {0x123, "adsl2NonovlpM2"}, {0x103, "adsl2NonovlpFlat"}};

// List position c - 1 shows code c.
inline constexpr screen::NumberCaption DmtModes[] = {{1, "ecMode"}, {2, "fdmMode"}};
inline constexpr screen::NumberCaption TrellisModes[] = {{1, "on"}, {2, "off"}};

inline constexpr int32_t RateModeFixed = 1;
inline constexpr int32_t RateModeAdaptAtStartup = 2;
inline constexpr int32_t RateModeAdaptAtRuntime = 3;
// The power management states a line may enter, in the lists' order.
inline constexpr screen::NumberCaption PowerStates[] = {
    {0, "Disable"}, {2, "L2 Enable"}, {1, "L3 Enable"}, {3, "L2 & L3 Enable"}};
inline constexpr screen::NumberCaption RateModes[] = {
    {RateModeFixed, "fixed"}, {RateModeAdaptAtStartup, "adaptAtStartup"}, {RateModeAdaptAtRuntime, "adaptAtRuntime"}};

// ---- Enabled standards -------------------------------------------------------------------------

inline constexpr size_t StandardsMaskLength = 8;

struct Standards {
    bool t1413 = false;
    bool gdmt = false;
    bool glite = false;
    bool annexL = false;
    bool adsl2 = false;
    bool adsl2Plus = false;
    bool annexM = false;  // only together with ADSL2 or ADSL2+
    bool operator==(const Standards&) const = default;
};

// The bits of the mask, with the check boxes' captions; Annex M has one bit per carrier standard.
inline constexpr screen::BitCaption StandardBits[] = {
    {0, 0x80, "T1.413"}, {0, 0x20, "G.dmt"},     {1, 0x80, "G.lite"}, {2, 0x01, "AnnexL"},
    {3, 0x08, "ADSL2"},  {3, 0x20, "ADSL2Plus"}, {7, 0x80, "AnnexM"}, {7, 0x08, "AnnexM"}};

// What the raw value enables. Octets the value does not have count as clear; an Annex M bit
// without its ADSL2 or ADSL2+ bit reads as disabled.
Standards ReadStandardsMask(std::string_view raw);
// The 8 octets that enable `standards`, octet 0 first; every other bit 0.
std::string StandardsMaskOctets(const Standards& standards);
// The OCTET STRING item of the mask of line `lineIfIndex`.
SSnmpOidTypeValue StandardsMaskItem(const std::string& lineIfIndex, const Standards& standards);

// The values that follow a selection: annex type 5 and start bin 6 when Annex L, ADSL2 or ADSL2+
// is enabled, else 0 and 32.
int32_t AnnexTypeFor(const Standards& standards);
int32_t TxStartBinFor(const Standards& standards);

// ---- Rates -------------------------------------------------------------------------------------

// The largest kbit/s figure whose bit/s value a Gauge32 holds.
inline constexpr int64_t MaxRateKbit = 4294967;

// A rate the device gives in bit/s as the kbit/s text a dialog shows, the remainder dropped
// ("28000000" shows "28000", "999" shows "0"). A text that is no number shows as it stands.
std::string RateShownText(const std::string& bitsText);
// The bit/s of a kbit/s figure, or none when it is negative or leaves the Gauge32.
std::optional<uint32_t> RateBits(int64_t kbit);
// The Gauge32 item that writes `kbit` kbit/s as bit/s. A figure RateBits refuses raises
// std::out_of_range; nothing is built for it.
SSnmpOidTypeValue RateItem(const std::string& oid, int64_t kbit);

// A field-table line for a rate column edited in a line edit: shown as RateShownText, written
// as RateItem (a text that is no number raises the conversion error). Read and write with the
// field table's road like any other field.
screen::Field RateField(const char* control, const std::string& oid, screen::IndexKind index = screen::IndexKind::Row);

// ---- A change of the ATU-C maximum transmit rate ------------------------------------------------

inline constexpr const char* MaxRateFailedText = "set ATUC Max Rate failed";

struct RateRequest {
    bool atmLayer = false;  // the ATM interface's rate; else the two rate columns of the profile
    std::vector<SSnmpOidTypeValue> items;
};

// The requests of a change from `oldKbit` to `newKbit` at port `port`, in sending order: when
// the rate is lowered the ATM layer goes first (it never runs above what the line may carry),
// when raised the line first; nothing when it stays.
std::vector<RateRequest> MaxRateRequests(int32_t port, int64_t oldKbit, int64_t newKbit);

// Sends them on the default agent. False when the request of the rate columns failed (the
// caller shows MaxRateFailedText and goes on); the ATM layer's answer is not examined.
bool SendMaxRateChange(int32_t port, int64_t oldKbit, int64_t newKbit);

}  // namespace line
