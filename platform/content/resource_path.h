#pragma once
// Resource paths name files below content/resources/ ("Prefabs/Bullets/bullet-classic"):
// relative, '/'-separated, without extension. Nothing a path says may lead
// out of that folder or name the same file two ways.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The longest resource path: far beyond any the content uses.
inline constexpr size_t kMaxResourcePath = 1024;

/// Why a path is refused (absolute, "..", ".", an empty segment, a backslash,
/// a NUL, longer than kMaxResourcePath), or "" when it is a plain relative path.
std::string ResourcePathProblem(std::string_view path);

}  // namespace engine
