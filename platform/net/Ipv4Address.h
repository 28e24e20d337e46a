#pragma once
// An IPv4 address as its four numbers. A typed address becomes one only from the numbers its
// dialog's check accepted, and an IpAddress SET item is built only from one, so no typed text
// ever reaches the SNMP layer (whose reading of a text would take "010" as octal 8).

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::net {

class Ipv4Address {
public:
    // Four numbers, each from 0 to 255, in text order; none for anything else.
    static std::optional<Ipv4Address> FromNumbers(std::span<const int64_t> numbers);
    // The normal dotted text only, as Dotted() writes it ("10.1.2.3"; no leading zeros, no
    // blanks): none for anything else.
    static std::optional<Ipv4Address> FromDotted(const std::string& text);
    // Four decimal numbers from 0 to 255 (at most three digits each) joined by dots, nothing
    // else: "01.002.3.4" is 1.2.3.4. None for anything else.
    static std::optional<Ipv4Address> FromDecimal(const std::string& text);

    // The normal dotted text: "10.1.2.3".
    std::string Dotted() const;
    // The four octets in text order, as the address travels.
    std::string Octets() const;
    uint8_t Octet(size_t position) const { return octets_.at(position); }

    friend auto operator<=>(const Ipv4Address&, const Ipv4Address&) = default;

private:
    explicit Ipv4Address(const std::array<uint8_t, 4>& octets) : octets_(octets) {}
    std::array<uint8_t, 4> octets_;
};

}  // namespace platform::net
