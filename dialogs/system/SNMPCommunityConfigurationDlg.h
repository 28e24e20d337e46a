#pragma once
// The device's SNMP communities: the names under which a manager may read, or read and write,
// the device. Listed on every showing; a row is deleted at once, without a question.

#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QPushButton;
class QTreeWidget;

// The community table's entry (the walk base, ending with a dot) and its row status column;
// the host and trap host dialogs walk the entry too.
extern const std::string SnmpCommunityEntryOid;
extern const std::string SnmpCommunityRowStatusOid;

// The list and the walk that fills it.
const screen::TableSpec& SnmpCommunityTable();

// "Read only" for access 1, "Read & write" for 2, "" otherwise.
const char* CommunityAccessText(int32_t access);

class TSNMPCommunityConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TSNMPCommunityConfigurationDialog(QWidget* parent = nullptr);

    QTreeWidget* SNMPCommunityListView;
    QPushButton* RefreshBtn;
    QPushButton* DeleteBtn;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

    // 1 while the list reports a selected row; -1 after a deselection and at every walk.
    int32_t RowSelected = -1;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void AddBtnClick();
    void DeleteBtnClick();
};

extern TSNMPCommunityConfigurationDialog* SNMPCommunityConfigurationDialog;
