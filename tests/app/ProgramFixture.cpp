/*
 * Starts the whole program for a test and takes it down again. StartProgram builds the forms and
 * waits for the device to be detected. TearDown destroys the forms only if a main window was made,
 * then runs the main-window teardown.
 */
#include "ProgramFixture.h"

#include <QAction>

#include "app/FormList.h"
#include "mainwindow/PollingDslamThreadUnit.h"

void ProgramTest::TearDown()
{
    if (form != nullptr) {
        DestroyForms();
        form = nullptr;
    }
    MainWindowTest::TearDown();
}

void ProgramTest::StartProgram(const std::string& model)
{
    device = &AddDevice(model, "127.0.0.2");
    WriteFile(agentFile, AgentFileText({{"127.0.0.2", "walk"}}));
    // The main window on this test's agent file; every other form as start-up creates it.
    form = new TVEQ410EMSForm(nullptr, QString::fromStdString(agentFile));
    const auto& forms = FormCreationOrder();
    for (size_t i = 1; i < forms.size(); ++i)
        forms[i].create();
    ConnectForms();
    form->resize(1036, 780);
    form->show();
    ClickRow(0);
    // When a wait fails, ASSERT_TRUE returns from StartProgram, not from the calling test.
    ASSERT_TRUE(WaitFor([this] { return form->DslamThread()->Detections() == 1; }));
    ASSERT_TRUE(WaitFor([this] { return form->MenuItem("MainMenuSystem")->isEnabled(); }));
}
