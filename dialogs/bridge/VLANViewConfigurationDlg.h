#pragma once
// The members of one VLAN, or of every VLAN, read-only: for each uplink and PVC its VLAN, its
// tagging and whether it is forbidden; for one VLAN also its bridging, flood and broadcast
// status. Opened by the management dialog's View, whose list fills the choice box.

#include <string>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TVLANViewConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TVLANViewConfigurationDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* VLANViewComboBox;
    QLabel* Label2;
    QLineEdit* VLANViewEdit1;
    QLabel* Label3;
    QLineEdit* VLANViewEdit2;
    QLabel* Label4;
    QLineEdit* VLANViewEdit3;
    QTreeWidget* VLANViewListView;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

    // The column the list was last sorted or clicked by (0 at start-up).
    int SortColumn = 0;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void CancelBtnClick();
    void VLANViewComboBoxChange();
    void VLANViewListViewColumnClick(int column);

private:
    void ShowStatusFields(bool shown);
    void AddVlanRows(const std::string& vlan, const std::string& egress, const std::string& forbidden,
                     const std::string& untagged);
};

extern TVLANViewConfigurationDialog* VLANViewConfigurationDialog;

// The list's order for a sort by `column`: -1, 0 or 1 for two rows given as caption and VLAN ID.
int CompareVlanViewRows(int column, const std::string& captionA, const std::string& vlanA, const std::string& captionB,
                        const std::string& vlanB);
