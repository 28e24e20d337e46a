#pragma once
// The pictures of the status monitor, drawn from the geometry the program hit-tests with: a
// front panel per device picture, the LED bitmaps of every state with their mouse-over looks,
// the Ethernet connector images and the program's icon.

#include <string>
#include <vector>

#include <QImage>

#include "mainwindow/DeviceModelTable.h"

namespace panelart {

enum class LedLook { Off, On, Alarm };
enum class ConnectorLook { Normal, HighlightOn, HighlightOff, HighlightAlarm };

// The faceplate colour that surrounds every LED and connector.
QColor FaceColour();

// A LED as the poller paints it: LedSize square.
QImage LedImage(LedLook look);
// A LED with its ring: highlighted, or in the faceplate colour (to erase a highlight).
QImage RingedLedImage(LedLook look, bool highlighted);
QImage ConnectorImage(ConnectorLook look);
// The front panel of a model row: every LED dark, the connectors, labels and rack ears.
QImage DevicePicture(const DeviceModelRow& row);
QImage IconImage(int size);

struct Resource {
    std::string fileName;
    QImage image;
};
// Every file of the resource folder, by its file name.
std::vector<Resource> AllResources();

}  // namespace panelart
