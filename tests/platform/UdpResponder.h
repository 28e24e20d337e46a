#pragma once
// A scripted SNMP agent on loopback for the session tests: for each request it receives it
// runs the test's script, which answers with whatever bytes the test wants, from the agent's
// own port or from another one. A request that the script sent no answer to ends the manager's
// try at once, as its time-out would.

#include <netinet/in.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/snmp/Asn.h"

namespace snmp::test {

class UdpResponder {
public:
    // `attempt` counts the requests received so far, from 1.
    using Script = std::function<void(UdpResponder&, const Message& request, int attempt)>;

    explicit UdpResponder(Script script);
    ~UdpResponder();
    UdpResponder(const UdpResponder&) = delete;
    UdpResponder& operator=(const UdpResponder&) = delete;

    uint16_t Port() const { return port_; }

    // Sends to the sender of the current request, from the agent's port or from another one.
    void Send(const std::string& bytes);
    void SendFromOtherPort(const std::string& bytes);

    // Every request received so far, decoded.
    std::vector<Message> Requests();

private:
    void Run();

    int socket_ = -1;
    int otherSocket_ = -1;
    uint16_t port_ = 0;
    sockaddr_in peer_{};
    Message current_;        // the request the script is running for (the responder's thread)
    bool answered_ = false;  // the script sent its answer from the agent's port
    Script script_;
    std::mutex mutex_;
    std::vector<Message> requests_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The GetResponse a well-behaved agent gives to `request`.
Message AnswerTo(const Message& request, std::vector<VarBind> bindings, int32_t errorStatus = 0,
                 int32_t errorIndex = 0);

}  // namespace snmp::test
