#pragma once
// Cuts one piece by a plane into a top slice (the side the normal points to,
// the plane included) and a bottom slice. Straddling triangles are split; the
// new points on the plane become cut vertices with cut edges between them, and
// with caps on the holes are closed by triangulated, planar-textured cap faces.
// Pure geometry: the source piece is only read, the slices own what they hold.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "fracture/geometry/fragment_data.h"

namespace MeshSlicer {

/// Cuts meshData by the plane through sliceOrigin with normal sliceNormal (any
/// length, in the mesh's space). With isConvex the cut is closed with caps
/// whose uv is the planar projection, scaled by textureScale and offset by
/// textureOffset; without it the cut stays open.
void Slice(const FragmentData& meshData, glm::vec3 sliceNormal, glm::vec3 sliceOrigin,
           glm::vec2 textureScale, glm::vec2 textureOffset, bool isConvex,
           FragmentData& topSlice, FragmentData& bottomSlice);

/// Distributes the triangles of index list subMesh, splitting those that
/// straddle the plane; side[i] tells whether vertex i is on top.
void SplitTriangles(const FragmentData& meshData, FragmentData& topSlice,
                    FragmentData& bottomSlice, glm::vec3 sliceNormal, glm::vec3 sliceOrigin,
                    const std::vector<uint8_t>& side, int subMesh);

/// Splits one triangle whose lone vertex (alone on its side) is v3_idx; the
/// argument order keeps the triangle's winding.
void SplitTriangle(int32_t v1_idx, int32_t v2_idx, int32_t v3_idx, glm::vec3 sliceNormal,
                   glm::vec3 sliceOrigin, const FragmentData& meshData, FragmentData& topSlice,
                   FragmentData& bottomSlice, int subMesh, bool v3BelowCutPlane);

/// Welds the top slice's cut vertices and closes both slices with caps facing
/// along n (the top cap) and -n (the bottom cap).
void FillCutFaces(FragmentData& topSlice, FragmentData& bottomSlice, glm::vec3 n,
                  glm::vec2 textureScale, glm::vec2 textureOffset);

}  // namespace MeshSlicer
