#pragma once
// Breaking a mesh into pieces, the engine-free half: the cutting loop and the
// flat-mesh test. The half that makes scene objects of the pieces (fragment
// templates, colliders, bodies, names) extends this namespace on the engine
// side.

#include <vector>

#include "fracture/geometry/fracture_cutter.h"
#include "fracture/geometry/mesh_data.h"

namespace Fragmenter {

/// Cuts the mesh into options.fragmentCount pieces (one piece, uncut, when the
/// count is 1 or less) and returns them in creation order. The mesh must pass
/// MeshData::Validate.
std::vector<FragmentData> Fracture(const MeshData& source, const FractureCutOptions& options,
                                   const RandomRange& random, bool isConvex);

/// True when the mesh has no normals, or every normal is within 45° of the
/// first one: such a mesh gets no convex collider.
bool IsFlatMesh(const MeshData& mesh);

}  // namespace Fragmenter
