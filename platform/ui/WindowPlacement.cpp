#include "platform/ui/WindowPlacement.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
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

// Centres its window on each showing by the program, and again while the showing settles:
// the form's own show handler and the layouts it sets off may still change its size.
class CentreOnShow final : public QObject {
public:
    CentreOnShow(QWidget& window, Opening opening) : QObject(&window), window_(window), opening_(opening)
    {
        setObjectName("CentreOnShow");
        window.installEventFilter(this);
    }

    void SetOpening(Opening opening) { opening_ = opening; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::Show && !static_cast<QShowEvent*>(event)->spontaneous()) {
            settling_ = true;
            Centre(window_, opening_);
            // After the show handlers, once the events they posted have run.
            QMetaObject::invokeMethod(this, [this] { Settle(); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize && settling_) {
            Centre(window_, opening_);
        }
        return false;
    }

private:
    void Settle()
    {
        if (window_.isVisible()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            Centre(window_, opening_);
        }
        settling_ = false;
    }

    QWidget& window_;
    Opening opening_;
    bool settling_ = false;
};

}  // namespace

void CentreWhenShown(QWidget& window, Opening opening)
{
    if (auto* placement = window.findChild<CentreOnShow*>("CentreOnShow", Qt::FindDirectChildrenOnly))
        placement->SetOpening(opening);
    else
        new CentreOnShow(window, opening);
}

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
