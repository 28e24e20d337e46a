#pragma once
// What every dialog test stands on: a Qt application on the offscreen platform, the recorder
// in place of the user, and the program's own waits shortened: one-second steps take 100 ms.
// The SNMP time-out keeps its 2000 ms, so that a device that answers is never taken for a silent
// one on a busy machine; the simulated device ends the wait for a request it drops at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/Time.h"
#include "platform/ui/UserDialogRecorder.h"

// The process's one QApplication, made on first use.
inline QApplication& TestApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kwo-test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the input devices that typed keys bring would go after the platform that
    // owns them.
    static QApplication* app = new QApplication(argc, argv);
    QApplication::setApplicationName("KWO");
    return *app;
}

class DialogTest : public ::testing::Test {
protected:
    // A tenth of the program's waits (its sleeps and timers).
    static constexpr double TimeScale = 0.1;
    // For a peer that never answers: a hundredth, so that the waits around it pass quickly.
    static constexpr double SilentAgentTimeScale = 0.01;

    DialogTest() { TestApplication(); }
    void SetUp() override { platform::SetTimeScale(TimeScale); }
    void TearDown() override { platform::SetTimeScale(1.0); }

    // Call before talking to a peer that will not answer.
    void ExpectSilentAgent() { platform::SetTimeScale(SilentAgentTimeScale); }

    // The control of `form` named `name`; fails the test when there is none of that type.
    template <typename Control>
    Control* Find(const QWidget& form, const char* name)
    {
        auto* control = form.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << "no control named " << name;
        return control;
    }

    platform::ui::UserDialogRecorder user;
};
