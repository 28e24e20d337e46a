/*
 * Declares the dialog that shows and sets one DSL port's administrative status. Its FieldScreen
 * reads the status into the edit, and its buttons write it.
 */
#pragma once
// The administrative status of one DSL port (its line interface's ifAdminStatus), shown and set.

#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// This is passed as the failure text of each status read in RefreshBtnClick.
inline constexpr const char* PortStatusReadFailed = "Get port status failed! Maybe connection lost.";

class TEnableDisablePortDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TEnableDisablePortDialog(QWidget* parent = nullptr);
    ~TEnableDisablePortDialog() override;

    QLabel* Label1;
    QComboBox* SelectedPortComboBox;
    QLabel* Label2;
    QLineEdit* EnableDisablePortEdit;
    QPushButton* EnableBtn;
    QPushButton* DisableBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

    screen::FieldScreen& Screen() { return *screen_; }
    // The line ifIndex of the chosen port.
    std::string Row() const;

public slots:
    void FormShow() override;
    void SelectedPortComboBoxChange() { RefreshBtnClick(); }
    void RefreshBtnClick();
    void EnableBtnClick();
    void DisableBtnClick();

private:
    void SetStatus(int32_t status, const QString& success, const QString& failure);

    // Made in the constructor, so Screen() can dereference it with no check.
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TEnableDisablePortDialog* EnableDisablePortDialog;
