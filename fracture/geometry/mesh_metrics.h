#pragma once
// Measures of a mesh used to check fractures: the enclosed volume, the edges
// that do not close the surface, and broken (NaN) vertices.

#include <cstddef>

#include "fracture/geometry/mesh_data.h"

namespace MeshMetrics {

/// Volume enclosed by the triangles of all submeshes, positive when they are
/// wound so that (b - a) × (c - a) points outwards.
double SignedVolume(const MeshData& mesh);

/// Edges not shared by exactly two triangles once coinciding positions are
/// merged. Triangles that collapse to a point or a segment under the merge are
/// not counted. 0 for a closed surface (and for a mesh without triangles).
size_t OpenEdgeCount(const MeshData& mesh);

/// Vertices with a NaN in their position, normal or uv.
size_t NanVertexCount(const MeshData& mesh);

}  // namespace MeshMetrics
