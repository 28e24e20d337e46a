#pragma once
// A text as an OID index (the SMI encoding of an octet-string index) and back. Each character
// is written as its octet value, 0 to 255.

#include <optional>
#include <string>

// Each character's code followed by "."; with mode 1 the text's length and "." go first:
// "abc" gives "3.97.98.99." in mode 1 and "97.98.99." in mode 0.
std::string TextToOidIndex(const std::string& text, int mode);

// The length, then each character's code, joined by "." without a trailing dot:
// "abc" gives "3.97.98.99".
std::string NameToOidIndex(const std::string& text);

// "n.c1...cn" to the text of the n characters whose codes are the low 8 bits of c1 to cn;
// anything after the n-th number is ignored. A first component or one of the n numbers that
// is empty or not a number raises platform::EConvertError.
std::string OidIndexToText(const std::string& index);

// The name a row index stands for when the index is one whole length-prefixed name and nothing
// more (NameToOidIndex of the result gives the index back); none for anything else, so that a
// row the name alone does not address is never offered for a write.
std::optional<std::string> NameOfOidIndex(const std::string& index);
