#include "mainwindow/BackupRestoreConfigurationDlg.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "platform/RegularFile.h"
#include "platform/net/TftpTransfer.h"
#include "platform/Time.h"
#include "platform/ui/FileSave.h"
#include "platform/ui/WindowPlacement.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"

TBackupRestoreConfigurationDialog* BackupRestoreConfigurationDialog = nullptr;

namespace {

constexpr int BackupSteps = 25;
constexpr int RestoreSteps = 30;

// The file name as the messages show it, between double quotes.
QString Quoted(const QString& path) { return "\"" + QDir::toNativeSeparators(path) + "\""; }

void Prepare(TBackupRestoreConfigurationDialog& dialog, const QString& caption)
{
    dialog.Label1->setText("Preparing.");
    dialog.setWindowTitle(caption);
    dialog.ProgressBar1->setRange(0, 100);
    dialog.ProgressBar1->setValue(0);
    dialog.show();
}

// Runs `transfer` on a thread of its own and waits for it in one-second steps, advancing the
// progress bar by 3 at each step. The transfer gives up when the device has been silent for
// `steps` seconds; one that keeps moving on a slow link or a busy PC is waited for to its end.
TftpOutcome TransferWithProgress(TBackupRestoreConfigurationDialog& dialog, QWidget* mainWindow, int steps,
                                 const std::function<TftpOutcome(std::chrono::milliseconds)>& transfer)
{
    const auto patience = std::chrono::duration_cast<std::chrono::milliseconds>(
        platform::Scaled(std::chrono::milliseconds(steps * 1000)));
    const auto step = std::chrono::duration_cast<std::chrono::milliseconds>(
        platform::Scaled(std::chrono::milliseconds(1000)));
    std::future<TftpOutcome> outcome = std::async(std::launch::async, transfer, patience);
    while (outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        dialog.ProgressBar1->setValue(std::min(dialog.ProgressBar1->value() + 3, 99));
        dialog.repaint();
        dialog.show();
        dialog.raise();
        if (mainWindow != nullptr)
            mainWindow->repaint();
        outcome.wait_for(step);
    }
    return outcome.get();
}

}  // namespace

TBackupRestoreConfigurationDialog::TBackupRestoreConfigurationDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("BackupRestoreConfigurationDialog");
    platform::ui::CentreWhenShown(*this);
    setWindowTitle("Dialog");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SaveDialog1.kind = platform::ui::FileDialogKind::Save;
    SaveDialog1.title = "Backup configuration";
    SaveDialog1.folder = QDir::homePath();
    SaveDialog1.confirmOverwrite = true;
    OpenDialog1.kind = platform::ui::FileDialogKind::Open;
    OpenDialog1.folder = QDir::homePath();
}

void BackupConfiguration(TBackupRestoreConfigurationDialog& dialog, QWidget* mainWindow)
{
    Prepare(dialog, "Backup Configuration Dialog");
    const std::string agent = CurrentAgentIP();
    dialog.SaveDialog1.fileName = QString::fromStdString(agent) + "_DynamicProfile.cfg";
    const std::optional<QString> chosen = platform::ui::ChooseFile(dialog.SaveDialog1);
    if (!chosen) {
        platform::ui::ShowMessage("Backup cancel");
        dialog.close();
        return;
    }
    const QString q = Quoted(*chosen);
    const QString failed = "Backup configuration file to " + q + " failed. ";
    // A backup is read again by the restore, which takes a regular file only: a device or a pipe
    // never stands for one. Looked at before the transfer, which it would waste.
    platform::FileSave file(*chosen, platform::NonRegularFile::Refuse);
    if (!file.Prepare()) {
        if (!file.Declined())
            platform::ui::ShowMessage(failed + "The file cannot be written: " + file.Reason() + ".");
        return;
    }
    dialog.Label1->setText("Now is backuping.");

    std::string contents;
    const TftpOutcome outcome = TransferWithProgress(dialog, mainWindow, BackupSteps, [&](std::chrono::milliseconds t) {
        return TftpGet(agent, DeviceConfigurationFile, contents, t, static_cast<size_t>(ConfigurationBackupSize));
    });
    dialog.ProgressBar1->setValue(100);

    // Only a whole, valid configuration replaces the chosen file; a failed or short transfer
    // leaves whatever was there before.
    // A transfer that brought nothing leaves no file to measure; one stopped for passing the
    // configuration's size had a file of the wrong size.
    if (!outcome.ok && outcome.failure != TftpFailure::TooLarge) {
        platform::ui::ShowMessage(failed + "The file isn't existed.");
        return;
    }
    if (!outcome.ok || static_cast<qint64>(contents.size()) != ConfigurationBackupSize) {
        platform::ui::ShowMessage(failed + "The file size is wrong.");
        return;
    }
    if (!file.Write(QByteArrayView(contents.data(), static_cast<qsizetype>(contents.size())))) {
        if (!file.Declined())
            platform::ui::ShowMessage(failed + "The file cannot be written: " + file.Reason() + ".");
        return;
    }
    platform::ui::ShowMessage("Configuration was backuped to " + q + " success.");
    dialog.close();
}

void RestoreConfiguration(TBackupRestoreConfigurationDialog& dialog, QWidget* mainWindow)
{
    Prepare(dialog, "Restore Configuration Dialog");
    const std::optional<QString> chosen = platform::ui::ChooseFile(dialog.OpenDialog1);
    if (!chosen) {
        platform::ui::ShowMessage("Restore cancel");
        dialog.close();
        return;
    }
    const QString q = Quoted(*chosen);
    dialog.Label1->setText("Now is restoring.");

    const std::string agent = CurrentAgentIP();
    // Only a backup goes to the device: whatever else it took as its configuration would be
    // its configuration after the next reboot.
    QString refused;
    std::string contents;
    platform::FileContents read =
        platform::ReadRegularFile(QFile::encodeName(*chosen).toStdString(), static_cast<size_t>(ConfigurationBackupSize));
    if (read.status == platform::FileRead::TooLarge ||
        (read.status == platform::FileRead::Ok && static_cast<qint64>(read.bytes.size()) != ConfigurationBackupSize))
        refused = "The file size is wrong.";
    else if (read.status != platform::FileRead::Ok)
        refused = "The file cannot be read.";
    else
        contents = std::move(read.bytes);
    if (refused.isEmpty()) {
        const TftpOutcome outcome = TransferWithProgress(dialog, mainWindow, RestoreSteps, [&](std::chrono::milliseconds t) {
            return TftpPut(agent, DeviceConfigurationFile, contents, t);
        });
        if (!outcome.ok)
            refused = QString::fromStdString(TftpFailureText(outcome.failure));
    }
    dialog.ProgressBar1->setValue(100);
    if (refused.isEmpty())
        platform::ui::ShowMessage(q + " was restored , you have to reboot system.\n\n"
                                      "If you selected a wrong file , the restoration is invalid.");
    else
        platform::ui::ShowMessage("Restore configuration file " + q + " failed. " + refused);
    dialog.close();
    PortPvcCache.Dirty = 1;
}
