#pragma once
// One point of a cap triangulation: its planar coordinates, its grid bin for
// the insertion order and its index in the triangulator's input.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

struct TriangulationPoint {
    glm::vec2 coords{0.0f};  // normalised to the unit square before triangulating
    int32_t bin = 0;
    int32_t index = 0;

    /// "{coords} -> {bin}".
    std::string ToString() const;
};
