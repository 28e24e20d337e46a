#pragma once
// File transfers with a device's TFTP server, in process through libcurl, in octet mode.
// Blocking: callers that must stay responsive run them on a thread of their own.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

// The UDP port of the devices' TFTP servers; 69 unless a test or the quick start names another.
void SetTftpPort(uint16_t port);
uint16_t TftpPort();

// What went wrong with a transfer, in terms the program can tell the operator.
enum class TftpFailure {
    None,
    BadAddress,  // the host is no dotted IPv4 address: nothing was sent
    NoAnswer,    // the device did not answer, or stopped answering for the whole patience
    NoSuchFile,  // the device has no file of that name
    Refused,     // the device answered with another TFTP error
    TooLarge,    // the device sent more than the file can hold: the transfer was stopped there
    Local,       // the transfer could not be run here
};

struct TftpOutcome {
    bool ok = false;
    TftpFailure failure = TftpFailure::None;
};

// The operator's words for a failure: one sentence, e.g. "The device did not answer.".
std::string TftpFailureText(TftpFailure failure);

// Fetches `remoteName` from the TFTP server at `host` into `contents`. `patience` is how long
// the transfer may go without any block moving before it counts as unanswered; a transfer
// that keeps moving may take longer, up to ten times that. The transfer stops as soon as more
// than `maxSize` bytes came (TooLarge): no file of that name can be larger.
TftpOutcome TftpGet(const std::string& host, const std::string& remoteName, std::string& contents,
                    std::chrono::milliseconds patience, size_t maxSize);
// Sends `contents` to the TFTP server at `host` under `remoteName`.
TftpOutcome TftpPut(const std::string& host, const std::string& remoteName, const std::string& contents,
                    std::chrono::milliseconds patience);
