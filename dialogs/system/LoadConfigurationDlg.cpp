/*
 * Drives a telnet login on the current agent that makes the device fetch a configuration file from
 * a TFTP server and then apply it. FormShow fills the login list with the user-table accounts of
 * level "1" and the local IPv4 addresses, choosing the one whose mask matches an uplink's. Upload
 * checks the chosen file name and server address and builds the download command, and Connect
 * opens the session. From then on each received block goes through the receive handler, which
 * answers the prompts in the order the ConfigLoadState values name and, once the apply command is
 * out, leaves the logout to the timer. The state and the line buffer are file-level globals that
 * Connect resets for each session.
 */
#include "platform/ui/ProgramTimer.h"
#include "dialogs/system/LoadConfigurationDlg.h"

#include <algorithm>
#include <optional>

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/system/ConfigurationCommands.h"
#include "platform/Time.h"
#include "platform/net/LocalAddresses.h"
#include "platform/net/Ipv4Text.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/SharedOids.h"
#include "snmp/TableBounds.h"

TLoadConfigurationDialog* LoadConfigurationDialog = nullptr;
// Starts at the login prompt; Connect puts it back there for each session, and only the receive
// handler moves it on.
int32_t ConfigLoadState = WaitingForLogin;
// Collects received text across blocks so that a prompt split between two blocks is still found;
// cleared by Connect and after each block that holds a line end or "$".
std::string TelnetLineBuffer;

namespace load_configuration {

// The user table: the device keeps two accounts, but a device may list more than it should.
constexpr int UserTableMaxRows = 8 * tablemax::Users;


// A device that never ends a line must not make the buffer grow without bound; the prompts
// looked for are short, so the tail is what matters.
constexpr size_t MaxLineBuffer = 64 * 1024;

// The user name of a walked user-table row: one character per sub-identifier of the index.
std::string UserNameOf(const std::string& oid, const std::string& prefix)
{
    // An OID outside the prefix yields an empty name. Each dot-separated part becomes one
    // character: its leading digits are read as a number and only the low byte is kept, so "97.98"
    // gives "ab", and "353" also gives 'a' because 353 & 0xFF is 97.
    if (!oid.starts_with(prefix))
        return {};
    std::string name;
    const std::string index = oid.substr(prefix.size());
    size_t at = 0;
    while (at < index.size()) {
        const size_t dot = index.find('.', at);
        const size_t end = dot == std::string::npos ? index.size() : dot;
        // A part with no leading digits, as in "97..98", gives a zero character; a trailing dot
        // adds none, since the next start then lies past the end.
        unsigned code = 0;
        for (size_t i = at; i < end && index[i] >= '0' && index[i] <= '9'; ++i)
            code = (code * 10 + static_cast<unsigned>(index[i] - '0')) & 0xFFFFu;
        name += static_cast<char>(code & 0xFFu);
        at = end + 1;
    }
    return name;
}

// A plain substring test, used on the whole buffer for prompts and on the latest block alone for
// the TFTP errors.
bool Contains(const std::string& where, const char* what) { return where.find(what) != std::string::npos; }

void ForgetPassword(std::string& password)
{
    // Overwriting the characters first zeroes the bytes the string held; clear alone only sets the
    // length to zero.
    std::fill(password.begin(), password.end(), '\0');
    password.clear();
}

}  // namespace load_configuration

TLoadConfigurationDialog::TLoadConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "LoadConfigurationDialog", "Load Configuration Dialog")
{
    using platform::ui::Guarded;
    using screen::BuddyLabel;

    ConsoleMemo = new QPlainTextEdit(this);
    ConsoleMemo->setObjectName("ConsoleMemo");
    ConsoleMemo->setReadOnly(true);
    ConsoleMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette console = ConsoleMemo->palette();
    // The console takes the palette's highlight colour as its background and shows its text in
    // pure green.
    console.setColor(QPalette::Base, console.color(QPalette::Highlight));
    console.setColor(QPalette::Text, QColor(0, 255, 0));
    ConsoleMemo->setPalette(console);
    ClearButton = AddButton("ClearButton", "C&lear", [this] { ClearButtonClick(); });

    HostIPEdit = new QLineEdit(this);
    HostIPEdit->setObjectName("HostIPEdit");
    HostIPEdit->setReadOnly(true);
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setObjectName("FileNameEdit");
    FileNameEdit->setReadOnly(true);
    UsernameComboBox = new QComboBox(this);
    UsernameComboBox->setObjectName("UsernameComboBox");
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setObjectName("PasswordEdit");
    PasswordEdit->setEchoMode(QLineEdit::Password);

    LocalHostRadioButton = new QRadioButton("Local host TFTP server IP", this);
    LocalHostRadioButton->setObjectName("LocalHostRadioButton");
    // The local host choice is the default, so the typed server field starts disabled to match;
    // the two radio handlers keep the two inputs opposite.
    LocalHostRadioButton->setChecked(true);
    HostIPComboBox = new QComboBox(this);
    HostIPComboBox->setObjectName("HostIPComboBox");
    TFTPServerRadioButton = new QRadioButton("TFTP server IP", this);
    TFTPServerRadioButton->setObjectName("TFTPServerRadioButton");
    EditTFTPServer = new QLineEdit(this);
    EditTFTPServer->setObjectName("EditTFTPServer");
    EditTFTPServer->setEnabled(false);

    LoadButton = AddButton("LoadButton", "&Upload", [this] { LoadButtonClick(); });
    ConnectButton = AddButton("ConnectButton", "&Connect", [this] { ConnectButtonClick(); });
    // Connect stays disabled until Upload has stored a file name and built the download command.
    ConnectButton->setEnabled(false);
    CancelBtn = AddExitButton();

    // Button1, Button2 and Label6 are created hidden: Button1 writes the telnet connection state
    // into Label6, and Button2 sends a bare logout line.
    Button1 = AddButton("Button1", "Button1", [this] { Button1Click(); });
    Button1->hide();
    Button2 = AddButton("Button2", "send logout", [this] { Button2Click(); });
    Button2->hide();
    Label6 = new QLabel("Label6", this);
    Label6->setObjectName("Label6");
    Label6->hide();

    logoutTimer = new platform::ui::ProgramTimer(this);
    logoutTimer->setObjectName("logoutTimer");
    // The interval here is ApplyWaitMs; each later start call passes its own time.
    logoutTimer->setInterval(ApplyWaitMs);

    LoadConfigurationIdTelnet = new platform::telnet::TelnetClient(this);
    LoadConfigurationIdTelnet->setObjectName("LoadConfigurationIdTelnet");

    auto* fields = new QFormLayout;
    fields->addRow(BuddyLabel(this, "DSLAM IP: ", HostIPEdit), HostIPEdit);
    fields->addRow(BuddyLabel(this, "File name :", FileNameEdit), FileNameEdit);
    fields->addRow(BuddyLabel(this, "Username: ", UsernameComboBox), UsernameComboBox);
    fields->addRow(BuddyLabel(this, "Password: ", PasswordEdit), PasswordEdit);
    auto* server = new QGridLayout;
    server->addWidget(LocalHostRadioButton, 0, 0, 1, 2);
    server->addWidget(BuddyLabel(this, "Local host IP: ", HostIPComboBox), 1, 0);
    server->addWidget(HostIPComboBox, 1, 1);
    server->addWidget(TFTPServerRadioButton, 2, 0);
    server->addWidget(EditTFTPServer, 2, 1);
    auto* content = new QVBoxLayout;
    content->addWidget(ConsoleMemo, 1);
    content->addLayout(fields);
    content->addLayout(server);
    content->addWidget(Button1);
    content->addWidget(Button2);
    content->addWidget(Label6);
    LayOutAboveButtons(content, {ClearButton, LoadButton, ConnectButton}, CancelBtn);

    connect(LocalHostRadioButton, &QRadioButton::clicked, this, Guarded([this] { LocalHostRadioButtonClick(); }));
    connect(TFTPServerRadioButton, &QRadioButton::clicked, this, Guarded([this] { TFTPServerRadioButtonClick(); }));
    connect(logoutTimer, &platform::ui::ProgramTimer::timeout, this, Guarded([this] { logoutTimerTimer(); }));
    connect(LoadConfigurationIdTelnet, &platform::telnet::TelnetClient::DataAvailable, this,
            Guarded([this](const QByteArray& block) { LoadConfigurationIdTelnetDataAvailable(block); }));
}

void TLoadConfigurationDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A load under way keeps the password it took at Connect until the device asks for it.
    PasswordEdit->clear();
}

void TLoadConfigurationDialog::FormShow()
{
    HostIPEdit->setText(QString::fromStdString(CurrentAgentIP()));
    CheckAgentConnection();
    UseCurrentAgentAsDefault();

    // A read that fails offers no name of an earlier showing to log in with.
    UserRecords.clear();
    // Cleared together with the records, so no name from an earlier showing stays selectable.
    UsernameComboBox->clear();
    SNMPTable users(UserEntryOid, {3, 2, 3, 4}, load_configuration::UserTableMaxRows);
    // Names are decoded from the OIDs of the first column read, which lie under this prefix; the
    // level comes from the second value of each row.
    const std::string namePrefix = UserEntryOid + "2.";
    while (users.Next() == SnmpResultOk)
        UserRecords.push_back({load_configuration::UserNameOf(users.Oid(0), namePrefix), users.Value(1)});
    // False when the walk stopped at UserTableMaxRows rows; Connect then reports a failed read
    // instead of a missing superuser.
    UsersReadWhole = !users.Overran();
    // When EndedPastBound reports true, the handler stops here, leaving the login list empty and
    // the local address list as the last showing left it.
    if (screen::EndedPastBound(users))
        return;

    for (const UserRecord& user : UserRecords)
        if (user.level == "1")
            UsernameComboBox->addItem(screen::FromDevice(user.name), QByteArray::fromStdString(user.name));
    UsernameComboBox->setCurrentIndex(UsernameComboBox->count() > 0 ? 0 : -1);

    HostIPComboBox->clear();
    LocalAddresses.clear();
    LocalMasks.clear();
    // LocalAddresses, LocalMasks and the combo items share one index, which the mask search below
    // relies on.
    for (const auto& local : platform::net::LocalIpv4Addresses()) {
        LocalAddresses.push_back(local.address);
        LocalMasks.push_back(local.mask);
        HostIPComboBox->addItem(QString::fromStdString(local.address));
    }
    // Nothing is chosen until an uplink's mask names the PC's network.
    HostIPComboBox->setCurrentIndex(-1);
    SNMPTable uplinks(EthernetIntfEntryOid, {2, 2, 3}, tablemax::Ports);
    while (uplinks.Next() == SnmpResultOk) {
        const std::string mask = uplinks.Value(1);
        if (mask == "0.0.0.0")
            continue;
        const auto match = std::find(LocalMasks.begin(), LocalMasks.end(), mask);
        if (match != LocalMasks.end())
            HostIPComboBox->setCurrentIndex(static_cast<int>(match - LocalMasks.begin()));
    }
    // Called only for its report on the walk; nothing follows that would need its result.
    screen::EndedPastBound(uplinks);
}

void TLoadConfigurationDialog::LoadButtonClick()
{
    platform::ui::FileDialogRequest request;
    request.kind = platform::ui::FileDialogKind::Open;
    const std::optional<QString> chosen = platform::ui::ChooseFile(request);
    // A cancelled choice leaves the earlier file name and commands in place.
    if (!chosen)
        return;
    // Only the name goes to the device, into a command line: it must stay one word.
    const std::string fileName = screen::ToDevice(QFileInfo(*chosen).fileName());
    if (!configuration::IsCommandFileName(fileName)) {
        platform::ui::ShowMessage("The file name may hold only letters, digits, \".\", \"-\" and \"_\", and must "
                                  "not begin with \"-\".");
        return;
    }
    // The device gets the address in its normal form, never the text as typed.
    std::optional<std::string> server;
    if (TFTPServerRadioButton->isChecked()) {
        // The typed server field is read only when its radio is checked; otherwise the selected
        // local address is used as the server.
        server = platform::net::NormalIpv4(screen::ToDevice(EditTFTPServer->text().trimmed()));
        if (!server) {
            platform::ui::ShowMessage("Please enter the TFTP server IP address as four numbers from 0 to 255, "
                                      "separated by dots.");
            return;
        }
    } else {
        // With no local address chosen (index -1), the text is empty and the same check decides.
        server = platform::net::NormalIpv4(screen::ToDevice(HostIPComboBox->currentText()));
        if (!server) {
            platform::ui::ShowMessage("No local host IP existed.");
            return;
        }
    }
    // Nothing is stored until every check has passed, so a refused choice leaves Connect with the
    // previous file name and commands.
    ConfigFileName = fileName;
    DownloadCommand = configuration::DownloadCommandText(ConfigFileName, *server);
    FileNameEdit->setText(screen::FromDevice(ConfigFileName));
    ApplyCommand = configuration::ApplyCommandText;
    ConnectButton->setEnabled(true);
}

void TLoadConfigurationDialog::ConnectButtonClick()
{
    if (UsernameComboBox->currentText().isEmpty()) {
        // An empty list after a read that failed says nothing of the device's superusers.
        platform::ui::ShowMessage(UsersReadWhole ? QString("No superuser existed.") : screen::TableReadFailedText());
        return;
    }
    if (HostIPComboBox->currentText().isEmpty()) {
        platform::ui::ShowMessage("No local host IP existed.");
        return;
    }
    if (ConfigFileName.empty()) {
        platform::ui::ShowMessage("Please select a configuration file before telnet DSLAM.");
        return;
    }
    // The name comes from the device's user table. A line break in it would end the login line
    // early, and the password would then go out in clear as the next login name.
    const std::string userName = UsernameComboBox->currentData().toByteArray().toStdString();
    // Any byte below 0x20 or equal to 0x7F is refused; bytes from 0x80 up pass, since the test is
    // on the unsigned value.
    if (std::any_of(userName.begin(), userName.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        platform::ui::ShowMessage("The user name holds control characters and cannot be sent to the device.");
        return;
    }
    // The session goes to the address shown in the dialog, which FormShow took from the current
    // agent.
    LoadConfigurationIdTelnet->SetHost(screen::ToDevice(HostIPEdit->text()));
    LoadConfigurationIdTelnet->SetPort(platform::telnet::TelnetPort());
    ConfigLoadState = WaitingForLogin;
    // What a previous session left unfinished must not answer this session's prompts.
    TelnetLineBuffer.clear();
    // Name and password are copied now, so later edits in the dialog do not change what the
    // session sends; the password copy is wiped once it is sent, or on logout.
    LoginName = userName;
    LoginPassword = screen::ToDevice(PasswordEdit->text());
    // An earlier session is closed before the new one opens.
    if (TelnetConnected)
        LoadConfigurationIdTelnet->Disconnect();
    TelnetConnected = LoadConfigurationIdTelnet->Connect();
    if (!TelnetConnected) {
        platform::ui::ShowMessage("Connected to host failed.");
        return;
    }
    // Disabled while the session runs; only another Upload choice enables it again.
    ConnectButton->setEnabled(false);
}

void TLoadConfigurationDialog::LoadConfigurationIdTelnetDataAvailable(const QByteArray& block)
{
    using namespace load_configuration;
    // Telnet escape sequences are removed before any matching, so only the device's text is
    // searched.
    const std::string text = configuration::StripTelnetEscapes(block.toStdString());
    // Completeness is judged on the new block alone, before it joins the buffer: a block with a
    // line end or "$" makes the buffer shown and, after the prompt checks, cleared. Example: "log"
    // and then "in: " arrive with no line end; neither is complete, the buffer holds "login: ",
    // and the name is sent.
    const bool complete = text.find_first_of("\r\n$") != std::string::npos;
    TelnetLineBuffer += text;
    // Keeps only the last MaxLineBuffer bytes.
    if (TelnetLineBuffer.size() > MaxLineBuffer)
        TelnetLineBuffer.erase(0, TelnetLineBuffer.size() - MaxLineBuffer);
    // Text is echoed only with a complete block, so a prompt without a line end appears on the
    // console when the next complete block arrives.
    if (complete)
        ConsoleMemo->appendPlainText(screen::FromDevice(TelnetLineBuffer));

    auto& client = *LoadConfigurationIdTelnet;
    switch (ConfigLoadState) {
    case WaitingForLogin:
        if (Contains(TelnetLineBuffer, "login:")) {
            client.WriteLine(LoginName);
            ConfigLoadState = WaitingForPassword;
        }
        break;
    case WaitingForPassword:
        // The password goes out once, and the stored copy is wiped right after.
        if (Contains(TelnetLineBuffer, "password:")) {
            client.WriteLine(LoginPassword);
            ForgetPassword(LoginPassword);
            ConfigLoadState = WaitingForShell;
        }
        break;
    case WaitingForShell:
        if (Contains(TelnetLineBuffer, "$")) {
            client.WriteLine(DownloadCommand);
            ConfigLoadState = DownloadRunning;
        } else if (Contains(TelnetLineBuffer, "password: \rlogin:")) {
            ConfigLoadState = PasswordRefused;
            platform::ui::ShowMessage("Password is wrong.");
            LogoutAndDisconnect();
        }
        break;
    case DownloadRunning:
        // The TFTP errors are looked for in this block only, while the prompt that ends the
        // download is looked for in the whole buffer.
        if (Contains(text, "Network error")) {
            ConfigLoadState = DownloadFailed;
            platform::ui::ShowMessage("TFTP server or network isn't in service");
            LogoutAndDisconnect();
        } else if (Contains(text, "server error")) {
            ConfigLoadState = DownloadFailed;
            platform::ui::ShowMessage("Download file not found on TFTP server.");
            LogoutAndDisconnect();
        } else if (Contains(TelnetLineBuffer, "$")) {
            client.WriteLine(ApplyCommand);
            // Upload stays disabled until the logout timer fires.
            LoadButton->setEnabled(false);
            ConfigLoadState = ApplyRunning;
            // From here the session ends through the timer: after ApplyWaitMs if the device prints
            // nothing after the apply command.
            StartLogoutTimer(ApplyWaitMs);
        }
        break;
    case ApplyRunning:
        // Each later block restarts the timer with the shorter silence, so the logout comes
        // ApplySilenceMs after the last output.
        StartLogoutTimer(ApplySilenceMs);
        break;
    // PasswordRefused and DownloadFailed have already logged out; further input is only echoed.
    default:
        break;
    }
    if (complete)
        TelnetLineBuffer.clear();
}

void TLoadConfigurationDialog::logoutTimerTimer()
{
    // Logs out and stops the timer so it fires only once per apply, then gives Upload back.
    LogoutAndDisconnect();
    logoutTimer->stop();
    LoadButton->setEnabled(true);
}

void TLoadConfigurationDialog::LocalHostRadioButtonClick()
{
    HostIPComboBox->setEnabled(true);
    EditTFTPServer->setEnabled(false);
    // The typed server is cleared, so switching back to it starts from an empty field.
    EditTFTPServer->clear();
}

void TLoadConfigurationDialog::TFTPServerRadioButtonClick()
{
    EditTFTPServer->setEnabled(true);
    HostIPComboBox->setEnabled(false);
}

void TLoadConfigurationDialog::ClearButtonClick() { ConsoleMemo->clear(); }

void TLoadConfigurationDialog::Button1Click()
{
    Label6->setText(LoadConfigurationIdTelnet->Connected() ? "connected" : "un connected");
}

void TLoadConfigurationDialog::Button2Click() { LoadConfigurationIdTelnet->WriteLine("logout"); }

void TLoadConfigurationDialog::LogoutAndDisconnect()
{
    // Sends logout before closing the connection. The password copy is wiped here too, since a
    // session that ends before the password prompt never sent it.
    LoadConfigurationIdTelnet->WriteLine("logout");
    LoadConfigurationIdTelnet->Disconnect();
    load_configuration::ForgetPassword(LoginPassword);
}

void TLoadConfigurationDialog::StartLogoutTimer(int programMs)
{
    logoutTimer->start(programMs);
}
