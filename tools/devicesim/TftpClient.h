#pragma once
// The simulated device's TFTP client (RFC 1350, octet mode), with which its command line's
// "download" fetches a file from the server the command names.

#include <chrono>
#include <cstdint>
#include <string>

namespace devicesim {

struct TftpFetchResult {
    enum class Outcome { Done, NetworkError, ServerError };
    Outcome outcome = Outcome::NetworkError;
    std::string contents;  // Done: the file
    std::string message;   // ServerError: the server's error text
};

struct TftpFetchLimits {
    std::chrono::milliseconds answerWait{1000};  // for each datagram, before sending again
    int tries = 3;
    size_t maxFileSize = 4 * 1024 * 1024;
};

// Reads `file` from `server`:`port`. A silent or unreachable server gives NetworkError, an
// error packet from it ServerError; a file larger than the limit is abandoned as a
// ServerError.
TftpFetchResult TftpFetch(const std::string& server, uint16_t port, const std::string& file,
                          const TftpFetchLimits& limits = {});

}  // namespace devicesim
