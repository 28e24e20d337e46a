#pragma once
// The simulated device's TFTP server (RFC 1350, octet mode): serves the files it holds and
// stores the files written to it, "ruzozer.cfg" (the configuration) among them. One transfer
// at a time, each from a port of its own as the protocol wants; options in a request are
// ignored, so a client goes on with 512-octet blocks. A client's repeat of a request it made
// moments before is not served again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace devicesim {

// The device's configuration file and the size every valid one has.
inline constexpr const char* ConfigurationFileName = "ruzozer.cfg";
inline constexpr size_t ConfigurationFileSize = 524800;

// A configuration file of the valid size with a recognisable pattern.
std::string SampleConfiguration();

class TftpServer {
public:
    // Serves on `address`:`port` (0: an ephemeral port) from a thread of its own, holding a
    // sample configuration as "ruzozer.cfg". Throws std::runtime_error when it cannot bind.
    explicit TftpServer(const std::string& address = "127.0.0.1", uint16_t port = 0);
    ~TftpServer();
    TftpServer(const TftpServer&) = delete;
    TftpServer& operator=(const TftpServer&) = delete;

    uint16_t Port() const;

    void PutFile(const std::string& name, std::string contents);
    void RemoveFile(const std::string& name);
    // A broken device: a read of `name` never ends, every block full, until the client stops
    // acknowledging. Other files are served as before.
    void PutEndlessFile(const std::string& name);
    // Data blocks sent so far, over all transfers.
    int BlocksSent() const;
    std::optional<std::string> File(const std::string& name) const;

    // A silent server takes requests and answers none of them.
    void SetSilent(bool silent);
    // Requests received (read and write), answered or not.
    int Requests() const;

    // A stalled device: a read request has its file read as it comes and then waits, unanswered,
    // until ReleaseReads; the requests behind it wait too (one transfer at a time).
    void HoldReads();
    void ReleaseReads();
    // Reads waiting now.
    int HeldReads() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devicesim
