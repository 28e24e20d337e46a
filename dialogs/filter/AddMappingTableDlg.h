#pragma once
// Maps one filter rule to one interface group, once the rule is mapped to none of the five
// groups, and enables the rule on the way. Its rule list takes items "Rule-" and the rule ID.

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TAddMappingTableDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddMappingTableDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* MappingInterfaceComboBox;
    QLabel* Label2;
    QRadioButton* RadioButton5;  // all CPE interfaces
    QRadioButton* RadioButton4;  // all PPPoE interfaces, hidden
    QRadioButton* RadioButton3;  // all Ethernet interfaces
    QRadioButton* RadioButton2;  // all EOA interfaces
    QRadioButton* RadioButton1;  // all interfaces
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

public slots:
    void AddBtnClick();
};

extern TAddMappingTableDialog* AddMappingTableDialog;
