/*
 * Measures a mesh by its volume, its open edges and its NaN vertices. The edge count first merges
 * vertices by position, since faces that meet in space may use separate vertices there; the other
 * two measures read the mesh as it is.
 */
#include "fracture/geometry/mesh_metrics.h"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "fracture/geometry/coincidence_grid.h"

namespace MeshMetrics {

namespace {

/// For each vertex, one representative of the group of vertices joined by
/// chains of coinciding positions.
std::vector<uint32_t> MergedVertices(const std::vector<glm::vec3>& positions) {
    std::vector<uint32_t> parent(positions.size());
    std::iota(parent.begin(), parent.end(), 0u);
    // Finds the root of a group, shortening the path on the way so that later lookups stay quick.
    auto find = [&](uint32_t v) {
        while (parent[v] != v) v = parent[v] = parent[parent[v]];
        return v;
    };
    CoincidenceGrid grid(positions.size());
    for (uint32_t i = 0; i < positions.size(); ++i) {
        // Querying before inserting compares each vertex with earlier ones only, so a pair is met
        // once and never a vertex with itself.
        grid.ForEachCoinciding(positions[i], [&](int32_t j) {
            const uint32_t a = find(i), b = find(uint32_t(j));
            // The smaller root wins, so a parent never has a higher index than its child and no
            // cycle can form.
            if (a != b) parent[std::max(a, b)] = std::min(a, b);
        });
        grid.Insert(positions[i], int32_t(i));
    }
    for (uint32_t i = 0; i < parent.size(); ++i) parent[i] = find(i);
    return parent;
}

}  // namespace

double SignedVolume(const MeshData& mesh) {
    double sum = 0.0;
    for (const auto& submesh : mesh.submeshes) {
        for (size_t i = 0; i + 2 < submesh.size(); i += 3) {
            const glm::dvec3 a(mesh.positions[submesh[i]]);
            const glm::dvec3 b(mesh.positions[submesh[i + 1]]);
            const glm::dvec3 c(mesh.positions[submesh[i + 2]]);
            // Six times the signed volume of the tetrahedron from the origin to this triangle.
            // Corners (1,0,0), (0,1,0), (0,0,1) add 1, hence 1/6 in the end.
            sum += glm::dot(a, glm::cross(b, c));
        }
    }
    return sum / 6.0;
}

size_t OpenEdgeCount(const MeshData& mesh) {
    const std::vector<uint32_t> merged = MergedVertices(mesh.positions);
    std::unordered_map<uint64_t, uint32_t> edgeUses;
    auto addEdge = [&](uint32_t a, uint32_t b) {
        if (a > b) std::swap(a, b);
        // With the smaller index in the high half, 7→3 and 3→7 count under one key.
        ++edgeUses[(uint64_t(a) << 32) | b];
    };
    for (const auto& submesh : mesh.submeshes) {
        for (size_t i = 0; i + 2 < submesh.size(); i += 3) {
            const uint32_t a = merged[submesh[i]];
            const uint32_t b = merged[submesh[i + 1]];
            const uint32_t c = merged[submesh[i + 2]];
            if (a == b || b == c || c == a) continue;
            addEdge(a, b);
            addEdge(b, c);
            addEdge(c, a);
        }
    }
    size_t open = 0;
    for (const auto& [edge, uses] : edgeUses) open += uses != 2;
    return open;
}

size_t NanVertexCount(const MeshData& mesh) {
    auto hasNan = [](auto v) {
        for (int i = 0; i < v.length(); ++i) {
            if (std::isnan(v[i])) return true;
        }
        return false;
    };
    size_t count = 0;
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const bool normalNan = i < mesh.normals.size() && hasNan(mesh.normals[i]);
        const bool uvNan = i < mesh.uvs.size() && hasNan(mesh.uvs[i]);
        // The conditions are joined before adding, so a vertex with several NaNs counts once.
        count += hasNan(mesh.positions[i]) || normalNan || uvNan;
    }
    return count;
}

}  // namespace MeshMetrics
