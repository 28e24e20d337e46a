#pragma once
// Creates one account on the device: a name and a password of the allowed characters and a
// privilege. Opened by the user dialog, whose SNMP defaults it uses.

#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TAddUserDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddUserDialog(QWidget* parent = nullptr);
    ~TAddUserDialog() override;

    QLabel* Label1;
    QLineEdit* AddUserEdit1;  // name
    QLabel* Label2;
    QLineEdit* AddUserEdit2;  // password, echoed as dots
    QLabel* Label3;
    QComboBox* AddUserComboBox;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void AddBtnClick();

protected:
    // A typed password is not kept once the dialog is closed, whichever way.
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<screen::FieldScreen> screen_;  // the new row's columns and the checks
};

extern TAddUserDialog* AddUserDialog;
