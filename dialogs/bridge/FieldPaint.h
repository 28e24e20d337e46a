#pragma once
// The Ethernet dialogs' field colours: a writable field white, a read-only or disabled one grey.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace bridge {

inline void PaintField(QWidget& control, bool white)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, white ? QColor(Qt::white) : QColor(200, 200, 200));
    control.setPalette(palette);
}

}  // namespace bridge
