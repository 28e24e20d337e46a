#pragma once
// On which interfaces one filter rule acts: each Ethernet uplink and each PVC is a row marked
// mapped ("V") or not ("X"), and three boxes stand for the groups all interfaces, all Ethernet
// and all EOA (the rows a checked group covers show " "). Apply enables the rule and writes
// every row and group: "V" and a checked group are created and made active, everything else
// (a covered row too) is destroyed.

#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/TableScreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TInterfaceMappingToRuleDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TInterfaceMappingToRuleDialog(QWidget* parent = nullptr);

    QComboBox* MappingInterfaceComboBox;
    QLineEdit* RuleOrderEdit;
    QTreeWidget* MappingSetListView;
    QCheckBox* AllCheckBox;
    QCheckBox* AllEthernetCheckBox;
    QCheckBox* AllEoaCheckBox;
    QPushButton* ApplyBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void MappingInterfaceComboBoxChange();
    void RefreshBtnClick();
    void ApplyBtnClick();
    void AllCheckBoxClick();
    void AllEthernetCheckBoxClick();
    void AllEoaCheckBoxClick();
    void MappingSetListViewSelectItem(bool selected);
    // The pointer's last position over the list; beyond x 100 it is over the "Mapping" column.
    void MappingSetListViewMouseMove(int x);
    void MappingSetListViewClick();

private:
    bool IsQosChoice() const;
    bool IsUplinkRow(const QTreeWidgetItem& row) const;
    void MarkRows(bool uplinks, bool pvcs, const QString& mark);

    std::string ruleIdText_ = "0";
    bool lastSelected_ = false;
    bool overMappingColumn_ = false;
    // The read the marks and boxes come from: Apply writes every row and group, and would
    // destroy the mappings a read that failed did not show.
    screen::ListedRead mappingsRead_;
    // What the device held at the last refresh or Apply: the groups all, all EOA and all Ethernet.
    bool deviceAll_ = false;
    bool deviceAllEoa_ = false;
    bool deviceAllEthernet_ = false;
};

extern TInterfaceMappingToRuleDialog* InterfaceMappingToRuleDialog;
