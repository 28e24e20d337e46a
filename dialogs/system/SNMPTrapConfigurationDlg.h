#pragma once
// The device's trap receivers: address and UDP port, community and severity mask.

#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/system/AccessTables.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/TableScreen.h"

class QPushButton;
class QTreeWidget;

// The list's text of a severity mask: the names of the set bits of its first octet, from
// critical down to info, separated by " , "; "" for no octet or no bit.
std::string TrapSeverityText(const std::string* mask);

class TSNMPTrapConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TSNMPTrapConfigurationDialog(QWidget* parent = nullptr);

    QTreeWidget* SNMPTrapListView;
    QPushButton* RefreshBtn;
    QPushButton* DeleteBtn;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

    int32_t RowSelected = -1;
    // The walk the list's rows come from, begun at every showing.
    screen::ListedRead TrapHostsRead;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void AddBtnClick();
    void DeleteBtnClick();
};

extern TSNMPTrapConfigurationDialog* SNMPTrapConfigurationDialog;
