#pragma once
// Texture: an RGBA8 image kept on the CPU (the authoritative copy, so GL
// objects can be rebuilt after a lost context) and uploaded by the renderer
// when its version changes. Rows are stored top row first, as image files
// are; texture coordinate (0, 0) is the bottom-left corner of the image.
// The UI draws its sprites from textures too.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    std::string name;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = true;

    /// The largest image side a texture may have, in pixels: what every phone's
    /// GPU takes, and 64 MB of pixels at most.
    static constexpr int kMaxSize = 4096;

    /// An image from pixels (width × height × 4 bytes, top row first).
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    /// The bytes of a PNG, JPEG or TGA file; null with the problem on failure
    /// (not an image, damaged, or larger than kMaxSize on a side).
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes, std::string* error);
    /// A PNG, JPEG or TGA file; null with a message naming the file on failure.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string* error);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    /// The colour at (x, y), y counted from the top row.
    Color GetPixel(int x, int y) const;
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    /// Bumped on every change, so the renderer knows to upload again.
    uint64_t Version() const { return _version; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
