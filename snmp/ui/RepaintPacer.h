#pragma once
// Paints a few windows while a long operation holds the user interface thread, no more often
// than the screen shows a new frame: a loop that asks after every row then costs a few tens of
// paints a second however fast the device answers, and its windows still look alive.

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <initializer_list>
#include <vector>

namespace screen {

// The shortest time between two paints (25 frames a second).
inline constexpr std::chrono::milliseconds FrameInterval{40};

// When the first paint is due: at once, so that a window that has just opened shows before the
// operation's first request; or a frame after the start, so that an operation that ends within a
// frame is painted once, when it ends.
enum class FirstPaint { AtOnce, AfterFrame };

class RepaintPacer {
public:
    RepaintPacer(std::initializer_list<QWidget*> windows, FirstPaint first = FirstPaint::AtOnce);

    // True when the first paint is due and once a frame interval has passed since the last one,
    // on the program's clock.
    bool Due() const;
    // Paints the visible windows when due.
    void Request();
    // Paints them now, so that the last state is on screen when the operation ends.
    void Paint();

private:
    std::vector<QPointer<QWidget>> windows_;
    std::chrono::steady_clock::time_point last_{};
    bool painted_ = false;
};

}  // namespace screen
