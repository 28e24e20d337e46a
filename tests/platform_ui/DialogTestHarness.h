#pragma once
// What every dialog test stands on: a Qt application on the offscreen platform, the recorder
// in place of the user, and the platform clock shortened: one-second steps take 100 ms, and a
// test of a silent agent shortens the 2000 ms SNMP time-out to 20 ms.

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
    // A tenth of the program's waits, which still leaves an answering agent on a busy machine
    // 200 ms per try.
    static constexpr double TimeScale = 0.1;
    // For an agent that never answers: the 2000 ms time-out becomes 20 ms.
    static constexpr double SilentAgentTimeScale = 0.01;

    DialogTest() { TestApplication(); }
    void SetUp() override { platform::SetTimeScale(TimeScale); }
    void TearDown() override { platform::SetTimeScale(1.0); }

    // Call before talking to an agent that will not answer.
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
