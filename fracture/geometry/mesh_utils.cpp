/*
 * Flood-fills a mesh from each vertex not yet reached and copies what the fill reaches into a mesh
 * of its own. Two tables are built first, both stored as back-to-back lists: the twins at each
 * vertex's position, and the triangles that use it. The fill goes from a vertex to its triangles,
 * on to their corners and to the twins of those corners. The marks are shared by all fills, so no
 * vertex or triangle lands in two parts.
 */
#include "fracture/geometry/mesh_utils.h"

#include <algorithm>
#include <cstdint>

#include "fracture/geometry/coincidence_grid.h"

namespace MeshUtils {

namespace {

/// Per-vertex lists stored back to back: list v is items[offsets[v] .. offsets[v + 1]).
struct VertexLists {
    // Holds one entry more than there are lists, so the last has an end too: {0, 2, 2, 5} makes
    // list 1 empty and list 2 items 2 to 4.
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> items;

    auto Of(uint32_t v) const {
        return std::pair(items.begin() + offsets[v], items.begin() + offsets[v + 1]);
    }
};

/// For each vertex, the other vertices at a coinciding position, in increasing order.
VertexLists CoincidentVertices(const std::vector<glm::vec3>& positions) {
    const uint32_t count = uint32_t(positions.size());
    CoincidenceGrid grid(count);
    // Every vertex goes in before the first query, or a vertex would miss the twins that come
    // after it.
    for (uint32_t i = 0; i < count; ++i) grid.Insert(positions[i], int32_t(i));
    VertexLists lists;
    lists.offsets.reserve(count + 1);
    lists.offsets.push_back(0);
    std::vector<uint32_t> found;
    for (uint32_t i = 0; i < count; ++i) {
        found.clear();
        grid.ForEachCoinciding(positions[i], [&](int32_t j) {
            if (uint32_t(j) != i) found.push_back(uint32_t(j));
        });
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        lists.items.insert(lists.items.end(), found.begin(), found.end());
        lists.offsets.push_back(uint32_t(lists.items.size()));
    }
    return lists;
}

/// For each vertex, the triangles that use it, in triangle order.
VertexLists VertexTriangles(const std::vector<uint32_t>& indices, uint32_t vertexCount) {
    VertexLists lists;
    lists.offsets.assign(vertexCount + 1, 0);
    // Counts go one slot up so that the running sum turns them into starts: indices 0 1 2 2 1 3
    // count to {0, 1, 2, 2, 1} and sum to {0, 1, 3, 5, 6}, so vertex 2 owns items 3 and 4.
    for (uint32_t index : indices) ++lists.offsets[index + 1];
    for (uint32_t v = 1; v <= vertexCount; ++v) lists.offsets[v] += lists.offsets[v - 1];
    lists.items.resize(indices.size());
    std::vector<uint32_t> fill(lists.offsets.begin(), lists.offsets.end() - 1);
    for (uint32_t i = 0; i < indices.size(); ++i) lists.items[fill[indices[i]]++] = i / 3;
    return lists;
}

}  // namespace

std::vector<MeshData> FindDisconnectedMeshes(const MeshData& mesh) {
    const uint32_t vertexCount = uint32_t(mesh.VertexCount());
    const size_t submeshCount = mesh.submeshes.size();
    std::vector<uint32_t> indices;
    std::vector<uint32_t> triangleSubmesh;
    indices.reserve(mesh.IndexCount());
    for (size_t s = 0; s < submeshCount; ++s) {
        indices.insert(indices.end(), mesh.submeshes[s].begin(), mesh.submeshes[s].end());
        // Triangles are numbered across the joined list, so each submesh length must be a multiple
        // of three to keep the numbers in step.
        triangleSubmesh.insert(triangleSubmesh.end(), mesh.submeshes[s].size() / 3, uint32_t(s));
    }

    const VertexLists coincident = CoincidentVertices(mesh.positions);
    const VertexLists vertexTriangles = VertexTriangles(indices, vertexCount);

    std::vector<uint8_t> vertexMarked(vertexCount, 0);
    std::vector<uint8_t> triangleMarked(indices.size() / 3, 0);
    // Not reset between parts, as a part reads only the entries of its own vertices.
    std::vector<int32_t> remap(vertexCount, -1);
    std::vector<uint32_t> order;  // vertices of the current part, in the order reached
    std::vector<std::vector<uint32_t>> partIndices(submeshCount);
    std::vector<uint32_t> queue;

    std::vector<MeshData> parts;
    for (uint32_t seed = 0; seed < vertexCount; ++seed) {
        if (vertexMarked[seed]) continue;
        for (auto& list : partIndices) list.clear();
        order.clear();
        queue.assign(1, seed);
        // Runs by index since the queue grows inside the loop. A vertex may be queued many times;
        // its mark, set when it is taken, stops the repeats.
        for (size_t head = 0; head < queue.size(); ++head) {
            const uint32_t v = queue[head];
            if (vertexMarked[v]) continue;
            vertexMarked[v] = 1;
            remap[v] = int32_t(order.size());
            order.push_back(v);
            const auto [first, last] = vertexTriangles.Of(v);
            for (auto t = first; t != last; ++t) {
                if (triangleMarked[*t]) continue;
                triangleMarked[*t] = 1;
                for (uint32_t k = 0; k < 3; ++k) {
                    const uint32_t w = indices[*t * 3 + k];
                    partIndices[triangleSubmesh[*t]].push_back(w);
                    // Queueing all three corners ensures that each index kept for the part has its
                    // remap entry when the fill ends.
                    queue.push_back(w);
                    const auto [same, sameEnd] = coincident.Of(w);
                    queue.insert(queue.end(), same, sameEnd);
                }
            }
        }

        MeshData& part = parts.emplace_back();
        part.positions.reserve(order.size());
        part.normals.reserve(order.size());
        part.uvs.reserve(order.size());
        for (uint32_t v : order) {
            part.positions.push_back(mesh.positions[v]);
            part.normals.push_back(mesh.normals[v]);
            part.uvs.push_back(mesh.uvs[v]);
        }
        part.submeshes.resize(submeshCount);
        for (size_t s = 0; s < submeshCount; ++s) {
            part.submeshes[s].reserve(partIndices[s].size());
            for (uint32_t w : partIndices[s]) part.submeshes[s].push_back(uint32_t(remap[w]));
        }
        part.RecalculateBounds();
    }
    return parts;
}

}  // namespace MeshUtils
