#pragma once
// One upstream QoS treatment for a set of PVCs: a filter rule that sets the TOS byte of a DSCP
// (one rule per DSCP, shared, known by its description), mapped on each chosen PVC's EOA
// interface; the PVC's bridge port gets a default 802.1p priority; the PVC is bound to an IRL
// profile.

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/TableScreen.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

class TAddUpstreamDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddUpstreamDialog(QWidget* parent = nullptr);

    QComboBox* DSCPName;
    QComboBox* Priority;
    QComboBox* Profile;
    QGroupBox* PortPvcGroup;
    // One checkable item per cached PVC; each item's data is its slot and entry in the cache.
    QListWidget* PVC;
    QPushButton* AddButton;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void AddButtonClick();

private:
    // The read the PVC list came from: Add binds the ticked PVCs of this showing's whole read only.
    screen::ListedRead pvcsRead_;
};

extern TAddUpstreamDialog* AddUpstreamDialog;

inline constexpr const char* NoIrlProfileAtAdd = "No IRL Profile!";
inline constexpr const char* PortPvcReadFailed = "Get Port/PVC information failed.";
