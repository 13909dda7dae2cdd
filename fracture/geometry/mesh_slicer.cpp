#include "fracture/geometry/mesh_slicer.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <utility>

#include "fracture/geometry/constrained_triangulator.h"
#include "fracture/geometry/math_utils.h"

namespace MeshSlicer {

namespace {

/// Where the edge a→b of a straddling triangle crosses the plane (the side
/// test puts a and b on opposite sides), with s its parameter from a.
///
/// The point is interpolated from the top end towards the bottom end with the
/// side test's own plane distances, s = d_top / (d_top - d_bottom). That is the
/// segment-plane intersection, but s always lies in [0, 1] (the edge always has
/// a crossing, however short it is or however near an end the plane passes),
/// and the two triangles sharing an edge get bit-identical points, so the cap
/// weld joins them exactly.
glm::vec3 Crossing(glm::vec3 a, glm::vec3 b, glm::vec3 n, glm::vec3 o, float& s) {
    const float da = MathUtils::PlaneSide(a, n, o);
    const float db = MathUtils::PlaneSide(b, n, o);
    const bool aOnTop = da >= 0.0f;
    const glm::vec3 top = aOnTop ? a : b;
    const glm::vec3 bottom = aOnTop ? b : a;
    const float dTop = aOnTop ? da : db;
    const float dBottom = aOnTop ? db : da;
    const float fromTop = dTop / (dTop - dBottom);
    s = aOnTop ? fromTop : 1.0f - fromTop;
    return top + (bottom - top) * fromTop;
}

/// Marks the items that cancel in pairs: an item whose reverse key is the key
/// of an earlier unmatched item is matched with the latest such item, and both
/// are marked.
template <class Key>
std::vector<uint8_t> OppositePairs(const std::vector<std::pair<Key, Key>>& keyAndReverse) {
    std::map<Key, std::vector<size_t>> unmatched;
    std::vector<uint8_t> paired(keyAndReverse.size(), 0);
    for (size_t i = 0; i < keyAndReverse.size(); ++i) {
        const auto reverse = unmatched.find(keyAndReverse[i].second);
        if (reverse != unmatched.end() && !reverse->second.empty()) {
            paired[reverse->second.back()] = 1;
            paired[i] = 1;
            reverse->second.pop_back();
        } else {
            unmatched[keyAndReverse[i].first].push_back(i);
        }
    }
    return paired;
}

/// The cut edges without the pairs that run both ways between the same two
/// cap vertices, in their order otherwise.
///
/// Such a pair is a spike of no width in the cap boundary. It comes from the
/// weld: a corner of three crossings whose outer two lie within the weld
/// distance and the middle one farther off becomes the path a→b→a. Left in, it
/// seeds the cap's inside fill from both sides of the spike, and when the
/// spike points out of the cap the fill runs over the whole outside of it (the
/// cylinder, 32 and 64 pieces, seed 122). Without it, the side faces along the
/// spike meet each other and the cap has no edge there.
std::vector<EdgeConstraint> WithoutDoubledBackEdges(const std::vector<EdgeConstraint>& edges) {
    std::vector<std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>>> keys;
    keys.reserve(edges.size());
    for (const EdgeConstraint& edge : edges) keys.push_back({{edge.v1, edge.v2}, {edge.v2, edge.v1}});
    const std::vector<uint8_t> doubledBack = OppositePairs(keys);
    std::vector<EdgeConstraint> kept;
    kept.reserve(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        if (!doubledBack[i]) kept.push_back(edges[i]);
    }
    return kept;
}

/// Drops the side triangles that come in pairs of the same three points wound
/// both ways. The weld makes them when it moves a crossing onto another one
/// next to a vertex lying within the weld distance of the plane: the two thin
/// triangles between that vertex and the crossings become one triangle seen
/// from both sides. They enclose nothing, but their edge to the vertex would
/// carry four triangles instead of two.
void DropFoldedSideTriangles(FragmentData& slice, size_t firstCrossing) {
    using Corners = std::array<float, 9>;
    auto corners = [](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        // Rotated to start at the smallest point, so any rotation gives the same key.
        const std::array<glm::vec3, 3> p = {a, b, c};
        auto less = [](glm::vec3 u, glm::vec3 v) {
            return std::tie(u.x, u.y, u.z) < std::tie(v.x, v.y, v.z);
        };
        const size_t first = size_t(std::min_element(p.begin(), p.end(), less) - p.begin());
        Corners key;
        for (size_t k = 0; k < 3; ++k) {
            const glm::vec3 q = p[(first + k) % 3];
            key[3 * k] = q.x;
            key[3 * k + 1] = q.y;
            key[3 * k + 2] = q.z;
        }
        return key;
    };
    struct Place {
        size_t list, offset;
    };
    std::vector<Place> places;
    std::vector<std::pair<Corners, Corners>> keys;
    for (size_t list = 0; list < slice.Triangles.size(); ++list) {
        const std::vector<int32_t>& triangles = slice.Triangles[list];
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const int32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            if (size_t(std::max({a, b, c})) < firstCrossing) continue;
            const glm::vec3 pa = slice.Vertices[size_t(a)].position;
            const glm::vec3 pb = slice.Vertices[size_t(b)].position;
            const glm::vec3 pc = slice.Vertices[size_t(c)].position;
            // Collapsed triangles (two corners at one point) draw nothing either way.
            if (pa == pb || pb == pc || pc == pa) continue;
            places.push_back({list, i});
            keys.push_back({corners(pa, pb, pc), corners(pa, pc, pb)});
        }
    }
    const std::vector<uint8_t> folded = OppositePairs(keys);
    std::array<std::vector<uint8_t>, 2> drop = {
        std::vector<uint8_t>(slice.Triangles[0].size() / 3, 0),
        std::vector<uint8_t>(slice.Triangles[1].size() / 3, 0)};
    bool any = false;
    for (size_t i = 0; i < places.size(); ++i) {
        if (!folded[i]) continue;
        drop[places[i].list][places[i].offset / 3] = 1;
        any = true;
    }
    if (!any) return;
    for (size_t list = 0; list < slice.Triangles.size(); ++list) {
        std::vector<int32_t>& triangles = slice.Triangles[list];
        size_t out = 0;
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            if (drop[list][i / 3]) continue;
            for (size_t k = 0; k < 3; ++k) triangles[out++] = triangles[i + k];
        }
        triangles.resize(out);
    }
}

}  // namespace

void Slice(const FragmentData& meshData, glm::vec3 sliceNormal, glm::vec3 sliceOrigin,
           glm::vec2 textureScale, glm::vec2 textureOffset, bool isConvex,
           FragmentData& topSlice, FragmentData& bottomSlice) {
    topSlice = FragmentData(meshData.vertexCount(), meshData.triangleCount());
    bottomSlice = FragmentData(meshData.vertexCount(), meshData.triangleCount());

    std::vector<uint8_t> side(size_t(meshData.vertexCount()));
    const int32_t vertexCount = int32_t(meshData.Vertices.size());
    auto place = [&](const MeshVertex& vertex, int32_t index) {
        const bool top = Vector3Extensions::IsAbovePlane(vertex.position, sliceNormal, sliceOrigin);
        side[size_t(index)] = top;
        (top ? topSlice : bottomSlice).AddMappedVertex(vertex, index);
    };
    for (int32_t i = 0; i < vertexCount; ++i) place(meshData.Vertices[size_t(i)], i);
    // The source's cap vertices become ordinary vertices of the new slices.
    for (size_t j = 0; j < meshData.CutVertices.size(); ++j) {
        place(meshData.CutVertices[j], vertexCount + int32_t(j));
    }

    SplitTriangles(meshData, topSlice, bottomSlice, sliceNormal, sliceOrigin, side,
                   SlicedMeshSubmesh::Default);
    SplitTriangles(meshData, topSlice, bottomSlice, sliceNormal, sliceOrigin, side,
                   SlicedMeshSubmesh::CutFace);

    if (isConvex) FillCutFaces(topSlice, bottomSlice, -sliceNormal, textureScale, textureOffset);
}

void SplitTriangles(const FragmentData& meshData, FragmentData& topSlice,
                    FragmentData& bottomSlice, glm::vec3 sliceNormal, glm::vec3 sliceOrigin,
                    const std::vector<uint8_t>& side, int subMesh) {
    const std::vector<int32_t>& triangles = meshData.Triangles[size_t(subMesh)];
    auto split = [&](int32_t v1, int32_t v2, int32_t v3, bool v3BelowCutPlane) {
        SplitTriangle(v1, v2, v3, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice,
                      subMesh, v3BelowCutPlane);
    };
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int32_t a = triangles[i];
        const int32_t b = triangles[i + 1];
        const int32_t c = triangles[i + 2];
        const int cases = (side[size_t(a)] << 2) | (side[size_t(b)] << 1) | side[size_t(c)];
        switch (cases) {
            case 0b111: topSlice.AddMappedTriangle(a, b, c, subMesh); break;
            case 0b000: bottomSlice.AddMappedTriangle(a, b, c, subMesh); break;
            case 0b110: split(a, b, c, true); break;
            case 0b011: split(b, c, a, true); break;
            case 0b101: split(c, a, b, true); break;
            case 0b001: split(a, b, c, false); break;
            case 0b100: split(b, c, a, false); break;
            case 0b010: split(c, a, b, false); break;
        }
    }
}

void SplitTriangle(int32_t v1_idx, int32_t v2_idx, int32_t v3_idx, glm::vec3 sliceNormal,
                   glm::vec3 sliceOrigin, const FragmentData& meshData, FragmentData& topSlice,
                   FragmentData& bottomSlice, int subMesh, bool v3BelowCutPlane) {
    const MeshVertex& v1 = meshData.VertexAt(v1_idx);
    const MeshVertex& v2 = meshData.VertexAt(v2_idx);
    const MeshVertex& v3 = meshData.VertexAt(v3_idx);

    float s13, s23;
    const glm::vec3 x13 = Crossing(v1.position, v3.position, sliceNormal, sliceOrigin, s13);
    const glm::vec3 x23 = Crossing(v2.position, v3.position, sliceNormal, sliceOrigin, s23);
    const glm::vec3 n13 = MathUtils::Normalize(v1.normal + (v3.normal - v1.normal) * s13);
    const glm::vec3 n23 = MathUtils::Normalize(v2.normal + (v3.normal - v2.normal) * s23);
    const glm::vec2 uv13 = v1.uv + (v3.uv - v1.uv) * s13;
    const glm::vec2 uv23 = v2.uv + (v3.uv - v2.uv) * s23;

    topSlice.AddCutFaceVertex(x13, n13, uv13);
    topSlice.AddCutFaceVertex(x23, n23, uv23);
    bottomSlice.AddCutFaceVertex(x13, n13, uv13);
    bottomSlice.AddCutFaceVertex(x23, n23, uv23);

    // In each slice: P = the two new vertices, C = the same two as cut vertices.
    struct NewPoints {
        int32_t p13, p23, c13, c23;
    };
    auto newPoints = [](const FragmentData& slice) {
        const int32_t p = int32_t(slice.Vertices.size());
        const int32_t c = int32_t(slice.CutVertices.size());
        return NewPoints{p - 2, p - 1, c - 2, c - 1};
    };
    const NewPoints top = newPoints(topSlice);
    const NewPoints bottom = newPoints(bottomSlice);

    // Each slice's cut edge runs against the direction in which its part of the
    // triangle passes along the cut: the cap triangulation reads the inside
    // of the cap from it.
    if (v3BelowCutPlane) {
        const int32_t v1t = topSlice.IndexMap[size_t(v1_idx)];
        const int32_t v2t = topSlice.IndexMap[size_t(v2_idx)];
        const int32_t v3b = bottomSlice.IndexMap[size_t(v3_idx)];
        topSlice.AddTriangle(top.p23, top.p13, v2t, subMesh);
        topSlice.AddTriangle(top.p13, v1t, v2t, subMesh);
        bottomSlice.AddTriangle(v3b, bottom.p13, bottom.p23, subMesh);
        topSlice.Constraints.emplace_back(top.c13, top.c23);
        bottomSlice.Constraints.emplace_back(bottom.c23, bottom.c13);
    } else {
        const int32_t v3t = topSlice.IndexMap[size_t(v3_idx)];
        const int32_t v1b = bottomSlice.IndexMap[size_t(v1_idx)];
        const int32_t v2b = bottomSlice.IndexMap[size_t(v2_idx)];
        topSlice.AddTriangle(top.p13, top.p23, v3t, subMesh);
        bottomSlice.AddTriangle(v1b, v2b, bottom.p13, subMesh);
        bottomSlice.AddTriangle(v2b, bottom.p23, bottom.p13, subMesh);
        topSlice.Constraints.emplace_back(top.c23, top.c13);
        bottomSlice.Constraints.emplace_back(bottom.c13, bottom.c23);
    }
}

void FillCutFaces(FragmentData& topSlice, FragmentData& bottomSlice, glm::vec3 n,
                  glm::vec2 textureScale, glm::vec2 textureOffset) {
    // Every crossing was added to Vertices and CutVertices alike, after the
    // mapped vertices: the last CutVertices.size() entries of Vertices are the
    // side faces' copies of the cut vertices, in the same order.
    const size_t topFirst = topSlice.Vertices.size() - topSlice.CutVertices.size();
    const size_t bottomFirst = bottomSlice.Vertices.size() - bottomSlice.CutVertices.size();
    std::vector<int32_t> kept;
    topSlice.WeldCutFaceVertices(&kept);
    // A crossing welded into another one moves onto it in the side faces too,
    // so that they meet the cap at its vertices: left apart, two crossings
    // within the weld distance leave a sliver between the sides and the cap.
    bool moved = false;
    for (size_t i = 0; i < kept.size(); ++i) {
        const glm::vec3 position = topSlice.CutVertices[size_t(kept[i])].position;
        moved = moved || topSlice.Vertices[topFirst + i].position != position;
        topSlice.Vertices[topFirst + i].position = position;
        bottomSlice.Vertices[bottomFirst + i].position = position;
    }
    if (moved) {
        DropFoldedSideTriangles(topSlice, topFirst);
        DropFoldedSideTriangles(bottomSlice, bottomFirst);
    }
    if (topSlice.CutVertices.size() < 3) return;
    // A boundary made only of spikes encloses nothing (and with no cut edge at
    // all the triangulation would keep every triangle).
    std::vector<EdgeConstraint> boundary = WithoutDoubledBackEdges(topSlice.Constraints);
    if (boundary.empty()) return;

    ConstrainedTriangulator triangulator(topSlice.CutVertices, std::move(boundary), n);
    const std::vector<int32_t> triangles = triangulator.Triangulate();

    // Planar texture: plane coordinates in mesh units from the corner of the
    // cap's box, then scaled and offset.
    const float f = triangulator.NormalizationScaleFactor();
    bottomSlice.CutVertices.resize(topSlice.CutVertices.size());
    for (size_t i = 0; i < topSlice.CutVertices.size(); ++i) {
        const glm::vec2 c = triangulator.Point(int32_t(i)).coords;
        const glm::vec2 uv(textureOffset.x + textureScale.x * (f * c.x),
                           textureOffset.y + textureScale.y * (f * c.y));
        const glm::vec3 position = topSlice.CutVertices[i].position;
        topSlice.CutVertices[i] = MeshVertex(position, n, uv);
        bottomSlice.CutVertices[i] = MeshVertex(position, -n, uv);
    }

    const int32_t T = int32_t(topSlice.Vertices.size());
    const int32_t B = int32_t(bottomSlice.Vertices.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        topSlice.AddTriangle(T + a, T + b, T + c, SlicedMeshSubmesh::CutFace);
        bottomSlice.AddTriangle(B + a, B + c, B + b, SlicedMeshSubmesh::CutFace);
    }
}

}  // namespace MeshSlicer
