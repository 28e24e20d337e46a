#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <map>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform::ui {

namespace {

// The frame the window system puts around `window`. Before a window's first mapping the
// window system may not have told it yet; the frame of its owner's window stands in for it.
QMargins FrameOf(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle(); handle != nullptr && !handle->frameMargins().isNull())
        return handle->frameMargins();
    if (const QWidget* owner = window.parentWidget(); owner != nullptr && owner->window()->windowHandle() != nullptr)
        return owner->window()->windowHandle()->frameMargins();
    return {};
}

QScreen* ScreenOf(const QWidget& window)
{
    QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

void Centre(QWidget& window, Opening opening)
{
    QScreen* screen = ScreenOf(window);
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    const QRect area = opening == Opening::OwnerCentre && owner != nullptr && owner->isVisible()
                           ? owner->frameGeometry()
                           : available;
    const QSize outer = window.size().grownBy(FrameOf(window));
    int x = area.x() + (area.width() - outer.width()) / 2;
    int y = area.y() + (area.height() - outer.height()) / 2;
    // On the screen where it fits; its top-left corner (the caption) on it where it does not.
    x = std::max(available.left(), std::min(x, available.x() + available.width() - outer.width()));
    y = std::max(available.top(), std::min(y, available.y() + available.height() - outer.height()));
    // A window's position is its frame's.
    window.move(x, y);
}

// Centres each window it watches on each showing by the program, and again while the showing
// settles: the form's own show handler and the layouts it sets off may still change its size.
// One for all windows, so that a form holds no object of it among its children.
class Placer final : public QObject {
public:
    static Placer& Instance()
    {
        static Placer* placer = new Placer();  // lives as long as the program's windows
        return *placer;
    }

    void Watch(QWidget& window, Opening opening)
    {
        const auto [entry, added] = windows_.try_emplace(&window, Placement{opening});
        entry->second.opening = opening;
        if (!added)
            return;
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, this, [this](QObject* gone) { windows_.erase(gone); });
    }

    void Forget(QWidget& window)
    {
        if (windows_.erase(&window) != 0)
            window.removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto entry = windows_.find(watched);
        if (entry == windows_.end())
            return false;
        auto& window = static_cast<QWidget&>(*watched);
        Placement& placement = entry->second;
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            placement.settling = true;
            Centre(window, placement.opening);
            // After the show handlers, once the events they posted have run.
            QMetaObject::invokeMethod(
                this, [this, shown = QPointer<QWidget>(&window)] { Settle(shown); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize && placement.settling) {
            Centre(window, placement.opening);
        }
        return false;
    }

private:
    struct Placement {
        Opening opening;
        bool settling = false;
    };

    void Settle(const QPointer<QWidget>& window)
    {
        if (window.isNull())
            return;
        const auto entry = windows_.find(window.data());
        if (entry == windows_.end())
            return;
        if (window->isVisible()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            Centre(*window, entry->second.opening);
        }
        entry->second.settling = false;
    }

    std::map<const QObject*, Placement> windows_;
};

}  // namespace

void CentreWhenShown(QWidget& window, Opening opening) { Placer::Instance().Watch(window, opening); }

void LeavePlacementToWindowSystem(QWidget& window) { Placer::Instance().Forget(window); }

void ShowMaximized(QWidget& window)
{
    // Its window made now, so that the frame the window system draws (if it says so yet) is known.
    (void)window.winId();
    if (QScreen* screen = ScreenOf(window)) {
        const QRect available = screen->availableGeometry();
        window.setGeometry(available.marginsRemoved(FrameOf(window)));
    }
    window.showMaximized();
}

}  // namespace platform::ui
