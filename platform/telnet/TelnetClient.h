#pragma once
// A telnet client on libtelnet and a TCP socket. A reader thread of its own receives the
// device's output, takes the telnet negotiation out of it (answering the terminal type
// "dumb") and hands each block to the UI thread, waiting until the UI thread has taken it, as
// the configuration load expects. Connect, WriteLine and Disconnect are for the UI thread;
// Disconnect may be called from inside the DataAvailable handler.
//
// No proxy: the client connects directly.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include <QByteArray>
#include <QObject>

struct telnet_t;
union telnet_event_t;

namespace platform::telnet {

// The telnet port, 23 unless a test bench or the quick start names another.
uint16_t TelnetPort();
void SetTelnetPort(uint16_t port);

class TelnetClient : public QObject {
    Q_OBJECT

public:
    // How long Connect waits for the device, in the program's milliseconds.
    static constexpr std::chrono::milliseconds ConnectTimeout{5000};
    static constexpr const char* TerminalType = "dumb";

    explicit TelnetClient(QObject* parent = nullptr);
    ~TelnetClient() override;

    void SetHost(const std::string& host);
    void SetPort(uint16_t port);

    // Connects to host:port within ConnectTimeout (an open connection is closed first); true
    // when connected. A host that is not a dotted IPv4 address does not connect.
    bool Connect();
    // Connected and not yet closed by either side.
    bool Connected() const;
    void Disconnect();
    // Sends `text` followed by CR LF; nothing when not connected.
    void WriteLine(const std::string& text);

signals:
    // One block of the device's output, negotiation removed; on the UI thread.
    void DataAvailable(const QByteArray& block);

private:
    static void OnEvent(telnet_t* telnet, telnet_event_t* event, void* self);
    // `connection`: the number Connect gave the reader's connection.
    void ReadLoop(uint64_t connection);
    void HandOver(std::string block, uint64_t connection);
    void SendRaw(const char* data, size_t size);

    std::string host_;
    uint16_t port_;
    int socket_ = -1;
    telnet_t* telnet_ = nullptr;
    std::mutex telnetMutex_;        // guards telnet_ (the reader and writers both use it)
    std::string* receiving_ = nullptr;  // the block being received; under telnetMutex_
    std::thread reader_;
    std::atomic<bool> connected_{false};

    std::mutex handOverMutex_;
    std::condition_variable handedOver_;
    bool stopping_ = false;        // under handOverMutex_
    uint64_t lastHandedOver_ = 0;  // under handOverMutex_
    uint64_t nextBlock_ = 0;       // reader thread only
    std::atomic<uint64_t> connection_{0};
};

}  // namespace platform::telnet
