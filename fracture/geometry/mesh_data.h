#pragma once
// A plain triangle mesh: the form in which the fracture core receives a source
// mesh and hands back every fragment. The engine converts its renderable mesh
// (32-byte vertices, one index buffer with submesh ranges) to and from this.
//
// positions, normals and uvs hold one entry per vertex; each submesh is a list
// of triangles, three indices each.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "fracture/geometry/bounding_box.h"

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::vector<uint32_t>> submeshes;
    BoundingBox bounds;

    size_t VertexCount() const { return positions.size(); }
    /// Indices over all submeshes (three per triangle).
    size_t IndexCount() const;

    /// Bounds of all vertices; a mesh without vertices gets an empty box at the origin.
    void RecalculateBounds();

    /// Empty when the mesh can be fractured; otherwise what is wrong, naming the
    /// field ("normals: 3 entries for 4 vertices", "submeshes[0]: index 9 of 4 vertices").
    std::string Validate() const;
};
