#pragma once
// Vertex colours for the fragments of a vertex-coloured mesh (the baked
// models). The cutting loop keeps positions, normals and uvs only; this puts
// the source's colours back: each fragment vertex on the source's surface
// takes the colour interpolated on the source triangle it lies in (the one
// facing the same way, for flat-shaded models whose faces share corners), and
// cap vertices take white so that the inside material shows as it is.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/render/mesh.h"

class VertexColorTransfer {
public:
    /// Indexes the source's triangles; a source without colours transfers nothing.
    explicit VertexColorTransfer(const engine::Mesh& source);

    bool HasColors() const { return !_colors.empty(); }
    /// Gives `fragment` one colour per vertex; vertices of submesh 0 are looked
    /// up on the source, the others are white.
    void Apply(engine::Mesh& fragment) const;

private:
    struct Triangle {
        engine::Vector3 a, b, c;
        engine::Vector3 normal;  // unit, from the winding
        engine::Color ca, cb, cc;
    };
    engine::Color ColorAt(const engine::Vector3& position, const engine::Vector3& normal) const;
    glm::ivec3 Cell(const engine::Vector3& position) const;
    static int64_t CellKey(const glm::ivec3& cell);

    struct VertexKey {
        engine::Vector3 position, normal;
        bool operator==(const VertexKey&) const = default;
    };
    struct VertexKeyHash {
        size_t operator()(const VertexKey& key) const;
    };

    std::unordered_map<VertexKey, engine::Color, VertexKeyHash> _vertexColors;
    std::vector<Triangle> _triangles;
    std::vector<engine::Color> _colors;
    std::unordered_map<int64_t, std::vector<uint32_t>> _cells;  // triangles by grid cell
    engine::Vector3 _origin{0.0f};
    float _cellSize = 1.0f;
    float _tolerance = 0.0f;  // how far off a source triangle a vertex still lies on it
};
