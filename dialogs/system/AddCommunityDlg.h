#pragma once
// Adds one community to the device: a name and its access, created in one SET.

#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

extern const std::string SnmpCommunityAccessOid;

class TAddCommunityDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddCommunityDialog(QWidget* parent = nullptr);
    ~TAddCommunityDialog() override;

    QLabel* Label1;
    QLineEdit* AddCommunityEdit;
    QLabel* Label2;
    QRadioButton* RadioButton1;  // read only
    QRadioButton* RadioButton2;  // read and write
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

    // The new row's columns and the check before it is made.
    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void FormShow() override;
    void AddBtnClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TAddCommunityDialog* AddCommunityDialog;
