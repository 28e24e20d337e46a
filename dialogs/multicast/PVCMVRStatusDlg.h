#pragma once
// The MVR status of each PVC (column 7 of the per-bridge-port snooping table): a list of the
// PVCs whose status the device answers, switched between "Enable" and "Disable" by a click in
// the status column, and written back row by row.

#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/TableScreen.h"

class QPushButton;
class QTreeWidget;

extern const std::string MvrPortStatusOid;

class TPVCMVRStatusDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TPVCMVRStatusDialog(QWidget* parent = nullptr);

    QTreeWidget* MVRPVCStatusListView;
    QPushButton* ApplyButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    int32_t RowSelected = 0;
    int32_t PointerInValueColumn = 0;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void ApplyButtonClick();
    void MVRPVCStatusListViewSelectItem(bool selected);
    void MVRPVCStatusListViewMouseMove(int x);
    void MVRPVCStatusListViewClick();

private:
    // The read the rows came from: a PVC whose status read told nothing is not listed, so the
    // list is not every PVC of the device (none at all when such reads left it empty).
    screen::ListedRead rowsRead_;
};

extern TPVCMVRStatusDialog* PVCMVRStatusDialog;
