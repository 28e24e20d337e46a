#pragma once
// One DSL port's physical layer on three pages: ATM cell counters, channel facts (BERT and
// parametric test, attainable rates, interleave delay, CRC block length) and the DSL line state
// of both ends. An agent without the far-end objects is asked again without them. Reads only.

#include <string>

#include <QString>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

inline constexpr const char* PhysicalReadFailed = "Get physical information failed!";
inline constexpr const char* LineTypeReadFailed = "Get line type failed!";
inline constexpr const char* ChannelInformationReadFailed = "Get channel information failed!";

// The names of the set bits of an ATU's current status (two octets of BITS), joined by ", ";
// octets the value does not have count as clear.
std::string AtuStatusText(const std::string* raw);

class TPhysicalLayerStatusDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TPhysicalLayerStatusDialog(QWidget* parent = nullptr);

    QComboBox* SelectPortComboBox;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QTableWidget* StringGrid1;
    QTableWidget* StringGrid3;
    QTableWidget* StringGrid4;
    QPushButton* RefreshBtn1;
    QPushButton* RefreshBtn3;
    QPushButton* RefreshBtn4;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void TabSheet1Show();
    void TabSheet3Show();
    void TabSheet4Show();
    void RefreshBtn1Click() { TabSheet1Show(); }
    void RefreshBtn3Click() { TabSheet3Show(); }
    void RefreshBtn4Click() { TabSheet4Show(); }
    void SelectPortComboBoxChange();

private:
    int shown1_ = -1;
    int shown3_ = -1;
    int shown4_ = -1;
};

extern TPhysicalLayerStatusDialog* PhysicalLayerStatusDialog;
