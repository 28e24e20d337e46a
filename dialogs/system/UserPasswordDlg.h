#pragma once
// The device's user accounts (at most two): names, the selected account's privilege and
// password (never shown in clear), delete, and the way to the add-user dialog.

#include <array>
#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/TableScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One account as the walk read it.
struct TUserRecord {
    std::string Name;
    std::string Password;
    std::string Level;  // "1" superUser, "2" user
};

class TUserPasswordDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TUserPasswordDialog(QWidget* parent = nullptr);

    static constexpr int32_t MaxUserCount = 2;

    QLabel* Label1;
    QComboBox* UserNameComboBox;
    QLabel* Label2;
    QLineEdit* UserPasswordEdit1;
    QLabel* Label3;
    QLineEdit* UserPasswordEdit2;
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* CancelBtn;

    int32_t UserCount = 0;
    // The walk the accounts came from: Add trusts the count only when it read the whole table.
    screen::ListedRead UsersRead;
    std::array<std::string, MaxUserCount> UserRowStatusOid;
    std::array<TUserRecord, MaxUserCount> UserRecord;

public slots:
    void FormShow() override;
    void UserNameComboBoxChange();
    void AddBtnClick();
    void DeleteBtnClick();

protected:
    // The next showing reads the table again, so no password stays while the dialog is away.
    void hideEvent(QHideEvent* event) override;

private:
    void ShowRecord(int index);
};

extern TUserPasswordDialog* UserPasswordDialog;
