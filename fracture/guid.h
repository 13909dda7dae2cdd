#pragma once
// New random identifiers in the standard 36-character text form
// ("3f2b8c1e-9d4a-4b6f-8e2d-1a7c5b9e0f34"), used to name the meshes the
// fracture library makes. Drawn from the system's entropy, never from the
// game's seeded Random, so naming never changes a run.

#include <string>

namespace Guid {

/// A version-4 (random) identifier, lower-case hexadecimal.
std::string NewGuid();

}  // namespace Guid
