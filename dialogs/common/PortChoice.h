#pragma once
// The list of DSL ports that the per-port dialogs offer ("port-1" to "port-" + the port count,
// refilled on every showing), and which entry it selects: the port picked on the status
// monitor when the dialog was opened from its pop-up menu, else the first.

#include <functional>

class QComboBox;

struct PortOpener {
    bool fromPopup = false;  // the dialog was opened from a port's pop-up menu
    int selectedPort = 0;    // the port picked there, counted from 0
};

// The main window tells where the last port dialog was opened from; without a source every
// dialog counts as opened from the main menu.
void InstallPortOpener(std::function<PortOpener()> source);
PortOpener CurrentPortOpener();

enum class PortSelection {
    FromOpener,    // the picked port when opened from the pop-up, else the first entry
    KeepSelected,  // the entry selected before the refill (its opener selected it itself)
};

// Empties `combo`, fills it with the device's ports and selects an entry as `selection` says;
// an entry beyond the list selects the first. Raises no change handler.
void RefillPortList(QComboBox& combo, int portCount, PortSelection selection = PortSelection::FromOpener);
