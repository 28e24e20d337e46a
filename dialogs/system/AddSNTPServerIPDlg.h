#pragma once
// Adds one SNTP server. The device takes a new server only while SNTP is off, so an enabled
// client is switched off around the new row and back on after it, whatever the outcome.

#include "dialogs/common/DeviceDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TAddSNTPServerIPDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddSNTPServerIPDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* SNTPServerIPEdit;  // keeps its text between showings
    QPushButton* AddButton;
    QPushButton* CancelBtn;

public slots:
    void AddButtonClick();
};

extern TAddSNTPServerIPDialog* AddSNTPServerIPDialog;
