/*
 * Serves one telnet session at a time on a background thread, walking each connection through
 * login, password and shell steps line by line. A per-session decoder strips telnet negotiation
 * from the client's bytes. Passwords are checked against the user table in the MibStore.
 * "download" fetches a file over TFTP into a map keyed by destination path, and "apply" hands a
 * kept file to ApplyConfiguration. Login names, command lines, the announced terminal type, kept
 * files and the ended-session count are shared with callers under one mutex. The destructor sets
 * the stop flag and writes to a pipe that every blocking poll also watches, so the accept loop and
 * a waiting session both return.
 */
#include "tools/devicesim/TelnetServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/snmp/Enterprise.h"
#include "tools/devicesim/CommandApply.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/TftpClient.h"

namespace devicesim {

namespace {

// Telnet protocol bytes (RFC 854, 1091).
constexpr uint8_t Iac = 255, Dont = 254, Do = 253, Wont = 252, Will = 251, Sb = 250, Se = 240;
// Option 24 is terminal type; inside its subnegotiation, 0 marks the client's answer (IS) and 1
// the server's request (SEND).
constexpr uint8_t TerminalTypeOption = 24, TerminalTypeIs = 0, TerminalTypeSend = 1;
// Caps both a pending input line and a subnegotiation body: a longer line ends the session, while
// extra subnegotiation bytes are silently dropped.
constexpr size_t MaxLineLength = 4096;
constexpr int MaxLoginAttempts = 3;

// Builds a byte string from literal octets, so values such as 255 and 0 need no escaping.
std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// The telnet layer of one session: takes the client's bytes apart into data and commands.
class TelnetDecoder {
public:
    // Appends the data bytes of `input` to `data`; answers negotiation into `reply`.
    void Feed(const std::string& input, std::string& data, std::string& reply, std::string& terminalType)
    {
        // The state survives between calls, so a command split across two reads is still decoded,
        // such as IAC at the end of one and its verb at the start of the next.
        for (const char c : input) {
            const auto byte = static_cast<uint8_t>(c);
            switch (state_) {
            case State::Data:
                if (byte == Iac)
                    state_ = State::Command;
                else
                    data += c;
                break;
            case State::Command:
                // IAC IAC is an escaped 255 data byte.
                if (byte == Iac) {
                    data += c;
                    state_ = State::Data;
                } else if (byte >= Will && byte <= Dont) {
                    // A verb from WILL to DONT (251 to 254) waits for its option byte in the next
                    // state.
                    verb_ = byte;
                    state_ = State::Option;
                } else if (byte == Sb) {
                    sub_.clear();
                    state_ = State::Sub;
                } else {
                    // Any other two-byte command, such as NOP, is dropped.
                    state_ = State::Data;
                }
                break;
            case State::Option:
                // Only WILL terminal-type gets an answer, a SEND request. Every DO is refused with
                // WONT, whatever the option. WONT, DONT, and WILL for other options get no reply.
                if (verb_ == Will && byte == TerminalTypeOption)
                    reply += Bytes({Iac, Sb, TerminalTypeOption, TerminalTypeSend, Iac, Se});
                else if (verb_ == Do)
                    reply += Bytes({Iac, Wont, byte});
                state_ = State::Data;
                break;
            case State::Sub:
                // Inside a subnegotiation, IAC SE ends it, and IAC followed by any other byte
                // keeps that byte, so IAC IAC yields one 255.
                if (byte == Iac)
                    state_ = State::SubIac;
                else if (sub_.size() < MaxLineLength)
                    sub_ += c;
                break;
            case State::SubIac:
                if (byte == Se) {
                    // Example: IAC SB 24 0 'a' 'b' IAC SE leaves sub_ holding 24, 0, 'a', 'b' and
                    // sets terminalType to "ab"; every other subnegotiation is discarded.
                    if (sub_.size() >= 2 && static_cast<uint8_t>(sub_[0]) == TerminalTypeOption &&
                        static_cast<uint8_t>(sub_[1]) == TerminalTypeIs)
                        terminalType = sub_.substr(2);
                    state_ = State::Data;
                } else {
                    if (sub_.size() < MaxLineLength)
                        sub_ += c;
                    state_ = State::Sub;
                }
                break;
            }
        }
    }

private:
    enum class State { Data, Command, Option, Sub, SubIac };
    State state_ = State::Data;
    uint8_t verb_ = 0;
    std::string sub_;
};

// Splits on whitespace, so repeated spaces collapse and an all-blank line gives an empty vector.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

}  // namespace

struct TelnetServer::Impl {
    MibStore& mib;
    int listener = -1;
    // wake[1] is written only by the destructor; wake[0] is polled by Run and ReadLine but never
    // read, so after that write it stays readable.
    int wake[2] = {-1, -1};
    uint16_t port = 0;
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;
    TelnetServerSettings settings;
    std::string terminalType;
    std::vector<std::string> loginNames;
    std::vector<std::string> commands;
    std::map<std::string, std::string> files;
    int endedSessions = 0;
    std::thread thread;

    explicit Impl(MibStore& store) : mib(store) {}

    void Run()
    {
        while (!stop) {
            pollfd ready[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
            // Blocks until a client connects or the destructor wakes it. Checking stop after poll
            // keeps a pending connection from being accepted during shutdown.
            if (poll(ready, 2, -1) <= 0 || stop)
                continue;
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            // The session runs on this thread to its end, so a second client waits in the listen
            // backlog until the first has gone.
            Session session(*this, client);
            session.Serve();
            ::close(client);
            // Counted however the session ended: logout, three failed passwords, the client
            // leaving, an over-long line, or shutdown.
            std::lock_guard lock(mutex);
            ++endedSessions;
        }
    }

    class Session {
    public:
        Session(Impl& server, int fd) : server_(server), fd_(fd) {}

        void Serve()
        {
            // Sending DO terminal-type first leads a cooperating client to answer WILL. The
            // decoder turns that into a SEND request and records the IS reply that follows.
            WriteRaw(Bytes({Iac, Do, TerminalTypeOption}));
            Prompt("login: ");
            std::string name;
            int attempts = 0;
            enum class Step { Login, Password, Shell } step = Step::Login;
            std::string line;
            while (ReadLine(line)) {
                if (step == Step::Login) {
                    name = line;
                    // Every name is recorded before its password is checked, an empty one
                    // included.
                    server_.Record(server_.loginNames, name);
                    Prompt("password: ");
                    step = Step::Password;
                } else if (step == Step::Password) {
                    if (PasswordMatches(name, line)) {
                        Write("\r\n");
                        Prompt("$ ");
                        step = Step::Shell;
                    } else if (++attempts >= MaxLoginAttempts) {
                        return;
                    } else {
                        // The leading CR returns the cursor to the line start instead of opening a
                        // new line.
                        Prompt("\rlogin: ");
                        step = Step::Login;
                    }
                } else {
                    // Recorded before parsing, so blank and unknown lines appear in Commands too.
                    server_.Record(server_.commands, line);
                    if (!Command(line))
                        return;
                }
            }
        }

    private:
        // False when the session ends.
        bool Command(const std::string& line)
        {
            const std::vector<std::string> words = Words(line);
            if (words.empty()) {
                Prompt("$ ");
            } else if (words[0] == "logout") {
                Write("\r\nBye\r\n");
                return false;
            } else if (words.size() == 9 && words[0] == "download" && words[1] == "src" && words[3] == "dest" &&
                       words[5] == "ip" && words[7] == "mode" && words[8] == "tftp") {
                Download(words[2], words[4], words[6]);
            } else if (words.size() == 3 && words[0] == "apply" && words[1] == "fname") {
                Apply(words[2]);
            } else {
                Write("Unknown command\r\n");
                Prompt("$ ");
            }
            return true;
        }

        void Download(const std::string& file, const std::string& path, const std::string& server)
        {
            // Copied once, so settings changed during the fetch do not affect this transfer.
            const TelnetServerSettings settings = server_.Settings();
            Write("Downloading...\r\n");
            TftpFetchLimits limits;
            limits.answerWait = settings.tftpAnswerWait;
            limits.tries = settings.tftpTries;
            // Runs on the server thread without watching the wake pipe, so no client input is read
            // meanwhile and shutdown waits until the fetch finishes or gives up.
            const TftpFetchResult result = TftpFetch(server, settings.tftpPort, file, limits);
            switch (result.outcome) {
            case TftpFetchResult::Outcome::Done: {
                std::lock_guard lock(server_.mutex);
                // Only a finished transfer is kept, and it replaces any earlier file under the
                // same path; a failed fetch keeps nothing.
                server_.files[path] = result.contents;
                Write("Download completed, " + std::to_string(result.contents.size()) + " bytes\r\n");
                break;
            }
            case TftpFetchResult::Outcome::NetworkError:
                Write("TFTP download failed: Network error\r\n");
                break;
            // The server's error text in result.message is not shown to the client.
            case TftpFetchResult::Outcome::ServerError:
                Write("TFTP download failed: server error\r\n");
                break;
            }
            Prompt("$ ");
        }

        void Apply(const std::string& path)
        {
            std::optional<std::string> contents;
            {
                // The contents are copied under the lock, which is released before applying, so
                // the file map stays reachable while ApplyConfiguration runs.
                std::lock_guard lock(server_.mutex);
                if (auto it = server_.files.find(path); it != server_.files.end())
                    contents = it->second;
            }
            if (!contents) {
                Write("File not found\r\n");
                Prompt("$ ");
                return;
            }
            Write("Applying configuration...\r\n");
            const ApplyReport report = ApplyConfiguration(server_.mib, *contents);
            std::string output;
            for (const auto& error : report.errors)
                output += "Error: " + error + "\r\n";
            // All error lines come first, then the applied count, in one write.
            Write(output + std::to_string(report.applied) + " commands applied\r\n");
            Prompt("$ ");
        }

        bool PasswordMatches(const std::string& name, const std::string& password) const
        {
            // An empty name is refused without a lookup.
            if (name.empty())
                return false;
            snmp::Oid index;
            // Each octet of the name becomes one sub-identifier of the row index, with no length
            // prefix; "ab" gives the index 97.98.
            for (const char c : name)
                index.push_back(static_cast<uint8_t>(c));
            // Reads column 2 of the row. A missing row refuses the login, and otherwise the stored
            // bytes must equal the typed password exactly.
            const auto stored = server_.mib.Get(Cell(ParseOid(snmp::EnterpriseOidText() + ".1300.8.1.7.1.1"), 2, index));
            return stored && stored->bytes == password;
        }

        void Prompt(const std::string& text)
        {
            // Example: "password: " (10 characters) goes out as "passw", then "ord: " 100 ms
            // later; "$ " goes out as "$" and " ".
            if (!server_.Settings().splitPrompts || text.size() < 2) {
                Write(text);
                return;
            }
            const size_t half = text.size() / 2;
            Write(text.substr(0, half));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Write(text.substr(half));
        }

        // Data, with the telnet command byte doubled.
        void Write(const std::string& text)
        {
            std::string escaped;
            for (const char c : text) {
                escaped += c;
                // A 255 is doubled so the client does not take it for IAC.
                if (static_cast<uint8_t>(c) == Iac)
                    escaped += c;
            }
            WriteRaw(escaped);
        }

        // Telnet commands as they stand.
        void WriteRaw(const std::string& bytes)
        {
            for (size_t sent = 0; sent < bytes.size();) {
                // MSG_NOSIGNAL stops a closed peer from raising SIGPIPE. On an error or a
                // zero-byte send, the rest of the text is dropped without notice.
                const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                sent += static_cast<size_t>(n);
            }
        }

        // One line of data, without its CR LF (or LF, or CR NUL); false when the client went
        // away or the server stops.
        bool ReadLine(std::string& line)
        {
            for (;;) {
                // A bare CR, a bare LF, CR LF, or CR NUL each end one line.
                const size_t end = pending_.find_first_of("\r\n");
                if (end != std::string::npos) {
                    line = pending_.substr(0, end);
                    size_t next = end + 1;
                    // When the CR is the last pending byte, its LF or NUL may still be in flight,
                    // so skipAfterCr_ drops it from the next chunk. For example, "abc\r" followed
                    // by "\ndef\r\n" yields "abc" and "def" with no empty line between them.
                    if (pending_[end] == '\r' && next < pending_.size() && (pending_[next] == '\n' || pending_[next] == '\0'))
                        ++next;
                    else if (pending_[end] == '\r' && next == pending_.size())
                        skipAfterCr_ = true;
                    pending_.erase(0, next);
                    return true;
                }
                // With no line end in sight, more than 4096 pending bytes end the session.
                if (pending_.size() > MaxLineLength)
                    return false;
                pollfd ready[2] = {{fd_, POLLIN, 0}, {server_.wake[0], POLLIN, 0}};
                // The wake pipe releases a session waiting here at shutdown.
                if (poll(ready, 2, -1) <= 0 || server_.stop)
                    return false;
                char buffer[1024];
                const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
                // A zero-byte recv means the client closed the connection.
                if (n <= 0)
                    return false;
                std::string data;
                std::string reply;
                std::string terminalType;
                decoder_.Feed(std::string(buffer, static_cast<size_t>(n)), data, reply, terminalType);
                if (!reply.empty())
                    WriteRaw(reply);
                // Only a non-empty announcement replaces the stored type, so the value carries
                // over to later sessions until another client sends one.
                if (!terminalType.empty()) {
                    std::lock_guard lock(server_.mutex);
                    server_.terminalType = terminalType;
                }
                if (skipAfterCr_ && !data.empty() && (data[0] == '\n' || data[0] == '\0'))
                    data.erase(0, 1);
                // Cleared after every read, so the skip applies only to the chunk straight after
                // the CR.
                skipAfterCr_ = false;
                pending_ += data;
            }
        }

        Impl& server_;
        int fd_;
        TelnetDecoder decoder_;
        std::string pending_;
        // Set when a line ended on a CR that was the last pending byte.
        bool skipAfterCr_ = false;
    };

    void Record(std::vector<std::string>& list, const std::string& text)
    {
        std::lock_guard lock(mutex);
        list.push_back(text);
    }

    // Returns a copy, so the caller never holds the lock while using the settings.
    TelnetServerSettings Settings() const
    {
        std::lock_guard lock(mutex);
        return settings;
    }
};

TelnetServer::TelnetServer(MibStore& mib, const std::string& address, uint16_t port)
    : impl_(std::make_unique<Impl>(mib))
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    // Only a dotted IPv4 address is accepted.
    if (inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        throw std::runtime_error("telnet server: bad address " + address);
    impl_->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    // SO_REUSEADDR lets a fixed port be bound again while an earlier connection on it lingers in
    // TIME_WAIT.
    setsockopt(impl_->listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    socklen_t length = sizeof local;
    // Any failure closes the listener and throws. pipe2 comes last in the chain, so no pipe
    // descriptors are open when an earlier step fails.
    if (impl_->listener < 0 || bind(impl_->listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        listen(impl_->listener, 4) != 0 ||
        getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        pipe2(impl_->wake, O_CLOEXEC) != 0) {
        if (impl_->listener >= 0)
            ::close(impl_->listener);
        throw std::runtime_error("telnet server: cannot listen on " + address);
    }
    // getsockname yields the port the kernel chose when the caller passed 0.
    impl_->port = ntohs(local.sin_port);
    // The thread starts only once every descriptor exists. It holds the raw Impl pointer, which
    // stays valid until the destructor joins it.
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

TelnetServer::~TelnetServer()
{
    // stop is set before the wake byte is written, so whichever poll returns sees it.
    impl_->stop = true;
    const char byte = 0;
    (void)::write(impl_->wake[1], &byte, 1);
    // Waits for a session in progress to notice stop; a session inside a TFTP fetch returns only
    // when the fetch does.
    impl_->thread.join();
    ::close(impl_->listener);
    ::close(impl_->wake[0]);
    ::close(impl_->wake[1]);
}

uint16_t TelnetServer::Port() const { return impl_->port; }

void TelnetServer::SetSettings(const TelnetServerSettings& settings)
{
    std::lock_guard lock(impl_->mutex);
    impl_->settings = settings;
}

std::string TelnetServer::TerminalType() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->terminalType;
}

std::vector<std::string> TelnetServer::LoginNames() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->loginNames;
}

std::vector<std::string> TelnetServer::Commands() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->commands;
}

std::optional<std::string> TelnetServer::File(const std::string& path) const
{
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->files.find(path);
    // Returns a copy, taken under the lock.
    return it == impl_->files.end() ? std::nullopt : std::optional<std::string>(it->second);
}

int TelnetServer::EndedSessions() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->endedSessions;
}

}  // namespace devicesim
