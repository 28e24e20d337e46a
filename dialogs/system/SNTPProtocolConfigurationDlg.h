#pragma once
// The device's SNTP client: its status and its table of at most 5 servers.

#include <cstdint>
#include <string>

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QShowEvent;
class QTreeWidget;

extern const std::string SntpStatusOid;
extern const std::string SntpServerEntryOid;
extern const std::string SntpServerRowStatusOid;

// The servers the last walk read (0 after a delete until the refresh after it has walked);
// the add dialog refuses a sixth from it.
extern int32_t SntpServerCount;
inline constexpr int32_t MaxSntpServers = 5;

class TSNTPProtocolConfigurationDialog : public QDialog {
    Q_OBJECT

public:
    explicit TSNTPProtocolConfigurationDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* SNTPStatusComboBox;  // entry 0 "Enable" (1), entry 1 "Disable" (2)
    QPushButton* ApplyButton;
    QTreeWidget* SNTPProtocolConfigurationListView;
    QPushButton* AddButton;
    QPushButton* DeleteButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    int32_t RowSelected = -1;

public slots:
    void FormShow();
    void RefreshButtonClick();
    void ApplyButtonClick();
    void AddButtonClick();
    void DeleteButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TSNTPProtocolConfigurationDialog* SNTPProtocolConfigurationDialog;
