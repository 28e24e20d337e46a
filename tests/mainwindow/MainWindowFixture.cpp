/*
 * Shared set-up for the main-window tests: one QApplication for the whole run, a wait that keeps
 * Qt's event loop turning, whole-file reads and writes, and the MainWindowTest fixture. SetUp runs
 * the program in its resources directory, points the agent file into a temporary folder, puts the
 * workers' waits on a test clock and resets the global agent, device and exit state. AddDevice
 * starts simulated agents and hands their port to the SNMP layer, AgentFileText writes the agent
 * file's INI layout, and OpenWindow and CloseWindow make and delete the form together with the
 * dialogs it owns.
 */
#include "MainWindowFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <QDir>
#include <QListWidget>
#include <QTest>

#include "mainwindow/ABOUTUnit.h"
#include "mainwindow/AgentListView.h"
#include "mainwindow/ExitDlg.h"
#include "mainwindow/LoginDlg.h"
#include "mainwindow/PollingThreadUnit.h"
#include "platform/Time.h"
#include "platform/snmp/SnmpMgr.h"
#include "platform/snmp/SnmpTrap.h"
#include "snmp/AgentModels.h"
#include "snmp/AgentState.h"
#include "snmp/Snmpunit.h"

QApplication& TestApplication()
{
    // These are static because QApplication keeps argc and argv and needs them valid for as long
    // as it lives.
    static int argc = 1;
    static char name[] = "test_mainwindow";
    static char* argv[] = {name, nullptr};
    // Offscreen unless the environment picks a platform, so the tests need no display; it must be
    // set before the QApplication is built.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: Qt's input devices would go after the platform that owns them.
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

// Returns true as soon as done() holds and false once the timeout has passed; each round runs
// queued Qt events for up to 5 ms, so signals posted from worker threads arrive, then sleeps 2 ms.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void WriteFile(const std::string& path, const std::string& text)
{
    // Binary mode with truncation writes the text byte for byte, so the "\r\n" endings of an agent
    // file survive and ReadFile can compare it exactly.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void MainWindowTest::SetUp()
{
    TestApplication();
    // The program reads its pictures from its working directory.
    QDir::setCurrent(KWO_BINARY_DIR "/resources");
    ASSERT_TRUE(folder.isValid());
    agentFile = folder.filePath("kwo.INI").toStdString();
    // The workers' own waits on a test clock (the SNMP time-out keeps its 2000 ms: a silent
    // simulated device ends each try at once).
    clock.emplace();
    // Globals are cleared because an earlier test may have left an agent or model selected.
    SetSnmpDefaultAgent({});
    SetCurrentAgent({});
    SetCurrentDevice("UNKNOWN", 0);
    ExitConfirmed = 0;
    // Traps on a free port, so that the window's trap receiver always finds one.
    snmp::SetTrapPort(0);
}

void MainWindowTest::TearDown()
{
    CloseWindow();
    devices.clear();
    ForgetAgentModels();
    clock.reset();
}

devicesim::Agent& MainWindowTest::AddDevice(const std::string& model, const std::string& address)
{
    // Each new device is asked for the port the last one took, and that port is given to the SNMP
    // layer, so the agents differ only by address.
    devices.push_back(std::make_unique<devicesim::Agent>(model, address, port));
    port = devices.back()->Port();
    snmp::SetAgentPort(port);
    return *devices.back();
}

void MainWindowTest::Silence(devicesim::Agent& device)
{
    devicesim::Faults faults;
    faults.noAnswer = true;
    device.SetFaults(faults);
}

std::string MainWindowTest::AgentFileText(const std::vector<std::pair<std::string, std::string>>& agents)
{
    std::string text = "[AgentList]\r\nAgentCount=" + std::to_string(agents.size()) + "\r\n";
    for (size_t i = 0; i < agents.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        text += "IPAddress" + n + "=" + agents[i].first + "\r\n";
        text += "IPAddressDescription" + n + "=" + agents[i].second + "\r\n";
        text += "ReadComm" + n + "=public\r\nWriteComm" + n + "=private\r\n";
    }
    return text;
}

void MainWindowTest::OpenWindow()
{
    form = new TVEQ410EMSForm(nullptr, QString::fromStdString(agentFile));
    // The dialogs are made with the form as parent, which is why CloseWindow deletes only the form
    // and just clears these pointers.
    AddAgentDlg = new TAddAgentDlg(form);
    AboutBox = new TAboutBox(form);
    ExitEMSDlg = new TExitEMSDlg(form);
    // A fixed size keeps the row rectangles that ClickRow aims at in the same place from run to
    // run.
    form->resize(1036, 780);
    form->show();
}

void MainWindowTest::CloseWindow()
{
    // When no window was opened, form is null and deleting it does nothing, so TearDown can call
    // this after any test.
    delete form;
    form = nullptr;
    AddAgentDlg = nullptr;
    AboutBox = nullptr;
    ExitEMSDlg = nullptr;
}

int MainWindowTest::ImageOfRow(int row) const { return form->AgentList->item(row)->data(AgentImageRole).toInt(); }

void MainWindowTest::ClickRow(int row, Qt::MouseButton button)
{
    // The click goes to the centre of the row's rectangle on the viewport, the widget that takes a
    // list view's mouse events.
    const QRect rect = form->AgentList->visualItemRect(form->AgentList->item(row));
    QTest::mouseClick(form->AgentList->viewport(), button, {}, rect.center());
}

bool MainWindowTest::WaitForPollerPass()
{
    // A pass counts as over once the polling thread is suspended again.
    return WaitFor([this] { return form->PollingThread()->Suspended(); });
}
