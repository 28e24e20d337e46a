#pragma once
// What the DSL profile dialogs share: the device's profile table and port map (OID texts, the
// profile name index, the requests that list, create, destroy and map), and the block of
// profile value controls with its field table and its checks, which every dialog that writes a
// whole profile carries and runs the same way.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "snmp/Snmpunit.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/TableScreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

namespace dslprofile {

// ---- The profile table and the port map ---------------------------------------------------------

// The profile table's entry (the walk base) and its columns; a column's text takes the profile
// name index.
extern const std::string DslProfileEntryOid;
extern const std::string DslProfileStandardTypeOid;          // 2, 4 octets
extern const std::string DslProfileAnnexMOid;                // 3
extern const std::string DslProfileRateModeOid;              // 4
extern const std::string DslProfileLineTypeOid;              // 5
extern const std::string DslProfileAturTargetSnrMarginOid;   // 6
extern const std::string DslProfileAturMinSnrMarginOid;      // 7
extern const std::string DslProfileAturMaxSnrMarginOid;      // 8
extern const std::string DslProfileAtucMinTxRateOid;         // 9
extern const std::string DslProfileAtucMaxTxRateOid;         // 10
extern const std::string DslProfileAtucMaxInterleaveDelayOid;  // 11
extern const std::string DslProfileAtucTargetSnrMarginOid;   // 12
extern const std::string DslProfileAtucMinSnrMarginOid;      // 13
extern const std::string DslProfileAtucMaxSnrMarginOid;      // 14
extern const std::string DslProfileAturMinTxRateOid;         // 15
extern const std::string DslProfileAturMaxTxRateOid;         // 16
extern const std::string DslProfileAturMaxInterleaveDelayOid;  // 17
extern const std::string DslProfilePmModeOid;                // 18
extern const std::string DslProfileL2EntryRateOid;           // 19
extern const std::string DslProfileL2EntryTimeOid;           // 20
extern const std::string DslProfileL2ExitRateOid;            // 21
extern const std::string DslProfileL2MinRateOid;             // 22
extern const std::string DslProfileRowStatusOid;             // 23
// The port map: one row per DSL port number (counted from 1, not an ifIndex).
extern const std::string DslProfileMapEntryOid;
extern const std::string DslProfileMapNameOid;

// The name's length, then each of its octets as 0 to 255: "abc" gives "3.97.98.99".
std::string ProfileNameIndex(const std::string& nameBytes);
// The name a returned row index stands for; none when the index is not a whole string index.
std::optional<std::string> ProfileNameOf(const std::string& index);

// The device's profile names in walk order, walking `columns` (column 2 first). A failed step
// ends the list silently; a walk that passes the most profiles the device holds shows `failure`
// and gives none (the handler ends). `read`, when given, keeps how the walk ended.
std::optional<std::vector<std::string>> ListProfiles(const std::vector<int32_t>& columns = {2},
                                                     const QString& failure = screen::TableReadFailedText(),
                                                     screen::ListedRead* read = nullptr);

// The profile name of each port 1 to PortCount, placed by the row's own index: a port the
// device gave no row for has none, and a row beyond PortCount is not used. A walk that stops
// inside the map shows `failure` and sets `*stoppedShort`; the ports read before stay.
std::map<int32_t, std::string> ReadPortMapping(const QString& failure = screen::TableReadFailedText(),
                                               bool* stoppedShort = nullptr);

SnmpResult DestroyProfile(const std::string& nameBytes);
// One SET of the port's map row: the name's octets as they are.
SnmpResult MapPort(int32_t port, const std::string& nameBytes);

// ---- The profile value controls --------------------------------------------------------------

// The standard type's first octet: one bit per box.
inline constexpr uint8_t GdmtBit = 0x80;
inline constexpr uint8_t GliteBit = 0x40;
inline constexpr uint8_t T1413Bit = 0x20;
inline constexpr uint8_t Adsl2Bit = 0x10;
inline constexpr uint8_t Adsl2PlusBit = 0x08;
inline constexpr uint8_t Readsl2Bit = 0x04;
inline constexpr size_t StandardTypeLength = 4;

// The controls, made as children of `form` under their given names, with their labels, hints
// and lists. The lists show "fast", "on", "fixed" and "Disable" and the edits are empty until
// a dialog sets them.
struct ProfileValueControls {
    explicit ProfileValueControls(QWidget& form);

    // The whole block, laid out: the standards and lists at the left, the two groups beside.
    QLayout* Layout() const { return layout_; }

    QCheckBox* GdmtStandTypeCheckBox;
    QCheckBox* GliteStandTypeCheckBox;
    QCheckBox* T1413StandTypeCheckBox;
    QCheckBox* Adsl2StandTypeCheckBox;
    QCheckBox* Adsl2PlusStandTypeCheckBox;
    QCheckBox* Readsl2StandTypeCheckBox;
    QComboBox* AnnexMComboBox;
    QComboBox* RateModeComboBox;
    QComboBox* LineTypeComboBox;
    QComboBox* PMModeComboBox;
    QLineEdit* ATUCTargetSNREdit;
    QLineEdit* ATUCMinSNREdit;
    QLineEdit* ATUCMaxSNREdit;
    QLineEdit* ATUCMinRateEdit;
    QLineEdit* ATUCMaxRateEdit;
    QLineEdit* ATUCMaxInterleaveDelayEdit;
    QLineEdit* ATURTargetSNREdit;
    QLineEdit* ATURMinSNREdit;
    QLineEdit* ATURMaxSNREdit;
    QLineEdit* ATURMinRateEdit;
    QLineEdit* ATURMaxRateEdit;
    QLineEdit* ATURMaxInterleaveDelayEdit;
    QLineEdit* L2EntryRateEdit;
    QLineEdit* L2MinRateEdit;
    QLineEdit* L2EntryTimeEdit;
    QLineEdit* L2ExitRateEdit;

private:
    QLayout* layout_;
};

// Columns 2 to 22 in column order, indexed by the profile name index (IndexKind::Row): one GET
// reads a profile, RowItems gives a new row's columns.
std::span<const screen::Field> ProfileFields();
// The checks every profile write runs first, in order; the first that fails shows its message.
std::span<const screen::Check> ProfileChecks();

// The full row of the profile `nameBytes`: columns 2 to 22 from the controls, every number
// converted first (a text that does not convert raises the conversion error before anything
// is sent), then the row status createAndGo; one SET.
std::vector<SSnmpOidTypeValue> ProfileRowItems(const screen::FieldScreen& screen, const std::string& nameBytes);
SnmpResult CreateProfile(const screen::FieldScreen& screen, const std::string& nameBytes);

}  // namespace dslprofile
