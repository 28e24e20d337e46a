#pragma once
// The device's SNMP manager hosts: pairs of an IPv4 address and one of the device's
// communities. A refresh walks the table at once and once more 100 ms later.

#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/system/AccessTables.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/TableScreen.h"

class QPushButton;
namespace platform::ui {
class ProgramTimer;
}
class QTreeWidget;

class TSNMPHostConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TSNMPHostConfigurationDialog(QWidget* parent = nullptr);

    QTreeWidget* SNMPHostListView;
    QPushButton* RefreshBtn;
    QPushButton* DeleteBtn;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;
    platform::ui::ProgramTimer* Timer1;  // the second walk of a refresh

    int32_t RowSelected = -1;
    // The walk the list's rows come from, begun at every showing.
    screen::ListedRead HostsRead;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void Timer1Timer();
    void AddBtnClick();
    void DeleteBtnClick();
};

extern TSNMPHostConfigurationDialog* SNMPHostConfigurationDialog;
