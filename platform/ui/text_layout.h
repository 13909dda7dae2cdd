#pragma once
// Text layout shared by screen labels (Text) and world texts (TextMesh):
// UTF-8 text broken into lines (at '\n', and at spaces when a wrap width is
// given; a word longer than the width is broken between letters), measured
// with the font's advances and kerning, and aligned in a box.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Font;

/// Nine-way alignment of a text in its box (and of a world text around its pivot).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextLayout {
    struct PlacedGlyph {
        uint32_t codepoint;
        Vector2 pen;  // on the baseline, from the top-left corner of the block (y up, so negative)
    };
    struct Line {
        size_t first = 0;  // into glyphs
        size_t count = 0;
        float width = 0.0f;
    };
    float fontSize = 0.0f;
    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
    Vector2 size{0.0f};  // the block: widest line, first ascent to last descent
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

/// Lays the text out from the block's top-left corner; wrapWidth <= 0 never wraps.
TextLayout LayOutText(const Font& font, std::string_view text, float fontSize, float wrapWidth,
                      float lineSpacing);

/// Moves the laid-out lines into `box` by the alignment (each line aligned on its own).
void AlignText(TextLayout& layout, const Rect& box, TextAnchor alignment);

/// The largest size in [minSize, maxSize] at which the text fits `box` (wrapping
/// to its width when `wrap`); minSize when even that does not fit.
float FitFontSize(const Font& font, std::string_view text, float minSize, float maxSize,
                  const Vector2& box, bool wrap, float lineSpacing);

}  // namespace engine
