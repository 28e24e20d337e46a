/*
 * Keeps one installed source that tells how the last port dialog was opened. It refills a port
 * combo and picks the entry from that source or from the previous selection.
 */
#include "dialogs/common/PortChoice.h"

#include <utility>

#include <QComboBox>
#include <QSignalBlocker>

namespace port_choice {

std::function<PortOpener()>& Source()
{
    static std::function<PortOpener()> source;
    return source;
}

}  // namespace port_choice

void InstallPortOpener(std::function<PortOpener()> source) { port_choice::Source() = std::move(source); }

PortOpener CurrentPortOpener() { return port_choice::Source() ? port_choice::Source()() : PortOpener{}; }

void RefillPortList(QComboBox& combo, int portCount, PortSelection selection)
{
    // Read before clear(), which leaves no selection.
    const int before = combo.currentIndex();
    const QSignalBlocker quiet(combo);
    combo.clear();
    for (int port = 1; port <= portCount; ++port)
        combo.addItem(QString("port-%1").arg(port));
    int wanted = 0;
    if (selection == PortSelection::KeepSelected) {
        wanted = before;
    } else {
        const PortOpener opener = CurrentPortOpener();
        wanted = opener.fromPopup ? opener.selectedPort : 0;
    }
    // Example: with 24 ports and picked port 30, entry 0 is selected; with no ports, none (-1) is
    // selected.
    combo.setCurrentIndex(wanted >= 0 && wanted < portCount ? wanted : (portCount > 0 ? 0 : -1));
}
