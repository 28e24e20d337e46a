#pragma once
// No port opener while a test runs and after it, as at start-up: a dialog the test opens "from
// the port's pop-up" installs one, and no other test may find it. OpenFromPopup installs that one.

#include "dialogs/common/PortChoice.h"

struct NoPortOpener {
    NoPortOpener() { InstallPortOpener({}); }
    ~NoPortOpener() { InstallPortOpener({}); }
    NoPortOpener(const NoPortOpener&) = delete;
    NoPortOpener& operator=(const NoPortOpener&) = delete;
};

// The dialog is opened from the pop-up menu of 0-based port `port`.
inline void OpenFromPopup(int port) { InstallPortOpener([port] { return PortOpener{true, port}; }); }
