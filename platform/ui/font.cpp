#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "platform/content/resources.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;
constexpr int kGlyphGap = 1;  // empty pixels between atlas cells, against bilinear bleeding

const bool registered = Resources::RegisterLoader<Font>(
    "Font", {".otf", ".ttf"}, [](const ResourceSource& source) {
        std::string error;
        FontPtr font = Font::FromBytes(source.ReadBytes(), source.Path(), &error);
        if (!font) source.Fail(source.DisplayName() + ": " + error);
        return font;
    });

}  // namespace

struct Font::Face {
    std::vector<uint8_t> bytes;  // stb_truetype reads from them for the life of the face
    stbtt_fontinfo info{};
};

Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string name,
                                      std::string* error) {
    std::shared_ptr<Font> font(new Font());
    font->_face = std::make_unique<Face>();
    font->_face->bytes = std::move(bytes);
    font->_name = std::move(name);
    const unsigned char* data = font->_face->bytes.data();
    const int offset = font->_face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->_face->info, data, offset)) {
        if (error) *error = "not a TrueType or OpenType font";
        return nullptr;
    }
    const stbtt_fontinfo& info = font->_face->info;
    font->_unitsToEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->_ascent = float(ascent) * font->_unitsToEm;
    font->_descent = float(descent) * font->_unitsToEm;
    font->_lineGap = float(lineGap) * font->_unitsToEm;
    font->_atlasPixels.assign(size_t(kAtlasWidth) * kAtlasHeight * 4, 0);
    for (size_t i = 0; i < font->_atlasPixels.size(); i += 4) {
        font->_atlasPixels[i] = font->_atlasPixels[i + 1] = font->_atlasPixels[i + 2] = 255;
    }
    font->_atlas = Texture::FromPixels(kAtlasWidth, kAtlasHeight, font->_atlasPixels);
    font->_atlas->name = font->_name + " atlas";
    font->_atlas->mipmaps = false;
    return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot read the file";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    FontPtr font = FromBytes(std::move(bytes), file.stem().string(), &problem);
    if (!font && error) *error = file.string() + ": " + problem;
    return font;
}

const std::shared_ptr<Font>& Font::Default() {
    static FontPtr face;  // kept, so labels do not look the face up every frame
    if (!face) face = Resources::Load<Font>("Fonts/LeagueSpartan-Bold");
    return face;
}

float Font::Advance(uint32_t codepoint) const {
    int advance = 0, leftBearing = 0;
    stbtt_GetCodepointHMetrics(&_face->info, int(codepoint), &advance, &leftBearing);
    return float(advance) * _unitsToEm;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    return float(stbtt_GetCodepointKernAdvance(&_face->info, int(left), int(right))) * _unitsToEm;
}

bool Font::HasGlyph(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&_face->info, int(codepoint)) != 0;
}

const Font::Glyph* Font::GetGlyph(uint32_t codepoint) {
    if (auto found = _glyphs.find(codepoint); found != _glyphs.end()) return &found->second;
    const float scale = stbtt_ScaleForMappingEmToPixels(&_face->info, kAtlasEmPixels);
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    unsigned char* field = stbtt_GetCodepointSDF(&_face->info, scale, int(codepoint), kAtlasSpread,
                                                 128, 128.0f / float(kAtlasSpread), &width,
                                                 &height, &xOffset, &yOffset);
    Glyph glyph;
    if (field && width > 0 && height > 0) {
        int x = 0, y = 0;
        if (!PlaceInAtlas(width, height, x, y)) {
            stbtt_FreeSDF(field, nullptr);
            if (!_atlasFullReported) {
                Log::Warning("font " + _name + ": glyph atlas full; further new glyphs are not drawn");
                _atlasFullReported = true;
            }
            return nullptr;
        }
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                _atlasPixels[(size_t(y + row) * kAtlasWidth + size_t(x + column)) * 4 + 3] =
                    field[row * width + column];
            }
        }
        _atlasDirty = true;
        // stb's offsets are in pixels with y down from the baseline to the top row.
        glyph.offset = Vector2(float(xOffset), -float(yOffset + height)) / kAtlasEmPixels;
        glyph.size = Vector2(float(width), float(height)) / kAtlasEmPixels;
        // Texture rows are stored top first; v = 0 is the bottom row.
        glyph.uvMin = Vector2(float(x) / kAtlasWidth, 1.0f - float(y + height) / kAtlasHeight);
        glyph.uvMax = Vector2(float(x + width) / kAtlasWidth, 1.0f - float(y) / kAtlasHeight);
    }
    if (field) stbtt_FreeSDF(field, nullptr);
    return &_glyphs.emplace(codepoint, glyph).first->second;
}

const TexturePtr& Font::Atlas() {
    if (_atlasDirty) {
        _atlas->SetPixels(kAtlasWidth, kAtlasHeight, _atlasPixels);
        _atlasDirty = false;
    }
    return _atlas;
}

bool Font::PlaceInAtlas(int width, int height, int& x, int& y) {
    if (_shelfX + width + kGlyphGap > kAtlasWidth) {
        _shelfX = 0;
        _shelfY += _shelfHeight + kGlyphGap;
        _shelfHeight = 0;
    }
    if (_shelfY + height > kAtlasHeight || width > kAtlasWidth) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + kGlyphGap;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

}  // namespace engine
