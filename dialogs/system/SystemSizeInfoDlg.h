#pragma once
// The device's size limits: 19 read-only rows.

#include <QDialog>

class QPushButton;
class QTableWidget;

class TSystemSizeInfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit TSystemSizeInfoDialog(QWidget* parent = nullptr);

    QTableWidget* SystemSizeInfoStringGrid;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

public slots:
    void RefreshBtnClick();
    void SystemSizeInfoStringGridSelectCell(int column, int row, bool& canSelect);
};

extern TSystemSizeInfoDialog* SystemSizeInfoDialog;
