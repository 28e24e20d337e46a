/*
 * Declares the size dialog: a grid, Refresh and exit buttons, a select slot for row hints, and the
 * field screen that reads the rows.
 */
#pragma once
// The device's size limits: 19 read-only rows.

#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QPushButton;
class QTableWidget;

inline constexpr const char* SystemSizeReadFailed = "Get System Size Information failed.";

class TSystemSizeInfoDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TSystemSizeInfoDialog(QWidget* parent = nullptr);
    ~TSystemSizeInfoDialog() override;

    QTableWidget* SystemSizeInfoStringGrid;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

    // Valid only once the constructor has made the screen.
    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void RefreshBtnClick();
    void SystemSizeInfoStringGridSelectCell(int column, int row, bool& canSelect);

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TSystemSizeInfoDialog* SystemSizeInfoDialog;
