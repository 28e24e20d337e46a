// The configuration load: the dialog's checks, its receive handler's state machine, and the
// whole load against the simulated device's command line, its TFTP client and a TFTP server
// standing for the PC's.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/system/ConfigurationCollectionDlg.h"
#include "dialogs/system/ConfigurationCommands.h"
#include "dialogs/system/LoadConfigurationDlg.h"
#include "platform/Time.h"
#include "platform/net/LocalAddresses.h"
#include "platform/ui/ProgramTimer.h"
#include "tests/system/ConfigurationSetup.h"
#include "tests/system/SystemDialogTest.h"
#include "tools/devicesim/TelnetServer.h"
#include "tools/devicesim/TftpServer.h"

namespace {

using configuration::StripTelnetEscapes;

const std::string DownloadOfDeviceCfg =
    "download src device.cfg dest /sdram/user/config.cfg ip 127.0.0.1 mode tftp";

class LoadConfigurationTest : public SystemDialogTest {
protected:
    void SetUp() override
    {
        SystemDialogTest::SetUp();
        // The program ends an apply after a silence of the device's output, measured on its clock:
        // a test clock here, which the test moves on once the device has said its last word, so
        // that a busy machine that stalls the device never looks like its silence.
        clock.emplace();
        ConfigLoadState = WaitingForLogin;
        TelnetLineBuffer.clear();
        StartDevice();
        dialog = std::make_unique<TLoadConfigurationDialog>();
        LoadConfigurationDialog = dialog.get();
    }
    void TearDown() override
    {
        LoadConfigurationDialog = nullptr;
        dialog.reset();
        telnet.reset();
        pcTftp.reset();
        platform::telnet::SetTelnetPort(23);
        SystemDialogTest::TearDown();
        clock.reset();
    }

    // The device's command line and a TFTP server on the PC's side holding "device.cfg". The
    // device waits `answerWait` for each answer of that server: long, unless it is to be silent.
    void StartDevice(std::chrono::milliseconds answerWait = std::chrono::seconds(10))
    {
        telnet.reset();
        telnet = std::make_unique<devicesim::TelnetServer>(agent->Mib());
        pcTftp = std::make_unique<devicesim::TftpServer>();
        pcTftp->PutFile("device.cfg", configuration_test::JoinedLines(configuration_test::ExampleLines("127.0.0.1")));
        devicesim::TelnetServerSettings settings;
        settings.tftpPort = pcTftp->Port();
        settings.tftpAnswerWait = answerWait;
        settings.tftpTries = 2;
        telnet->SetSettings(settings);
        platform::telnet::SetTelnetPort(telnet->Port());
    }

    // FormShow, then the file and the typed TFTP server chosen, as the operator does it.
    void Prepare(const QString& path = "/home/operator/configs/device.cfg", const QString& password = "qorv")
    {
        dialog->FormShow();
        dialog->TFTPServerRadioButton->setChecked(true);
        dialog->TFTPServerRadioButtonClick();
        dialog->EditTFTPServer->setText("127.0.0.1");
        // Connect asks for a local address whichever server is used.
        dialog->HostIPComboBox->setCurrentIndex(0);
        user.ScriptFile(path);
        dialog->LoadButtonClick();
        dialog->PasswordEdit->setText(password);
    }

    // True once the device has ended an apply: its count of applied commands and then its prompt
    // are on the console.
    bool ApplyEnded() const
    {
        if (ConfigLoadState != ApplyRunning)
            return false;
        const QStringList lines = dialog->ConsoleMemo->toPlainText().split('\n');
        return lines.size() >= 2 && lines[lines.size() - 2].contains("commands applied") &&
               lines.back().startsWith("$");
    }

    // Connects and lets the dialogue run until the client has closed the connection; the 5 s of
    // silence after the device's last output pass on the program's clock. Then every block the
    // client's reader handed over has run, however busy the machine: the checks see what the
    // dialog does with all the device said.
    void RunLoad()
    {
        const int ended = telnet->EndedSessions();
        dialog->ConnectButtonClick();
        ASSERT_TRUE(dialog->TelnetConnected);
        bool silence = false;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (!silence && ApplyEnded()) {
                    clock->Advance(std::chrono::milliseconds(5000));
                    silence = true;
                }
                return !dialog->LoadConfigurationIdTelnet->Connected();
            },
            60000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return telnet->EndedSessions() > ended; }, 60000));
        // Closed by the client, its reader has been joined and what it handed over is posted;
        // closed by the device, each block was handled before the reader read on.
        QCoreApplication::processEvents();
    }

    std::optional<platform::TestClock> clock;
    std::unique_ptr<devicesim::TelnetServer> telnet;
    std::unique_ptr<devicesim::TftpServer> pcTftp;
    std::unique_ptr<TLoadConfigurationDialog> dialog;
};

TEST_F(LoadConfigurationTest, LoginDownloadApplyAndLogout)
{
    Prepare();
    EXPECT_EQ(dialog->FileNameEdit->text(), "device.cfg");
    EXPECT_EQ(dialog->DownloadCommand, DownloadOfDeviceCfg);
    EXPECT_TRUE(dialog->ConnectButton->isEnabled());

    RunLoad();
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
    EXPECT_EQ(telnet->TerminalType(), "dumb");
    EXPECT_EQ(telnet->LoginNames(), std::vector<std::string>{"qorv"});
    EXPECT_EQ(telnet->Commands(),
              (std::vector<std::string>{DownloadOfDeviceCfg, "apply fname /sdram/user/config.cfg", "logout"}));
    EXPECT_EQ(ConfigLoadState, ApplyRunning);
    EXPECT_TRUE(dialog->LoadButton->isEnabled());
    EXPECT_FALSE(dialog->ConnectButton->isEnabled());
    EXPECT_FALSE(dialog->logoutTimer->isActive());
    EXPECT_TRUE(dialog->ConsoleMemo->toPlainText().contains("9 commands applied"));
    // The password goes to the device and nowhere else.
    EXPECT_EQ(dialog->PasswordEdit->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog->ConsoleMemo->toPlainText().contains("qorv"));
}

TEST_F(LoadConfigurationTest, CollectionThenLoadGivesAFactoryFreshDeviceTheSameTables)
{
    configuration_test::SetUpExample(agent->Mib(), "127.0.0.1", true);
    // Values that have no command are left as a factory-fresh device has them.
    devicesim::SetPortVlan(agent->Mib(), {2, 1, 1, 2, 2});
    devicesim::SetUplink(agent->Mib(), {2, "0.0.0.0", "0.0.0.0", 0x80, 2, 1, 5, 1, 0});
    const auto collected = configuration_test::ConfigurationObjects(agent->Mib());

    QTemporaryDir folder;
    const QString path = folder.filePath("device.cfg");
    TConfigurationCollectionDialog collection;
    user.ScriptFile(path);
    collection.StartButtonClick();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray commands = file.readAll();

    UseDevice("KWO_L_DC");
    EXPECT_NE(configuration_test::ConfigurationObjects(agent->Mib()), collected);
    StartDevice();
    pcTftp->PutFile("device.cfg", commands.toStdString());
    user.Clear();
    Prepare(path);
    RunLoad();
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
    EXPECT_EQ(configuration_test::ConfigurationObjects(agent->Mib()), collected);
    EXPECT_FALSE(dialog->ConsoleMemo->toPlainText().contains("Error"));
}

TEST_F(LoadConfigurationTest, AWrongPasswordEndsTheLogin)
{
    Prepare("/home/operator/device.cfg", "wrong");
    RunLoad();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Password is wrong."});
    EXPECT_EQ(ConfigLoadState, PasswordRefused);
    EXPECT_TRUE(telnet->Commands().empty());
}

TEST_F(LoadConfigurationTest, AFailedDownloadEndsTheLoad)
{
    struct Case {
        const char* name;
        std::function<void(devicesim::TftpServer&)> fault;
        QString message;
        std::chrono::milliseconds answerWait;
    };
    const Case cases[] = {
        {"silent server", [](devicesim::TftpServer& server) { server.SetSilent(true); },
         "TFTP server or network isn't in service", std::chrono::milliseconds(100)},
        {"missing file", [](devicesim::TftpServer& server) { server.RemoveFile("device.cfg"); },
         "Download file not found on TFTP server.", std::chrono::seconds(10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartDevice(c.answerWait);
        c.fault(*pcTftp);
        user.Clear();
        Prepare();
        RunLoad();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        EXPECT_EQ(ConfigLoadState, DownloadFailed);
        EXPECT_EQ(telnet->Commands(), (std::vector<std::string>{DownloadOfDeviceCfg, "logout"}));
    }
}

TEST_F(LoadConfigurationTest, PromptsSplitAcrossBlocksAreStillAnswered)
{
    devicesim::TelnetServerSettings settings;
    settings.tftpPort = pcTftp->Port();
    settings.splitPrompts = true;
    telnet->SetSettings(settings);
    Prepare();
    RunLoad();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(telnet->Commands().size(), 3u);
}

// The receive handler driven block by block, without a connection; the logout wait on a test
// clock.
class ReceiveHandlerTest : public LoadConfigurationTest {
protected:
    void Receive(const std::string& block) { dialog->LoadConfigurationIdTelnetDataAvailable(QByteArray::fromStdString(block)); }
    // Moves the program's clock on and runs the timers that it made due.
    void Advance(std::chrono::milliseconds by)
    {
        clock->Advance(by);
        QCoreApplication::processEvents();
    }
};

TEST_F(ReceiveHandlerTest, APromptWithoutLineEndIsAnsweredButNotShown)
{
    Receive("log");
    EXPECT_EQ(ConfigLoadState, WaitingForLogin);
    Receive("in: ");
    EXPECT_EQ(ConfigLoadState, WaitingForPassword);
    EXPECT_EQ(dialog->ConsoleMemo->toPlainText(), "");
    EXPECT_EQ(TelnetLineBuffer, "login: ");
    Receive("\r\n");
    EXPECT_EQ(dialog->ConsoleMemo->toPlainText().trimmed(), "login:");
    EXPECT_EQ(TelnetLineBuffer, "");
}

TEST_F(ReceiveHandlerTest, ThePasswordRefusalIsRecognisedWithinOneLineOnly)
{
    ConfigLoadState = WaitingForShell;
    Receive("password: ");
    Receive("\rlogin: ");
    EXPECT_EQ(ConfigLoadState, PasswordRefused);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Password is wrong."});

    ConfigLoadState = WaitingForShell;
    user.Clear();
    Receive("password: \n");
    Receive("\rlogin: ");
    EXPECT_EQ(ConfigLoadState, WaitingForShell);
}

TEST_F(ReceiveHandlerTest, DownloadErrorsCountOnlyWithinOneBlock)
{
    ConfigLoadState = DownloadRunning;
    Receive("Network ");
    Receive("error\r\n");
    EXPECT_EQ(ConfigLoadState, DownloadRunning);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    Receive("TFTP: server error\r\n$ ");
    EXPECT_EQ(ConfigLoadState, DownloadFailed);
}

TEST_F(ReceiveHandlerTest, OutputAfterTheApplyPostponesTheLogout)
{
    ConfigLoadState = DownloadRunning;
    Receive("Download completed\r\n$ ");
    EXPECT_EQ(ConfigLoadState, ApplyRunning);
    EXPECT_FALSE(dialog->LoadButton->isEnabled());
    // 30 s for the first output of the apply, then 5 s of silence after each output.
    EXPECT_TRUE(dialog->logoutTimer->isActive());
    EXPECT_EQ(dialog->logoutTimer->interval(), 30000);
    Advance(std::chrono::milliseconds(29999));
    EXPECT_TRUE(dialog->logoutTimer->isActive());
    Receive("Applying configuration...\r\n");
    EXPECT_EQ(dialog->logoutTimer->interval(), 5000);
    Advance(std::chrono::milliseconds(4000));
    Receive("Applying VLANs...\r\n");
    Advance(std::chrono::milliseconds(4999));
    EXPECT_TRUE(dialog->logoutTimer->isActive());
    EXPECT_FALSE(dialog->LoadButton->isEnabled());
    Advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(dialog->logoutTimer->isActive());
    EXPECT_TRUE(dialog->LoadButton->isEnabled());
}

TEST(StripTelnetEscapes, TakesOutEachSequenceWithTheCharacterAfterIt)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"ab \x1b[Kcd", "abcd"},
        {"a \x1b[2b \x1b[Kc", "abc"},
        {"x \x1b[", "x"},
        {" \x1b \x1b[a[cz", "z"},  // a removal that forms a new sequence
        {"plain $ text", "plain $ text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripTelnetEscapes(c.in), c.out);
}

TEST_F(LoadConfigurationTest, FormShowListsSuperusersAndPreselectsByMask)
{
    using devicesim::Cell;
    const snmp::Oid userEntry = Private(".7.1.1");
    auto addUser = [&](const snmp::Oid& name, int32_t level) {
        agent->Mib().Set(Cell(userEntry, 2, name), snmp::AsnValue::MakeOctets("secret"));
        agent->Mib().Set(Cell(userEntry, 3, name), snmp::AsnValue::MakeInteger(level));
        agent->Mib().Set(Cell(userEntry, 4, name), snmp::AsnValue::MakeInteger(1));
    };
    addUser({'o', 'p'}, 2);
    addUser({'a', 200}, 1);
    const auto locals = platform::net::LocalIpv4Addresses();
    ASSERT_FALSE(locals.empty());
    devicesim::SetUplink(agent->Mib(), {2, "10.9.9.9", locals.back().mask, 0x80, 2, 1, 0, 1, 0});

    dialog->FormShow();
    EXPECT_EQ(dialog->HostIPEdit->text(), "127.0.0.1");
    ASSERT_EQ(dialog->UsernameComboBox->count(), 2);
    EXPECT_EQ(dialog->UsernameComboBox->itemData(0).toByteArray(), QByteArray("a\xC8"));
    EXPECT_EQ(dialog->UsernameComboBox->itemText(1), "qorv");
    EXPECT_EQ(dialog->UsernameComboBox->currentIndex(), 0);
    EXPECT_EQ(dialog->HostIPComboBox->count(), static_cast<int>(locals.size()));
    size_t first = 0;
    while (locals[first].mask != locals.back().mask)
        ++first;
    EXPECT_EQ(dialog->HostIPComboBox->currentIndex(), static_cast<int>(first));
}

TEST_F(LoadConfigurationTest, UploadTakesOnlyAFileNameAndAnAddressThatFitACommand)
{
    dialog->FormShow();
    const QString badName = "The file name may hold only letters, digits, \".\", \"-\" and \"_\", and must not "
                            "begin with \"-\".";
    const QString badServer =
        "Please enter the TFTP server IP address as four numbers from 0 to 255, separated by dots.";
    struct Case {
        QString path;
        QString server;
        QString message;
    };
    const Case cases[] = {
        {"/home/operator/my config.cfg", "127.0.0.1", badName},
        {"/home/operator/a\nb.cfg", "127.0.0.1", badName},
        {"/home/operator/a$b.cfg", "127.0.0.1", badName},
        {"/home/operator/a;reboot.cfg", "127.0.0.1", badName},
        {"/home/operator/a|b.cfg", "127.0.0.1", badName},
        {"/home/operator/a`b`.cfg", "127.0.0.1", badName},
        {"/home/operator/a\\b.cfg", "127.0.0.1", badName},
        {QString::fromUtf8("/home/operator/a\xC2\xA0" "b.cfg"), "127.0.0.1", badName},  // no-break space
        {"/home/operator/-rf.cfg", "127.0.0.1", badName},
        {"/home/operator/device.cfg", "127.0.0.1 mode x", badServer},
        {"/home/operator/device.cfg", "256.1.1.1", badServer},
        {"/home/operator/device.cfg", "1.2.3.0004", badServer},
        {"/home/operator/device.cfg", "", badServer},
    };
    dialog->TFTPServerRadioButton->setChecked(true);
    dialog->TFTPServerRadioButtonClick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + c.server.toStdString());
        user.Clear();
        dialog->EditTFTPServer->setText(c.server);
        user.ScriptFile(c.path);
        dialog->LoadButtonClick();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        EXPECT_FALSE(dialog->ConnectButton->isEnabled());
        EXPECT_EQ(dialog->ConfigFileName, "");
    }
}

// The server address goes to the device in its normal form, whatever zeros were typed.
TEST_F(LoadConfigurationTest, TheServerAddressIsSentInItsNormalForm)
{
    dialog->FormShow();
    dialog->TFTPServerRadioButton->setChecked(true);
    dialog->TFTPServerRadioButtonClick();
    dialog->EditTFTPServer->setText(" 01.002.3.000 ");
    user.ScriptFile("/home/operator/Device_2.cfg");
    dialog->LoadButtonClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(dialog->DownloadCommand, "download src Device_2.cfg dest /sdram/user/config.cfg ip 1.2.3.0 mode tftp");
}

// A device's user name holding CR LF would split the login line, and the password would then
// go out as the next login name. Such a name is refused before any connection.
TEST_F(LoadConfigurationTest, AUserNameWithControlCharactersIsRefusedBeforeConnecting)
{
    const snmp::Oid name = {'a', 'd', '\r', '\n', 'm'};
    agent->Mib().Set(devicesim::Cell(Private(".7.1.1"), 2, name), snmp::AsnValue::MakeOctets("x"));
    agent->Mib().Set(devicesim::Cell(Private(".7.1.1"), 3, name), snmp::AsnValue::MakeInteger(1));
    agent->Mib().Set(devicesim::Cell(Private(".7.1.1"), 4, name), snmp::AsnValue::MakeInteger(1));
    Prepare();
    ASSERT_EQ(dialog->UsernameComboBox->currentData().toByteArray(), QByteArray("ad\r\nm"));
    dialog->ConnectButtonClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"The user name holds control characters and cannot be sent to the device."});
    EXPECT_FALSE(dialog->TelnetConnected);
    EXPECT_FALSE(dialog->LoadConfigurationIdTelnet->Connected());
    EXPECT_TRUE(dialog->ConnectButton->isEnabled());

    // Another superuser of the list still loads.
    user.Clear();
    dialog->UsernameComboBox->setCurrentIndex(1);
    RunLoad();
    EXPECT_EQ(telnet->LoginNames(), std::vector<std::string>{"qorv"});
}

// Closing the dialog forgets the typed password; a load already connecting logs in with the
// password it took at Connect.
TEST_F(LoadConfigurationTest, ThePasswordIsForgottenWhenTheDialogCloses)
{
    dialog->show();
    Prepare();
    const int ended = telnet->EndedSessions();
    dialog->ConnectButtonClick();
    dialog->CancelBtn->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->PasswordEdit->text().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ApplyEnded(); }, 60000));
    clock->Advance(std::chrono::milliseconds(5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return telnet->EndedSessions() > ended; }, 60000));
    EXPECT_EQ(telnet->Commands(),
              (std::vector<std::string>{DownloadOfDeviceCfg, "apply fname /sdram/user/config.cfg", "logout"}));
}

TEST_F(LoadConfigurationTest, ConnectNeedsAUserALocalAddressAFileAndAnAnsweringDevice)
{
    dialog->FormShow();
    dialog->HostIPComboBox->setCurrentIndex(-1);
    dialog->ConnectButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"No local host IP existed."});

    user.Clear();
    dialog->HostIPComboBox->setCurrentIndex(0);
    dialog->ConnectButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Please select a configuration file before telnet DSLAM."});

    Prepare();
    user.Clear();
    telnet.reset();  // nothing listens any more
    dialog->ConnectButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Connected to host failed."});
    EXPECT_TRUE(dialog->ConnectButton->isEnabled());

    user.Clear();
    dialog->UsernameComboBox->clear();
    dialog->ConnectButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"No superuser existed."});
}

}  // namespace
