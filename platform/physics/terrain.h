#pragma once
// Terrain: a heightfield of `heightmapResolution` × `heightmapResolution`
// samples spread over `size.x` (along +x) by `size.z` (along +z) from the
// object's position, each sample 0–1 of `size.y` high. `heights` is row-major
// by z: heights[z * resolution + x]. Only the position of the transform applies
// (no rotation, no scale). With no heights the terrain is flat; heights of the
// wrong count log an error naming the object and leave it flat. Content must
// keep to 2 … kMaxResolution samples a side, heights 0–1 (none or resolution²
// of them) and sizes within kMaxSize: a load refuses anything else, since a
// product of finite values (a height of 2e30 of a size of 1e10) would be
// infinite on the ground.
//
// A TerrainCollider on the same object collides with this surface.

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

template <class T> struct ComponentRegistration;

namespace physics_detail {
struct Heightfield;
}  // namespace physics_detail

class Terrain final : public Component {
public:
    static constexpr int kMaxResolution = 4097;
    /// The largest extent along any axis, in metres: as far as meshes reach.
    static constexpr float kMaxSize = 1.0e6f;

    Terrain();
    ~Terrain() override;

    // [SECTION] Authored settings ("heightmapResolution", "size", "heights")
    int HeightmapResolution() const { return _heightmapResolution; }
    const Vector3& Size() const { return _size; }
    const std::vector<float>& Heights() const { return _heights; }
    /// Replaces the samples (0–1, resolution² of them, resolution ≥ 2).
    void SetHeights(int resolution, std::vector<float> heights);
    void SetSize(const Vector3& size);

    FieldProblem CheckAuthoredFields() const override;

    // [SECTION] Lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // [SECTION] Sampling
    /// World height of the surface under (x, z) of `worldPosition` (the
    /// terrain's own height included; clamped to the terrain's edges).
    float SampleHeight(const Vector3& worldPosition) const;
    /// Upward unit normal of the surface under (x, z) of `worldPosition`.
    Vector3 SampleNormal(const Vector3& worldPosition) const;

    /// The first enabled terrain, or null.
    static Terrain* ActiveTerrain();

    /// The surface in the terrain's frame, shared with its collider.
    const std::shared_ptr<const physics_detail::Heightfield>& Field() const { return _field; }

private:
    void Rebuild();

    int _heightmapResolution = 2;
    Vector3 _size{100.0f, 10.0f, 100.0f};
    std::vector<float> _heights;
    std::shared_ptr<const physics_detail::Heightfield> _field;
    static const ComponentRegistration<Terrain> _registration;
};

}  // namespace engine
