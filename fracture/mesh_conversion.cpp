/*
 * Copies meshes between the engine's array of whole vertices and the core's three parallel arrays,
 * where one index names the same vertex in each.
 */
#include "fracture/mesh_conversion.h"

#include <utility>

namespace MeshConversion {

MeshData ToMeshData(const engine::Mesh& mesh) {
    MeshData data;
    const auto& vertices = mesh.Vertices();
    data.positions.reserve(vertices.size());
    data.normals.reserve(vertices.size());
    data.uvs.reserve(vertices.size());
    for (const engine::Vertex& vertex : vertices) {
        data.positions.push_back(vertex.position);
        data.normals.push_back(vertex.normal);
        data.uvs.push_back(vertex.uv);
    }
    data.submeshes.reserve(size_t(mesh.SubMeshCount()));
    for (int s = 0; s < mesh.SubMeshCount(); ++s) data.submeshes.push_back(mesh.Triangles(s));
    // The engine mesh's own bounds are not copied, so they are computed from the positions just
    // stored.
    data.RecalculateBounds();
    return data;
}

engine::MeshPtr ToMesh(const MeshData& data) {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<engine::Vertex> vertices(data.VertexCount());
    // Normals and uvs are read at each position's index, so all three arrays must cover
    // VertexCount() entries.
    for (size_t v = 0; v < vertices.size(); ++v) {
        vertices[v].position = data.positions[v];
        vertices[v].normal = data.normals[v];
        vertices[v].uv = data.uvs[v];
    }
    mesh->SetVertices(std::move(vertices));
    // The count comes first because each SetTriangles call below addresses a submesh by index.
    mesh->SetSubMeshCount(int(data.submeshes.size()));
    for (size_t s = 0; s < data.submeshes.size(); ++s)
        mesh->SetTriangles(data.submeshes[s], int(s));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace MeshConversion
