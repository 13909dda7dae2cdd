/*
 * Turns the bytes of a font file into a measurable face and a glyph atlas filled on demand.
 * Loading checks the table directory first, then takes the metrics and creates a transparent
 * atlas. Measuring reads the face alone, while asking for a new glyph flattens its outline,
 * reserves a place and writes its distance field into the pixel buffer. The texture catches up
 * when the atlas is next requested, so a caller gets its glyphs first and the texture afterwards.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include <stb/stb_truetype.h>

#include "platform/content/resources.h"
#include "platform/log.h"
#include "platform/ui/glyph_distance_field.h"

namespace engine {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;
constexpr int kGlyphGap = 1;  // empty pixels between atlas cells, against bilinear bleeding

const bool registered = Resources::RegisterLoader<Font>(
    "Font", {".otf", ".ttf"}, [](const ResourceSource& source) {
        std::string error;
        FontPtr font = Font::FromBytes(source.ReadBytes(), source.Path(), &error);
        if (!font) source.Fail(error);
        return font;
    });

// The first byte is the most significant: 0x03 0xE8 gives 1000. Nothing is bounds-checked here, so
// the caller makes sure that at + size lies inside the bytes.
uint32_t ReadBigEndian(const std::vector<uint8_t>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | bytes[at + size_t(i)];
    return value;
}

/// Empty when the face at `offset` is whole: its table directory and every
/// table lie inside the file, and its em square is a sane size. stb_truetype
/// reads tables where the directory says, without checking, so a truncated
/// file would be read past its end.
std::string FaceProblem(const std::vector<uint8_t>& bytes, size_t offset) {
    constexpr size_t kHeaderBytes = 12, kRecordBytes = 16;
    if (offset + kHeaderBytes > bytes.size()) return "truncated (no table directory)";
    const size_t tables = ReadBigEndian(bytes, offset + 4, 2);
    // With 10 tables at offset 0 the directory ends at 12 + 10 × 16 = 172, so a shorter file stops
    // here before any record is read.
    if (offset + kHeaderBytes + tables * kRecordBytes > bytes.size()) {
        return "truncated (the table directory runs past the end)";
    }
    constexpr uint64_t kHeadBytes = 54;
    std::optional<size_t> head;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = offset + kHeaderBytes + i * kRecordBytes;
        // Held in 64 bits so that the sum of two 32-bit values cannot wrap round and pass the size
        // check.
        const uint64_t start = ReadBigEndian(bytes, record + 8, 4);
        const uint64_t length = ReadBigEndian(bytes, record + 12, 4);
        const std::string tag(bytes.begin() + ptrdiff_t(record), bytes.begin() + ptrdiff_t(record + 4));
        if (start + length > bytes.size()) return "truncated (table '" + tag + "' runs past the end)";
        // A shorter table leaves head unset, which keeps the read at byte 18 below inside the
        // table.
        if (tag == "head" && length >= kHeadBytes) head = size_t(start);
    }
    if (!head) return "no whole 'head' table";
    const uint32_t unitsPerEm = ReadBigEndian(bytes, *head + 18, 2);
    if (unitsPerEm < 16 || unitsPerEm > 16384) {
        return "an em square of " + std::to_string(unitsPerEm) + " units (expected 16 to 16384)";
    }
    return {};
}

/// The glyph's outline as closed polylines in field pixels (y down, from the
/// field's top-left corner at `origin` in stb's pixel space), curves flattened.
std::vector<std::vector<Vector2>> FlattenedOutline(const stbtt_fontinfo& info, int codepoint,
                                                   float scale, const Vector2& origin) {
    constexpr int kQuadraticSteps = 6;
    constexpr int kCubicSteps = 8;
    std::vector<std::vector<Vector2>> contours;
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetCodepointShape(&info, codepoint, &vertices);
    // Scales font units to pixels, flips y and shifts to the field's corner: with origin (-6, -40)
    // the glyph's origin on the baseline lands at (6, 40).
    auto toField = [&](float x, float y) { return Vector2(x * scale, -y * scale) - origin; };
    Vector2 pen(0.0f);
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        const Vector2 to = toField(v.x, v.y);
        if (v.type == STBTT_vmove || contours.empty()) contours.emplace_back();
        std::vector<Vector2>& contour = contours.back();
        if (v.type == STBTT_vcurve) {
            const Vector2 c = toField(v.cx, v.cy);
            // The curve's start is already in the contour and the shared push below adds its end,
            // so this adds five inner points for six segments.
            for (int k = 1; k < kQuadraticSteps; ++k) {
                const float t = float(k) / kQuadraticSteps, u = 1.0f - t;
                contour.push_back(u * u * pen + 2.0f * u * t * c + t * t * to);
            }
        } else if (v.type == STBTT_vcubic) {
            const Vector2 c0 = toField(v.cx, v.cy), c1 = toField(v.cx1, v.cy1);
            for (int k = 1; k < kCubicSteps; ++k) {
                const float t = float(k) / kCubicSteps, u = 1.0f - t;
                contour.push_back(u * u * u * pen + 3.0f * u * u * t * c0 + 3.0f * u * t * t * c1 +
                                  t * t * t * to);
            }
        }
        contour.push_back(to);
        pen = to;
    }
    stbtt_FreeShape(&info, vertices);
    return contours;
}

}  // namespace

struct Font::Face {
    std::vector<uint8_t> bytes;  // stb_truetype reads from them for the life of the face
    stbtt_fontinfo info{};
};

// Defined here, where Face is complete, since the unique_ptr needs the whole type to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string name,
                                      std::string* error) {
    std::shared_ptr<Font> font(new Font());
    font->_face = std::make_unique<Face>();
    // The bytes settle in the face before data is taken, because info keeps that pointer; resizing
    // the vector later would leave it dangling.
    font->_face->bytes = std::move(bytes);
    font->_name = std::move(name);
    const unsigned char* data = font->_face->bytes.data();
    const std::vector<uint8_t>& file = font->_face->bytes;
    // The first font of a collection, or the file's own: stb reads 16 bytes to tell.
    const int offset = file.size() < 16 ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0) {
        if (error) *error = "not a TrueType or OpenType font";
        return nullptr;
    }
    if (const std::string problem = FaceProblem(file, size_t(offset)); !problem.empty()) {
        if (error) *error = "not a whole TrueType or OpenType font: " + problem;
        return nullptr;
    }
    if (!stbtt_InitFont(&font->_face->info, data, offset)) {
        if (error) *error = "not a TrueType or OpenType font";
        return nullptr;
    }
    const stbtt_fontinfo& info = font->_face->info;
    // This is 1 / units per em: with 1000 units an ascent of 750 becomes 0.75, or 30 canvas units
    // at font size 40.
    font->_unitsToEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->_ascent = float(ascent) * font->_unitsToEm;
    font->_descent = float(descent) * font->_unitsToEm;
    font->_lineGap = float(lineGap) * font->_unitsToEm;
    font->_atlasPixels.assign(size_t(kAtlasWidth) * kAtlasHeight * 4, 0);
    // Colour stays white and only alpha changes later, so filtering between texels cannot darken a
    // glyph's edge.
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
    // While the pointer is null each call tries the load again; once set, it is kept until the
    // program ends.
    if (!face) face = Resources::Load<Font>("Fonts/LeagueSpartan-Bold");
    return face;
}

float Font::Advance(uint32_t codepoint) const {
    int advance = 0, leftBearing = 0;
    // A codepoint the face lacks maps to glyph 0, so it is measured as the missing-glyph shape.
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
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&_face->info, int(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    Glyph glyph;
    // A space has an empty box: it takes no atlas room and is cached with zero size, so it works
    // even when the atlas is full.
    if (x1 > x0 && y1 > y0) {
        // stb's pixel space has y down from the baseline; the field reaches kAtlasSpread past the box.
        const int xOffset = x0 - kAtlasSpread, yOffset = y0 - kAtlasSpread;
        const int width = x1 - x0 + 2 * kAtlasSpread, height = y1 - y0 + 2 * kAtlasSpread;
        // A place first: a glyph too big for the atlas (a damaged font may
        // claim one of thousands of pixels) gets no field computed at all.
        int x = 0, y = 0;
        if (!PlaceInAtlas(width, height, x, y)) {
            // The failure is not cached, so the same codepoint tries for a place again on its next
            // call; the flag keeps the warning to one per font.
            if (!_atlasFullReported) {
                Log::Warning("font " + _name + ": glyph atlas full; further new glyphs are not drawn");
                _atlasFullReported = true;
            }
            return nullptr;
        }
        const std::vector<uint8_t> field = GlyphDistanceField(
            FlattenedOutline(_face->info, int(codepoint), scale, Vector2(float(xOffset), float(yOffset))),
            width, height, float(kAtlasSpread));
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                _atlasPixels[(size_t(y + row) * kAtlasWidth + size_t(x + column)) * 4 + 3] =
                    field[size_t(row) * size_t(width) + size_t(column)];
            }
        }
        _atlasDirty = true;
        // With a box from y0 = -34 to y1 = 0 the field starts at -40 and is 46 high, so offset.y
        // is -6 / 48 = -0.125, the spread below the baseline.
        glyph.offset = Vector2(float(xOffset), -float(yOffset + height)) / kAtlasEmPixels;
        glyph.size = Vector2(float(width), float(height)) / kAtlasEmPixels;
        // Texture rows are stored top first; v = 0 is the bottom row.
        glyph.uvMin = Vector2(float(x) / kAtlasWidth, 1.0f - float(y + height) / kAtlasHeight);
        // A 64 by 64 cell at (0, 0) spans u from 0 to 0.0625 and v from 0.875 to 1.
        glyph.uvMax = Vector2(float(x + width) / kAtlasWidth, 1.0f - float(y) / kAtlasHeight);
    }
    // Entries are never removed and the map does not move its elements when it grows, so the
    // pointer stays valid as long as the font.
    return &_glyphs.emplace(codepoint, glyph).first->second;
}

const TexturePtr& Font::Atlas() {
    // Uploading here rather than in GetGlyph lets many new glyphs share one upload.
    if (_atlasDirty) {
        _atlas->SetPixels(kAtlasWidth, kAtlasHeight, _atlasPixels);
        _atlasDirty = false;
    }
    return _atlas;
}

bool Font::PlaceInAtlas(int width, int height, int& x, int& y) {
    if (width > kAtlasWidth || height > kAtlasHeight) return false;  // would never fit
    // With the cursor at 1000 a cell 30 wide needs 1031 of 1024 pixels, so a new shelf starts
    // below the tallest cell of the old one.
    if (_shelfX + width + kGlyphGap > kAtlasWidth) {
        _shelfX = 0;
        _shelfY += _shelfHeight + kGlyphGap;
        _shelfHeight = 0;
    }
    // x and y are written only past this check, so they mean nothing after a false result.
    if (_shelfY + height > kAtlasHeight) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + kGlyphGap;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

}  // namespace engine
