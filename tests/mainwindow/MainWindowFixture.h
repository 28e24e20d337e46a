#pragma once
// The main window against simulated devices on loopback: a temporary agent file, the user
// stood in for by the dialog recorder, and SNMP waits shortened.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include "mainwindow/VEQEMSUnit.h"
#include "platform/Time.h"
#include "platform/ui/UserDialogRecorder.h"
#include "tools/devicesim/DeviceSim.h"

// The one application object of the test program.
QApplication& TestApplication();

// Runs the UI thread's events until `done` holds or `timeout` has passed; answers `done()`.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Writes `text` into `path`.
void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A simulated device of `model` at `address`, on the port all of this test's agents share.
    devicesim::Agent& AddDevice(const std::string& model, const std::string& address);
    // Makes a device drop every request.
    static void Silence(devicesim::Agent& device);

    // The agent file text that lists `agents` as "address=description" with community
    // "public" for reading and "private" for writing.
    static std::string AgentFileText(const std::vector<std::pair<std::string, std::string>>& agents);

    // Creates the main window and its own dialogs from the agent file.
    void OpenWindow();
    void CloseWindow();

    int ImageOfRow(int row) const;
    // Clicks `row` of the agent list with `button` (a left click by default).
    void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton);
    // Waits until the reachability poller has finished a pass.
    bool WaitForPollerPass();

    QTemporaryDir folder;
    // The program's time: its poll timers fire only when the test moves this clock on, so that no
    // poll of a timer that a busy machine let run late joins the requests a test counts.
    std::optional<platform::TestClock> clock;
    std::string agentFile;
    std::vector<std::unique_ptr<devicesim::Agent>> devices;
    uint16_t port = 0;
    platform::ui::UserDialogRecorder recorder;
    TVEQ410EMSForm* form = nullptr;
};
