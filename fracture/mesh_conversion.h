#pragma once
// Between the engine's renderable mesh and the fracture core's plain mesh. The
// vertex layouts are the same (position, normal, uv); submeshes become index
// lists and back. Vertex colours are not part of the core's data: see
// VertexColorTransfer.

#include "fracture/geometry/mesh_data.h"
#include "platform/render/mesh.h"

namespace MeshConversion {

MeshData ToMeshData(const engine::Mesh& mesh);
/// A new mesh with the data's vertices and submeshes and recomputed bounds.
engine::MeshPtr ToMesh(const MeshData& data);

}  // namespace MeshConversion
