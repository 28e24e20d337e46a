// The program: the application object, every form once, the message loop.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QApplication>

#include "app/ConfigurationMenus.h"
#include "app/FormList.h"
#include "app/PortSettings.h"
#include "app/HintHidePause.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/ui/UserDialogs.h"
#include "platform/ui/WindowPlacement.h"

int main(int argc, char** argv)
{
    ApplyPortSettings();
    QApplication application(argc, argv);
    application.installEventFilter(new THintHidePause(&application));
    QApplication::setApplicationName("KWO");
    try {
        CreateForms();
        platform::ui::ShowMaximized(*VEQ410EMSForm);
        QApplication::exec();
    } catch (const std::exception& error) {
        platform::ui::ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        platform::ui::ShowError(QString());
    }
    // Nothing is saved on the way out, and the workers end with the process: it ends at once,
    // even while a worker waits for a silent agent.
    std::fflush(nullptr);
    std::_Exit(0);
}
