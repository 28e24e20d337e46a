#pragma once
// Creates a new DSL profile on the device from a name and the profile's values, in one SET.

#include <functional>
#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/line/DslProfileValues.h"
#include "snmp/ui/FieldTable.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TAddDSLProfileDialog : public TDeviceDialog, public dslprofile::ProfileValueControls {
    Q_OBJECT

public:
    explicit TAddDSLProfileDialog(QWidget* parent = nullptr);
    ~TAddDSLProfileDialog() override;

    QLineEdit* ProfileNameEdit;
    QLabel* ProfileNameLabel;
    QPushButton* AddButton;
    QPushButton* CancelBtn;

    screen::FieldScreen& Screen() { return *screen_; }

    // Run after a profile was made, before the dialog closes: the dialog that lists the
    // profiles reads them again.
    std::function<void()> ProfileAdded;

public slots:
    void AddButtonClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TAddDSLProfileDialog* AddDSLProfileDialog;
