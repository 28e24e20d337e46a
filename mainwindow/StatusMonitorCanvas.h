#pragma once
// The canvas of the status monitor's image: the device picture with the LEDs drawn over it,
// and the bitmaps of the resource folder, each read once and kept. A bitmap that cannot be read
// draws nothing: the panel stays usable without it.

#include <QHash>
#include <QImage>
#include <QString>

#include "mainwindow/DeviceModelTable.h"

class QLabel;

class TStatusMonitorCanvas {
public:
    explicit TStatusMonitorCanvas(QLabel* image) : image_(image) {}

    // The bitmap `fileName` of ResourcePath; a null image when it cannot be read.
    const QImage& Bitmap(const QString& fileName);

    // Replaces the whole canvas by the picture (sized to it); nothing for an unreadable one.
    void DrawPicture(const QString& fileName);
    void DrawBitmap(const QString& fileName, PanelPoint at);
    // Hands the canvas to the image control, which repaints itself.
    void Show();

    const QImage& Canvas() const { return canvas_; }

private:
    QLabel* image_;
    QImage canvas_;
    QHash<QString, QImage> bitmaps_;
};

// The bitmaps of a LED state (LedOn 3, LedOff 0, LedAlarm 2); "" for any other value, which
// draws nothing.
QString LedBitmapOf(uint8_t state);
QString HighlightedLedBitmapOf(uint8_t state);
QString NormalLedBitmapOf(uint8_t state);
QString HighlightedConnectorBitmapOf(uint8_t state);
inline const QString NormalConnectorBitmap = "EthernetLED_NORMAL_MOUSE_OVER_2.bmp";
