#pragma once
// The ADSL line performance counters of one DSL port, near end (ATU-C) and far end (ATU-R) on
// a page each: totals, the current 15 minutes, the current day and the previous day, with the
// interval counts. Each page has its own port choice and is read with one GET. Reads only.

#include "dialogs/performance/AtucAturPages.h"

inline constexpr const char* AtucPerformanceReadFailed = "Get ATUC performance information failed";
inline constexpr const char* AturPerformanceReadFailed = "Get ATUR performance information failed";

class TLinePerformanceDialog : public TAtucAturDialog {
    Q_OBJECT

public:
    explicit TLinePerformanceDialog(QWidget* parent = nullptr);

public slots:
    void FormShow() override;

protected:
    std::optional<std::vector<std::string>> PageOids(bool farEnd, int port) override;
    void ShowCellHint(bool farEnd, int column, int row) override;
};

extern TLinePerformanceDialog* LinePerformanceDialog;
