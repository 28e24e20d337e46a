#pragma once
// Puts the local dynamic line profiles to work on the current agent: apply mode writes one
// profile to every port of a range (the port down around its writes), scan mode names for
// each port of a range the first local profile its line settings equal. Opened by the DSLAM
// profile configuration dialog, into which both modes report.

#include <optional>
#include <string>
#include <vector>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/line/DynamicLineProfile.h"
#include "snmp/Snmpunit.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

inline constexpr const char* ApplyModeText = "Select a profile name to apply : ";
inline constexpr const char* ScanModeText = "Select a profile name to scan : ";
inline constexpr const char* UndefinedProfileText = "                            Undefined profile";
// PrivateMibRoot.6.1.4.0: the control plane software version; "R1.3..." is the older firmware.
extern const std::string ControlPlaneVersionOid;

// How a device rate in bit/s is compared with a profile's kbit/s text.
enum class RateComparison {
    Division,      // bit/s div 1000
    DropThousands  // "0" as it stands, any other text without its last three characters
};

// Whether the firmware that gave `version` takes the power state as an INTEGER code.
bool OlderFirmware(const std::string& version);

// The 34 objects read for a port (0-based `port`), in the order of their comparison.
std::vector<std::string> ScanReadList(int32_t port);

// The first profile whose texts the port's read values equal, or none.
std::optional<size_t> FindMatchingProfile(const SNMPGet& read, const std::vector<std::vector<std::string>>& profiles,
                                          bool olderFirmware, RateComparison rates);

// What the scan of one port found: whether its GET was answered, and the first profile whose
// texts its values equal.
struct PortScan {
    bool read = false;
    std::optional<size_t> profile;
};
// The scan of 0-based `port`: the objects of ScanReadList in one GET, `progress` set to
// `progressValue` once the answer is in, then the profile they match. A failed GET says
// "Get port-N profile failed" (N 1-based) and matches nothing.
PortScan ScanPort(int32_t port, const std::vector<std::vector<std::string>>& profiles, bool olderFirmware,
                  RateComparison rates, QProgressBar& progress, int progressValue);

// The 37 items of the profile SET of one port.
std::vector<SSnmpOidTypeValue> ProfileSetItems(const DynamicLineProfile& profile, int32_t port, bool olderFirmware);

class TProfileImplementDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TProfileImplementDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QLabel* Label3;
    QComboBox* ComboBox3;
    QProgressBar* ProgressBar1;
    QPushButton* ScanApplyBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void ComboBox2Change();
    void ScanApplyBtnClick();

private:
    void ApplyProfile(const DynamicLineProfile& profile, int first, int last);
    // False when the run stops at this port.
    bool ApplyToPort(const DynamicLineProfile& profile, int32_t port);
    void ScanPorts(int first, int last);
};

extern TProfileImplementDialog* ProfileImplementDialog;
