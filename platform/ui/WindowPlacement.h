#pragma once
// Where the program's windows open. A form is placed by the size it has once it is shown and
// laid out, not the size it had before: many forms size themselves while they are shown (their
// OnShow fills lists, shows the device's ports, sets a fixed size), and a form placed by its
// earlier size opens off centre. UI thread only.

#include <functional>

class QMargins;
class QWidget;
class QWindow;

namespace platform::ui {

enum class Opening {
    ScreenCentre,  // centred on the screen's available area
    OwnerCentre,   // centred over its owner's window
};

// From now on `window` opens centred as `opening` says each time the program shows it; a
// later call changes where. Where its frame is larger than the screen, its top-left corner
// stays on the screen. A move by the operator after it opened stays until the next showing.
// A window manager frames a window only after the program has placed it: until it tells the
// frame, the frame of the window's owner stands in for it, and a window placed by another
// frame than the one told is centred again by that one, unless it has been moved meanwhile.
void CentreWhenShown(QWidget& window, Opening opening = Opening::ScreenCentre);

// From now on the window system (through the toolkit) chooses where `window` opens, as for any
// new window: the program no longer places it.
void LeavePlacementToWindowSystem(QWidget& window);

// Shows `window` maximised. A session without a window manager leaves a window at the size it
// has whatever its state says, so the window takes its screen's available area first and
// keeps that where maximising does nothing.
void ShowMaximized(QWidget& window);

// For tests: what the window system tells of the frame it draws around a window's handle
// (null margins: none, or none yet), in place of what the handle itself says; empty gives the
// handle's word back. A test stands in for a window manager with it: that frames a window once
// it has mapped it, and tells the window so with a Move of its handle.
void SetFrameReport(std::function<QMargins(const QWindow&)> report);

}  // namespace platform::ui
