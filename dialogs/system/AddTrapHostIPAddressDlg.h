#pragma once
// Adds one trap receiver: address, UDP port, one of the device's communities and the severity
// mask, created in one SET.

#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/system/CommunityChoice.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/ReadFills.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

extern const std::string SnmpTrapHostCommunityOid;
extern const std::string SnmpTrapHostColumn4Oid;
extern const std::string SnmpTrapHostSeverityOid;

class TAddTrapHostIPAddressDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddTrapHostIPAddressDialog(QWidget* parent = nullptr);
    ~TAddTrapHostIPAddressDialog() override;

    QLabel* Label1;
    QLineEdit* AddTrapHostIPAddressEdit1;  // address
    QLabel* Label2;
    QComboBox* AddTrapHostIPAddressComboBox;
    QLabel* Label5;
    QLineEdit* AddTrapHostIPAddressEdit3;  // access of the chosen community
    QLabel* Label3;
    QLineEdit* AddTrapHostIPAddressEdit2;  // UDP port
    QLabel* Label4;                        // severity, never shown
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

    CommunityAccessCodes CommunityAccess{};

public slots:
    void FormShow() override;
    void AddTrapHostIPAddressComboBoxChange();
    void AddBtnClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;  // the new row's columns and the checks
    std::unique_ptr<screen::ReadFills> fills_;  // the community choice
};

extern TAddTrapHostIPAddressDialog* AddTrapHostIPAddressDialog;
