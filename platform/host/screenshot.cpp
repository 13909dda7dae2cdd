/*
 * Turns RGBA pixels into a PNG file and picks unused names for screenshots. WritePng encodes
 * wholly in memory, writes a temporary file and then renames it; NextScreenshotPath only chooses a
 * name, and the folder is made by WritePng.
 */
#include "platform/host/screenshot.h"

#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// stb hands over the PNG in one or more pieces; context is the vector that gathers them in order.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba, std::string* error) {
    // A 2 × 2 image needs exactly 16 bytes. Widening to size_t before multiplying avoids int
    // overflow.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        if (error) *error = "no image to write";
        return false;
    }
    std::vector<uint8_t> opaque = rgba;
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(&Append, &png, width, height, 4, opaque.data(), width * 4)) {
        if (error) *error = "cannot encode the PNG";
        return false;
    }
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // "a.png" is written as "a.png.part" in the same folder, so the rename does not cross file
    // systems.
    const std::filesystem::path temporary = file.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        if (!out) {
            if (error) *error = "cannot write " + file.string();
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, file, renameError);
    if (renameError) {
        if (error) *error = "cannot write " + file.string() + ": " + renameError.message();
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& dataDir, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path folder = dataDir / "screenshots";
    std::filesystem::path candidate = folder / ("ridgefire-" + std::string(stamp) + ".png");
    // The first name has no number, so a second shot in the same second gets "-2".
    for (int n = 2; std::filesystem::exists(candidate); ++n) {
        candidate = folder / ("ridgefire-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return candidate;
}

}  // namespace engine
