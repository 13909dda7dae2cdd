#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object, submesh i
// with materials[i]. A missing or empty slot uses the first material, and a
// renderer without materials the engine's plain grey. Drawn while the
// component is enabled and its object active.

#include <cstddef>
#include <vector>

#include "platform/bounds.h"
#include "platform/component.h"
#include "platform/render/active_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
public:
    std::vector<MaterialPtr> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    void OnEnable() override;
    void OnDisable() override;

    // [SECTION] Materials
    /// The first material (null when there is none).
    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    /// Replaces the first material.
    void SetMaterial(MaterialPtr material);
    /// The material that draws submesh `subMesh` (never null).
    const Material& MaterialFor(int subMesh) const;

    // [SECTION] Geometry
    /// The mesh of the MeshFilter on this object, or null.
    const MeshPtr& Mesh() const;
    /// World-space box around the mesh (an empty box at the position when there is no mesh).
    Bounds bounds() const;

    /// Every enabled renderer of every live scene (unordered).
    static const std::vector<MeshRenderer*>& Active();

private:
    size_t _activeSlot = ActiveList<MeshRenderer>::kNotListed;
};

/// The box around `local` after transforming it by `matrix`.
Bounds TransformBounds(const Bounds& local, const Matrix4& matrix);

}  // namespace engine
