/*
 * Tracks enabled renderers in one list and answers what each draws: the mesh from the MeshFilter
 * beside it, a material for every submesh, and a world-space box. Materials fall back in steps, so
 * a submesh always gets one.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_codecs.h"

namespace engine {
namespace {

ActiveList<MeshRenderer>& List() {
    static ActiveList<MeshRenderer> list;
    return list;
}

const Material& DefaultMaterial() {
    // Built once and shared by all renderers without a usable material, so the returned reference
    // stays valid.
    static const Material material = [] {
        Material plain;
        plain.name = "Default";
        plain.color = Colors::FromBytes(200, 200, 200);
        return plain;
    }();
    return material;
}

}  // namespace

RIDGEFIRE_COMPONENT(MeshRenderer, RF_FIELD(materials), RF_FIELD(castShadows),
                    RF_FIELD(receiveShadows));

void MeshRenderer::OnEnable() {
    List().Add(this, _activeSlot);
}
void MeshRenderer::OnDisable() {
    List().Remove(_activeSlot);
}

const std::vector<MeshRenderer*>& MeshRenderer::Active() {
    return List().Items();
}

void MeshRenderer::SetMaterial(MaterialPtr material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
}

const Material& MeshRenderer::MaterialFor(int subMesh) const {
    // With two materials, submesh 5 takes the first one, and so does submesh 1 if its slot is
    // null.
    if (subMesh >= 0 && size_t(subMesh) < materials.size() && materials[size_t(subMesh)]) {
        return *materials[size_t(subMesh)];
    }
    if (!materials.empty() && materials.front()) return *materials.front();
    return DefaultMaterial();
}

const MeshPtr& MeshRenderer::Mesh() const {
    // Gives the reference something lasting to point to when the object has no filter.
    static const MeshPtr none;
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh : none;
}

Bounds MeshRenderer::bounds() const {
    const MeshPtr& mesh = Mesh();
    const Matrix4& matrix = transform().LocalToWorldMatrix();
    // Column 3 of the matrix is the object's world position.
    if (!mesh) return Bounds{Vector3(matrix[3]), Vector3(0.0f)};
    return TransformBounds(mesh->GetBounds(), matrix);
}

Bounds TransformBounds(const Bounds& local, const Matrix4& matrix) {
    // The extents of a transformed box: |M| applied to the local extents.
    const Vector3 center = Vector3(matrix * Vector4(local.center, 1.0f));
    Vector3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Taking absolute values keeps extents positive under rotation and mirroring. A quarter
        // turn about z turns extents (1, 2, 3) into (2, 1, 3). The matrix must be affine, as w is
        // dropped.
        extents += glm::abs(Vector3(matrix[axis])) * local.extents[axis];
    }
    return Bounds{center, extents};
}

}  // namespace engine
