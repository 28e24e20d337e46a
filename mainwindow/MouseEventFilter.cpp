/*
 * Turns one widget's mouse events into calls to whichever handler functions are set, then consumes
 * them so the widget's own mouse handling never runs.
 */
#include "mainwindow/MouseEventFilter.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include "mainwindow/VEQEMSUnit.h"

TMouseEventFilter::TMouseEventFilter(QWidget* widget) : QObject(widget), widget_(widget)
{
    widget->setMouseTracking(true);
    // Suppresses the platform's context-menu event, so a menu opens only from the release branch
    // below.
    widget->setContextMenuPolicy(Qt::PreventContextMenu);
    widget->installEventFilter(this);
}

bool TMouseEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click arrives as one more press with the same button and point.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (OnMouseDown)
            OnMouseDown(mouse->button(), at.x(), at.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (OnMouseUp)
            OnMouseUp(mouse->button(), at.x(), at.y());
        // Runs after OnMouseUp, so the menu it chose is the one opened; a null menu or one whose
        // automatic pop-up is off opens nothing.
        if (mouse->button() == Qt::RightButton && PopupMenu) {
            QMenu* menu = PopupMenu();
            if (menu && TVEQ410EMSForm::AutoPopup(menu))
                menu->popup(widget_->mapToGlobal(at));
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (OnMouseMove)
            OnMouseMove(at.x(), at.y());
        return true;
    }
    default:
        return false;
    }
}
