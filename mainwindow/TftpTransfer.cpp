#include "mainwindow/TftpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/net/Ipv4Text.h"

namespace {

std::atomic<uint16_t> tftpPort{69};

// A transfer that keeps moving may take this many times its patience in all. libcurl spaces
// its TFTP retransmissions by a share of the whole time-out, so the whole stays well above
// the patience.
constexpr int WholeTransferPatiences = 10;

struct Upload {
    const std::string* contents;
    size_t offset = 0;
};

struct Download {
    std::string contents;
    size_t maxSize = 0;
    bool tooLarge = false;
};

size_t Collect(char* data, size_t size, size_t count, void* target)
{
    auto* download = static_cast<Download*>(target);
    const size_t length = size * count;
    // A device that keeps sending is stopped at once, not kept until the time cap.
    if (length > download->maxSize - download->contents.size()) {
        download->tooLarge = true;
        return 0;  // anything but `length` makes libcurl end the transfer
    }
    download->contents.append(data, length);
    return length;
}

size_t Supply(char* buffer, size_t size, size_t count, void* source)
{
    auto* upload = static_cast<Upload*>(source);
    const size_t length = std::min(size * count, upload->contents->size() - upload->offset);
    std::memcpy(buffer, upload->contents->data() + upload->offset, length);
    upload->offset += length;
    return length;
}

// The URL of `remoteName` on `host`, a checked dotted address; the name is escaped, so that it
// stays one path element.
std::string Url(CURL* curl, const std::string& host, const std::string& remoteName)
{
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(curl, remoteName.data(), static_cast<int>(remoteName.size())), &curl_free);
    return "tftp://" + host + ":" + std::to_string(tftpPort.load()) + "/" + (escaped ? escaped.get() : "");
}

TftpFailure FailureOf(CURLcode result)
{
    switch (result) {
    case CURLE_OK:
        return TftpFailure::None;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_COULDNT_CONNECT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return TftpFailure::NoAnswer;
    case CURLE_TFTP_NOTFOUND:
        return TftpFailure::NoSuchFile;
    case CURLE_TFTP_PERM:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_TFTP_ILLEGAL:
    case CURLE_TFTP_UNKNOWNID:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_TFTP_NOSUCHUSER:
        return TftpFailure::Refused;
    default:
        return TftpFailure::Local;
    }
}

TftpOutcome Perform(const std::string& host, const std::string& remoteName, std::chrono::milliseconds patience,
                    const std::function<void(CURL*)>& direction)
{
    // The agent's address comes from the agent file or the operator: anything but a plain
    // dotted address could name another host, a port or a path in the URL.
    if (!platform::net::IsDottedIpv4(host))
        return {false, TftpFailure::BadAddress};

    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return {false, TftpFailure::Local};
    const std::string url = Url(curl.get(), host, remoteName);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 1L);
    // Plain requests: the devices' servers do not negotiate block sizes.
    curl_easy_setopt(curl.get(), CURLOPT_TFTP_NO_OPTIONS, 1L);
    // A silent device fails after the patience; a slow but moving transfer (a busy link, a
    // loaded PC: a configuration is a thousand blocks, each waiting for its answer) goes on.
    const long patienceMs = static_cast<long>(std::max<int64_t>(1, patience.count()));
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, std::max(1L, (patienceMs + 999) / 1000));
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, patienceMs * WholeTransferPatiences);
    direction(curl.get());
    // The library's own error text is not used: for TFTP it holds a note about the unconnected
    // socket, whatever went wrong.
    const CURLcode result = curl_easy_perform(curl.get());
    return {result == CURLE_OK, FailureOf(result)};
}

}  // namespace

void SetTftpPort(uint16_t port) { tftpPort.store(port); }

uint16_t TftpPort() { return tftpPort.load(); }

std::string TftpFailureText(TftpFailure failure)
{
    switch (failure) {
    case TftpFailure::None:
        return {};
    case TftpFailure::BadAddress:
        return "The agent's address is no IPv4 address.";
    case TftpFailure::NoAnswer:
        return "The device did not answer.";
    case TftpFailure::NoSuchFile:
        return "The device has no configuration file.";
    case TftpFailure::Refused:
        return "The device refused the transfer.";
    case TftpFailure::TooLarge:
        return "The file size is wrong.";
    case TftpFailure::Local:
        break;
    }
    return "The transfer could not be started.";
}

TftpOutcome TftpGet(const std::string& host, const std::string& remoteName, std::string& contents,
                    std::chrono::milliseconds patience, size_t maxSize)
{
    Download received;
    received.maxSize = maxSize;
    TftpOutcome outcome = Perform(host, remoteName, patience, [&](CURL* curl) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    });
    if (received.tooLarge)
        return {false, TftpFailure::TooLarge};
    if (outcome.ok)
        contents = std::move(received.contents);
    return outcome;
}

TftpOutcome TftpPut(const std::string& host, const std::string& remoteName, const std::string& contents,
                    std::chrono::milliseconds patience)
{
    Upload upload{&contents};
    return Perform(host, remoteName, patience, [&](CURL* curl) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Supply);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(contents.size()));
    });
}
