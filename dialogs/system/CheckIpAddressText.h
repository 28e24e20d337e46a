#pragma once
// The IPv4 address check of the add dialogs of the manager host, trap host and SNTP server
// tables. Each dialog gives its own texts for a malformed address and for a wrong part.

#include <string>

#include <QString>

// Shows the message of the first rule that fails and answers false; true when the text passes:
//  1. empty, shorter than 7 or longer than 15 characters: `shortFormMessage`;
//  2. a character other than a digit or a dot: `shortFormMessage`;
//  3. not exactly three dots: `partMessage`;
//  4. with `allZeroRule`, every part the number 0: "Failed. IP Address is wrong";
//  5. a part above 255: `partMessage`.
// An empty part (two dots in a row, a dot first or last) raises the conversion error when
// rule 4 or 5 reaches it.
bool CheckIpAddressText(const std::string& text, const QString& shortFormMessage, const QString& partMessage,
                        bool allZeroRule);
