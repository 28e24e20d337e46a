#pragma once
// A bare SNMPv1 client for the agent's tests: encodes requests with the codec, sends them from
// its own UDP socket and waits a bounded time for one answer.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"

namespace devicesim::testing {

class SnmpTestClient {
public:
    SnmpTestClient(std::string address, uint16_t port);
    ~SnmpTestClient();
    SnmpTestClient(const SnmpTestClient&) = delete;
    SnmpTestClient& operator=(const SnmpTestClient&) = delete;

    void SendDatagram(const std::string& datagram);
    void Send(const snmp::Message& message);
    // The next datagram that decodes, or nullopt after `timeout`.
    std::optional<snmp::Message> Receive(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // One request (version 1, a fresh request id) and its answer's PDU.
    std::optional<snmp::Pdu> Request(uint8_t pduType, const std::vector<snmp::Oid>& names,
                                     const std::string& community = "public",
                                     std::chrono::milliseconds timeout = std::chrono::seconds(20));
    std::optional<snmp::Pdu> Set(const std::vector<snmp::VarBind>& bindings,
                                 const std::string& community = "private",
                                 std::chrono::milliseconds timeout = std::chrono::seconds(20));

    static snmp::Message MakeRequest(uint8_t pduType, int32_t requestId,
                                     std::vector<snmp::VarBind> bindings,
                                     const std::string& community);
    int32_t NextRequestId() { return ++requestId_; }

private:
    std::optional<snmp::Pdu> Exchange(snmp::Message request, std::chrono::milliseconds timeout);

    std::string address_;
    uint16_t port_;
    int socket_ = -1;
    int32_t requestId_ = 1000;
};

}  // namespace devicesim::testing
