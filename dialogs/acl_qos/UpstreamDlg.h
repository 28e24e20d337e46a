#pragma once
// The upstream QoS bindings of the device, grouped by DSCP name, default 802.1p priority and
// IRL profile: each row names the PVCs that share the three. Delete takes a row's bindings
// back; Add opens the add dialog.
//
// The list starts from the IRL interface map (by a PVC's AAL5 interface) and finds the PVC's
// EOA interface, bridge port and DSL port by the fixed offsets of the three-uplink models, the
// only ones whose menus offer the dialog.

#include <array>
#include <string>
#include <vector>

#include "dialogs/acl_qos/QosObjects.h"
#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/TableScreen.h"

class QPushButton;
class QTreeWidget;

// One PVC binding read back, as decimal texts.
struct IndexItem {
    std::string EoaIfIndex;
    std::string MapMiddleIndex;
    std::string RuleId;
    std::string PvcIfIndex;
    std::string BridgePort;
    std::string AtmIfIndex;
    std::string Vpi;
    std::string Vci;
    std::string PortNumber;
};

// DSCP name (table order) -> priority "0" to "7" -> profiles in the order first met -> PVC
// labels in the order first met, each with its binding.
struct UpstreamProfileGroup {
    std::string profile;
    std::vector<std::string> labels;
    std::vector<IndexItem> items;
};
struct UpstreamRuleTree {
    std::array<std::array<std::vector<UpstreamProfileGroup>, 8>, DscpCodeTable.size()> groups;
    void Clear();
};

// The offsets from a PVC's AAL5 interface P: EOA interface P + 385, bridge port P - 197; DSL
// port A - 149 for its ATM interface A.
inline constexpr int64_t UpstreamEoaOffset = 385;
inline constexpr int64_t UpstreamBridgePortOffset = 197;
inline constexpr int64_t UpstreamAtmOffset = 149;

// The list and the walk of the IRL interface map that starts each refresh.
const screen::TableSpec& UpstreamBindingTable();

class TUpstreamDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TUpstreamDialog(QWidget* parent = nullptr);

    QTreeWidget* UpstreamListView;
    QPushButton* RefreshBtn;
    QPushButton* DeleteBtn;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

    UpstreamRuleTree Tree;
    // The bindings of each row of the list, by row position.
    std::vector<std::vector<IndexItem>> RowItems;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void DeleteBtnClick();
    void AddBtnClick();

private:
    // The read the rows and their bindings came from: Delete writes over a whole read only.
    screen::ListedRead listed_;
};

extern TUpstreamDialog* UpstreamDialog;

inline constexpr const char* NoUpstreamRowSelected = "Please select one rule to delete!";
inline constexpr const char* UpstreamDeleteFailed = "Delete failed!";
