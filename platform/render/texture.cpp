/*
 * Keeps an image as packed RGBA bytes, four per pixel, and decodes image files through stb_image.
 * Load goes through FromPixels to SetPixels, which changes size, pixels and version together.
 */
#include "platform/render/texture.h"

#include <cassert>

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

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string* error) {
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds; channels receives the
    // file's own count.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        if (error) *error = file.string() + ": cannot read image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + size_t(width) * size_t(height) * 4);
    stbi_image_free(data);
    auto texture = FromPixels(width, height, std::move(pixels));
    texture->name = file.stem().string();
    return texture;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Colors::clear;
    // At width 4, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    const uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    return Colors::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    assert(width >= 0 && height >= 0 && rgba.size() == size_t(width) * size_t(height) * 4);
    // Builds with NDEBUG drop the assert, so a mismatched buffer becomes an empty 0 by 0 texture
    // here.
    if (rgba.size() != size_t(width) * size_t(height) * 4) {
        width = height = 0;
        rgba.clear();
    }
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    ++_version;
}

}  // namespace engine
