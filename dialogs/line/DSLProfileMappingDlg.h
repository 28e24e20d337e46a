#pragma once
// Which DSL profile each DSL port uses, and a range of ports mapped to one profile, one SET
// per port in port order.

#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/ReadFills.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The list and the walk that fills it.
const screen::TableSpec& DslProfileMappingTable();

class TDSLProfileMappingDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TDSLProfileMappingDialog(QWidget* parent = nullptr);

    QTreeWidget* DSLProfileMappingListView;
    QGroupBox* MappingGroupBox;
    QComboBox* PortComboBox1;
    QComboBox* PortComboBox2;
    QComboBox* MappingProfileComboBox;
    QPushButton* RefreshButton;
    QPushButton* ApplyButton;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void ApplyButtonClick();
    void PortComboBox1Change();
    void PortComboBox2Change();

    // The port map walked into the list, each row at its own port.
    void ListPortMapping();

private:
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TDSLProfileMappingDialog* DSLProfileMappingDialog;
