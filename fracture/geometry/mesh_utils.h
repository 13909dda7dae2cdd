#pragma once
// Mesh helpers of the fracture library.

#include <vector>

#include "fracture/geometry/mesh_data.h"

namespace MeshUtils {

/// Splits a mesh into its connected parts, in the order they are found from
/// vertex 0 on. Vertices at coinciding positions count as connected (hard edges
/// and uv seams duplicate vertices). Each part keeps every submesh (possibly
/// empty) and its vertices in the order the search reached them; a vertex no
/// triangle uses becomes a part of its own.
std::vector<MeshData> FindDisconnectedMeshes(const MeshData& mesh);

}  // namespace MeshUtils
