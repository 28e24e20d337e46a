#pragma once
// Which DSCP values of downstream IP traffic get which 802.1p priority: each ticked DSCP is one
// rule of the packet filter ("set priority"), its IP sub-rule selecting the DSCP's TOS byte and
// its mapping to the first uplink. Every Apply removes the dialog's rules (known by their
// description) and writes the ticked set anew; at most eight at a time.

#include <array>

#include "dialogs/acl_qos/QosObjects.h"
#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/TableScreen.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TDownstreamDSCPTo1pDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TDownstreamDSCPTo1pDialog(QWidget* parent = nullptr);

    // Entry i of both belongs to DSCP i of DscpCodeTable; each is named after its DSCP (the
    // priority list with "Pri" appended).
    std::array<QCheckBox*, DscpCodeTable.size()> DscpCheckBoxes{};
    std::array<QComboBox*, DscpCodeTable.size()> DscpPriorityBoxes{};
    QPushButton* RefreshButton;
    QPushButton* ApplyButton;
    QPushButton* CancelBtn;

    // The check box and the priority list of `name`, compared exactly; nullptr for another text.
    QCheckBox* CheckBoxOfDscp(const std::string& name) const;
    QComboBox* PriorityBoxOfDscp(const std::string& name) const;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void ApplyButtonClick();

private:
    // The read the ticks came from: Apply replaces every rule of the dialog by the ticked ones,
    // so ticks of a read that failed would delete rules the operator never saw.
    screen::ListedRead ticksRead_;
};

extern TDownstreamDSCPTo1pDialog* DownstreamDSCPTo1pDialog;

inline constexpr int MaxDownstreamRules = 8;
inline constexpr const char* TooManyDscps = "Exceeds the Max. number, Max. number is 8!";
inline constexpr const char* DscpPriorityUnread = "Choose an 802.1p priority for every ticked DSCP first.";
