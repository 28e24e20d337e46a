/*
 * Both buttons start without a parent; the dialog that installs the returned layout becomes their
 * parent. The leading stretch pushes them to the right.
 */
#include "mainwindow/OkCancelRow.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* OkCancelRow(QPushButton*& ok, const char* okCaption, QPushButton*& cancel, const char* cancelCaption)
{
    ok = new QPushButton(okCaption);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    cancel = new QPushButton(cancelCaption);
    cancel->setObjectName("CancelBtn");

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
