#pragma once
// No port opener while a test runs and after it, as at start-up: a dialog the test opens "from
// the port's pop-up" installs one, and no other test may find it.

#include "dialogs/common/PortChoice.h"

struct NoPortOpener {
    NoPortOpener() { InstallPortOpener({}); }
    ~NoPortOpener() { InstallPortOpener({}); }
    NoPortOpener(const NoPortOpener&) = delete;
    NoPortOpener& operator=(const NoPortOpener&) = delete;
};
