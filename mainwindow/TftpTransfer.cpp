#include "mainwindow/TftpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

namespace {

std::atomic<uint16_t> tftpPort{69};

struct Upload {
    const std::string* contents;
    size_t offset = 0;
};

size_t Collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

size_t Supply(char* buffer, size_t size, size_t count, void* source)
{
    auto* upload = static_cast<Upload*>(source);
    const size_t length = std::min(size * count, upload->contents->size() - upload->offset);
    std::memcpy(buffer, upload->contents->data() + upload->offset, length);
    upload->offset += length;
    return length;
}

// The URL of `remoteName` on `host`; the name is escaped, so that it stays one path element.
std::string Url(CURL* curl, const std::string& host, const std::string& remoteName)
{
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(curl, remoteName.data(), static_cast<int>(remoteName.size())), &curl_free);
    return "tftp://" + host + ":" + std::to_string(tftpPort.load()) + "/" + (escaped ? escaped.get() : "");
}

TftpOutcome Perform(const std::string& host, const std::string& remoteName, std::chrono::milliseconds timeout,
                    const std::function<void(CURL*)>& direction)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return {false, "no transfer handle"};
    char error[CURL_ERROR_SIZE] = {};
    const std::string url = Url(curl.get(), host, remoteName);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 1L);
    // Plain requests: the devices' servers do not negotiate block sizes.
    curl_easy_setopt(curl.get(), CURLOPT_TFTP_NO_OPTIONS, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<int64_t>(1, timeout.count())));
    direction(curl.get());
    const CURLcode result = curl_easy_perform(curl.get());
    if (result == CURLE_OK)
        return {true, {}};
    return {false, error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(result))};
}

}  // namespace

void SetTftpPort(uint16_t port) { tftpPort.store(port); }

uint16_t TftpPort() { return tftpPort.load(); }

TftpOutcome TftpGet(const std::string& host, const std::string& remoteName, std::string& contents,
                    std::chrono::milliseconds timeout)
{
    std::string received;
    TftpOutcome outcome = Perform(host, remoteName, timeout, [&](CURL* curl) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    });
    if (outcome.ok)
        contents = std::move(received);
    return outcome;
}

TftpOutcome TftpPut(const std::string& host, const std::string& remoteName, const std::string& contents,
                    std::chrono::milliseconds timeout)
{
    Upload upload{&contents};
    return Perform(host, remoteName, timeout, [&](CURL* curl) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Supply);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(contents.size()));
    });
}
