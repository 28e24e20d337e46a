/*
 * Defines the program's one waiting dialog and the free functions that reset, show, update and
 * close it. Each function does nothing while the pointer is null.
 */
#include "snmp/ui/WaitingDlg.h"

#include <QLabel>
#include <QProgressBar>

#include "platform/ui/WindowPlacement.h"

// Null until start-up creates the dialog.
TWaitingDialog* WaitingDialog = nullptr;

TWaitingDialog::TWaitingDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("WaitingDialog");
    platform::ui::CentreWhenShown(*this);
    setWindowTitle("Waiting Dialog");
    setModal(false);
    setFixedSize(738, 83);

    Label111 = new QLabel("Processing......Please waiting.", this);
    Label111->setObjectName("Label111");

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    // A fixed window of two controls at the design's places; the label takes the width its
    // text needs in the font at hand.
    Label111->move(16, 16);
    Label111->adjustSize();
    ProgressBar->setGeometry(8, 48, 721, 16);
}

void OpenWaitingDialog()
{
    if (WaitingDialog == nullptr)
        return;
    // Starts every run from an empty bar rather than where the last run stopped.
    WaitingDialog->ProgressBar->setValue(0);
    WaitingDialog->show();
    // `repaint` paints at once, so the window shows while the calling work keeps the event loop
    // busy.
    WaitingDialog->repaint();
}

void SetWaitingProgress(int percent)
{
    if (WaitingDialog == nullptr)
        return;
    WaitingDialog->ProgressBar->setValue(percent);
    WaitingDialog->repaint();
}

void CloseWaitingDialog()
{
    if (WaitingDialog != nullptr)
        WaitingDialog->close();
}
