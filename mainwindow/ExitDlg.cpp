/*
 * Builds the exit question: a sunken frame around a label above a Yes/No row. The answer goes into
 * ExitConfirmed before the dialog closes: Yes sets 1 and accepts, No sets 0 and rejects. The
 * question text is set again each time the dialog is shown.
 */
#include "mainwindow/ExitDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/OkCancelRow.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WindowPlacement.h"

// Starts at 0, so a read before any answer sees No.
int32_t ExitConfirmed = 0;
TExitEMSDlg* ExitEMSDlg = nullptr;

TExitEMSDlg::TExitEMSDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName("ExitEMSDlg");
    platform::ui::CentreWhenShown(*this);
    setWindowTitle("Exit Dialog");

    Bevel1 = new QFrame;
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Tlabel1 = new QLabel;
    Tlabel1->setObjectName("Tlabel1");
    auto* bevelLayout = new QVBoxLayout(Bevel1);
    bevelLayout->addWidget(Tlabel1);

    QHBoxLayout* buttons = OkCancelRow(OKBtn, "&Yes", CancelBtn, "&No");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, platform::ui::Guarded([this] { OKBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, platform::ui::Guarded([this] { CancelBtnClick(); }));
}

void TExitEMSDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::ui::RunHandler([this] { FormShow(); });
}

// Rebuilt on every show, so the question is restored even if the label text was changed meanwhile.
void TExitEMSDlg::FormShow() { Tlabel1->setText(QStringLiteral("Are you sure to exit ") + "KWO" + "?"); }

void TExitEMSDlg::OKBtnClick()
{
    ExitConfirmed = 1;
    accept();
}

// Esc presses "No" as well (QDialog rejects on Esc); the title-bar close box changes nothing.
void TExitEMSDlg::CancelBtnClick()
{
    ExitConfirmed = 0;
    reject();
}
