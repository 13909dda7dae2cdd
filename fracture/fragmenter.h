#pragma once
// Breaking the mesh of a scene object into fragment objects. Extends the
// geometry core's Fragmenter (the cutting loop, IsFlatMesh) with the engine
// side: every piece becomes a clone of a prepared fragment template under a
// given parent, with the piece's mesh, a convex collider (unless the piece is
// flat or has fewer than 20 vertices: "Ignore mesh") and the source body's mass.
//
// The source object needs a MeshFilter with a mesh; its Rigidbody gives the
// mass (without one the template's mass stays). The template needs a
// MeshFilter and a Rigidbody; an inactive template keeps its own components
// asleep, and each clone is made active once it is complete.

#include <functional>
#include <string>

#include "fracture/fracture_options.h"
#include "fracture/geometry/fragment_data.h"
#include "fracture/geometry/fragmenter.h"
#include "fracture/slice_options.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace Fragmenter {

/// Fragments with fewer vertices than this get no collider.
inline constexpr int MIN_COLLIDER_VERTICES = 20;

/// Whether a fragment of this mesh gets a convex collider: not flat, and at
/// least MIN_COLLIDER_VERTICES vertices (otherwise "Ignore mesh").
bool GetsCollider(const MeshData& mesh);

/// Cuts the source into options.fragmentCount pieces at once (breadth-first,
/// random normals from the engine's shared Random) and makes one fragment
/// object per piece, named "Fragment0", "Fragment1"... in creation order.
/// saveToDisk and saveFolderPath are accepted and not acted upon.
void Fracture(engine::GameObject& sourceObject, const FractureOptions& options,
              engine::GameObject& fragmentTemplate, engine::Transform& parent, bool saveToDisk,
              const std::string& saveFolderPath, bool isConvex);

/// The same as a routine that makes one cut per frame; all fragments are made
/// in the run after the last cut, then onCompletion (may be empty) runs. With
/// fragmentCount 4: three waits, the fragments in the fourth run. Start it on
/// a component: owner.StartRoutine(FractureAsync(...)). It ends early, without
/// fragments, if the source, template or parent is destroyed meanwhile.
engine::Routine FractureAsync(engine::Ref<engine::GameObject> sourceObject, FractureOptions options,
                              engine::Ref<engine::GameObject> fragmentTemplate,
                              engine::Ref<engine::Transform> parent, bool isConvex,
                              std::function<void()> onCompletion);

/// One cut by the plane (normal and origin in the source mesh's local space),
/// caps always built; fragments for the top, then the bottom half.
void Slice(engine::GameObject& sourceObject, const engine::Vector3& sliceNormal,
           const engine::Vector3& sliceOrigin, const SliceOptions& options,
           engine::GameObject& fragmentTemplate, engine::Transform& parent);

/// Turns one piece into one fragment object, or one per connected part with
/// detectFloatingFragments (an empty piece then makes none). `i` numbers the
/// names and grows by one per fragment. The save settings have no effect.
void CreateFragment(const FragmentData& fragmentMeshData, engine::GameObject& sourceObject,
                    engine::GameObject& fragmentTemplate, engine::Transform& parent,
                    bool saveToDisk, const std::string& saveFolderPath,
                    bool detectFloatingFragments, int& i);

}  // namespace Fragmenter
