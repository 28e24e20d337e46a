#pragma once
// Hands a widget's mouse presses, releases and moves to handlers in the widget's own pixel
// coordinates, and opens the widget's pop-up menu after the right button's release, once the
// release handler has chosen it: the order the status monitor relies on, whatever the
// platform's own moment for context menus.

#include <functional>

#include <QObject>

class QMenu;
class QWidget;

class TMouseEventFilter final : public QObject {
public:
    // Installs itself on `widget`, tracks the mouse there and takes over its context menu.
    explicit TMouseEventFilter(QWidget* widget);

    std::function<void(Qt::MouseButton, int x, int y)> OnMouseDown;
    std::function<void(Qt::MouseButton, int x, int y)> OnMouseUp;
    std::function<void(int x, int y)> OnMouseMove;
    // The menu to open after a right release; it opens only while its automatic pop-up is on.
    std::function<QMenu*()> PopupMenu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widget_;
};
