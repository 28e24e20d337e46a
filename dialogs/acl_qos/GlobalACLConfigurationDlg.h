#pragma once
// The device's global list of denied MAC addresses: listed on every showing, one address added
// or deleted at a time. The device holds at most GlobalAclMaxRows addresses, all unicast.

#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The table's entry (the walk base) and its row status column; a row's index is the address's
// six octets in decimal.
extern const std::string GlobalAclEntryOid;
extern const std::string GlobalAclRowStatusOid;
inline constexpr int GlobalAclMaxRows = 256;

const screen::TableSpec& GlobalAclTable();

class TGlobalACLConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TGlobalACLConfigurationDialog(QWidget* parent = nullptr);

    QTreeWidget* GlobalACLListView;
    QLabel* Label1;
    QLineEdit* MACAddressEdit;
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

    std::string MacIndexText;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void AddBtnClick();
    void DeleteBtnClick();
};

extern TGlobalACLConfigurationDialog* GlobalACLConfigurationDialog;
