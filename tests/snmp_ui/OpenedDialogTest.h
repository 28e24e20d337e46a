#pragma once
// A device dialog test whose dialog is made when the test opens it, once the device is set up:
// made as its global instance, shown, the device's log and the user's messages cleared. The
// dialog goes before the device; a test may reset `dialog` to open it again.

#include <memory>

#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

template <typename D, D** Global>
class OpenedDialogTest : public DeviceDialogTest {
protected:
    void TearDown() override
    {
        dialog.reset();
        DeviceDialogTest::TearDown();
    }

    void Open()
    {
        dialog = std::make_unique<GlobalDialog<D>>(*Global);
        Dialog().FormShow();
        Forget();
    }
    D& Dialog() { return **dialog; }

    std::unique_ptr<GlobalDialog<D>> dialog;
};
