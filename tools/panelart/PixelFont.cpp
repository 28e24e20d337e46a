/*
 * Renders short labels in a fixed 3 x 5 bitmap font straight into QImage pixels. DrawText looks
 * each character up in a constant glyph table, paints every lit bit as a scale x scale block and
 * moves right by one glyph plus a one-column gap. TextWidth measures that same advance without the
 * trailing gap, and DrawTextCentred combines the two.
 */
#include "tools/panelart/PixelFont.h"

#include <array>
#include <cstdint>

#include <QColor>
#include <QImage>

namespace panelart {

namespace {

// Each glyph: five rows of three bits, the leftmost column in bit 2.
struct Glyph {
    char character;
    std::array<uint8_t, GlyphHeight> rows;
};

// Holds uppercase letters, digits and a few signs, so lowercase characters find no glyph. A row
// value of 5 (binary 101) lights the left and right columns, and 2 lights only the middle one.
constexpr std::array<Glyph, 42> Glyphs{{
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'-', {0, 0, 7, 0, 0}}, {'+', {0, 2, 7, 2, 0}}, {'/', {1, 1, 2, 4, 4}}, {'.', {0, 0, 0, 0, 2}},
    {'~', {0, 3, 6, 0, 0}}, {' ', {0, 0, 0, 0, 0}},
}};

// Searches the table linearly and returns null for a character that has no glyph.
const Glyph* GlyphOf(char c)
{
    for (const Glyph& glyph : Glyphs)
        if (glyph.character == c)
            return &glyph;
    return nullptr;
}

}  // namespace

int TextWidth(std::string_view text, int scale)
{
    if (text.empty())
        return 0;
    // There is one gap fewer than glyphs: "AB" at scale 2 is 2 x 4 x 2 - 2 = 14 pixels, two
    // 6-pixel glyphs with a 2-pixel gap.
    return static_cast<int>(text.size()) * (GlyphWidth + 1) * scale - scale;
}

void DrawText(QImage& image, int x, int y, std::string_view text, const QColor& color, int scale)
{
    const QRgb rgb = color.rgb();
    for (const char c : text) {
        if (const Glyph* glyph = GlyphOf(c)) {
            for (int row = 0; row < GlyphHeight; ++row)
                for (int column = 0; column < GlyphWidth; ++column) {
                    // 4 >> column maps column 0 to bit 2 and column 2 to bit 0.
                    if (!(glyph->rows[static_cast<size_t>(row)] & (4 >> column)))
                        continue;
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) {
                            const int px = x + column * scale + dx;
                            const int py = y + row * scale + dy;
                            // Pixels that fall outside the image are dropped, so text that crosses
                            // an edge is clipped.
                            if (image.valid(px, py))
                                image.setPixel(px, py, rgb);
                        }
                }
        }
        // Runs for characters without a glyph too, so they leave a blank cell of full width, which
        // keeps positions in step with TextWidth.
        x += (GlyphWidth + 1) * scale;
    }
}

void DrawTextCentred(QImage& image, int centreX, int y, std::string_view text, const QColor& color, int scale)
{
    // Halves with integer division: "AB" at scale 1 is 7 wide, so centreX 20 starts it at 17 and
    // it spans 17..23.
    DrawText(image, centreX - TextWidth(text, scale) / 2, y, text, color, scale);
}

}  // namespace panelart
