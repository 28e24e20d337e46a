#pragma once
// The MAC addresses allowed on each PVC of the DSL ports and on the two Ethernet uplinks: every
// port/PVC and address pair of the device's table listed, an address added to the chosen PVC or
// uplink, a selected pair deleted. PVCs are named by their labels and found in the port/PVC
// cache; a pair's key is the PVC's bridge port, 385 and 386 for the uplinks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/TableScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace screen {
class ReadFills;
}

extern const std::string PortAclEntryOid;
extern const std::string PortAclRowStatusOid;

const screen::TableSpec& PortAclTable();

// The port key of an entry text: 385 and 386 for "ethernet-1" and "ethernet-2", the cached
// bridge port for a PVC label; none for any other text or a PVC the cache does not hold.
std::optional<int32_t> PortAclKeyOf(const std::string& entryText);

class TPortACLConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TPortACLConfigurationDialog(QWidget* parent = nullptr);
    ~TPortACLConfigurationDialog() override;

    QTreeWidget* ACLPortPVCListView;
    QLabel* Label2;
    QComboBox* ACLPortPVCComboBox;
    QLabel* Label1;
    QLineEdit* MACAddressEdit;
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

    std::string MacIndexText;
    // 1 after a row was selected, -1 after one was deselected.
    int32_t RowSelected = 0;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void AddBtnClick();
    void DeleteBtnClick();

private:
    // The read the list's rows came from: Delete writes over a row of a whole read only.
    screen::ListedRead listed_;
    // Which read filled the port/PVC choice that Add sends.
    std::unique_ptr<screen::ReadFills> fills_;
    void FillPlaceholders();
    // The port/PVC choice and the list read again; a refresh whose read fails keeps the rows of
    // this showing's whole read.
    void ReadScreen();
    // Sends the pair's row status; false (with the report) when the entry names no port key.
    bool SetPair(const std::string& entryText, int32_t rowStatus, const QString& failure);
};

extern TPortACLConfigurationDialog* PortACLConfigurationDialog;
