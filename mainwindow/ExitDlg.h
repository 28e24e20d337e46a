#pragma once
// The Exit dialog that the main window asks before the program ends.

#include <cstdint>

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// 1 after "Yes", 0 after "No"; the main window's close reads it.
extern int32_t ExitConfirmed;

class TExitEMSDlg final : public QDialog {
public:
    explicit TExitEMSDlg(QWidget* owner);

    QFrame* Bevel1;
    QLabel* Tlabel1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TExitEMSDlg* ExitEMSDlg;
