#pragma once
// What the schedule profile dialog and its add dialog share: the three tables (the profiles,
// their eight classes, the profile name each DSL port's ATM interface is bound to), the
// profile's index, the class parameter grid and the panel of port boxes.
//
// A profile is indexed by its name as a string index (length, then each octet). Its algorithm
// and interface type are one choice, written as the same code to both columns. A port bound to
// no other profile carries DefaultScheduleProfile.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"

class QCheckBox;
class QGridLayout;
class QLayout;
class QLineEdit;
class QWidget;

namespace schedule {

// Entries, each ending with a dot: column, ".", index follow. The ports' bindings live in the
// ATM layer table (AtmLayerEntryOid), by ATM ifIndex: column 7 the bound profile's name.
extern const std::string ProfileEntryOid;       // 2 algorithm, 3 interface type, 4 row status
extern const std::string ClassEntryOid;         // by profile index.class: 3, 4, 5 Param 1 to 3

inline const std::string DefaultScheduleProfile = "SPPROFILE";
inline constexpr int ClassCount = 8;
inline constexpr int ParamCount = 3;
inline constexpr int MaxPortBoxes = 48;
inline constexpr int MaxProfileNameLength = 32;

// The codes of the one choice of algorithm and interface type.
inline constexpr int32_t ProbabilisticEthernet = 1;
inline constexpr int32_t CustomAtm = 2;
inline const char* const ProbabilisticEthernetText = "Proabalistic Priority (pp)/Ethernet";
inline const char* const CustomAtmText = "Custom/ATM";

// The profile index of a name: "2.97.98" for "ab".
std::string ProfileIndex(const std::string& name);

// The object naming the profile that 0-based DSL port `port` is bound to, by its ATM interface
// index on the current model.
std::string PortProfileOid(int port);
// The 0-based DSL port of an ATM interface index text, or -1 when it is none of the device's.
int PortOfAtmIfIndex(const std::string& ifIndex);

// The 24 parameter edits, CkPj at [k - 1][j - 1], named "C1P1" to "C8P3", laid out under the
// "Param 1" to "Param 3" headings with a "Class ID k:" label before each row.
using ParamEdits = std::array<std::array<QLineEdit*, ParamCount>, ClassCount>;
QGridLayout* NewParamGrid(QWidget& parent, ParamEdits& edits);

// The panel "ATMMap" of the 48 port boxes "ATM1" to "ATM48", five a row; entry p is DSL port
// p + 1. Only the boxes of the device's ports are shown (ShowPortBoxes).
QWidget* NewPortPanel(QWidget& parent, std::vector<QCheckBox*>& boxes);
// Shows the boxes of the first `portCount` ports and hides the rest, cleared.
void ShowPortBoxes(std::vector<QCheckBox*>& boxes, int portCount);
// How many port boxes the device's ports use: its port count, at most MaxPortBoxes.
int DevicePortBoxes();

// The screen of a profile, alike on the profile dialog and its add dialog: the name and the
// algorithm and interface type with their labels "Label1" and "Label2" above the class grid,
// the port panel at the grid's right.
QLayout* LayOutProfileScreen(QWidget& parent, QWidget* name, QWidget* algorithm, QGridLayout* params, QWidget* portPanel);

// Every parameter text converted before anything is sent: a text that is not a number raises
// the conversion error here, with nothing sent.
void CheckParams(const ParamEdits& edits);
// The object of Param `param` (0 to 2) of class k (1 to 8) of the profile `index`.
std::string ClassParamOid(const std::string& index, int classId, int param);
// The SET of class k (1 to 8): Param 1, 2, 3 of the profile `index`, in this order.
std::vector<SSnmpOidTypeValue> ClassItems(const std::string& index, int classId, const ParamEdits& edits);

}  // namespace schedule
