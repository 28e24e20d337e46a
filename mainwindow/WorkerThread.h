#pragma once
// What the main window's workers share: a QThread that can suspend itself and be resumed, that
// hands each change of a window to the UI thread and waits until it has run there, and that
// can be asked to end.

#include <condition_variable>
#include <functional>
#include <mutex>

#include <QThread>

class TWorkerThread : public QThread {
public:
    // `uiContext` lives on the UI thread; the steps handed over run in its thread.
    explicit TWorkerThread(QObject* uiContext);
    ~TWorkerThread() override;

    // Asks the thread to end after its current step and waits for it, running meanwhile the
    // UI step it may be waiting for. UI thread only.
    void Terminate();

protected:
    // Runs `step` on the UI thread and waits until it has run; false, and nothing run, once
    // the thread is asked to end.
    bool Synchronize(const std::function<void()>& step);
    bool Terminated() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool terminated_ = false;

private:
    QObject* uiContext_;
};
