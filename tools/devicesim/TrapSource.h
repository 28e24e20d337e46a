#pragma once
// A simulated device that sends traps now and then: every interval one trap of the sample set
// (TrapSender.h), in turn, from the device's own address to one trap host.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace devicesim {

class TrapSource {
public:
    // Starts sending from `deviceAddress` to `host`:`port` at once, then every `interval`.
    // `lineIfIndexBase` numbers the DSL ports the traps name.
    TrapSource(std::string deviceAddress, std::string host, uint16_t port, std::chrono::milliseconds interval,
               uint32_t lineIfIndexBase = 5);
    ~TrapSource();  // stops sending
    TrapSource(const TrapSource&) = delete;
    TrapSource& operator=(const TrapSource&) = delete;

    // Traps sent so far.
    uint64_t Sent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devicesim
