#pragma once
// Mesh: triangle geometry shared by rendering, physics (convex colliders) and
// the fracture library. The CPU copy is authoritative; the renderer uploads it
// (32-byte interleaved vertices, 32-bit indices) when it changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bounds.h"
#include "platform/math.h"

namespace engine {

/// The interleaved vertex: position, normal, texture coordinate (32 bytes).
struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f};
    Vector2 uv{0.0f};
};
static_assert(sizeof(Vertex) == 32);

class Mesh {
public:
    std::string name;

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    /// Replaces the vertices (indices must be set again if they no longer fit).
    void SetVertices(std::vector<Vertex> vertices);
    /// Per-vertex colour (optional; empty means white), used by vertex-coloured materials.
    const std::vector<Color>& Colors() const { return _colors; }
    void SetColors(std::vector<Color> colors);

    int SubMeshCount() const { return int(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    /// Triangle list of one submesh (indices into the vertices); one material slot each.
    const std::vector<uint32_t>& Triangles(int subMesh) const {
        return _subMeshes[size_t(subMesh)];
    }
    void SetTriangles(std::vector<uint32_t> triangles, int subMesh = 0);
    /// All submeshes' indices concatenated in submesh order.
    std::vector<uint32_t> AllTriangles() const;
    size_t IndexCount() const;

    const Bounds& GetBounds() const { return _bounds; }
    void RecalculateBounds();
    /// Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();

    /// Bumped on every change, so the renderer knows to upload again.
    uint64_t Version() const { return _version; }

private:
    std::vector<Vertex> _vertices;
    std::vector<Color> _colors;
    std::vector<std::vector<uint32_t>> _subMeshes{1};
    Bounds _bounds;
    uint64_t _version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
