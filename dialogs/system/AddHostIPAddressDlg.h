#pragma once
// Adds one manager host: an address and one of the device's communities, created in one SET.

#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/system/CommunityChoice.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/ReadFills.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TAddHostIPAddressDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddHostIPAddressDialog(QWidget* parent = nullptr);
    ~TAddHostIPAddressDialog() override;

    QLabel* Label1;
    QLineEdit* AddHostIPAddressEdit;
    QLabel* Label2;
    QComboBox* AddHostIPAddressComboBox;
    QLabel* Label3;
    QLineEdit* AddHostIPAddressEdit2;  // access of the chosen community
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

    CommunityAccessCodes CommunityAccess{};

public slots:
    void FormShow() override;
    void AddHostIPAddressComboBoxChange();
    void AddBtnClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;  // the address check
    std::unique_ptr<screen::ReadFills> fills_;  // the community choice
};

extern TAddHostIPAddressDialog* AddHostIPAddressDialog;
