#pragma once
// The bits and signal-to-noise ratio of every bin of one DSL port, up- and downstream, in four
// charts. Reads only.

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QPushButton;
class QTabWidget;
namespace chart {
class TChart;
}

inline constexpr const char* BinInformationReadFailed = "Get DSL Bin information failed";

class TAllocationTableDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAllocationTableDialog(QWidget* parent = nullptr);

    QComboBox* AllocationTableComboBox;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;
    QTabWidget* PageControl1;
    chart::TChart* Chart1;  // upstream bits, Series1
    chart::TChart* Chart2;  // upstream SNR, LineSeries1
    chart::TChart* Chart3;  // downstream bits, Series2
    chart::TChart* Chart4;  // downstream SNR, LineSeries3

public slots:
    void FormShow() override;
    void AllocationTableComboBoxChange();
    void RefreshBtnClick();
};

extern TAllocationTableDialog* AllocationTableDialog;
