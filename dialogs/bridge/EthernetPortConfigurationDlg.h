#pragma once
// The IP configuration and port settings of the Ethernet uplinks, the default gateway, and the
// removal and creation (through the Add Ethernet dialog) of uplink 1's and 2's interfaces.
// The uplink list is filled by the opener (OpenEthernetInterface).

#include <array>
#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace screen {
class ReadFills;
}

// The default gateway: column 4 of the private route table at the row of nine zeros.
extern const std::string DefaultGatewayOid;

class TEthernetPortConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TEthernetPortConfigurationDialog(QWidget* parent = nullptr);
    ~TEthernetPortConfigurationDialog() override;

    QComboBox* EthernetInterfaceComboBox;
    QLineEdit* EthernetInterfaceEdit1;   // IP address
    QLineEdit* EthernetInterfaceEdit2;   // net mask
    QLineEdit* EthernetInterfaceEdit3;   // use DHCP
    QLineEdit* EthernetInterfaceEdit4;   // interface type
    QLineEdit* EthernetInterfaceEdit5;   // actual duplex mode
    QLineEdit* EthernetInterfaceEdit6;   // output rate limit
    QLineEdit* EthernetInterfaceEdit7;   // hidden: scheduling profile name
    QLineEdit* EthernetInterfaceEdit8;   // management VLAN ID
    QLineEdit* EthernetInterfaceEdit9;   // tagged PDU management priority
    QLineEdit* EthernetInterfaceEdit10;  // line speed
    QComboBox* DuplexComboBox;
    QRadioButton* RadioButton1;  // auto
    QRadioButton* RadioButton2;  // 100 Mbit/s
    QRadioButton* RadioButton3;  // 1000 Mbit/s
    QGroupBox* Panel3;           // hidden: the packet type
    QCheckBox* EthernetInterfaceCheckBox1;
    QCheckBox* EthernetInterfaceCheckBox2;
    QCheckBox* EthernetInterfaceCheckBox3;
    QPushButton* AddBtn;
    QPushButton* ApplyBtn;
    QPushButton* DeleteBtn;
    QPushButton* RefreshBtn;
    QLineEdit* Gateway;
    QPushButton* RefreshGwBtn;
    QPushButton* ApplyGwBtn;  // hidden and disabled
    QPushButton* CancelBtn;

    // Per uplink, the texts of its last successful read in read order (columns 2, 3, 5, 6, 9,
    // 10, 12, 13, 15, 4, 7, 8); the speed and packet type as eight hexadecimal digits.
    std::array<std::array<std::string, 12>, 3> ReadValues;

    screen::FieldScreen& Screen() { return *screen_; }
    // The chosen uplink, 1 to 3; 0 when none is chosen.
    int Uplink() const;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void ApplyBtnClick();
    void DeleteBtnClick();
    void AddBtnClick();
    void EthernetInterfaceComboBoxChange();
    void RefreshGwBtnClick();
    void ApplyGwBtnClick();

private:
    void ShowFailedRead();
    void SetUplinkWritable(bool writable);
    std::unique_ptr<screen::FieldScreen> screen_;
    // Which read filled the gateway that ApplyGwBtn sends.
    std::unique_ptr<screen::ReadFills> fills_;

public:
    // The speed and packet type of the read in progress as ReadValues keeps them, left by
    // their fields' show functions, which see the raw values.
    std::string ReadSpeedOctets;
    std::string ReadPacketTypeOctets;
};

extern TEthernetPortConfigurationDialog* EthernetPortConfigurationDialog;

// What the Ethernet Interface menu items do: list the uplinks of `model`, choose the one the
// status monitor picked (`selectedPort` past the DSL ports), else the first (main menu) or none
// (the uplink's pop-up), read the interface and the gateway, then show the dialog.
void OpenEthernetInterface(const std::string& model, int selectedPort, bool fromPopup);
