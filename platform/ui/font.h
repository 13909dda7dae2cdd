#pragma once
// Font: a TrueType or OpenType (CFF) face read with stb_truetype, measured
// at any size and drawn from one glyph atlas per font. The atlas holds signed
// distance fields rendered at kAtlasEmPixels, so one atlas serves every text
// size and scale animation crisply and gives outlines for free. Glyphs enter
// the atlas the first time they are drawn; measuring needs no atlas.
//
// Sizes are em sizes: a font size of 40 makes the em square 40 units tall.
// Loaded from "Fonts/<name>" (.otf or .ttf) under content/resources.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace engine {

class Font {
public:
    static constexpr float kAtlasEmPixels = 48.0f;
    /// How far, in atlas pixels, the distance field reaches beyond a glyph's outline.
    static constexpr int kAtlasSpread = 6;
    /// Value of the field on the outline, 0–1 (inside is greater).
    static constexpr float kEdgeValue = 128.0f / 255.0f;

    /// A glyph's quad and atlas rectangle, at an em size of 1 (multiply by the font size).
    struct Glyph {
        Vector2 offset{0.0f};  // bottom-left corner from the pen position on the baseline
        Vector2 size{0.0f};    // 0 for glyphs without ink (space)
        Vector2 uvMin{0.0f};
        Vector2 uvMax{0.0f};
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// A face from the bytes of a font file; null with a message on failure.
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, std::string name,
                                           std::string* error);
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string* error);
    /// The game's default face, "Fonts/LeagueSpartan-Bold" (null when the content lacks it).
    static const std::shared_ptr<Font>& Default();

    const std::string& Name() const { return _name; }

    // [SECTION] Metrics (em size 1; multiply by the font size)
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }  // negative: below the baseline
    float LineHeight() const { return _ascent - _descent + _lineGap; }
    float Advance(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;
    bool HasGlyph(uint32_t codepoint) const;

    // [SECTION] Atlas (drawing only)
    /// The glyph's quad and atlas place, rendering it into the atlas on first use;
    /// null when the atlas is full.
    const Glyph* GetGlyph(uint32_t codepoint);
    /// The atlas texture (white, the field in alpha) with every glyph asked for so far.
    const TexturePtr& Atlas();

private:
    Font() = default;
    bool PlaceInAtlas(int width, int height, int& x, int& y);

    struct Face;
    std::unique_ptr<Face> _face;
    std::string _name;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    float _unitsToEm = 0.0f;

    std::unordered_map<uint32_t, Glyph> _glyphs;
    std::vector<uint8_t> _atlasPixels;  // RGBA, top row first
    TexturePtr _atlas;
    bool _atlasDirty = false;
    bool _atlasFullReported = false;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;  // the shelf packer's cursor
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
