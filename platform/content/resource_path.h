#pragma once
// Resource paths name files below content/resources/ ("Prefabs/Bullets/bullet-classic"):
// relative, '/'-separated, without extension. Nothing a path says may lead
// out of that folder or name the same file two ways.

#include <string>
#include <string_view>

namespace engine {

/// Why a path is refused (absolute, "..", ".", an empty segment, a backslash,
/// a NUL), or "" when it is a plain relative path.
std::string ResourcePathProblem(std::string_view path);

}  // namespace engine
