/*
 * Renders the panel artwork as QImages: a faceplate picture for each device model, LED tiles in
 * three looks with and without a hover ring, uplink connector tiles, and an application icon. The
 * drawing helpers paint onto a QImage through a QPainter. DevicePicture combines them at the
 * layout constants' positions, and later fills overwrite earlier ones. AllResources collects every
 * image with its file name into one list.
 */
#include "tools/panelart/PanelArt.h"

#include <QPainter>
#include <QPainterPath>

#include "tools/panelart/PixelFont.h"

namespace panelart {

namespace {

// Face is the background of every LED and connector tile, so the tiles match the picture they are
// laid on.
const QColor Face(0xae, 0xb4, 0xba);
const QColor FaceShadow(0x8c, 0x92, 0x98);
const QColor FaceLight(0xd6, 0xda, 0xde);
const QColor Bezel(0x4a, 0x50, 0x58);
const QColor Ink(0x1e, 0x22, 0x26);
const QColor Highlight(0xff, 0xd4, 0x00);

struct LedColours {
    QColor body, rim, shine;
};

// Off is also the fallback: any look not handled in the switch gets the dark colours.
LedColours ColoursOf(LedLook look)
{
    switch (look) {
    case LedLook::On:
        return {QColor(0x22, 0xd8, 0x44), QColor(0x0e, 0x6a, 0x20), QColor(0xb8, 0xff, 0xc4)};
    case LedLook::Alarm:
        return {QColor(0xe8, 0x24, 0x2a), QColor(0x7a, 0x10, 0x12), QColor(0xff, 0xb0, 0xb0)};
    case LedLook::Off:
        break;
    }
    return {QColor(0x34, 0x36, 0x38), QColor(0x14, 0x14, 0x16), QColor(0x5a, 0x5e, 0x62)};
}

// Format_RGB32 has no alpha, so every tile made here is opaque.
QImage Filled(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A round lens on the faceplate: rim, body, and a small shine at the upper left, so that the
// centre pixel always shows the body colour.
void DrawLens(QImage& image, int x, int y, LedLook look)
{
    const LedColours colours = ColoursOf(look);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colours.rim, 1));
    painter.setBrush(colours.body);
    // The ellipse is inset by half a pixel with diameter LedSize - 1, so the one-pixel antialiased
    // rim stays inside the tile.
    painter.drawEllipse(QRectF(x + 0.5, y + 0.5, LedSize - 1, LedSize - 1));
    // Antialiasing is off for the two fills, so the shine and the repainted body pixel get exact
    // colours rather than blends.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.fillRect(x + 2, y + 2, 2, 1, colours.shine);
    painter.fillRect(x + 4, y + 4, 1, 1, colours.body);
}

void DrawConnector(QPainter& painter, int x, int y)
{
    // The top rows stay faceplate: the uplink LED's ring reaches into them.
    const int top = y + 4;
    // QRect from two QPoints includes both corners, so each fill below spans right - left + 1
    // pixels. The shell is lit on its top and left edges and shaded on its right and bottom edges.
    const int bottom = y + ConnectorHeight - 1;
    const int left = x + 3;
    const int right = x + ConnectorWidth - 4;
    painter.setPen(Qt::NoPen);
    // Metal shell of the jack.
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom - 2)), QColor(0x9a, 0xa0, 0xa6));
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, top)), QColor(0xe4, 0xe8, 0xea));
    painter.fillRect(QRect(QPoint(left, top), QPoint(left, bottom - 2)), QColor(0xe4, 0xe8, 0xea));
    painter.fillRect(QRect(QPoint(right, top), QPoint(right, bottom - 2)), QColor(0x5c, 0x62, 0x68));
    painter.fillRect(QRect(QPoint(left, bottom - 2), QPoint(right, bottom - 2)), QColor(0x5c, 0x62, 0x68));
    // The opening, with its latch slot at the bottom and the gold contacts at the top.
    const QRect opening(QPoint(left + 6, top + 6), QPoint(right - 6, bottom - 9));
    painter.fillRect(opening, QColor(0x10, 0x10, 0x12));
    painter.fillRect(QRect(QPoint(opening.center().x() - 7, opening.bottom() + 1),
                           QPoint(opening.center().x() + 7, opening.bottom() + 4)),
                     QColor(0x10, 0x10, 0x12));
    // Eight contacts, 2 by 6 pixels, at a 4-pixel pitch from 5 pixels inside the opening. The last
    // one ends 35 pixels from the opening's left edge.
    for (int pin = 0; pin < 8; ++pin)
        painter.fillRect(opening.left() + 5 + pin * 4, opening.top() + 2, 2, 6, QColor(0xd8, 0xb0, 0x3c));
}

void DrawScrewHole(QPainter& painter, int cx, int cy)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(FaceShadow, 1));
    painter.setBrush(QColor(0x2a, 0x2c, 0x30));
    // An 11 by 7 slot centred on (cx, cy). The half-pixel offsets keep its antialiased outline
    // symmetric.
    painter.drawRoundedRect(QRectF(cx - 5.5, cy - 3.5, 11, 7), 3.5, 3.5);
    // The painter is shared with later plain fills, so antialiasing is switched back off.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// The text a panel carries for its model: brand, family, feed.
struct PanelTexts {
    std::string brand;
    std::string family;
    std::string feed;
};

PanelTexts TextsOf(const DeviceModelRow& row)
{
    // "UNKNOWN" gets the brand only. Other names are read by position: a "VEQ" prefix, or else a
    // four-character prefix followed by a three-character feed suffix.
    const std::string model(row.model);
    if (model == "UNKNOWN")
        return {"KWO", "", ""};
    if (model.starts_with("VEQ")) {
        // For example, "420_SD" becomes family "420 SD" with feed "IP DSLAM".
        std::string family = model.substr(3);  // "410", "420_SD"
        for (char& c : family)
            if (c == '_')
                c = ' ';
        return {"VEQ", family, "IP DSLAM"};
    }
    // For example, "L_DC" becomes "L DC", and dropping the last three characters leaves family
    // "L"; its "_DC" ending gives feed "-48V DC".
    std::string family = model.substr(4);  // "L_DC", "VOVE_M_AC"
    for (char& c : family)
        if (c == '_')
            c = ' ';
    const std::string feed = model.ends_with("_DC") ? "-48V DC" : "100-240V AC";
    family = family.substr(0, family.size() - 3);
    return {"KWO", family, feed};
}

void DrawPortLabels(QImage& image, const DeviceModelRow& row)
{
    // Numbers go 10 pixels above each LED, or 9 in the columns-of-four layout. That layout labels
    // only ports 1, 5, 9 and so on, and the two-row layout labels only the first 24 ports.
    for (int32_t port = 0; port < row.dslPorts; ++port) {
        const PanelPoint at = DslPortPosition(row.coordinates, port);
        const int centre = at.x + LedSize / 2;
        const std::string number = std::to_string(port + 1);
        switch (row.coordinates) {
        case CoordinateSet::TwoRows:
            if (port < 24)
                DrawTextCentred(image, centre, at.y - 10, number, Ink);
            break;
        case CoordinateSet::OneRow:
            DrawTextCentred(image, centre, at.y - 10, number, Ink);
            break;
        case CoordinateSet::ColumnsOfFour:
            if (port % 4 == 0)
                DrawTextCentred(image, centre, at.y - 9, number, Ink);
            break;
        case CoordinateSet::None:
            break;
        }
    }
    // The two-row layout also marks its rows with "1" and "25" at x 150.
    if (row.coordinates == CoordinateSet::TwoRows) {
        DrawText(image, 150, 80, "1", Ink);
        DrawText(image, 150, 98, "25", Ink);
    }
}

// Two telco connectors for the voice lines of the VoIP models.
void DrawTelcoConnectors(QPainter& painter, QImage& image, const DeviceModelRow& row)
{
    // The connectors start after the port columns, at 17 pixels for each column of four. For 24
    // ports the first is at x 294 and the second at 388. For 64 ports the first is at 464, and the
    // second is skipped because 548 + 84 passes 615.
    const int left = 176 + 17 * (row.dslPorts / 4) + 16;
    const int width = 84;
    for (int i = 0; i < 2; ++i) {
        const int x = left + i * (width + 10);
        if (x + width > 615)
            break;
        painter.fillRect(x, 48, width, 40, QColor(0x6a, 0x70, 0x76));
        painter.fillRect(x + 6, 56, width - 12, 24, QColor(0x20, 0x22, 0x24));
        painter.fillRect(x + 10, 64, width - 20, 8, QColor(0xc8, 0xa0, 0x30));
        painter.fillRect(x - 5, 62, 4, 12, QColor(0x80, 0x86, 0x8c));
        painter.fillRect(x + width + 1, 62, 4, 12, QColor(0x80, 0x86, 0x8c));
        DrawTextCentred(image, x + width / 2, 92, i == 0 ? "LINE" : "PHONE", Ink);
    }
}

}  // namespace

QColor FaceColour() { return Face; }

QImage LedImage(LedLook look)
{
    QImage image = Filled(LedSize, LedSize, Face);
    DrawLens(image, 0, 0, look);
    return image;
}

QImage RingedLedImage(LedLook look, bool highlighted)
{
    // The tile grows by HoverRing on each side. A highlighted tile fills that margin with yellow;
    // the other keeps the face colour, so it looks like the plain LED on a larger tile.
    const int side = LedSize + 2 * HoverRing;
    QImage image = Filled(side, side, highlighted ? Highlight : Face);
    // The temporary QPainter ends with this statement, so the image is finished before it is
    // returned.
    QPainter(&image).drawImage(HoverRing, HoverRing, LedImage(look));
    return image;
}

// ConnectorImage paints the picture's two bottom edge rows itself. It can only do so because the
// connectors end exactly at the lower edge.
static_assert(EthernetConnectorPositions[0].y + ConnectorHeight == PictureHeight, "connectors end at the lower edge");

QImage ConnectorImage(ConnectorLook look)
{
    QImage image = Filled(ConnectorWidth, ConnectorHeight, Face);
    QPainter painter(&image);
    if (look != ConnectorLook::Normal) {
        // HighlightOff and any other look that is not Normal get the yellow frame. The frame is a
        // 2-pixel border from row 4 to row ConnectorHeight - 3, and its inside is refilled with
        // the face before the connector is drawn.
        const QColor frame = look == ConnectorLook::HighlightOn    ? ColoursOf(LedLook::On).body
                             : look == ConnectorLook::HighlightAlarm ? ColoursOf(LedLook::Alarm).body
                                                                     : Highlight;
        painter.fillRect(QRect(0, 4, ConnectorWidth, ConnectorHeight - 6), frame);
        painter.fillRect(QRect(2, 6, ConnectorWidth - 4, ConnectorHeight - 10), Face);
    }
    DrawConnector(painter, 0, 0);
    // The connector reaches the picture's lower edge: it carries that edge's two rows.
    painter.fillRect(0, ConnectorHeight - 2, ConnectorWidth, 1, FaceShadow);
    painter.fillRect(0, ConnectorHeight - 1, ConnectorWidth, 1, Bezel);
    return image;
}

QImage DevicePicture(const DeviceModelRow& row)
{
    QImage image = Filled(PictureWidth, PictureHeight, Face);
    QPainter painter(&image);
    // The chassis edge: light above, shadow below, a dark outline.
    painter.fillRect(0, 0, PictureWidth, 1, Bezel);
    painter.fillRect(0, PictureHeight - 1, PictureWidth, 1, Bezel);
    painter.fillRect(0, 1, PictureWidth, 1, FaceLight);
    painter.fillRect(0, PictureHeight - 2, PictureWidth, 1, FaceShadow);
    // Rack ears with their screw slots.
    for (const int earLeft : {0, PictureWidth - 11}) {
        // The left ear is 20 pixels wide and the right ear 11. Each has a shadow line on its inner
        // side and screw slots at y 18 and PictureHeight - 19.
        const int earWidth = earLeft == 0 ? 20 : 11;
        painter.fillRect(earLeft, 0, earWidth, PictureHeight, QColor(0x98, 0x9e, 0xa4));
        painter.fillRect(earLeft == 0 ? earWidth - 1 : earLeft, 0, 1, PictureHeight, FaceShadow);
        DrawScrewHole(painter, earLeft + earWidth / 2, 18);
        DrawScrewHole(painter, earLeft + earWidth / 2, PictureHeight - 19);
    }

    const PanelTexts texts = TextsOf(row);
    DrawText(image, 28, 12, texts.brand, Ink, 4);
    DrawText(image, 28, 38, texts.family, Ink, 2);
    // An unknown model gets only its brand and a message: no ports, inlet, console or uplinks.
    if (row.model == "UNKNOWN") {
        DrawTextCentred(image, PictureWidth / 2, 48, "NO DEVICE DETECTED", FaceShadow, 2);
        return image;
    }
    DrawText(image, 28, 56, std::to_string(row.dslPorts) + " PORT ADSL2+", Ink);
    DrawText(image, 28, 64, texts.feed, Ink);
    // Power inlet at the left.
    painter.fillRect(30, 76, 34, 24, QColor(0x2a, 0x2c, 0x30));
    painter.fillRect(34, 80, 26, 16, QColor(0x44, 0x48, 0x4c));
    for (int pin = 0; pin < 3; ++pin)
        painter.fillRect(38 + pin * 8, 85, 3, 6, QColor(0xc8, 0xa0, 0x30));

    // Connection LED, with its label above.
    DrawTextCentred(image, ConnectionLedPosition.x + LedSize / 2, ConnectionLedPosition.y - 8, "SYS", Ink);
    painter.drawImage(ConnectionLedPosition.x, ConnectionLedPosition.y, LedImage(LedLook::Off));

    // The port LEDs, dark, with their numbers. The VEQ pictures carry the two-row layout.
    DeviceModelRow layout = row;
    // Rows without a layout are drawn with the two-row layout. Only the local copy changes; the
    // uplinks below are still read from row.
    if (layout.coordinates == CoordinateSet::None)
        layout.coordinates = CoordinateSet::TwoRows;
    for (int32_t port = 0; port < layout.dslPorts; ++port) {
        const PanelPoint at = DslPortPosition(layout.coordinates, port);
        painter.drawImage(at.x, at.y, LedImage(LedLook::Off));
    }
    DrawPortLabels(image, layout);
    // The "ADSL" heading moves up to y 22 in the columns-of-four layout, which is the only layout
    // that also gets telco connectors.
    DrawText(image, 176, layout.coordinates == CoordinateSet::ColumnsOfFour ? 22 : 58, "ADSL", Ink);
    if (layout.coordinates == CoordinateSet::ColumnsOfFour)
        DrawTelcoConnectors(painter, image, layout);

    // Console port.
    painter.fillRect(590, 72, 30, 26, QColor(0x2a, 0x2c, 0x30));
    painter.fillRect(595, 78, 20, 14, QColor(0x10, 0x10, 0x12));
    DrawTextCentred(image, 605, 100, "CONSOLE", Ink);

    // Uplinks: the connectors and their LEDs with labels.
    const int uplinks = row.uplinks;
    // k indexes EthernetConnectorPositions and UplinkLedPositions, so row.uplinks must not exceed
    // either table. Each LED gets the label "GE1", "GE2" and so on, 4 pixels to its right.
    for (int k = 0; k < uplinks; ++k) {
        const PanelPoint connector = EthernetConnectorPositions[static_cast<size_t>(k)];
        painter.drawImage(connector.x, connector.y, ConnectorImage(ConnectorLook::Normal));
        const PanelPoint led = UplinkLedPositions[static_cast<size_t>(k)];
        painter.drawImage(led.x, led.y, LedImage(LedLook::Off));
        DrawText(image, led.x + LedSize + 4, led.y + 2, "GE" + std::to_string(k + 1), Ink);
    }
    // The "UPLINK" label starts at connector 2's x when there are three uplinks and at connector
    // 0's x otherwise.
    const int uplinkLeft = uplinks == 3 ? EthernetConnectorPositions[2].x : EthernetConnectorPositions[0].x;
    DrawText(image, uplinkLeft, 40, "UPLINK", Ink);
    return image;
}

QImage IconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The icon is drawn on a 32-unit grid scaled to size: size 32 gives a unit of 1 pixel, size 64
    // a unit of 2. ARGB32 filled with transparent leaves everything outside the chassis clear.
    const double unit = size / 32.0;
    painter.setPen(QPen(Bezel, unit));
    painter.setBrush(Face);
    painter.drawRoundedRect(QRectF(1 * unit, 9 * unit, 30 * unit, 14 * unit), 2 * unit, 2 * unit);
    painter.setPen(Qt::NoPen);
    // Four LED colours left to right; only the third has the alarm colour.
    const QColor colours[] = {ColoursOf(LedLook::On).body, ColoursOf(LedLook::On).body, ColoursOf(LedLook::Alarm).body,
                              ColoursOf(LedLook::On).body};
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(colours[i]);
        painter.drawEllipse(QRectF((5 + i * 6) * unit, 13 * unit, 4 * unit, 4 * unit));
    }
    painter.fillRect(QRectF(5 * unit, 19 * unit, 22 * unit, 1.5 * unit), Bezel);
    return image;
}

std::vector<Resource> AllResources()
{
    std::vector<Resource> resources;
    // One picture for each table row, saved under the row's picture name. This is followed by 9
    // LED tiles (3 looks, each plain, with a highlighted ring and with a face ring), 4 connector
    // tiles and the icon: the table's row count plus 14 in all.
    for (const DeviceModelRow& row : DeviceModelTable)
        resources.push_back({std::string(row.picture), DevicePicture(row)});
    const std::pair<LedLook, const char*> looks[] = {
        {LedLook::On, "ON"}, {LedLook::Off, "OFF"}, {LedLook::Alarm, "ALARM"}};
    for (const auto& [look, word] : looks) {
        const std::string name(word);
        resources.push_back({"PORT_" + name + "_2.bmp", LedImage(look)});
        resources.push_back({"PORT_" + name + "_MOUSE_OVER_2.bmp", RingedLedImage(look, true)});
        // The "_MOUSE_OVER2_2" name belongs to the unhighlighted ring and "_MOUSE_OVER_2" to the
        // highlighted one.
        resources.push_back({"PORT_" + name + "_MOUSE_OVER2_2.bmp", RingedLedImage(look, false)});
    }
    resources.push_back({"EthernetLED_ON_MOUSE_OVER.bmp", ConnectorImage(ConnectorLook::HighlightOn)});
    resources.push_back({"EthernetLED_OFF_MOUSE_OVER.bmp", ConnectorImage(ConnectorLook::HighlightOff)});
    resources.push_back({"EthernetLED_ALARM_MOUSE_OVER.bmp", ConnectorImage(ConnectorLook::HighlightAlarm)});
    resources.push_back({"EthernetLED_NORMAL_MOUSE_OVER_2.bmp", ConnectorImage(ConnectorLook::Normal)});
    resources.push_back({"KWO.ico", IconImage(32)});
    return resources;
}

}  // namespace panelart
