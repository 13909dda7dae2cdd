/*
 * Turns UTF-8 text into glyph positions. LayOutText decodes the bytes to code points, splits them
 * into paragraphs at '\n', has BreakParagraph cut each into lines, and places every glyph relative
 * to the block's top-left corner. AlignText is a separate second step that shifts the finished
 * lines into a box. FitFontSize repeats the whole layout at trial sizes. Font metrics are per unit
 * of font size, so each one is multiplied by fontSize before use.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/font.h"

namespace engine {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr float kFitTolerance = 0.01f;  // canvas units a fitted text may exceed its box by

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }

/// Ends of the lines of one paragraph: [first, end) pairs, spaces at a wrap dropped.
std::vector<std::pair<size_t, size_t>> BreakParagraph(const Font& font,
                                                      const std::vector<uint32_t>& text,
                                                      size_t first, size_t last, float fontSize,
                                                      float wrapWidth) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = first;
    while (true) {
        float x = 0.0f;
        // Assume the rest of the paragraph fits; a wrap below overwrites both values.
        size_t end = last, next = last;
        size_t lastSpace = SIZE_MAX;
        for (size_t i = start; i < last; ++i) {
            const uint32_t c = text[i];
            const float kerning = i > start ? font.Kerning(text[i - 1], c) * fontSize : 0.0f;
            const float advance = font.Advance(c) * fontSize;
            // Spaces never cause a wrap, so they may hang past the edge, and i > start leaves at
            // least one character on a line that breaks inside a word. With wrapWidth 5, advances
            // of 1 and no kerning, "abc def" overflows at 'e' (5 + 1 > 5), so the lines are [0, 3)
            // and [4, 7).
            if (wrapWidth > 0.0f && !IsSpace(c) && i > start && x + kerning + advance > wrapWidth) {
                if (lastSpace != SIZE_MAX) {
                    // Only the last space of a run is left out here; earlier ones stay in the
                    // line, and LayOutText keeps them out of its width.
                    end = lastSpace;
                    next = lastSpace + 1;
                } else {
                    end = next = i;  // a word longer than the line: break between letters
                }
                break;
            }
            if (IsSpace(c)) lastSpace = i;
            x += kerning + advance;
        }
        lines.emplace_back(start, end);
        // A wrap leaves next at or before the character that did not fit, so this holds only when
        // the scan reached the end. An empty paragraph also leaves here, with one empty line,
        // which keeps the height of blank lines.
        if (end == last && next == last) break;
        start = next;
        while (start < last && IsSpace(text[start])) ++start;
        if (start == last) break;
    }
    return lines;
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = uint8_t(text[i]);
        // The high bits of the lead byte give the number of continuation bytes: 0xC3 is 110 00011,
        // so one. -1 marks a byte that cannot start a sequence.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || text.size() - i <= size_t(extra)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes.
        // C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        uint32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = uint8_t(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(valid ? c : kReplacement);
        // A broken sequence skips one byte only, so the byte that broke it is decoded afresh and
        // may start a character of its own.
        i += valid ? size_t(extra) + 1 : 1;
    }
    return out;
}

TextLayout LayOutText(const Font& font, std::string_view text, float fontSize, float wrapWidth,
                      float lineSpacing) {
    TextLayout layout;
    layout.fontSize = fontSize;
    if (text.empty() || fontSize <= 0.0f) return layout;
    const std::vector<uint32_t> codepoints = DecodeUtf8(text);
    const float lineHeight = font.LineHeight() * fontSize * lineSpacing;
    float widest = 0.0f;
    size_t paragraphStart = 0;
    // Runs one past the end so that the last paragraph is laid out without a closing '\n'. "a\n"
    // gives two lines, the second empty.
    for (size_t i = 0; i <= codepoints.size(); ++i) {
        if (i < codepoints.size() && codepoints[i] != '\n') continue;
        for (auto [first, end] : BreakParagraph(font, codepoints, paragraphStart, i, fontSize, wrapWidth)) {
            TextLayout::Line line;
            line.first = layout.glyphs.size();
            // With ascent 0.8, line height 1.2, size 10 and spacing 1, the baselines are -8, -20,
            // -32.
            const float baseline = -font.Ascent() * fontSize - float(layout.lines.size()) * lineHeight;
            float x = 0.0f;
            for (size_t k = first; k < end; ++k) {
                if (k > first) x += font.Kerning(codepoints[k - 1], codepoints[k]) * fontSize;
                layout.glyphs.push_back({codepoints[k], Vector2(x, baseline)});
                x += font.Advance(codepoints[k]) * fontSize;
                // Width stops at the last non-space, so trailing spaces do not push a centred or
                // right-aligned line aside.
                if (!IsSpace(codepoints[k])) line.width = x;
            }
            line.count = layout.glyphs.size() - line.first;
            widest = std::max(widest, line.width);
            layout.lines.push_back(line);
        }
        paragraphStart = i + 1;
    }
    // At least one line exists here, so the unsigned size() - 1 cannot wrap round.
    layout.size = Vector2(widest, (font.Ascent() - font.Descent()) * fontSize +
                                      float(layout.lines.size() - 1) * lineHeight);
    return layout;
}

void AlignText(TextLayout& layout, const Rect& box, TextAnchor alignment) {
    // Relies on TextAnchor listing its values row by row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5
    // and 7 / 3 = 2 gives 1. Reordering the enum breaks this.
    const int index = int(alignment);
    const float horizontal = float(index % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float vertical = float(index / 3) * 0.5f;    // 0 upper, 0.5 middle, 1 lower
    const float top = box.Max().y - (box.size.y - layout.size.y) * vertical;
    for (const TextLayout::Line& line : layout.lines) {
        const float left = box.min.x + (box.size.x - line.width) * horizontal;
        for (size_t k = line.first; k < line.first + line.count; ++k) {
            // Adds to the pen, so aligning the same layout twice would move it twice.
            layout.glyphs[k].pen += Vector2(left, top);
        }
    }
}

float FitFontSize(const Font& font, std::string_view text, float minSize, float maxSize,
                  const Vector2& box, bool wrap, float lineSpacing) {
    auto fits = [&](float size) {
        const TextLayout layout = LayOutText(font, text, size, wrap ? box.x : 0.0f, lineSpacing);
        return layout.size.x <= box.x + kFitTolerance && layout.size.y <= box.y + kFitTolerance;
    };
    if (maxSize <= minSize || fits(maxSize)) return std::max(maxSize, 0.0f);
    if (!fits(minSize)) return minSize;
    float low = minSize, high = maxSize;
    // low always fits and high never does, so the returned size has been measured. Twelve halvings
    // narrow the range 4096 times: from 10..50 to under 0.01.
    for (int step = 0; step < 12; ++step) {
        const float middle = (low + high) * 0.5f;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace engine
