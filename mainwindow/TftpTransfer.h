#pragma once
// File transfers with a device's TFTP server, in process through libcurl, in octet mode.
// Blocking: callers that must stay responsive run them on a thread of their own.

#include <chrono>
#include <cstdint>
#include <string>

// The UDP port of the devices' TFTP servers; 69 unless a test or the quick start names another.
void SetTftpPort(uint16_t port);
uint16_t TftpPort();

struct TftpOutcome {
    bool ok = false;
    std::string error;  // what went wrong, when not ok
};

// Fetches `remoteName` from the TFTP server at `host` into `contents`.
TftpOutcome TftpGet(const std::string& host, const std::string& remoteName, std::string& contents,
                    std::chrono::milliseconds timeout);
// Sends `contents` to the TFTP server at `host` under `remoteName`.
TftpOutcome TftpPut(const std::string& host, const std::string& remoteName, const std::string& contents,
                    std::chrono::milliseconds timeout);
