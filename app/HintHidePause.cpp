/*
 * Takes over tool-tip display for any widget that carries its own hint, keeping the hint up for
 * HintHidePauseMs.
 */
#include "app/HintHidePause.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

bool THintHidePause::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Widgets with no hint of their own, such as views whose rows supply hints, go on to Qt's
    // normal handling.
    if (widget == nullptr || widget->toolTip().isEmpty())
        return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget, {}, HintHidePauseMs);
    // Returning true stops Qt from showing the same hint again with its shorter timing.
    return true;
}
