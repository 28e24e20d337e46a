#pragma once
// Commits the running configuration to the device's memory and waits for the outcome.

#include "dialogs/common/DeviceDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TCommitDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TCommitDialog(QWidget* parent = nullptr);

    QLabel* Tlabel1;
    QLabel* Label1;
    QLabel* CommitStatusLabel;
    QProgressBar* CommitProgressBar;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    void OKBtnClick();
};

extern TCommitDialog* CommitDialog;
