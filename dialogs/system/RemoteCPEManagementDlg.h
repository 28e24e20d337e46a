#pragma once
// The CPE modems behind the DSL ports, reached through the device's SNMP proxy. The upper
// panel sets the proxy up on the device; the lower half works on the CPE of one chosen port
// with that port's proxy community. CPE requests name the community themselves and leave the
// SNMP layer's default agent alone, so the pollers that use it keep addressing the device.
//
// The dialog is built but not offered: the main window hides its menu item.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QString>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/TableScreen.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// The proxy community of DSL port n (from 1) is this prefix followed by n; "lqz_" unless the
// program's settings name another.
std::string CpeProxyCommunityPrefix();
void SetCpeProxyCommunityPrefix(const std::string& prefix);
// Takes the prefix from the agent file, key "ProxyCommunityPrefix" of section "RemoteCPE": one
// to 20 printable characters without a blank. A missing or unfit value gives "lqz_".
void ReadCpeProxyCommunityPrefix(const std::string& agentFilePath);
std::string CpeProxyCommunity(int32_t port);

// The enterprise arc of the CPE's own MIB.
extern const std::string CpeMibRoot;

// 1 when the last showing found a port without its management PVC, else 0; kept between
// showings and changed only by a showing with ports.
extern int32_t ManagementPvcMissing;

class TRemoteCPEManagementDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TRemoteCPEManagementDialog(QWidget* parent = nullptr);
    ~TRemoteCPEManagementDialog() override;

    QComboBox* RemoteCPEManagementComboBox;  // proxy status: "Enable", "Disable"
    QLineEdit* CPECommunityEdit;
    QLineEdit* HostIPAddressEdit;
    QPushButton* ApplyBtn;
    QPushButton* RefreshBtn;
    QProgressBar* ProgressBar1;
    QComboBox* CPEPortNumComboBox;
    QLineEdit* SelectedCPECommunityEdit;
    QTabWidget* PageControl;
    QLineEdit* CPEInformationEdit1;  // name
    QLineEdit* CPEInformationEdit2;  // description
    QLineEdit* CPEInformationEdit3;  // DSL version
    QLineEdit* CPEInformationEdit4;  // up time
    QPushButton* RefreshBtn2;
    QTreeWidget* PVCListView;
    QLineEdit* VPIEdit;
    QLineEdit* VCIEdit;
    QComboBox* EncapTypeComboBox;  // "llcmux", "vcmux"
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* CommitBtn;
    QPushButton* RebootBtn;
    QPushButton* RestoreFactoryConfigBtn;
    QProgressBar* ProgressBar2;
    QPushButton* CancelBtn;

    // 1 for each port whose management PVC the last showing found.
    std::array<int32_t, 48> ManagementPvcPresent{};
    // The host the last refresh showed: "None" when the device has no proxy host.
    std::string ShownProxyHost = "None";
    // The CPE community the last refresh showed, as the device's bytes.
    std::string ShownCpeCommunity;
    // The read of the host and community above: Apply replaces the host row it found.
    screen::ListedRead ProxyRead;
    // The showing's probe of every port's management PVC: Apply sets up the ports it found
    // without one.
    screen::ListedRead ManagementPvcRead;
    // The walk of the chosen port's CPE PVCs that the list shows: Delete names a PVC of it.
    screen::ListedRead CpePvcRead;
    int32_t CpePvcSelected = 0;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void ApplyBtnClick();
    void CPEPortNumComboBoxChange();
    void RefreshBtn2Click();
    void CommitBtnClick();
    void RebootBtnClick();
    void RestoreFactoryConfigBtnClick();
    void AddBtnClick();
    void DeleteBtnClick();

private:
    std::unique_ptr<screen::FieldScreen> cpeInformation_;
    std::unique_ptr<screen::ReadFills> fills_;
    // The VPI and VCI of the PVC the last selection event took.
    std::optional<std::pair<QString, QString>> selectedPvc_;
    // The chosen port (from 1), or 0 when the list is empty.
    int32_t ChosenPort() const;
    // The current agent under the chosen port's proxy community.
    screen::DeviceTarget CpeTarget() const;
    void SetUpPort(int32_t port);
    // One SET to the CPE; shows `failure` when it fails. True on success.
    bool CpeSet(const std::string& oid, const std::string& value, const QString& failure);
};

extern TRemoteCPEManagementDialog* RemoteCPEManagementDialog;
