#pragma once
// The file road's small pieces shared by its parts: a descriptor that closes itself, and a
// system error as the end of a sentence.

#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>

namespace platform::file_save {

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Hands the descriptor over to a caller that closes it itself (and checks the close).
    int Release() { return std::exchange(fd_, -1); }
    void Reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

inline std::string ErrnoReason(int error) { return std::strerror(error); }

// What stands at the path is no longer what the save looked at.
inline constexpr const char* ChangedReason = "it changed while it was written";

}  // namespace platform::file_save
