/*
 * Collects the vertices and triangles of one piece and turns them into a mesh. Surface vertices go
 * in through AddMappedVertex, which notes their new index in IndexMap, and AddMappedTriangle then
 * translates source indices through that map. Cut points are kept a second time in CutVertices,
 * where welding can merge them without disturbing Vertices.
 */
#include "fracture/geometry/fragment_data.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "fracture/geometry/coincidence_grid.h"

FragmentData::FragmentData(int vertexCount, int triangleCount) : IndexMap(vertexCount, 0) {
    Vertices.reserve(vertexCount);
    CutVertices.reserve(vertexCount / 10);
    Triangles[SlicedMeshSubmesh::Default].reserve(triangleCount);
    Triangles[SlicedMeshSubmesh::CutFace].reserve(triangleCount / 10);
}

// Submesh 0 becomes the default list and submesh 1 the cut face; later ones are not read.
FragmentData::FragmentData(const MeshData& mesh) : IndexMap(mesh.VertexCount(), 0) {
    assert(mesh.Validate().empty());
    Vertices.reserve(mesh.VertexCount());
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        Vertices.emplace_back(mesh.positions[i], mesh.normals[i], mesh.uvs[i]);
    }
    if (!mesh.submeshes.empty()) {
        const auto& source = mesh.submeshes[0];
        Triangles[SlicedMeshSubmesh::Default].assign(source.begin(), source.end());
    }
    if (mesh.submeshes.size() > 1) {
        const auto& source = mesh.submeshes[1];
        Triangles[SlicedMeshSubmesh::CutFace].assign(source.begin(), source.end());
    } else {
        Triangles[SlicedMeshSubmesh::CutFace].reserve(mesh.IndexCount() / 10);
    }
    CalculateBounds();
}

void FragmentData::AddCutFaceVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    const MeshVertex vertex(position, normal, uv);
    Vertices.push_back(vertex);
    CutVertices.push_back(vertex);
}

// The index is taken before the push, when the size is still the new vertex's position.
void FragmentData::AddMappedVertex(const MeshVertex& vertex, int32_t sourceIndex) {
    IndexMap[sourceIndex] = int32_t(Vertices.size());
    Vertices.push_back(vertex);
}

void FragmentData::AddTriangle(int32_t v1, int32_t v2, int32_t v3, int subMesh) {
    auto& list = Triangles[subMesh];
    list.push_back(v1);
    list.push_back(v2);
    list.push_back(v3);
}

// All three corners must have been added by AddMappedVertex first; an unmapped one would silently
// read as the initial 0.
void FragmentData::AddMappedTriangle(int32_t v1, int32_t v2, int32_t v3, int subMesh) {
    AddTriangle(IndexMap[v1], IndexMap[v2], IndexMap[v3], subMesh);
}

void FragmentData::CalculateBounds() {
    constexpr float LARGEST = std::numeric_limits<float>::max();
    glm::vec3 min(LARGEST);
    glm::vec3 max(-LARGEST);
    for (const MeshVertex& v : Vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
    Bounds = BoundingBox::FromMinMax(min, max);
}

// Keeps the first of each group of coinciding cut points and redirects Constraints to it. For
// points A, B, A, C, remap is {0, 1, 0, 2}, so edge 2→3 becomes 0→2. An edge whose ends merge
// stays in the list with v1 == v2. keptIndices receives remap, one entry per old cut vertex.
void FragmentData::WeldCutFaceVertices(std::vector<int32_t>* keptIndices) {
    // The first coinciding kept vertex is the one with the smallest index, so
    // looking it up in a grid gives what a scan of the kept list from its start
    // gives, without the quadratic cost on large caps.
    std::vector<MeshVertex> kept;
    kept.reserve(CutVertices.size());
    std::vector<int32_t> remap(CutVertices.size());
    CoincidenceGrid grid(CutVertices.size());
    for (size_t i = 0; i < CutVertices.size(); ++i) {
        const glm::vec3 p = CutVertices[i].position;
        int32_t first = std::numeric_limits<int32_t>::max();
        // The grid visits in no fixed order, so the smallest id is picked explicitly.
        grid.ForEachCoinciding(p, [&](int32_t id) { first = std::min(first, id); });
        if (first == std::numeric_limits<int32_t>::max()) {
            first = int32_t(kept.size());
            kept.push_back(CutVertices[i]);
            grid.Insert(p, first);
        }
        remap[i] = first;
    }
    for (EdgeConstraint& edge : Constraints) {
        edge.v1 = remap[edge.v1];
        edge.v2 = remap[edge.v2];
    }
    CutVertices = std::move(kept);
    if (keptIndices) *keptIndices = std::move(remap);
}

MeshData FragmentData::ToMesh() const {
    MeshData mesh;
    const size_t count = size_t(vertexCount());
    mesh.positions.reserve(count);
    mesh.normals.reserve(count);
    mesh.uvs.reserve(count);
    // Cut vertices follow the others: with 100 Vertices, cut vertex 3 becomes mesh vertex 103.
    // Triangle indices are copied unchanged and must already count this way.
    for (const auto* list : {&Vertices, &CutVertices}) {
        for (const MeshVertex& v : *list) {
            mesh.positions.push_back(v.position);
            mesh.normals.push_back(v.normal);
            mesh.uvs.push_back(v.uv);
        }
    }
    mesh.submeshes.reserve(Triangles.size());
    for (const auto& list : Triangles) mesh.submeshes.emplace_back(list.begin(), list.end());
    mesh.RecalculateBounds();
    return mesh;
}
