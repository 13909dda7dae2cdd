#pragma once
// Checks for models the fracture tool will break: each part a closed surface
// facing out, and the parts kept apart so the mesh has no inside faces.

#include <string>

#include "fracture/geometry/mesh_data.h"
#include "platform/render/mesh.h"
#include "tools/author/model_description.h"

namespace author::ModelClosure {

/// Parts of a closed model must be at least this far apart (metres, between boxes).
inline constexpr float kMinimumGap = 0.01f;

/// The engine mesh in the fracture library's form (same vertices and submeshes).
MeshData ToMeshData(const engine::Mesh& mesh);

/// Empty when every part is closed and faces out and no two parts' bounding boxes
/// come closer than kMinimumGap; else what is wrong, naming the parts.
std::string Check(const ModelDescription& model);

}  // namespace author::ModelClosure
