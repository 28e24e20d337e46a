#pragma once
// The device's user table: an account's index is its name, one sub-identifier per character.

#include <string>

#include "snmp/SharedOids.h"

// ".97.98" for the name "ab".
std::string UserIndexText(const std::string& name);
// The name of an index text: each dot-separated decimal part is one character's code. Parts
// that are no code (empty, not decimal, above 255) are left out.
std::string UserNameOfIndex(const std::string& indexText);
// The 84 characters a new name or password may hold.
bool IsAllowedUserCharacter(char32_t code);
