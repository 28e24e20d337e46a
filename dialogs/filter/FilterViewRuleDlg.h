#pragma once
// One filter rule as the device holds it, with every sub-rule of that rule in the seven
// sub-rule tables. Read only; the rule list hands the rule ID over in a hidden edit.

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

// The rule row's list and the walk that fills it.
const screen::TableSpec& FilterRuleViewTable();

class TFilterViewRuleDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TFilterViewRuleDialog(QWidget* parent = nullptr);

    QTreeWidget* FilterRuleViewListView1;
    QTreeWidget* FilterRuleViewListView2;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;
    QLineEdit* ViewRuleEdit;

public slots:
    void RefreshBtnClick();
};

extern TFilterViewRuleDialog* FilterViewRuleDialog;
