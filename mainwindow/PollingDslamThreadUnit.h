#pragma once
// The model detector: waits for a request, GETs sysObjectID.0 from the SNMP layer's default
// agent, stores the model and its DSL port count, and has the UI thread refresh the status
// monitor. Requests made before it gets to them count as one.

#include <functional>

#include "mainwindow/WorkerThread.h"

class TPollingDslamThread final : public TWorkerThread {
public:
    // Starts waiting for its first request at once. `detectionDone` runs on the UI thread after
    // each detection.
    TPollingDslamThread(QObject* uiContext, std::function<void()> detectionDone);
    // The thread ends before the members it runs on go.
    ~TPollingDslamThread() override { Terminate(); }

    // Asks for one detection; merges with a request that is still pending. Any thread.
    void RequestDetection();

    // Detections finished so far, each with its UI step.
    int Detections() const;

protected:
    void run() override { Execute(); }

private:
    void Execute();
    // Takes the pending request; false when the thread is to end.
    bool WaitForRequest();

    std::function<void()> detectionDone_;
    // The detection semaphore: at most one pending request.
    bool requestPending_ = false;
    int detections_ = 0;
};

// The one model detector, created by the main window.
extern TPollingDslamThread* ModelDetector;
