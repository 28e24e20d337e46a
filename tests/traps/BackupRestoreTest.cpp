// Configuration backup and restore against the simulated device's TFTP server.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include "mainwindow/BackupRestoreConfigurationDlg.h"
#include "mainwindow/TftpTransfer.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"
#include "tests/platform_ui/DialogTestHarness.h"
#include "tests/traps/QtPrinters.h"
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
    static QString Q(const QString& path) { return "\"" + QDir::toNativeSeparators(path) + "\""; }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
    devicesim::TftpServer device{"127.0.0.5"};
    TBackupRestoreConfigurationDialog dialog;
};

TEST_F(BackupRestore, BackupFetchesTheDevicesFileIntoTheChosenOne)
{
    const QString path = Path("backup of dslam.cfg");
    user.ScriptFile(path);
    BackupConfiguration(dialog, nullptr);

    ASSERT_EQ(user.Records().size(), 2u);
    const auto& save = user.Records()[0].file;
    EXPECT_EQ(save.kind, platform::ui::FileDialogKind::Save);
    EXPECT_EQ(save.title, "Backup configuration");
    EXPECT_EQ(save.fileName, "127.0.0.5_DynamicProfile.cfg");
    EXPECT_TRUE(save.confirmOverwrite);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Configuration was backuped to " + Q(path) + " success."});
    EXPECT_EQ(Read(path), QByteArray::fromStdString(SampleConfiguration()));
    EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
    EXPECT_EQ(dialog.windowTitle(), "Backup Configuration Dialog");
    EXPECT_EQ(dialog.Label1->text(), "Now is backuping.");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(BackupRestore, OnlyAFileOfExactlyTheValidSizeCountsAsABackup)
{
    const struct {
        size_t size;
        bool valid;
    } cases[] = {{ConfigurationFileSize - 1, false}, {ConfigurationFileSize + 1, false},
                 {ConfigurationFileSize, true},      {0, false}, {512 * 1024, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        user.Clear();
        const QString path = Path("sized.cfg");
        Write(path, "an older backup");
        device.PutFile("ruzozer.cfg", std::string(c.size, 'x'));
        user.ScriptFile(path);
        BackupConfiguration(dialog, nullptr);
        if (c.valid) {
            EXPECT_EQ(user.MessageTexts(), QStringList{"Configuration was backuped to " + Q(path) + " success."});
            EXPECT_EQ(Read(path).size(), static_cast<qsizetype>(c.size));
        } else {
            EXPECT_EQ(user.MessageTexts(),
                      QStringList{"Backup configuration file to " + Q(path) + " failed. The file size is wrong."});
            EXPECT_EQ(Read(path), "an older backup") << "an invalid backup must not replace the file";
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.ProgressBar1->value(), 100);
        }
    }
}

TEST_F(BackupRestore, AFailedTransferIsNeverASuccessEvenWithAValidOldFile)
{
    const QString path = Path("old.cfg");
    const QByteArray old(ConfigurationFileSize, 'o');
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent);
        user.Clear();
        Write(path, old);
        if (silent) {
            ExpectSilentAgent();  // shortens the transfer's time-out with the wait
            device.SetSilent(true);
        } else {
            device.RemoveFile("ruzozer.cfg");
        }
        user.ScriptFile(path);
        BackupConfiguration(dialog, nullptr);
        ASSERT_EQ(user.MessageTexts().size(), 1);
        EXPECT_TRUE(user.MessageTexts()[0].startsWith("Backup configuration file to " + Q(path) +
                                                      " failed. The transfer failed: "))
            << user.MessageTexts()[0].toStdString();
        EXPECT_EQ(Read(path), old);
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_GE(device.Requests(), 2);
}

TEST_F(BackupRestore, CancellingEitherFileDialogStartsNoTransfer)
{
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
    PortPvcCache.Dirty = 0;
    user.ScriptFile(path);
    RestoreConfiguration(dialog, nullptr);

    EXPECT_EQ(user.Records()[0].file.kind, platform::ui::FileDialogKind::Open);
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
    Write(present, "new configuration");
    const struct {
        const char* what;
        QString path;
        bool silent;
    } cases[] = {{"device does not answer", present, true}, {"file missing", Path("gone.cfg"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.Clear();
        ExpectSilentAgent();
        device.SetSilent(c.silent);
        PortPvcCache.Dirty = 0;
        user.ScriptFile(c.path);
        RestoreConfiguration(dialog, nullptr);
        ASSERT_EQ(user.MessageTexts().size(), 1);
        EXPECT_TRUE(user.MessageTexts()[0].startsWith("Restore configuration file " + Q(c.path) + " failed. "))
            << user.MessageTexts()[0].toStdString();
        EXPECT_EQ(device.File("ruzozer.cfg"), SampleConfiguration());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(PortPvcCache.Dirty, 1);
    }
}

}  // namespace
