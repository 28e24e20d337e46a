/*
 * Remembers when the windows were last painted and whether they have been painted at all. Request
 * paints only when Due allows it, while Paint always repaints the visible windows and starts the
 * interval again.
 */
#include "snmp/ui/RepaintPacer.h"

#include "platform/Time.h"

namespace screen {

RepaintPacer::RepaintPacer(std::initializer_list<QWidget*> windows, FirstPaint first)
{
    // Null windows are dropped here; a window destroyed later becomes null through QPointer and is
    // skipped by Paint.
    for (QWidget* window : windows)
        if (window != nullptr)
            windows_.emplace_back(window);
    if (first == FirstPaint::AfterFrame) {
        // Counted as if painted at the start.
        last_ = platform::Now();
        painted_ = true;
    }
}

bool RepaintPacer::Due() const { return !painted_ || platform::Now() - last_ >= FrameInterval; }

void RepaintPacer::Request()
{
    if (Due())
        Paint();
}

void RepaintPacer::Paint()
{
    for (const QPointer<QWidget>& window : windows_)
        if (window != nullptr && window->isVisible())
            window->repaint();
    last_ = platform::Now();
    painted_ = true;
}

}  // namespace screen
