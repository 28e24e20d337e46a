#pragma once
// One DSL port's line configuration as the device holds it, read with one GET and shown on
// four tabs of disabled controls; nothing is written. Opened for a port by its opener, which
// sets ShownPortNumber first.

#include <cstdint>
#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

inline constexpr const char* PortProfileReadFailed = "Get port profile failed";

class TPortPorfileDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TPortPorfileDialog(QWidget* parent = nullptr);
    ~TPortPorfileDialog() override;

    QComboBox* ComboBox7;  // the ports
    QTabWidget* PageControl1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QComboBox* ComboBox5;
    QComboBox* ComboBox6;
    QLineEdit* LineProfileEdit[20];  // LineProfileEdit1 .. LineProfileEdit20
    QComboBox* PowerComboBox;
    QLineEdit* PowerManagementEdit[7];  // PowerManagementEdit1 .. PowerManagementEdit7
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

    // The 1-based port the view reads.
    int32_t ShownPortNumber = 1;

    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void FormShow() override;
    void ComboBox7Change();
    void RefreshBtnClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TPortPorfileDialog* PortPorfileDialog;

// The view's objects, in the order of its one GET, indexed by a port's line configuration index.
std::span<const screen::Field> PortProfileFields();
