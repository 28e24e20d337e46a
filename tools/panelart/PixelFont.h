#pragma once
// A 3 x 5 pixel font for the silk-screen labels of the front panels: the same crisp glyphs on
// every build machine, whatever fonts it has.

#include <string_view>

class QImage;
class QColor;

namespace panelart {

inline constexpr int GlyphWidth = 3;
inline constexpr int GlyphHeight = 5;

// Width in pixels of `text` at `scale` (one blank column between glyphs).
int TextWidth(std::string_view text, int scale = 1);
// Writes `text` with its top-left corner at (x, y); characters without a glyph stay blank.
void DrawText(QImage& image, int x, int y, std::string_view text, const QColor& color, int scale = 1);
// The same, centred on column `centreX`.
void DrawTextCentred(QImage& image, int centreX, int y, std::string_view text, const QColor& color, int scale = 1);

}  // namespace panelart
