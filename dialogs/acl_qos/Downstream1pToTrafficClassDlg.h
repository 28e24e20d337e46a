#pragma once
// The traffic class (0 to 7) that each 802.1p priority of one DSL port's downstream traffic is
// queued in: the bridge's traffic classes of the port's bridge port, written in two groups of
// four while the port is held down.

#include <array>
#include <memory>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QPushButton;
namespace screen {
class ReadFills;
}

class TDownstream1pToTrafficClassDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TDownstream1pToTrafficClassDialog(QWidget* parent = nullptr);
    ~TDownstream1pToTrafficClassDialog() override;

    QComboBox* Port;
    QComboBox* Priority0;
    QComboBox* Priority1;
    QComboBox* Priority2;
    QComboBox* Priority3;
    QComboBox* Priority4;
    QComboBox* Priority5;
    QComboBox* Priority6;
    QComboBox* Priority7;
    QPushButton* RefreshButton;
    QPushButton* ApplyButton;
    QPushButton* CancelBtn;

    // Entry q is the box of priority q.
    std::array<QComboBox*, 8> PriorityComboBoxes{};

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void PortChange();
    void ApplyButtonClick();

private:
    // Which read filled the eight classes that Apply sends.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TDownstream1pToTrafficClassDialog* Downstream1pToTrafficClassDialog;

// The messages of the dialog.
inline constexpr const char* AdminStatusReadFailed = "Get Port AdminStatus information failed.";
inline constexpr const char* PortDisableFailed = "Set AdminStatus to 'disable' failed!";
inline constexpr const char* PortEnableFailed = "Set AdminStatus to 'enable' failed!";
inline constexpr const char* TrafficClassUnread = "Choose a traffic class for every 802.1p priority first.";
