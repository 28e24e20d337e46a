#pragma once
// Loads a configuration command file into the current agent: logs into the device's command
// line over telnet and has the device fetch the file from a TFTP server and apply it.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/common/DeviceDialog.h"
#include "platform/telnet/TelnetClient.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace platform::ui {
class ProgramTimer;
}

// What the receive handler waits for next.
enum ConfigLoadStates : int32_t {
    WaitingForLogin = 0,
    WaitingForPassword = 1,
    WaitingForShell = 2,
    PasswordRefused = 3,
    DownloadRunning = 4,
    ApplyRunning = 5,
    DownloadFailed = 6,
};

// Kept for the program's lifetime, as the device dialogue's state.
extern int32_t ConfigLoadState;
// Received text not yet ended by a line end or "$".
extern std::string TelnetLineBuffer;

class TLoadConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    // The silence after which the load logs out: before any output that follows the apply
    // command, and after the last one.
    static constexpr int ApplyWaitMs = 30000;
    static constexpr int ApplySilenceMs = 5000;

    explicit TLoadConfigurationDialog(QWidget* parent = nullptr);

    QPlainTextEdit* ConsoleMemo;
    QPushButton* ClearButton;
    QLineEdit* HostIPEdit;
    QLineEdit* FileNameEdit;
    QComboBox* UsernameComboBox;
    QLineEdit* PasswordEdit;
    QRadioButton* LocalHostRadioButton;
    QComboBox* HostIPComboBox;
    QRadioButton* TFTPServerRadioButton;
    QLineEdit* EditTFTPServer;
    QPushButton* LoadButton;
    QPushButton* ConnectButton;
    QPushButton* CancelBtn;
    platform::ui::ProgramTimer* logoutTimer;
    QPushButton* Button1;  // hidden
    QPushButton* Button2;  // hidden
    QLabel* Label6;        // hidden
    platform::telnet::TelnetClient* LoadConfigurationIdTelnet;

    // A device account as the user table gives it; its stored password is not kept.
    struct UserRecord {
        std::string name;
        std::string level;
    };
    std::vector<UserRecord> UserRecords;
    bool UsersReadWhole = true;  // the last user walk reached the table's end
    std::vector<std::string> LocalAddresses;
    std::vector<std::string> LocalMasks;
    std::string ConfigFileName;
    std::string DownloadCommand;
    std::string ApplyCommand;
    bool TelnetConnected = false;

public slots:
    void FormShow() override;
    void LoadButtonClick();
    void ConnectButtonClick();
    void LoadConfigurationIdTelnetDataAvailable(const QByteArray& block);
    void logoutTimerTimer();
    void LocalHostRadioButtonClick();
    void TFTPServerRadioButtonClick();
    void ClearButtonClick();
    void Button1Click();
    void Button2Click();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // What Connect took for the login; the password is kept only until it is sent.
    std::string LoginName;
    std::string LoginPassword;

    void LogoutAndDisconnect();
    void StartLogoutTimer(int programMs);
};

extern TLoadConfigurationDialog* LoadConfigurationDialog;
