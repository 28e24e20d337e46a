#pragma once
// Turns one variable binding of a received trap into a line of alarm text through the trap
// definition table, and builds the lines of a whole trap. Pure C++; runs on the trap
// receiver's thread.

#include <string>
#include <vector>

#include "platform/snmp/Asn.h"

// The text of one binding, beginning with four blanks; "" when the binding is not shown (no
// row matches, or a value the row's case does not name). DSL ports are numbered from
// `lineBase`, the DSL line interface base of the sending device; without it, from the current
// model's DslLineIfIndexBase.
std::string DecodeTrapVarBind(const snmp::VarBind& binding, int64_t lineBase);
std::string DecodeTrapVarBind(const snmp::VarBind& binding);

// Each sub-identifier as signed 32-bit decimal after a "."; "" for an empty OID.
std::string TrapOidText(const snmp::Oid& oid);

// "IP:" and the dotted address when `sourceAddress` is 4 octets long, "" otherwise.
std::string TrapAddressText(const std::string& sourceAddress);

// Whether the trap came from the local host's own address 127.0.0.1 (and only that address),
// whose traps the alarm list does not show.
bool IsLoopbackTrapSource(const std::string& sourceAddress);

// The alarm texts of one trap: address text + each decoded binding's text, in binding order;
// when none decodes, one line naming the generic trap, or the first binding's OID. Ports are
// numbered with the model last detected for the sending address, or the current model's base
// when the sender's model is not known.
std::vector<std::string> TrapAlarmTexts(const std::string& sourceAddress, int32_t genericTrap,
                                        const std::vector<snmp::VarBind>& bindings);
