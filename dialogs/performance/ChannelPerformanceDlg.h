#pragma once
// The block and cell-delineation counters of one DSL port's data channel (fast or interleaved,
// as the line type says), near end (ATU-C) and far end (ATU-R) on a page each, with their own
// port choices. Reads only.

#include "dialogs/performance/AtucAturPages.h"

inline constexpr const char* ChannelLineTypeReadFailed = "Get line type failed!";
inline constexpr const char* AtucChannelPerformanceReadFailed = "Get ATUC channel performance information failed";
inline constexpr const char* AturChannelPerformanceReadFailed = "Get ATUR channel performance information failed";

class TChannelPerformanceDialog : public TAtucAturDialog {
    Q_OBJECT

public:
    explicit TChannelPerformanceDialog(QWidget* parent = nullptr);

    QComboBox* SelectInterfaceComboBox;   // hidden; the line type decides the channel
    QComboBox* SelectInterfaceComboBox2;  // hidden

public slots:
    void SelectInterfaceComboBoxChange() { TabSheet1Show(); }
    void SelectInterfaceComboBox2Change() { TabSheet2Show(); }

protected:
    std::optional<std::vector<std::string>> PageOids(bool farEnd, int port) override;
    void ShowCellHint(bool farEnd, int column, int row) override;
};

extern TChannelPerformanceDialog* ChannelPerformanceDialog;
