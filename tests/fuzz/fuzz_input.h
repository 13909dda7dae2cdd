#pragma once
// What the fuzz targets share: the entry point libFuzzer calls, and where the
// shipped content is (the scene target resolves prefabs, meshes and materials
// there, as the game does).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The content folder: $RIDGEFIRE_CONTENT_DIR, else the one the build made.
inline std::filesystem::path ContentDir() {
    if (const char* dir = std::getenv("RIDGEFIRE_CONTENT_DIR"); dir && *dir) return dir;
    return RIDGEFIRE_FUZZ_CONTENT_DIR;
}

/// A target found a fault: abort, so libFuzzer keeps the input (and the
/// regression replay fails).
[[noreturn]] inline void Fault() { std::abort(); }

}  // namespace fuzz
