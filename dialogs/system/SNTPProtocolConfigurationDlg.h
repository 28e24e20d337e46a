#pragma once
// The device's SNTP client: its status and its table of at most 5 servers.

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

extern const std::string SntpStatusOid;
extern const std::string SntpServerEntryOid;
extern const std::string SntpServerRowStatusOid;

inline constexpr const char* SntpStatusReadFailed = "Get SNTP protocol status failed.";

// The list and the walk that fills it.
const screen::TableSpec& SntpServerTable();

// The servers the last walk read (0 after a delete until the refresh after it has walked);
// the add dialog refuses a sixth from it.
extern int32_t SntpServerCount;
inline constexpr int32_t MaxSntpServers = 5;

class TSNTPProtocolConfigurationDialog : public TDeviceDialog {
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
    void FormShow() override { RefreshButtonClick(); }
    void RefreshButtonClick();
    void ApplyButtonClick();
    void AddButtonClick();
    void DeleteButtonClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TSNTPProtocolConfigurationDialog* SNTPProtocolConfigurationDialog;
