/*
 * Carries vertex colors from a source mesh over to the fragments cut from it. The constructor
 * indexes the source's first submesh twice: colors by exact position and normal, and triangles by
 * the grid cells their boxes touch. Apply tries the exact lookup first, which serves vertices the
 * cut left alone, and falls back to ColorAt, which interpolates on the best triangle listed in the
 * vertex's cell. Queries must use the source's local space, since nothing is transformed here.
 */
#include "fracture/vertex_color_transfer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Cells per axis of the source's box at most: a triangle spanning the whole box
// is then listed in a bounded number of cells.
constexpr float GRID_DIVISIONS = 16.0f;

/// The point of triangle abc closest to p, with its barycentric weights.
engine::Vector3 ClosestPoint(const engine::Vector3& p, const engine::Vector3& a,
                             const engine::Vector3& b, const engine::Vector3& c,
                             engine::Vector3& weights) {
    // Tests corners and edges in turn and reaches the interior case only when all of them fail.
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25,0.25,1), va = 0.5 and vb = vc =
    // 0.25, giving weights (0.5, 0.25, 0.25) and the point (0.25, 0.25, 0).
    const engine::Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return weights = {1, 0, 0}, a;
    const engine::Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return weights = {0, 1, 0}, b;
    const float vc = d1 * d4 - d3 * d2;
    // Beside edge ab: p = (0.25,-1,0) on the same triangle has d1 = 0.25 and d3 = -0.75, so v =
    // 0.25.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        const float v = d1 / (d1 - d3);
        return weights = {1 - v, v, 0}, a + ab * v;
    }
    const engine::Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return weights = {0, 0, 1}, c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        const float w = d2 / (d2 - d6);
        return weights = {1 - w, 0, w}, a + ac * w;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return weights = {0, 1 - w, w}, b + (c - b) * w;
    }
    const float denominator = 1.0f / (va + vb + vc);
    const float v = vb * denominator, w = vc * denominator;
    return weights = {1 - v - w, v, w}, a + ab * v + ac * w;
}

}  // namespace

VertexColorTransfer::VertexColorTransfer(const engine::Mesh& source) : _colors(source.Colors()) {
    const auto& vertices = source.Vertices();
    // Colors must match vertices one to one; otherwise they are dropped and the index stays empty.
    if (_colors.size() != vertices.size() || vertices.empty() || source.SubMeshCount() == 0) {
        _colors.clear();
        return;
    }
    engine::Vector3 low = vertices[0].position, high = low;
    for (const engine::Vertex& vertex : vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    const engine::Vector3 size = high - low;
    const float extent = std::max({size.x, size.y, size.z});
    // A box of 8 by 4 by 2 gets cells of 0.5. The fallback of 1 avoids dividing by zero when all
    // vertices coincide.
    _cellSize = extent > 0.0f ? extent / GRID_DIVISIONS : 1.0f;
    _tolerance = extent * 1e-4f + 1e-6f;
    _origin = low;

    _vertexColors.reserve(vertices.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        // The first vertex with a given position and normal keeps its color; later duplicates are
        // ignored.
        _vertexColors.emplace(VertexKey{vertices[v].position, vertices[v].normal}, _colors[v]);
    }

    const std::vector<uint32_t>& indices = source.Triangles(0);
    _triangles.reserve(indices.size() / 3);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Triangle triangle{vertices[indices[t]].position,
                          vertices[indices[t + 1]].position,
                          vertices[indices[t + 2]].position,
                          {},
                          _colors[indices[t]],
                          _colors[indices[t + 1]],
                          _colors[indices[t + 2]]};
        const engine::Vector3 cross = glm::cross(triangle.b - triangle.a, triangle.c - triangle.a);
        const float length = glm::length(cross);
        // A triangle without area gets a zero normal instead of a division by zero.
        triangle.normal = length > 0.0f ? cross / length : engine::Vector3(0.0f);
        const auto index = uint32_t(_triangles.size());
        _triangles.push_back(triangle);

        const engine::Vector3 low = glm::min(triangle.a, glm::min(triangle.b, triangle.c));
        const engine::Vector3 high = glm::max(triangle.a, glm::max(triangle.b, triangle.c));
        // Widening the box by the tolerance lets ColorAt search a single cell: a point that close
        // to the triangle always falls in one of the cells listing it.
        const glm::ivec3 from = Cell(low - _tolerance), to = Cell(high + _tolerance);
        for (int x = from.x; x <= to.x; ++x)
            for (int y = from.y; y <= to.y; ++y)
                for (int z = from.z; z <= to.z; ++z) _cells[CellKey({x, y, z})].push_back(index);
    }
}

size_t VertexColorTransfer::VertexKeyHash::operator()(const VertexKey& key) const {
    uint64_t hash = 0;
    for (float value : {key.position.x, key.position.y, key.position.z, key.normal.x, key.normal.y,
                        key.normal.z}) {
        hash = (hash ^ std::bit_cast<uint32_t>(value)) * 0x9E3779B97F4A7C15ull;
    }
    // Multiplication carries bits only upward, so the high half is folded back into the low bits.
    return size_t(hash ^ (hash >> 29));
}

glm::ivec3 VertexColorTransfer::Cell(const engine::Vector3& position) const {
    // Floor, not truncation, keeps positions just below the origin in cell -1 instead of merging
    // them into cell 0.
    return glm::ivec3(glm::floor((position - _origin) / _cellSize));
}

int64_t VertexColorTransfer::CellKey(const glm::ivec3& cell) {
    // Each axis gets 21 bits, and the bias makes negative cells positive: -1 is stored as 1048575.
    // Cells from -1048576 to 1048575 have distinct keys.
    constexpr int64_t BIAS = 1 << 20, MASK = (1 << 21) - 1;
    return ((int64_t(cell.x) + BIAS) & MASK) | (((int64_t(cell.y) + BIAS) & MASK) << 21) |
           (((int64_t(cell.z) + BIAS) & MASK) << 42);
}

engine::Color VertexColorTransfer::ColorAt(const engine::Vector3& position,
                                           const engine::Vector3& normal) const {
    const auto cell = _cells.find(CellKey(Cell(position)));
    if (cell == _cells.end()) return engine::Colors::white;
    const float normalLength = glm::length(normal);
    const engine::Vector3 direction = normalLength > 0.0f ? normal / normalLength : normal;

    // The triangle the vertex lies on; where several meet (edges and corners of
    // flat-shaded faces), the one facing most the vertex's way.
    const Triangle* best = nullptr;
    engine::Vector3 bestWeights{0.0f};
    float bestDistance = std::numeric_limits<float>::max();
    // Below the lowest possible facing of about -1, so any first candidate can win.
    float bestFacing = -2.0f;
    for (uint32_t index : cell->second) {
        const Triangle& triangle = _triangles[index];
        const float facing = glm::dot(triangle.normal, direction);
        // A face turned away cannot win over one facing the vertex's way.
        if (bestDistance <= _tolerance && facing <= bestFacing) continue;
        engine::Vector3 weights;
        const float distance = glm::length(
            ClosestPoint(position, triangle.a, triangle.b, triangle.c, weights) - position);
        const bool onSurface = distance <= _tolerance;
        // Any triangle on the surface beats one off it; among those on it facing decides, and
        // among those off it distance. At a box corner with normal +y, three faces lie at distance
        // 0 and the top one wins with facing 1 against 0.
        const bool better = onSurface ? (bestDistance > _tolerance || facing > bestFacing)
                                      : (bestDistance > _tolerance && distance < bestDistance);
        if (!better) continue;
        best = &triangle;
        bestWeights = weights;
        bestDistance = distance;
        bestFacing = facing;
    }
    if (!best) return engine::Colors::white;
    return best->ca * bestWeights.x + best->cb * bestWeights.y + best->cc * bestWeights.z;
}

void VertexColorTransfer::Apply(engine::Mesh& fragment) const {
    if (!HasColors()) return;
    const auto& vertices = fragment.Vertices();
    // Vertices that the first submesh does not use stay white.
    std::vector<engine::Color> colors(vertices.size(), engine::Colors::white);
    std::vector<bool> done(vertices.size(), false);
    if (fragment.SubMeshCount() > 0) {
        for (uint32_t index : fragment.Triangles(0)) {
            // Vertices shared between triangles are looked up once.
            if (done[index]) continue;
            done[index] = true;
            const engine::Vertex& vertex = vertices[index];
            const auto same = _vertexColors.find({vertex.position, vertex.normal});
            colors[index] = same != _vertexColors.end() ? same->second
                                                        : ColorAt(vertex.position, vertex.normal);
        }
    }
    fragment.SetColors(std::move(colors));
}
