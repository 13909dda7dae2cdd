#pragma once
// Text: a label drawn with a font inside the element's rectangle.
//
// The text is laid out at fontSize (canvas units per em), wrapped to the
// rectangle's width when wrap is on and aligned by alignment. With bestFit on
// (the default) a text that would overflow its rectangle shrinks, down to
// minFontSize, so labels never spill out of their boxes; it never grows past
// fontSize. An outline (outlineWidth canvas units around the letters) and a
// drop shadow (shadowOffset canvas units) are drawn when set.

#include <string>

#include "platform/reflection.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace engine {

template <>
struct EnumTraits<TextAnchor> {
    static constexpr std::pair<const char*, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
};

class Text : public Graphic {
public:
    std::string text;
    /// Null: the game's default font.
    FontPtr font;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = true;
    float minFontSize = 10.0f;
    float lineSpacing = 1.0f;
    Color outlineColor = Colors::black;
    float outlineWidth = 0.0f;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 shadowOffset{0.0f, 0.0f};

    void SetText(std::string value) { text = std::move(value); }

    // [SECTION] Measurement (canvas units)
    /// The width of the text on one line at fontSize.
    float PreferredWidth() const;
    /// The height of the text at fontSize, wrapped to the current width when wrap is on.
    float PreferredHeight() const;
    /// The size the text is drawn at in its current rectangle (after best fit).
    float DrawnFontSize() const;

    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;

private:
    Font* ResolvedFont() const;
    /// The text laid out, fitted and aligned in `rect`; kept until something it
    /// depends on changes (a best fit lays the text out a dozen times).
    const TextLayout& LaidOut(const Font& face, const Rect& rect) const;

    struct LayoutKey {
        const Font* font = nullptr;
        std::string text;
        Rect box{Vector2(0.0f), Vector2(-1.0f)};
        float fontSize = 0.0f, minFontSize = 0.0f, lineSpacing = 0.0f;
        bool wrap = false, bestFit = false;
        TextAnchor alignment = TextAnchor::MiddleCenter;
    };
    bool LayoutIsCurrent(const Font& face, const Rect& rect) const;
    mutable LayoutKey _layoutKey;
    mutable TextLayout _layout;
};

/// Adds laid-out glyphs as distance-field quads: `edge` below Font::kEdgeValue
/// thickens the letters (outlines), `offset` moves them (shadows).
void AddGlyphQuads(UiMesh& mesh, Font& font, const TextLayout& layout, const Color& color,
                   float edge, const Vector2& offset);
/// Draws a laid-out text with the optional shadow and outline under it.
void AddStyledText(UiMesh& mesh, Font& font, const TextLayout& layout, const Color& color,
                   const Color& outlineColor, float outlineWidth, const Color& shadowColor,
                   const Vector2& shadowOffset);

}  // namespace engine
