#pragma once
// Saving frames as PNG files: --screenshot FILE and the F12 key.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Writes RGBA pixels (top row first) as an opaque PNG, through a temporary
/// file and a rename so no half-written image is left. False with a message.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba, std::string* error);

/// "<dataDir>/screenshots/ridgefire-YYYYMMDD-HHMMSS.png" for the local time
/// `when`, with "-2", "-3"... added while such a file exists.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dataDir, std::time_t when);

}  // namespace engine
