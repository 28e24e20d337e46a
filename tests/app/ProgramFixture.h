#pragma once
// The whole program against one simulated device: the main window on a temporary agent file,
// every other form of the start-up list, the menus connected; the agent clicked and its model
// detected, so that the device menus are on.

#include "../mainwindow/MainWindowFixture.h"

class ProgramTest : public MainWindowTest {
protected:
    void TearDown() override;

    // Starts the program against a device of `model` and waits until its model is known.
    void StartProgram(const std::string& model);

    devicesim::Agent* device = nullptr;  // the device StartProgram started
};
