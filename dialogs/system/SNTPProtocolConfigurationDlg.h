#pragma once
// The device's SNTP client: its status and its table of at most 5 servers.

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/system/AccessTables.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class TSNTPProtocolConfigurationDialog : public TDeviceDialog, public SntpServerList {
    Q_OBJECT

public:
    explicit TSNTPProtocolConfigurationDialog(QWidget* parent = nullptr);
    ~TSNTPProtocolConfigurationDialog() override;

    QLabel* Label1;
    QComboBox* SNTPStatusComboBox;  // entry 0 "Enable" (1), entry 1 "Disable" (2)
    QPushButton* ApplyButton;
    QTreeWidget* SNTPProtocolConfigurationListView;
    QPushButton* AddButton;
    QPushButton* DeleteButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    int32_t RowSelected = -1;

    screen::FieldScreen& Screen() { return *screen_; }
    // The walk of the server table into the list, counting the servers.
    void ListServers();

public slots:
    void FormShow() override;
    void RefreshButtonClick() override;
    void ApplyButtonClick();
    void AddButtonClick();
    void DeleteButtonClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TSNTPProtocolConfigurationDialog* SNTPProtocolConfigurationDialog;
