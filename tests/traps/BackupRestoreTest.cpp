// Configuration backup and restore against the simulated device's TFTP server.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/BackupRestoreConfigurationDlg.h"
#include "platform/net/TftpTransfer.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"
#include "tests/ElementOf.h"
#include "tests/platform_ui/DialogTestHarness.h"
#include "tools/devicesim/TftpServer.h"

namespace {

using devicesim::ConfigurationFileSize;
using devicesim::SampleConfiguration;

class BackupRestore : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        SetTftpPort(device.Port());
        SetCurrentAgent({"127.0.0.5", "public", "private"});
    }
    void TearDown() override
    {
        SetTftpPort(69);
        SetCurrentAgent({});
        DialogTest::TearDown();
    }

    QString Path(const char* name) const { return folder.filePath(name); }
    // Messages quote the path in native form, so expectations are built the same way.
    static QString Q(const QString& path) { return "\"" + QDir::toNativeSeparators(path) + "\""; }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // A missing file reads as "<missing>", which equals no content a test expects, the empty
        // one included.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // A failed assertion here ends only this helper; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The file's permission bits as the system keeps them.
    static mode_t Mode(const QString& path)
    {
        struct stat status {};
        // If stat fails the result is 07777, which matches neither 0600 nor a kept mode, so a
        // missing file fails the check.
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 07777) : 07777;
    }

    QTemporaryDir folder;
    // Declared before the dialog, so it exists when SetUp reads its port.
    devicesim::TftpServer device{"127.0.0.5"};
    TBackupRestoreConfigurationDialog dialog;
};

TEST_F(BackupRestore, BackupFetchesTheDevicesFileIntoTheChosenOne)
{
    const QString path = Path("backup of dslam.cfg");
    user.ScriptFile(path);
    BackupConfiguration(dialog, nullptr);

    // One record for the save dialog, then one for the success message.
    ASSERT_EQ(user.Records().size(), 2u);
    const auto& save = user.Records()[0].file;
    EXPECT_EQ(save.kind, platform::ui::FileDialogKind::Save);
    EXPECT_EQ(save.title, "Backup configuration");
    // The suggested name is built from the current agent's address.
    EXPECT_EQ(save.fileName, "127.0.0.5_DynamicProfile.cfg");
    EXPECT_TRUE(save.confirmOverwrite);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Configuration was backuped to " + Q(path) + " success."});
    EXPECT_EQ(Read(path), QByteArray::fromStdString(SampleConfiguration()));
    // The device's configuration is for its owner's eyes only, like the agent file.
    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_EQ(dialog.windowTitle(), "Backup Configuration Dialog");
    EXPECT_EQ(dialog.Label1->text(), "Now is backuping.");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(BackupRestore, OnlyAFileOfExactlyTheValidSizeCountsAsABackup)
{
    // One byte short, one byte over, empty and 512 KiB all fail; only the exact size passes.
    const struct {
        size_t size;
        bool valid;
    } cases[] = {{ConfigurationFileSize - 1, false}, {ConfigurationFileSize + 1, false},
                 {ConfigurationFileSize, true},      {0, false}, {512 * 1024, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        user.Clear();
        const QString path = Path("sized.cfg");
        // An older file sits there first, so a refused backup can be shown to leave it alone and
        // an accepted one to keep its mode.
        Write(path, "an older backup");
        const mode_t before = Mode(path);
        device.PutFile("ruzozer.cfg", std::string(c.size, 'x'));
        user.ScriptFile(path);
        BackupConfiguration(dialog, nullptr);
        if (c.valid) {
            EXPECT_EQ(user.MessageTexts(), QStringList{"Configuration was backuped to " + Q(path) + " success."});
            EXPECT_EQ(Read(path).size(), static_cast<qsizetype>(c.size));
            EXPECT_EQ(Mode(path), before) << "a replaced file keeps its bits";
        } else {
            EXPECT_EQ(user.MessageTexts(),
                      QStringList{"Backup configuration file to " + Q(path) + " failed. The file size is wrong."});
            EXPECT_EQ(Read(path), "an older backup") << "an invalid backup must not replace the file";
            EXPECT_TRUE(dialog.isVisible());
            // After a refused backup the dialog stays shown with its bar full.
            EXPECT_EQ(dialog.ProgressBar1->value(), 100);
        }
    }
}

// A backup is read again by the restore, which takes regular files only: chosen through a link
// to a device or a pipe (a pipe here, the machine's /dev left alone), it is refused before any
// transfer, and the link and the pipe stay.
TEST_F(BackupRestore, ABackupIntoWhatIsNoRegularFileIsRefusedBeforeTheTransfer)
{
    const QString pipe = Path("pipe");
    const QString path = Path("backup.cfg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The link's target is relative, so it names the pipe in the same folder.
    ASSERT_EQ(::symlink("pipe", QFile::encodeName(path).constData()), 0);
    // Chosen through the link and chosen directly, the answer is the same.
    for (const QString& chosen : {path, pipe}) {
        SCOPED_TRACE(chosen.toStdString());
        user.Clear();
        user.ScriptFile(chosen);
        BackupConfiguration(dialog, nullptr);
        EXPECT_EQ(user.MessageTexts(), QStringList{"Backup configuration file to " + Q(chosen) +
                                                   " failed. The file cannot be written: it is not a regular file."});
    }
    // No request reached the server: the check came before any transfer.
    EXPECT_EQ(device.Requests(), 0);
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(BackupRestore, ADeviceThatNeverEndsItsFileIsStoppedAtTheConfigurationSize)
{
    const QString path = Path("endless.cfg");
    Write(path, "an older backup");
    device.PutEndlessFile("ruzozer.cfg");
    user.ScriptFile(path);
    BackupConfiguration(dialog, nullptr);
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Backup configuration file to " + Q(path) + " failed. The file size is wrong."});
    EXPECT_EQ(Read(path), "an older backup");
    // 524,800 bytes are 1,025 blocks of 512: the transfer ends at the first block beyond them,
    // not at the time cap (a repeat or two of a block may come on a busy machine).
    EXPECT_LE(device.BlocksSent(), 1026 + 8);
}

TEST_F(BackupRestore, AFailedTransferIsNeverASuccessEvenWithAValidOldFile)
{
    const QString path = Path("old.cfg");
    // The old file has the valid size, so only the transfer's result can turn this into a failure.
    const QByteArray old(ConfigurationFileSize, 'o');
    // A transfer that brought nothing leaves no file: the message says so.
    const struct {
        bool silent;
        const char* what;
    } cases[] = {{false, "no file on the device"}, {true, "a silent device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.Clear();
        Write(path, old);
        if (c.silent) {
            ExpectSilentAgent();  // shortens the transfer's time-out with the wait
            device.SetSilent(true);
        } else {
            device.RemoveFile("ruzozer.cfg");
        }
        user.ScriptFile(path);
        BackupConfiguration(dialog, nullptr);
        EXPECT_EQ(user.MessageTexts(),
                  QStringList{"Backup configuration file to " + Q(path) + " failed. The file isn't existed."});
        EXPECT_EQ(Read(path), old);
        EXPECT_TRUE(dialog.isVisible());
    }
    // Both cases reached the server, so the failure came from the transfer and not from an earlier
    // check.
    EXPECT_GE(device.Requests(), 2);
}

TEST_F(BackupRestore, AnAgentAddressThatIsNoDottedIpv4NeverBecomesATransfer)
{
    // A path, a port, a host name, an option, a zero-padded octet and an empty text.
    for (const char* address : {"127.0.0.5/x", "127.0.0.5:69", "localhost", "-V", "127.0.0.005", ""}) {
        SCOPED_TRACE(address);
        user.Clear();
        SetCurrentAgent({address, "public", "private"});
        const QString path = Path("any.cfg");
        user.ScriptFile(path);
        BackupConfiguration(dialog, nullptr);
        // The backup reports such an address like a transfer that brought nothing.
        EXPECT_EQ(user.MessageTexts(),
                  QStringList{"Backup configuration file to " + Q(path) + " failed. The file isn't existed."});
        // A file of valid size, so the restore's size check passes and only the address check can
        // refuse it.
        Write(path, QByteArray(ConfigurationFileSize, 'c'));
        user.Clear();
        user.ScriptFile(path);
        RestoreConfiguration(dialog, nullptr);
        EXPECT_EQ(user.MessageTexts(), QStringList{"Restore configuration file " + Q(path) +
                                                   " failed. The agent's address is no IPv4 address."});
    }
    EXPECT_EQ(device.Requests(), 0);
}

// A client repeats its request when the answer is late (a loaded machine); the server must not
// serve the repeat once more, or it spends its retransmissions on a client that is gone while
// the next transfer waits.
TEST_F(BackupRestore, ARepeatedRequestIsServedOnce)
{
    // A bare UDP socket plays the TFTP client, so the request can be sent twice on purpose.
    const int client = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(client, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(device.Port());
    server.sin_addr.s_addr = htonl(0x7f000005);
    device.PutFile("small.cfg", "tiny");
    // A read request: opcode 1, "small.cfg", a NUL, mode "octet", a NUL, 2 + 9 + 1 + 5 + 1 = 18
    // bytes; the length is given because the text holds NULs.
    const std::string request = std::string("\0\1small.cfg\0octet\0", 18);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(::sendto(client, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&server),
                           sizeof server),
                  static_cast<ssize_t>(request.size()));
    // The one-block file, answered and acknowledged.
    const auto receive = [&](int waitMs, sockaddr_in& from) {
        // Waits up to waitMs; a time-out or a failed receive gives the empty string.
        pollfd ready{client, POLLIN, 0};
        // 600 bytes hold the largest TFTP data packet, 4 header bytes plus 512 data bytes.
        std::string packet(600, '\0');
        if (::poll(&ready, 1, waitMs) <= 0)
            return std::string();
        socklen_t length = sizeof from;
        const ssize_t size = ::recvfrom(client, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        return size < 0 ? std::string() : packet.substr(0, static_cast<size_t>(size));
    };
    // The data may come from a port other than the one the request went to; the acknowledgement
    // goes back to where it came from.
    sockaddr_in transfer{};
    const std::string data = receive(10000, transfer);
    // Opcode 3, block 1, four data bytes: fewer than 512, so this block ends the file.
    ASSERT_EQ(data, std::string("\0\3\0\1tiny", 8));
    const std::string ack("\0\4\0\1", 4);
    ::sendto(client, ack.data(), ack.size(), 0, reinterpret_cast<sockaddr*>(&transfer), sizeof transfer);
    // Both requests are counted before the silence is checked, so the repeat was surely seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.Requests() == 2; }, 60000));
    // The repeat was taken in; no second transfer starts from it.
    sockaddr_in from{};
    // Nothing within 1.5 seconds: the repeat started no second transfer.
    EXPECT_EQ(receive(1500, from), "") << "a second transfer answered the repeated request";
    ::close(client);
    // And the next transfer goes through.
    user.ScriptFile(Path("next.cfg"));
    BackupConfiguration(dialog, nullptr);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Configuration was backuped to " + Q(Path("next.cfg")) + " success."});
}

TEST_F(BackupRestore, CancellingEitherFileDialogStartsNoTransfer)
{
    // With no file scripted each file dialog gives no file, which each command reports as
    // cancelled.
    BackupConfiguration(dialog, nullptr);
    RestoreConfiguration(dialog, nullptr);
    EXPECT_EQ(user.MessageTexts(), (QStringList{"Backup cancel", "Restore cancel"}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(device.Requests(), 0);
}

TEST_F(BackupRestore, RestoreSendsTheFileAndMarksThePortPvcCacheForReload)
{
    const QString path = Path("my config.cfg");
    QByteArray contents(ConfigurationFileSize, 'r');
    contents[0] = 'A';
    Write(path, contents);
    // Cleared first, so only the restore can set it.
    PortPvcCache.Dirty = 0;
    user.ScriptFile(path);
    RestoreConfiguration(dialog, nullptr);

    EXPECT_EQ(FirstOf(user.Records()).file.kind, platform::ui::FileDialogKind::Open);
    EXPECT_EQ(user.MessageTexts(),
              QStringList{Q(path) + " was restored , you have to reboot system.\n\n"
                                    "If you selected a wrong file , the restoration is invalid."});
    EXPECT_EQ(device.File("ruzozer.cfg"), contents.toStdString());
    EXPECT_EQ(dialog.windowTitle(), "Restore Configuration Dialog");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(PortPvcCache.Dirty, 1);
}

TEST_F(BackupRestore, ARestoreThatDidNotHappenSaysSo)
{
    const QString present = Path("present.cfg");
    Write(present, QByteArray(ConfigurationFileSize, 'n'));
    const struct {
        const char* what;
        QString path;
        bool silent;
        const char* reason;
    } cases[] = {{"device does not answer", present, true, "The device did not answer."},
                 {"file missing", Path("gone.cfg"), false, "The file cannot be read."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.Clear();
        // Both cases, so that the silent device's wait stays short.
        ExpectSilentAgent();
        device.SetSilent(c.silent);
        PortPvcCache.Dirty = 0;
        user.ScriptFile(c.path);
        RestoreConfiguration(dialog, nullptr);
        EXPECT_EQ(user.MessageTexts(), QStringList{"Restore configuration file " + Q(c.path) + " failed. " + c.reason});
        // Neither case changed the device's file.
        EXPECT_EQ(device.File("ruzozer.cfg"), SampleConfiguration());
        EXPECT_FALSE(dialog.isVisible());
        // The cache is marked for reload even when the restore did not happen.
        EXPECT_EQ(PortPvcCache.Dirty, 1);
    }
}

TEST_F(BackupRestore, OnlyAFileOfTheBackupSizeIsEverSent)
{
    // The size the restore accepts is pinned here.
    ASSERT_EQ(ConfigurationBackupSize, 524800);
    for (qsizetype size : {qsizetype(0), qsizetype(ConfigurationFileSize - 1), qsizetype(ConfigurationFileSize + 1),
                           qsizetype(5 * 1024 * 1024)}) {
        SCOPED_TRACE(size);
        user.Clear();
        const QString path = Path("not a backup.bin");
        Write(path, QByteArray(size, 'z'));
        PortPvcCache.Dirty = 0;
        user.ScriptFile(path);
        RestoreConfiguration(dialog, nullptr);
        EXPECT_EQ(user.MessageTexts(),
                  QStringList{"Restore configuration file " + Q(path) + " failed. The file size is wrong."});
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(PortPvcCache.Dirty, 1);
    }
    // The size is refused before any request, and the device's file stays the sample.
    EXPECT_EQ(device.Requests(), 0) << "nothing is sent for a file that is no backup";
    EXPECT_EQ(device.File("ruzozer.cfg"), SampleConfiguration());
}

}  // namespace
