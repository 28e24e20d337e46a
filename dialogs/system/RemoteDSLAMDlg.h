#pragma once
// The remote DSLAM function: its on/off status and the read-only list of remote DSLAMs
// (three-uplink models). Read each time the dialog is shown.

#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

inline constexpr const char* RemoteDslamStatusReadFailed = "Get Status failed!";

// The list and the walk that fills it.
const screen::TableSpec& RemoteDslamTable();

class TRemoteDSLAMDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TRemoteDSLAMDialog(QWidget* parent = nullptr);
    ~TRemoteDSLAMDialog() override;

    QLabel* Label1;
    QRadioButton* rbEnable;
    QRadioButton* rbDisable;
    QPushButton* btnApply;
    QTreeWidget* DSLAMListView;
    QPushButton* RefreshButton;
    QPushButton* AddBtn;     // disabled, no action
    QPushButton* DeleteBtn;  // disabled, no action
    QPushButton* CancelBtn;

    screen::FieldScreen& Screen() { return *screen_; }
    // The walk of the remote DSLAM table into the list (a failed walk ends silently).
    // False when the table passed its maximum: the failure was shown and the refresh ends.
    bool ListRemoteDslams();

public slots:
    void FormShow() override { RefreshButtonClick(); }
    void RefreshButtonClick();
    void btnApplyClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TRemoteDSLAMDialog* RemoteDSLAMDialog;
