#pragma once
// One piece of a mesh while it is being fractured. Every cut reads one piece and
// makes two new ones; only the finished pieces become meshes again (ToMesh).
//
// Indexing: the piece's vertex array is Vertices followed by CutVertices, so an
// index i < Vertices.size() names Vertices[i] and a larger one names
// CutVertices[i - Vertices.size()]. Triangle lists and the source indices of
// AddMappedVertex use this; the indices inside Constraints name CutVertices alone.

#include <array>
#include <cstdint>
#include <vector>

#include "fracture/geometry/bounding_box.h"
#include "fracture/geometry/edge_constraint.h"
#include "fracture/geometry/mesh_data.h"
#include "fracture/geometry/mesh_vertex.h"
#include "fracture/geometry/sliced_mesh_submesh.h"

class FragmentData {
public:
    std::vector<MeshVertex> Vertices;
    /// Vertices of the cap polygon(s) of the latest cut.
    std::vector<MeshVertex> CutVertices;
    /// Index lists Triangles[SlicedMeshSubmesh::Default] and [CutFace], three per triangle.
    std::array<std::vector<int32_t>, 2> Triangles;
    /// Cut edges of the latest cut, as indices into CutVertices.
    std::vector<EdgeConstraint> Constraints;
    /// For each vertex of the piece this one was cut from, its index in Vertices.
    std::vector<int32_t> IndexMap;
    /// Box of Vertices (CutVertices take no part), set by CalculateBounds.
    BoundingBox Bounds;

    FragmentData() = default;
    /// An empty piece with room for vertexCount vertices and triangleCount indices
    /// (a tenth of each for the cut lists) and an IndexMap of vertexCount zeros.
    FragmentData(int vertexCount, int triangleCount);
    /// A piece holding the whole mesh: its vertices, submesh 0 as Default and
    /// submesh 1 (when present) as CutFace. The mesh must pass MeshData::Validate.
    explicit FragmentData(const MeshData& mesh);

    /// Vertices + CutVertices.
    int vertexCount() const { return int(Vertices.size() + CutVertices.size()); }
    /// Indices in both lists (three per triangle; not the number of triangles).
    int triangleCount() const { return int(Triangles[0].size() + Triangles[1].size()); }

    /// The vertex named by index under the indexing convention above.
    const MeshVertex& VertexAt(int32_t index) const {
        const int32_t count = int32_t(Vertices.size());
        return index < count ? Vertices[index] : CutVertices[index - count];
    }

    /// Appends the vertex to both Vertices and CutVertices.
    void AddCutFaceVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    /// Appends the vertex to Vertices and records its index in IndexMap[sourceIndex].
    void AddMappedVertex(const MeshVertex& vertex, int32_t sourceIndex);
    void AddTriangle(int32_t v1, int32_t v2, int32_t v3, int subMesh);
    /// Appends IndexMap[v1], IndexMap[v2], IndexMap[v3] (an unmapped index gives 0).
    void AddMappedTriangle(int32_t v1, int32_t v2, int32_t v3, int subMesh);
    std::vector<int32_t> GetTriangles(int subMeshIndex) const { return Triangles[subMeshIndex]; }

    void CalculateBounds();
    /// Merges coinciding cut vertices: each keeps the first vertex of its group
    /// (in list order, with that vertex's normal and uv) and Constraints are
    /// rewritten to the kept indices. With `kept`, it receives for each cut
    /// vertex before the weld the index of the vertex it became.
    void WeldCutFaceVertices(std::vector<int32_t>* kept = nullptr);

    /// The piece as a mesh: Vertices then CutVertices, submesh 0 = Default,
    /// submesh 1 = CutFace, bounds of all its vertices.
    MeshData ToMesh() const;
};
