#pragma once
// The four steps of a filter, with the captions of the buttons to press. Made at start-up and
// offered by no menu.

#include "dialogs/common/DeviceDialog.h"

class QPushButton;

class TFilterHelpDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TFilterHelpDialog(QWidget* parent = nullptr);

    QPushButton* CancelBtn;
};

extern TFilterHelpDialog* FilterHelpDialog;
