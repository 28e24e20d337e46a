#pragma once
// The check of a dotted IPv4 address that dialogs make before a write (relay servers and agents,
// an uplink's address and mask), with the messages of each way of failing.

#include <optional>

#include <QString>

#include "platform/net/Ipv4Address.h"

struct DottedAddressTexts {
    QString empty;      // the text is empty
    QString length;     // fewer than 7 or more than 15 characters
    QString missingDot; // fewer than three dots; empty: the empty part fails to convert instead
    QString extraDot;   // a dot after the third
    QString part;       // a part outside 0 to 255
};

// The address of the four numbers the check accepted in `text` (platform::net::TypedIpv4, each
// part read as the class library reads a number, so "010" is 10), to be written as it is; none
// when it failed, after its message was shown. A part that is not a number raises the class
// library's conversion error.
std::optional<platform::net::Ipv4Address> CheckDottedAddress(const QString& text, const DottedAddressTexts& texts);
