#pragma once
// What the DHCP relay agent and PPPoE intermediate agent dialogs share: the list of relay port
// rows (the two uplinks' and one per PVC), the port list to apply to, the status, option and
// remote ID of the port, and the handlers that keep them in line. Each dialog names its own
// table, its status codes and option column.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/relay/RelayObjects.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/TableScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace screen {
struct TableRow;
}

class TRelayPortDialog : public TDeviceDialog {
    Q_OBJECT

public:
    QLineEdit* CIDFormatEdit;
    QComboBox* PortComboBox;
    QComboBox* StatusComboBox;
    QLineEdit* RemoteIDEdit;
    QPushButton* ApplyButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    // Bridge ports whose row a refresh read since the dialog was last shown.
    RelayRowsSeen RowSeen;
    // The circuit ID's fixed part as the profile dialog composed it at this dialog's showing.
    std::string CircuitIdPrefix;

public slots:
    void FormShow() override;
    virtual void RefreshButtonClick() = 0;
    virtual void ApplyButtonClick() = 0;
    void PortComboBoxChange();
    void StatusComboBoxChange();
    void ListViewSelectItem(QTreeWidgetItem* item, bool selected);

protected:
    struct Codes {
        const char* listName;
        const char* optionName;
        const char* optionColumn;  // the list's third column
        int32_t pvcDisable;        // the PVC status codes of the dialog's table
        int32_t pvcClient;
        const char* formatLabel;   // the label of the circuit ID format
    };
    TRelayPortDialog(QWidget* parent, const char* objectName, const QString& caption, const Codes& codes);

    // The list and the option combo, made by the constructor under the dialog's own names.
    QTreeWidget* List;
    QComboBox* Option;

    // Which read filled which control: the dialog's own values (its read "status", the first
    // of a refresh) and the port rows in the list (the read "ports", which names the list), made
    // by each dialog at the end of its constructor.
    std::unique_ptr<screen::ReadFills> fills_;
    // The port list rebuilt, then `listRows` (the walks of the port rows into the list): the
    // read "ports" that the port Apply stands on.
    void ReadPortRows(const std::function<void()>& listRows);
    // Before the port Apply: it decides from the rows listed whether to make the port's row.
    void StandOnPortRows() const;

    // Refreshes the port/PVC cache when it is dirty and rebuilds the port list; false (with
    // "Get snmp information failed.") when the cache cannot be read.
    bool RebuildPortList();
    // A walk of `entryOid` over the columns 4, 5, 8, 13, 14: each row's bridge port flagged and
    // handed to `row`. True when the table passed its maximum: the failure was shown and the
    // handler ends.
    bool WalkPortTable(const std::string& entryOid, const std::function<void(int64_t, const screen::TableRow&)>& row);
    // The port rows' read begins: until its walks end at their tables' ends, the rows listed
    // (and RowSeen, which decides whether Apply makes a row) stand on nothing.
    void BeginPortRead();
    // The read the listed rows came from: the first of its walks that stopped inside its table.
    screen::ListedRead PortsRead;
    void ListUplinkRow(int64_t bridgePort, const screen::TableRow& row);
    void ListPvcRow(int64_t bridgePort, const screen::TableRow& row);

    // The chosen PVC (PortComboBox beyond the uplinks): its port, VPI, VCI and bridge port.
    struct ChosenPvc {
        int32_t port = 0;
        int32_t vpi = 0;
        int32_t vci = 0;
        int32_t bridgePort = 0;
    };
    ChosenPvc Chosen() const;
    std::string PortIndex(int64_t bridgePort) const;

    // The bytes of the remote ID the operator sends: the device's own while the edit still
    // shows what the selected row read.
    std::string RemoteIdBytes() const;

    // The layout under the dialog's own controls at the top.
    void LayOut(QLayout* top, QPushButton* statusApply);

private:
    screen::WalkResult portsWalk_;
    Codes codes_;
    std::string shownRemoteId_;
};
