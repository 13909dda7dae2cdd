/*
 * Turns the authored samples and size into a read-only heightfield, which answers height and
 * normal queries and is shared with the collider. Awake and both setters end in Rebuild, which
 * swaps in a whole new field instead of editing the old one, so a holder of the old pointer keeps
 * a consistent surface. Enabled terrains also stand in a list, in the order they were enabled.
 */
#include "platform/physics/terrain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/heightfield.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_world_internal.h"
#include "platform/physics/terrain_collider.h"

namespace engine {

RIDGEFIRE_PHYSICS_COMPONENT(Terrain, RF_NAMED_FIELD("heightmapResolution", _heightmapResolution),
                            RF_NAMED_FIELD("size", _size), RF_NAMED_FIELD("heights", _heights));

namespace {

std::vector<Terrain*>& EnabledTerrains() {
    static std::vector<Terrain*> terrains;
    return terrains;
}

}  // namespace

// _size is declared before _field, so it already holds its default here; the flat 2 × 2 field
// gives sampling a surface before Awake.
Terrain::Terrain() : _field(physics_detail::Heightfield::FromNormalized(2, _size, std::vector<float>(4, 0.0f))) {}
Terrain::~Terrain() = default;

Component::FieldProblem Terrain::CheckAuthoredFields() const {
    if (_heightmapResolution < 2 || _heightmapResolution > kMaxResolution) {
        return {"heightmapResolution", "expected 2 to " + std::to_string(kMaxResolution) +
                                           " samples a side, not " +
                                           std::to_string(_heightmapResolution)};
    }
    const size_t count = size_t(_heightmapResolution) * size_t(_heightmapResolution);
    if (!_heights.empty() && _heights.size() != count) {
        return {"heights", std::to_string(_heights.size()) + " values where heightmapResolution " +
                               std::to_string(_heightmapResolution) + " needs " +
                               std::to_string(count) + " (or none, for flat ground)"};
    }
    for (size_t i = 0; i < _heights.size(); ++i) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(_heights[i] >= 0.0f && _heights[i] <= 1.0f)) {
            return {"heights", "heights[" + std::to_string(i) + "] is " +
                                   std::to_string(_heights[i]) + "; samples are 0 to 1 of size.y"};
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Negative extents pass, since Rebuild takes their absolute value; NaN does not.
        if (!(std::abs(_size[axis]) <= kMaxSize)) {
            return {"size", "each extent must be within " + std::to_string(int(kMaxSize)) + " m"};
        }
    }
    return {};
}

void Terrain::Awake() { Rebuild(); }

void Terrain::OnEnable() { EnabledTerrains().push_back(this); }

void Terrain::OnDisable() { std::erase(EnabledTerrains(), this); }

// The front is the terrain enabled longest ago; disabling and enabling it again moves it to the
// back.
Terrain* Terrain::ActiveTerrain() { return EnabledTerrains().empty() ? nullptr : EnabledTerrains().front(); }

void Terrain::SetHeights(int resolution, std::vector<float> heights) {
    _heightmapResolution = resolution;
    _heights = std::move(heights);
    Rebuild();
}

void Terrain::SetSize(const Vector3& size) {
    _size = size;
    Rebuild();
}

void Terrain::Rebuild() {
    // The flat fallback needs a valid grid too: resolution 0 without heights fails the check below
    // and yields 2 × 2 zeros.
    const int resolution = std::max(_heightmapResolution, 2);
    const size_t count = size_t(resolution) * size_t(resolution);
    const bool fits = _heightmapResolution >= 2 && (_heights.empty() || _heights.size() == count);
    if (!fits) {
        Log::Error("Terrain on \"" + physics_detail::ObjectPath(gameObject()) + "\": heights has " +
                   std::to_string(_heights.size()) + " values, heightmapResolution " +
                   std::to_string(_heightmapResolution) + " needs its square (at least 2 × 2); the terrain is flat");
    }
    // Keeps every extent positive and at least a millimetre: (-100, 0, 50) becomes (100, 0.001,
    // 50).
    const Vector3 size = glm::max(glm::abs(_size), Vector3(1e-3f));
    _field = physics_detail::Heightfield::FromNormalized(
        resolution, size, fits && !_heights.empty() ? _heights : std::vector<float>(count, 0.0f));
    // Comes last, when _field already holds the new surface.
    if (auto* collider = GetComponent<TerrainCollider>()) collider->TerrainChanged();
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    // The field knows nothing of the object's position: with the terrain at (10, 5, 0), a query at
    // x = 12 samples x = 2 and adds 5 to the height.
    const Vector3 origin = transform().Position();
    return origin.y + _field->Height(worldPosition.x - origin.x, worldPosition.z - origin.z);
}

Vector3 Terrain::SampleNormal(const Vector3& worldPosition) const {
    const Vector3 origin = transform().Position();
    return _field->Normal(worldPosition.x - origin.x, worldPosition.z - origin.z);
}

}  // namespace engine
