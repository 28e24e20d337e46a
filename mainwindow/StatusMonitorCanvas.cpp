/*
 * Maps LED states to bitmap names and draws bitmaps onto the status monitor's canvas. Bitmap loads
 * each file once into bitmaps_, keyed by full path. DrawPicture replaces the canvas with a copy of
 * a picture, DrawBitmap paints over it, and Show hands the result to the label. A picture must be
 * drawn first, or DrawBitmap does nothing.
 */
#include "mainwindow/StatusMonitorCanvas.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "mainwindow/PollingLedThreadUnit.h"
#include "mainwindow/ResourceFolder.h"

namespace {

QString ByState(uint8_t state, const char* on, const char* off, const char* alarm)
{
    // Unknown state values yield an empty name, which DrawBitmap ignores.
    switch (state) {
    case LedOn:
        return on;
    case LedOff:
        return off;
    case LedAlarm:
        return alarm;
    default:
        return {};
    }
}

}  // namespace

QString LedBitmapOf(uint8_t state) { return ByState(state, "PORT_ON_2.bmp", "PORT_OFF_2.bmp", "PORT_ALARM_2.bmp"); }

QString HighlightedLedBitmapOf(uint8_t state)
{
    return ByState(state, "PORT_ON_MOUSE_OVER_2.bmp", "PORT_OFF_MOUSE_OVER_2.bmp", "PORT_ALARM_MOUSE_OVER_2.bmp");
}

QString NormalLedBitmapOf(uint8_t state)
{
    return ByState(state, "PORT_ON_MOUSE_OVER2_2.bmp", "PORT_OFF_MOUSE_OVER2_2.bmp", "PORT_ALARM_MOUSE_OVER2_2.bmp");
}

QString HighlightedConnectorBitmapOf(uint8_t state)
{
    return ByState(state, "EthernetLED_ON_MOUSE_OVER.bmp", "EthernetLED_OFF_MOUSE_OVER.bmp",
                   "EthernetLED_ALARM_MOUSE_OVER.bmp");
}

const QImage& TStatusMonitorCanvas::Bitmap(const QString& fileName)
{
    const QString path = ResourcePath + fileName;
    auto found = bitmaps_.find(path);
    if (found == bitmaps_.end())
        found = bitmaps_.insert(path, QImage(path).convertToFormat(QImage::Format_RGB32));
    return *found;
}

void TStatusMonitorCanvas::DrawPicture(const QString& fileName)
{
    const QImage& picture = Bitmap(fileName);
    // The picture is copied so that drawing LEDs never alters the cached image.
    if (!picture.isNull())
        canvas_ = picture.copy();
}

void TStatusMonitorCanvas::DrawBitmap(const QString& fileName, PanelPoint at)
{
    if (fileName.isEmpty() || canvas_.isNull())
        return;
    const QImage& bitmap = Bitmap(fileName);
    if (bitmap.isNull())
        return;
    // The temporary QPainter ends painting when it is destroyed at the end of the statement.
    QPainter(&canvas_).drawImage(at.x, at.y, bitmap);
}

void TStatusMonitorCanvas::Show()
{
    image_->setPixmap(QPixmap::fromImage(canvas_));
    image_->resize(canvas_.size());
}
