#pragma once
// Heightfield: the terrain surface in the terrain's own frame (origin at its
// corner, +x across, +z along, heights up), shared by Terrain's sampling, the
// terrain collider's Bullet shape and the exact queries (module-internal).
//
// Each grid cell is split along the diagonal from (x + 1, z) to (x, z + 1),
// as Bullet's heightfield shape splits it, so sampled heights lie on the
// surface bodies rest on.

#include <memory>
#include <vector>

#include "platform/math.h"

namespace engine::physics_detail {

struct Heightfield {
    int resolution = 0;          // samples per side, at least 2
    Vector3 size{0.0f};          // width (x), height of a sample of 1 (y), length (z)
    std::vector<float> heights;  // in world units, row-major by z: heights[z * resolution + x]
    float minHeight = 0.0f;
    float maxHeight = 0.0f;

    /// From samples in 0–1 (`heights01` must hold resolution² values).
    static std::shared_ptr<const Heightfield> FromNormalized(int resolution, const Vector3& size,
                                                             const std::vector<float>& heights01);

    float CellWidth() const { return size.x / float(resolution - 1); }
    float CellLength() const { return size.z / float(resolution - 1); }
    float Sample(int x, int z) const { return heights[size_t(z) * size_t(resolution) + size_t(x)]; }

    /// Surface height under (x, z), clamped to the field's edges.
    float Height(float x, float z) const;
    /// Upward unit normal of the surface triangle under (x, z).
    Vector3 Normal(float x, float z) const;
    /// The closest surface point; the point itself when it lies below the surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    bool IntersectsSphere(const Vector3& center, float radius) const;

private:
    /// The cell under (x, z): position within it (0–1) and its corner heights.
    struct Cell {
        float u, v;
        float h00, h10, h01, h11;  // h10 is one step along x, h01 along z
    };
    Cell CellAt(float x, float z) const;
    /// Closest surface point among the cells within `reach` of (point.x, point.z).
    Vector3 ClosestInReach(const Vector3& point, float reach, float& distance2) const;
};

}  // namespace engine::physics_detail
