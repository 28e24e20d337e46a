#pragma once
// A new rate-limit (IRL) profile: its name (its implied index) and its marker settings, made in
// one SET that ends with the row status createAndGo.

#include <memory>

#include "dialogs/acl_qos/IrlProfileControls.h"
#include "dialogs/common/DeviceDialog.h"

class QLineEdit;
class QPushButton;

// The profile's controls (IRLType, CIR, ... ViolateAction) are those of IrlProfileControls.
class TAddIRLProfileDialog : public TDeviceDialog, public IrlProfileControls {
    Q_OBJECT

public:
    explicit TAddIRLProfileDialog(QWidget* parent = nullptr);
    ~TAddIRLProfileDialog() override;

    QLineEdit* IRLProfileName;
    QPushButton* AddButton;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void IRLTypeChange();
    void AddButtonClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TAddIRLProfileDialog* AddIRLProfileDialog;

