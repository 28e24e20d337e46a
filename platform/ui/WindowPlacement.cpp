#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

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

std::function<QMargins(const QWindow&)>& FrameReport()
{
    static std::function<QMargins(const QWindow&)> report;
    return report;
}

// The frame the window system has told of around `handle`. A window manager tells it only
// once it has framed the window, after the window's mapping (again after each hiding, as it
// lets go of a hidden window); before that, and without a window manager, there is none.
QMargins ReportedFrame(const QWindow& handle)
{
    return FrameReport() ? FrameReport()(handle) : handle.frameMargins();
}

QMargins ReportedFrame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? ReportedFrame(*handle) : QMargins();
}

const QWidget* OwnerOf(const QWidget& window)
{
    return window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
}

// The frame around `window`; until the window system has told it, its owner's as a stand-in.
QMargins FrameOf(const QWidget& window)
{
    if (const QMargins frame = ReportedFrame(window); !frame.isNull())
        return frame;
    const QWidget* owner = OwnerOf(window);
    return owner != nullptr ? ReportedFrame(*owner) : QMargins();
}

QScreen* ScreenOf(const QWidget& window)
{
    QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// Centres `window` as `opening` says, counting `frame` around it.
void Centre(QWidget& window, Opening opening, const QMargins& frame)
{
    QScreen* screen = ScreenOf(window);
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QWidget* owner = OwnerOf(window);
    const QRect area = opening == Opening::OwnerCentre && owner != nullptr && owner->isVisible()
                           ? owner->geometry().marginsAdded(ReportedFrame(*owner))
                           : available;
    const QSize outer = window.size().grownBy(frame);
    int x = area.x() + (area.width() - outer.width()) / 2;
    int y = area.y() + (area.height() - outer.height()) / 2;
    // On the screen where it fits; its top-left corner (the caption) on it where it does not.
    x = std::max(available.left(), std::min(x, available.x() + available.width() - outer.width()));
    y = std::max(available.top(), std::min(y, available.y() + available.height() - outer.height()));
    // Qt turns a window's position into its inside's by the frame it was told, none before a
    // window manager has framed the window. The inside goes where `frame` puts it: a window
    // manager that frames the window later leaves the inside where it is (the static gravity
    // Qt asks for), and so the frame comes to lie here.
    const QPoint inside(x + frame.left(), y + frame.top());
    window.move(inside - (window.geometry().topLeft() - window.pos()));
}

// Centres each window it watches on each showing by the program, and again while the showing
// settles: the form's own show handler and the layouts it sets off may still change its size.
// Once the window system tells the frame of a window it placed by another (the stand-in, or
// a frame told earlier), it centres the window again by that frame, if the window still
// stands where it was put. One for all windows, so that a form holds no object of it among
// its children.
class Placer final : public QObject {
public:
    static Placer& Instance()
    {
        static Placer* placer = new Placer();  // lives as long as the program's windows
        return *placer;
    }

    void Watch(QWidget& window, Opening opening)
    {
        const auto [entry, added] = windows_.try_emplace(&window);
        entry->second.opening = opening;
        if (!added)
            return;
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, this, [this](QObject* gone) { windows_.erase(gone); });
    }

    void Forget(QWidget& window)
    {
        if (windows_.erase(&window) == 0)
            return;
        window.removeEventFilter(this);
        if (QWindow* handle = window.windowHandle(); handle != nullptr && handles_.erase(handle) != 0)
            handle->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            if (const auto handle = handles_.find(watched); handle != handles_.end()) {
                FrameTold(static_cast<QWindow&>(*watched), handle->second);
                return false;
            }
        }
        const auto entry = windows_.find(watched);
        if (entry == windows_.end())
            return false;
        auto& window = static_cast<QWidget&>(*watched);
        Placement& placement = entry->second;
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            ListenToFrame(window);
            placement.settling = true;
            Place(window, placement);
            // After the show handlers, once the events they posted have run.
            QMetaObject::invokeMethod(
                this, [this, shown = QPointer<QWidget>(&window)] { Settle(shown); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize && placement.settling) {
            Place(window, placement);
        }
        return false;
    }

private:
    struct Placement {
        Opening opening = Opening::ScreenCentre;
        bool settling = false;
        QMargins frame;                  // the window's own frame, as last told
        QMargins counted;                // the frame its last placement counted
        std::optional<QPoint> placedAt;  // its inside, until the frame is told there
    };

    void Place(QWidget& window, Placement& placement)
    {
        if (const QMargins told = ReportedFrame(window); !told.isNull())
            placement.frame = told;
        placement.counted = placement.frame.isNull() ? FrameOf(window) : placement.frame;
        Centre(window, placement.opening, placement.counted);
        placement.placedAt = window.geometry().topLeft();
    }

    // The window system tells the window's frame with a Move or Resize of its handle.
    void ListenToFrame(QWidget& window)
    {
        QWindow* handle = window.windowHandle();
        if (handle == nullptr || !handles_.try_emplace(handle, &window).second)
            return;
        handle->installEventFilter(this);
        connect(handle, &QObject::destroyed, this, [this](QObject* gone) { handles_.erase(gone); });
    }

    void FrameTold(const QWindow& handle, QWidget* window)
    {
        const auto entry = windows_.find(window);
        const QMargins told = ReportedFrame(handle);
        if (entry == windows_.end() || told.isNull())
            return;
        Placement& placement = entry->second;
        placement.frame = told;
        // Told elsewhere: an earlier word still on its way, or the operator has moved it.
        if (!placement.placedAt || handle.geometry().topLeft() != *placement.placedAt)
            return;
        placement.placedAt.reset();
        if (told == placement.counted)
            return;
        // Once the toolkit has taken the frame in too.
        QMetaObject::invokeMethod(
            this,
            [this, framed = QPointer<QWidget>(window)] {
                const auto placed = framed.isNull() ? windows_.end() : windows_.find(framed.data());
                if (placed != windows_.end() && framed->isVisible())
                    Place(*framed, placed->second);
            },
            Qt::QueuedConnection);
    }

    void Settle(const QPointer<QWidget>& window)
    {
        if (window.isNull())
            return;
        const auto entry = windows_.find(window.data());
        if (entry == windows_.end())
            return;
        if (window->isVisible()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            Place(*window, entry->second);
        }
        entry->second.settling = false;
    }

    std::map<const QObject*, Placement> windows_;
    std::map<const QObject*, QWidget*> handles_;  // the window handles of the windows shown
};

}  // namespace

void CentreWhenShown(QWidget& window, Opening opening) { Placer::Instance().Watch(window, opening); }

void LeavePlacementToWindowSystem(QWidget& window) { Placer::Instance().Forget(window); }

void SetFrameReport(std::function<QMargins(const QWindow&)> report) { FrameReport() = std::move(report); }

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
