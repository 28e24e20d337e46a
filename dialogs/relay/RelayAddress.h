#pragma once
// The check of a dotted IPv4 address that the relay dialogs make before a write, with the
// messages of each way of failing.

#include <QString>

struct RelayAddressTexts {
    QString empty;      // the text is empty
    QString length;     // fewer than 7 or more than 15 characters
    QString missingDot; // fewer than three dots; empty: the empty part fails to convert instead
    QString extraDot;   // a dot after the third
    QString part;       // a part outside 0 to 255
};

// True when `text` passes; else its message was shown. A part that is not a number raises the
// class library's conversion error.
bool CheckRelayAddress(const QString& text, const RelayAddressTexts& texts);
