#include "mainwindow/WorkerThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>

TWorkerThread::TWorkerThread(QObject* uiContext) : uiContext_(uiContext) {}

TWorkerThread::~TWorkerThread() { Terminate(); }

void TWorkerThread::Terminate()
{
    {
        std::lock_guard lock(mutex_);
        terminated_ = true;
    }
    wake_.notify_all();
    // A worker may be waiting for its UI step; run the steps queued for the context meanwhile.
    while (!wait(QDeadlineTimer(10)))
        QCoreApplication::sendPostedEvents(uiContext_, QEvent::MetaCall);
}

bool TWorkerThread::Terminated() const
{
    std::lock_guard lock(mutex_);
    return terminated_;
}

bool TWorkerThread::Synchronize(const std::function<void()>& step)
{
    if (Terminated())
        return false;
    QMetaObject::invokeMethod(uiContext_, step, Qt::BlockingQueuedConnection);
    return true;
}
