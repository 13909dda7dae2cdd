/*
 * Index counting, bounds and the consistency check of a plain mesh. The check compares array sizes
 * first, then goes through the submeshes in order, and returns the first problem it meets.
 */
#include "fracture/geometry/mesh_data.h"

#include <algorithm>

size_t MeshData::IndexCount() const {
    size_t count = 0;
    for (const auto& submesh : submeshes) count += submesh.size();
    return count;
}

void MeshData::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it.
    glm::vec3 min = positions[0];
    glm::vec3 max = positions[0];
    for (const glm::vec3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bounds = BoundingBox::FromMinMax(min, max);
}

std::string MeshData::Validate() const {
    const size_t count = positions.size();
    const std::string vertices = " entries for " + std::to_string(count) + " vertices";
    if (normals.size() != count) return "normals: " + std::to_string(normals.size()) + vertices;
    if (uvs.size() != count) return "uvs: " + std::to_string(uvs.size()) + vertices;
    for (size_t s = 0; s < submeshes.size(); ++s) {
        const std::string name = "submeshes[" + std::to_string(s) + "]";
        if (submeshes[s].size() % 3 != 0) {
            return name + ": " + std::to_string(submeshes[s].size()) +
                   " indices, not a whole number of triangles";
        }
        // Indices are unsigned, so testing the largest covers the whole list: with 4 vertices, 3
        // passes and 4 fails. An empty submesh yields end(), which must not be dereferenced.
        const auto largest = std::max_element(submeshes[s].begin(), submeshes[s].end());
        if (largest != submeshes[s].end() && *largest >= count) {
            return name + ": index " + std::to_string(*largest) + " of " + std::to_string(count) +
                   " vertices";
        }
    }
    return {};
}
