#pragma once
// TerrainRenderer: draws the Terrain on its object as faceted low-poly
// ground. Each triangle of the heightfield gets one colour: from
// `heightColors` by its height (0 at the terrain's base, 1 at size.y), blended
// toward `slopeColor` where the ground is steep, and varied a little per
// triangle so large flat areas do not look like plastic. The mesh is rebuilt
// when the terrain's heights or size change.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/render/active_list.h"
#include "platform/render/gradient.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

class Terrain;

class TerrainRenderer : public Component {
public:
    /// Null: a lit vertex-coloured material (the colours below show as they are).
    MaterialPtr material;
    std::vector<GradientKey> heightColors{{0.0f, Colors::FromBytes(122, 170, 78)},
                                          {0.55f, Colors::FromBytes(98, 150, 68)},
                                          {1.0f, Colors::FromBytes(150, 140, 120)}};
    Color slopeColor = Colors::FromBytes(150, 122, 92);
    float slopeStart = 28.0f;      // degrees from flat where the slope colour begins
    float slopeEnd = 48.0f;        // and where it has taken over
    float colorVariation = 0.05f;  // ± brightness per triangle
    bool castShadows = true;
    bool receiveShadows = true;

    void OnEnable() override;
    void OnDisable() override;

    /// The ground mesh (in the terrain's frame), built or rebuilt as needed; null without a
    /// Terrain.
    const MeshPtr& CurrentMesh();
    /// Where the mesh is drawn: the terrain's position (it neither turns nor scales).
    Matrix4 LocalToWorld() const;
    const Material& DrawMaterial() const;

    /// Every enabled terrain renderer of every live scene (unordered).
    static const std::vector<TerrainRenderer*>& Active();

private:
    void Build(const Terrain& terrain);

    MeshPtr _mesh;
    std::weak_ptr<const void> _builtFrom;  // the terrain's surface the mesh shows
    size_t _activeSlot = ActiveList<TerrainRenderer>::kNotListed;
};

}  // namespace engine
