#pragma once
// MeshCollider: the convex hull of a mesh's vertices (local space, scaled by
// the transform). Content names the mesh by resource path ("sharedMesh"). Only convex mesh colliders exist: `convex` is kept for
// content and must be true. Without a mesh, or with one whose vertices span no
// volume (fewer than four points off a plane), the collider has no shape and
// touches nothing; the second case logs an error naming the object.
//
// The hull is built when the mesh is assigned; later edits of the same mesh
// are not seen until it is assigned again.

#include "platform/physics/collider.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    const MeshPtr& SharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(MeshPtr mesh);
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);

private:
    physics_detail::ColliderGeometry BuildGeometry(const Vector3& scale) const override;

    MeshPtr _sharedMesh;
    bool _convex = true;
    static const ComponentRegistration<MeshCollider> _registration;
};

}  // namespace engine
