#pragma once
// The small modeless window that long device operations show while they work on the UI
// thread: a fixed text and a progress bar. It has no logic of its own; the operation sets the
// progress and closes it.

#include <QDialog>

class QLabel;
class QProgressBar;

class TWaitingDialog : public QDialog {
    Q_OBJECT

public:
    explicit TWaitingDialog(QWidget* parent = nullptr);

    QLabel* Label111;
    QProgressBar* ProgressBar;  // 0 to 100
};

// Created at start-up with the other forms, kept until exit.
extern TWaitingDialog* WaitingDialog;

// The calling order of every user, on the program's one waiting dialog (nothing happens while
// there is none): progress 0, show and paint at once; after each step set the progress and
// paint; close when the work ends, on success and failure alike.
void OpenWaitingDialog();
void SetWaitingProgress(int percent);
void CloseWaitingDialog();
