/*
 * Turns image files, encoded bytes or raw RGBA into textures whose pixels are kept in CPU memory.
 * Load reads a file and hands the bytes to Decode, which unpacks them and goes through FromPixels
 * to SetPixels, the one place here that changes size, pixels and version. Decode and Load report
 * failure as null, with a message if the caller passed a string for it.
 */
#include "platform/render/texture.h"

#include <cassert>
#include <cstdint>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

namespace engine {

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_shared<Texture>();
    texture->SetPixels(width, height, std::move(rgba));
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [error](std::string problem) {
        if (error) *error = std::move(problem);
        return nullptr;
    };
    // The decoder takes its length as an int.
    if (bytes.size() > size_t(INT32_MAX)) return fail("not an image: larger than 2 GB");
    const int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The size first, from the header: a small file may claim an image of gigabytes.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        return fail(std::string("cannot read image (") + stbi_failure_reason() + ")");
    }
    if (width > kMaxSize || height > kMaxSize) {
        return fail("image of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels, larger than " + std::to_string(kMaxSize) + " on a side");
    }
    // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
    // count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!data) return fail(std::string("cannot read image (") + stbi_failure_reason() + ")");
    std::vector<uint8_t> pixels(data, data + size_t(width) * size_t(height) * 4);
    stbi_image_free(data);
    return FromPixels(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    // Stands when the file cannot be opened; otherwise Decode replaces it with its own reason.
    std::string problem = "cannot be read";
    TexturePtr texture;
    if (in) {
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        texture = Decode(bytes, &problem);
    }
    if (!texture) {
        if (error) *error = file.string() + ": " + problem;
        return nullptr;
    }
    texture->name = file.stem().string();
    return texture;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Colors::clear;
    // Rows lie one after another, 4 bytes a pixel: at width 4, pixel (1, 2) starts at byte (2 * 4
    // + 1) * 4 = 36.
    const uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    return Colors::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    assert(width >= 0 && height >= 0 && rgba.size() == size_t(width) * size_t(height) * 4);
    // Where asserts are compiled out, a mismatched array leaves an empty 0 x 0 texture, so size
    // and pixels always agree.
    if (rgba.size() != size_t(width) * size_t(height) * 4) {
        width = height = 0;
        rgba.clear();
    }
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    // Raised on every call, even for equal pixels, so a holder of an older number can tell its
    // copy is stale.
    ++_version;
}

}  // namespace engine
