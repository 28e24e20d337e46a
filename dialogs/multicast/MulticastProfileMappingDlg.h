#pragma once
// The multicast profile bound to every PVC of the DSL ports, and a run of PVCs bound to one
// profile (or cleared) with one SET per PVC in list order.

#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/TableScreen.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;

// The map table's profile name column; + a PVC's bridge port.
extern const std::string MulticastProfileMapNameOid;

class TMulticastProfileMappingDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TMulticastProfileMappingDialog(QWidget* parent = nullptr);

    QTreeWidget* MulticastProfileMappingListView;
    QGroupBox* GroupBox1;
    QComboBox* FromPortComboBox;
    QComboBox* ToPortComboBox;
    QComboBox* MappingProfileComboBox;
    QPushButton* ApplyButton;
    QPushButton* RefreshButton;
    QPushButton* ClearButton;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void ApplyButtonClick();
    void ClearButtonClick();
    void FromPortComboBoxChange();
    void MulticastProfileMappingListViewSelectItem();

private:
    // Writes `name` to every PVC from the From item to the To item; `failure` and `success`
    // are the texts of the two endings. `profileChosen`: the name is the profile list's choice
    // (Apply), not the unbinding "none" (Clear).
    void WriteRange(const std::string& name, bool profileChosen, const char* failure, const char* success);

    // The profile names offered come from a read of the profiles since the showing: Apply binds
    // no name of another.
    std::unique_ptr<screen::ReadFills> fills_;
    // The PVCs the range lists: this showing's whole cache, or an earlier showing's list that a
    // write takes no PVC from.
    screen::ListedRead pvcsRead_;
};

extern TMulticastProfileMappingDialog* MulticastProfileMappingDialog;
