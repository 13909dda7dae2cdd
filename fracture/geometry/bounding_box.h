#pragma once
// An axis-aligned box given by its centre and size, as meshes report bounds.

#include <glm/glm.hpp>

struct BoundingBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    static BoundingBox FromMinMax(glm::vec3 min, glm::vec3 max) {
        return {(max + min) * 0.5f, max - min};
    }
    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
};
