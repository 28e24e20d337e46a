#pragma once
// A stand-in agent on loopback whose answer to each request is written by the test, to show
// how the core takes answers that the simulated device never gives (wrong binding counts,
// odd error statuses, bytes that are no SNMP message). A request left without an answer ends the
// manager's try at once, as its time-out would.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/snmp/Asn.h"

class ScriptedResponder {
public:
    // Gets the decoded request; answers the datagram to send back, or none to stay silent.
    using Script = std::function<std::optional<std::string>(const snmp::Message& request)>;

    explicit ScriptedResponder(Script script);
    ~ScriptedResponder();
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    uint16_t Port() const { return port_; }
    int Requests() const { return requests_.load(); }

    // The GetResponse message that answers `request` with `pdu` (its request id filled in).
    static std::string Answer(const snmp::Message& request, snmp::Pdu pdu);

private:
    void Serve();

    Script script_;
    int socket_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};
