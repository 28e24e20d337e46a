#pragma once
// The progress window of the configuration backup and restore, and the two commands that use
// it: the device's "ruzozer.cfg" fetched into a file on the PC, or a file sent to the device
// under that name, by TFTP.

#include <QDialog>

#include "platform/ui/UserDialogs.h"

class QLabel;
class QProgressBar;

class TBackupRestoreConfigurationDialog final : public QDialog {
public:
    explicit TBackupRestoreConfigurationDialog(QWidget* owner = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    platform::ui::FileDialogRequest SaveDialog1;
    platform::ui::FileDialogRequest OpenDialog1;
};

extern TBackupRestoreConfigurationDialog* BackupRestoreConfigurationDialog;

// The device's configuration file name and the size of every valid backup.
inline constexpr const char* DeviceConfigurationFile = "ruzozer.cfg";
inline constexpr qint64 ConfigurationBackupSize = 524800;

// The menu commands; `mainWindow` is repainted at each step of the wait (may be null).
// Both run on the UI thread and return when the transfer has ended.
void BackupConfiguration(TBackupRestoreConfigurationDialog& dialog, QWidget* mainWindow);
void RestoreConfiguration(TBackupRestoreConfigurationDialog& dialog, QWidget* mainWindow);
