/*
 * Lays out a label, caches the result and emits it as up to three layers of glyph quads.
 * PopulateMesh resolves the font, asks LaidOut for the fitted and aligned glyphs, and hands them
 * to AddStyledText, which calls AddGlyphQuads once per layer. The cached layout is shared with
 * DrawnFontSize, while the preferred sizes are measured afresh at the full fontSize.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/content/resource_field.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh.h"

namespace engine {

RIDGEFIRE_COMPONENT(Text, RF_FIELD(color), RF_FIELD(raycastTarget), RF_FIELD(text), RF_FIELD(font),
                    RF_FIELD(fontSize), RF_FIELD(alignment), RF_FIELD(wrap), RF_FIELD(bestFit),
                    RF_FIELD(minFontSize), RF_FIELD(lineSpacing), RF_FIELD(outlineColor),
                    RF_FIELD(outlineWidth), RF_FIELD(shadowColor), RF_FIELD(shadowOffset));

namespace {

/// The field value `width` units outside the outline, for a text of `fontSize`.
float EdgeOutside(float width, float fontSize) {
    if (fontSize <= 0.0f) return Font::kEdgeValue;
    const float atlasPixels = width / fontSize * Font::kAtlasEmPixels;
    // How much the field drops per atlas pixel: a spread of 8 gives 128 / 8 / 255, about 0.063.
    // The floor of 0.02 below stops a wide outline from pushing the threshold to zero or less.
    const float perPixel = 128.0f / float(Font::kAtlasSpread) / 255.0f;
    return std::max(Font::kEdgeValue - atlasPixels * perPixel, 0.02f);
}

}  // namespace

void AddGlyphQuads(UiMesh& mesh, Font& font, const TextLayout& layout, const Color& color,
                   float edge, const Vector2& offset) {
    const TexturePtr& atlas = font.Atlas();
    for (const TextLayout::PlacedGlyph& placed : layout.glyphs) {
        const Font::Glyph* glyph = font.GetGlyph(placed.codepoint);
        // Glyphs without an area, such as spaces, need no quad; the pen positions are already set,
        // so skipping one shifts nothing.
        if (!glyph || glyph->size.x <= 0.0f) continue;
        // Glyph metrics are fractions of an em: an offset of 0.1 at size 40 is 4 canvas units. The
        // layout's size is used, as best fit may have made it smaller than fontSize.
        const Vector2 lo = placed.pen + offset + glyph->offset * layout.fontSize;
        const Vector2 hi = lo + glyph->size * layout.fontSize;
        auto corner = [&](float x, float y, float u, float v) {
            UiVertex vertex;
            vertex.position = Vector3(x, y, 0.0f);
            vertex.uv = Vector2(u, v);
            vertex.color = color;
            vertex.shape = Vector3(edge, 0.0f, 0.0f);
            vertex.shade = float(UiShade::Glyph);
            return vertex;
        };
        const UiVertex corners[4] = {corner(lo.x, lo.y, glyph->uvMin.x, glyph->uvMin.y),
                                     corner(lo.x, hi.y, glyph->uvMin.x, glyph->uvMax.y),
                                     corner(hi.x, hi.y, glyph->uvMax.x, glyph->uvMax.y),
                                     corner(hi.x, lo.y, glyph->uvMax.x, glyph->uvMin.y)};
        mesh.AddQuad(corners, TexturePtr(), atlas);
    }
    font.Atlas();  // brings the atlas's pixels up to date with the glyphs just added
}

void AddStyledText(UiMesh& mesh, Font& font, const TextLayout& layout, const Color& color,
                   const Color& outlineColor, float outlineWidth, const Color& shadowColor,
                   const Vector2& shadowOffset) {
    // The shadow uses this edge too, so an outlined text casts a shadow as thick as its outline.
    const float outlineEdge = outlineWidth > 0.0f ? EdgeOutside(outlineWidth, layout.fontSize)
                                                  : Font::kEdgeValue;
    // Layers go in from back to front: shadow, outline, then the letters.
    if (shadowOffset != Vector2(0.0f) && shadowColor.a > 0.0f) {
        AddGlyphQuads(mesh, font, layout, shadowColor, outlineEdge, shadowOffset);
    }
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        AddGlyphQuads(mesh, font, layout, outlineColor, outlineEdge, Vector2(0.0f));
    }
    AddGlyphQuads(mesh, font, layout, color, Font::kEdgeValue, Vector2(0.0f));
}

Font* Text::ResolvedFont() const { return font ? font.get() : Font::Default().get(); }

bool Text::LayoutIsCurrent(const Font& face, const Rect& rect) const {
    const LayoutKey& k = _layoutKey;
    // Every input that affects glyph placement must be compared here and stored in LaidOut.
    // Colours, outline and shadow are absent because they only matter when quads are made. The
    // key's initial box has a negative size, which no laid-out rectangle has, so the first call
    // misses.
    return k.font == &face && k.text == text && k.box.min == rect.min && k.box.size == rect.size &&
           k.fontSize == fontSize && k.minFontSize == minFontSize && k.lineSpacing == lineSpacing &&
           k.wrap == wrap && k.bestFit == bestFit && k.alignment == alignment;
}

const TextLayout& Text::LaidOut(const Font& face, const Rect& rect) const {
    if (LayoutIsCurrent(face, rect)) return _layout;
    // Taking the smaller of the two keeps the range valid when fontSize is under the minimum: 8
    // with a minimum of 10 searches from 8 to 8.
    const float size = bestFit ? FitFontSize(face, text, std::min(minFontSize, fontSize), fontSize,
                                             rect.size, wrap, lineSpacing)
                               : fontSize;
    _layout = LayOutText(face, text, size, wrap ? rect.size.x : 0.0f, lineSpacing);
    // Alignment is baked into the cached glyph positions, which is why the key holds the whole box
    // and not just its width.
    AlignText(_layout, rect, alignment);
    _layoutKey = {&face, text, rect, fontSize, minFontSize, lineSpacing, wrap, bestFit, alignment};
    return _layout;
}

float Text::PreferredWidth() const {
    const Font* face = ResolvedFont();
    // Leaves the rectangle out of it, so a layout group can set the width from this value without
    // the result feeding back.
    return face ? LayOutText(*face, text, fontSize, 0.0f, lineSpacing).size.x : 0.0f;
}

float Text::PreferredHeight() const {
    const Font* face = ResolvedFont();
    if (!face) return 0.0f;
    const RectTransform* rt = GetComponent<RectTransform>();
    // Uses the width from the last layout; 0 means no wrapping.
    const float width = wrap && rt ? rt->Width() : 0.0f;
    return LayOutText(*face, text, fontSize, width, lineSpacing).size.y;
}

float Text::DrawnFontSize() const {
    const Font* face = ResolvedFont();
    const RectTransform* rt = GetComponent<RectTransform>();
    // Passes the element's own rectangle, so drawing in the same one reuses this layout.
    return face && rt ? LaidOut(*face, rt->rect()).fontSize : fontSize;
}

void Text::PopulateMesh(UiMesh& mesh, const Rect& rect) {
    Font* face = ResolvedFont();
    if (!face || text.empty()) return;
    // LaidOut returns a reference to the member cache, which stays unchanged while the layers are
    // added.
    AddStyledText(mesh, *face, LaidOut(*face, rect), color, outlineColor, outlineWidth, shadowColor,
                  shadowOffset);
}

}  // namespace engine
