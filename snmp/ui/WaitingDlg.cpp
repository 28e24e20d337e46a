#include "snmp/ui/WaitingDlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TWaitingDialog* WaitingDialog = nullptr;

TWaitingDialog::TWaitingDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("WaitingDialog");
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
    ProgressBar->setFixedHeight(16);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 8, 19);
    layout->addWidget(Label111);
    layout->addStretch();
    layout->addWidget(ProgressBar);
}

void TWaitingDialog::showEvent(QShowEvent* event)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void OpenWaitingDialog()
{
    if (WaitingDialog == nullptr)
        return;
    WaitingDialog->ProgressBar->setValue(0);
    WaitingDialog->show();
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
