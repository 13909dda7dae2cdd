/*
 * Holds triangle geometry and raises a version number with each change to vertices, colours,
 * normals or indices, which is how holders of a copy notice that it is stale.
 */
#include "platform/render/mesh.h"

#include <glm/geometric.hpp>

namespace engine {

void Mesh::SetVertices(std::vector<Vertex> vertices) {
    _vertices = std::move(vertices);
    // Only the bounds follow new vertices automatically; normals are kept as given until
    // RecalculateNormals is called.
    RecalculateBounds();
    ++_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    ++_version;
}

void Mesh::SetSubMeshCount(int count) {
    // At least one submesh always remains. Shrinking discards the indices of the submeshes cut
    // off.
    _subMeshes.resize(size_t(count < 1 ? 1 : count));
    ++_version;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles, int subMesh) {
    // Growing raises the version once more, which is harmless because only a difference matters.
    // Submeshes skipped over stay empty.
    if (subMesh >= SubMeshCount()) SetSubMeshCount(subMesh + 1);
    _subMeshes[size_t(subMesh)] = std::move(triangles);
    ++_version;
}

std::vector<uint32_t> Mesh::AllTriangles() const {
    std::vector<uint32_t> all;
    all.reserve(IndexCount());
    for (const auto& triangles : _subMeshes)
        all.insert(all.end(), triangles.begin(), triangles.end());
    return all;
}

size_t Mesh::IndexCount() const {
    size_t count = 0;
    for (const auto& triangles : _subMeshes) count += triangles.size();
    return count;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starts from a real vertex, not from zero, so that the box of a mesh far from the origin does
    // not stretch to it.
    Vector3 min = _vertices.front().position;
    Vector3 max = min;
    for (const Vertex& vertex : _vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    _bounds = Bounds::FromMinMax(min, max);
}

// Indices must fit the current vertices, since they are used directly.
void Mesh::RecalculateNormals() {
    for (Vertex& vertex : _vertices) vertex.normal = Vector3(0.0f);
    for (const auto& triangles : _subMeshes) {
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            Vertex& a = _vertices[triangles[i]];
            Vertex& b = _vertices[triangles[i + 1]];
            Vertex& c = _vertices[triangles[i + 2]];
            // Clockwise front faces (left-handed): (b - a) x (c - a) points out.
            const Vector3 normal = glm::cross(b.position - a.position, c.position - a.position);
            // Left unnormalised, the cross product is twice the triangle's area long: legs of 2
            // and 3 at a right angle add a vector of length 6, so big triangles weigh more.
            a.normal += normal;
            b.normal += normal;
            c.normal += normal;
        }
    }
    for (Vertex& vertex : _vertices) {
        const float length = glm::length(vertex.normal);
        vertex.normal = length > 0.0f ? vertex.normal / length : Vec3::up;
    }
    ++_version;
}

}  // namespace engine
