// The program: the application object, every form once, the message loop.

#include <exception>

#include <QApplication>

#include "app/AgentPortSetting.h"
#include "app/FormList.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/ui/UserDialogs.h"

int main(int argc, char** argv)
{
    ApplyAgentPortSetting();
    QApplication application(argc, argv);
    QApplication::setApplicationName("KWO");
    try {
        CreateForms();
        VEQ410EMSForm->showMaximized();
        QApplication::exec();
    } catch (const std::exception& error) {
        platform::ui::ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        platform::ui::ShowError(QString());
    }
    DestroyForms();
    return 0;
}
