/*
 * Draws the main window's icons in code: each call paints antialiased shapes onto a fresh
 * transparent pixmap and wraps it in a new QIcon, so no image files are needed.
 */
#include "mainwindow/AgentImages.h"

#include <array>

#include <QPainter>
#include <QPixmap>

QIcon AgentImage(bool answers)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-unit rack device with a row of ports and a status lamp.
    painter.setPen(QColor(40, 40, 40));
    painter.setBrush(QColor(150, 160, 170));
    painter.drawRoundedRect(QRectF(1.5, 9.5, 29, 13), 2, 2);
    painter.setBrush(QColor(60, 60, 60));
    // Five ports at x 4.5, 8.5 … 20.5; the last ends at 23, clear of the lamp's left edge at 23 as
    // well.
    for (int i = 0; i < 5; ++i)
        painter.drawRect(QRectF(4.5 + 4 * i, 13.5, 2.5, 5));
    painter.setBrush(answers ? QColor(40, 200, 60) : QColor(220, 40, 40));
    painter.drawEllipse(QPointF(26, 16), 3, 3);
    return QIcon(pixmap);
}

QIcon DetectImage(int index)
{
    // 0 green (the ready line), 1 dark, 2 red, 3 yellow-green, 4 orange (trap lines).
    static const std::array<QColor, 5> colours{QColor(40, 200, 60), QColor(50, 50, 50), QColor(220, 40, 40),
                                               QColor(170, 220, 40), QColor(245, 140, 20)};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(40, 40, 40));
    // The index wraps round the five colours: 7 gives 7 % 5 = 2, red, and the remainder is always
    // below 5, so at() never throws.
    painter.setBrush(colours.at(static_cast<size_t>(index) % colours.size()));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}
