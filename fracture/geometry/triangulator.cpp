#include "fracture/geometry/triangulator.h"

#include <cmath>
#include <limits>

#include "fracture/geometry/bin_sort.h"
#include "fracture/geometry/math_utils.h"

using MathUtils::Cross;

namespace {

// The hot predicates live here as plain functions so that the walk and the
// flips inline them (members of a shared library are called through its
// symbol table otherwise).

/// (b - a) × (p - a) > 0, always evaluated from the end with the lower input
/// index so that the two triangles sharing an edge agree about a point near it;
/// otherwise rounding can put a point on the edge outside both, and the walk
/// would bounce between them until it gives up on the point.
inline bool OutsideEdge(const TriangulationPoint& a, const TriangulationPoint& b, glm::vec2 p) {
    const bool fromA = a.index < b.index;
    const glm::vec2 from = fromA ? a.coords : b.coords;
    const glm::vec2 to = fromA ? b.coords : a.coords;
    const float side = Cross(to - from, p - from);
    return fromA ? side > 0.0f : side < 0.0f;
}

/// Both angles at most 90°: keep; both obtuse: swap; otherwise the sign of
/// sin(A + B) decides. All terms are computed and the cases combined without
/// branches: which case applies is a guess for the branch predictor.
inline bool SwapTestOf(glm::vec2 v1, glm::vec2 v2, glm::vec2 v3, glm::vec2 v4) {
    const glm::vec2 d13 = v1 - v3;
    const glm::vec2 d23 = v2 - v3;
    const glm::vec2 d14 = v1 - v4;
    const glm::vec2 d24 = v2 - v4;
    const float cosA = d13.x * d23.x + d13.y * d23.y;
    const float cosB = d24.x * d14.x + d24.y * d14.y;
    const float sinA = d13.x * d23.y - d23.x * d13.y;
    const float sinB = d24.x * d14.y - d14.x * d24.y;
    const bool bothAcute = (cosA >= 0.0f) & (cosB >= 0.0f);
    const bool bothObtuse = (cosA < 0.0f) & (cosB < 0.0f);
    return (!bothAcute) & (bothObtuse | (sinA * cosB + sinB * cosA < 0.0f));
}

/// Slot of row whose neighbour is tAdjacent (E12, E23, E31 in this order), or 0.
inline int32_t SharedEdgeSlot(const Triangulator::Row& row, int32_t tAdjacent) {
    if (row[Triangulator::E12] == tAdjacent) return Triangulator::E12;
    if (row[Triangulator::E23] == tAdjacent) return Triangulator::E23;
    if (row[Triangulator::E31] == tAdjacent) return Triangulator::E31;
    return 0;
}

inline void UpdateAdjacencyOf(std::vector<Triangulator::Row>& table, int32_t t, int32_t tOld,
                              int32_t tNew) {
    if (t == Triangulator::OUT_OF_BOUNDS) return;
    Triangulator::Row& row = table[size_t(t)];
    if (const int32_t slot = SharedEdgeSlot(row, tOld)) row[size_t(slot)] = tNew;
}

}  // namespace

Triangulator::Triangulator(const std::vector<MeshVertex>& inputPoints, glm::vec3 normal) {
    if (inputPoints.size() < 3) return;
    N = int32_t(inputPoints.size());
    triangleCount = 2 * N + 1;
    triangulation.assign(size_t(triangleCount), Row{});
    skipTriangle.assign(size_t(triangleCount), 0);
    points.resize(size_t(N) + 3);
    this->normal = normal;

    const glm::vec3 u = MathUtils::Normalize(inputPoints[0].position - inputPoints[1].position);
    const glm::vec3 n = MathUtils::Normalize(normal);
    const glm::vec3 v = MathUtils::Normalize(glm::cross(u, n));
    for (int32_t i = 0; i < N; ++i) {
        const glm::vec3 p = inputPoints[size_t(i)].position;
        points[size_t(i)] = {{MathUtils::Dot(u, p), MathUtils::Dot(v, p)}, 0, i};
    }
}

std::vector<int32_t> Triangulator::Triangulate() {
    if (N <= 2) return {};
    AddSuperTriangle();
    NormalizeCoordinates();
    ComputeTriangulation();
    DiscardTrianglesWithSuperTriangleVertices();
    return CollectTriangles();
}

std::vector<int32_t> Triangulator::CollectTriangles() const {
    std::vector<int32_t> result;
    result.reserve(size_t(filledRowCount) * 3);
    for (int32_t t = 0; t < filledRowCount; ++t) {
        if (skipTriangle[size_t(t)]) continue;
        const Row& row = triangulation[size_t(t)];
        result.insert(result.end(), {row[V1], row[V2], row[V3]});
    }
    return result;
}

void Triangulator::AddSuperTriangle() {
    points[size_t(N)] = {{-100.0f, -100.0f}, 0, N};
    points[size_t(N) + 1] = {{0.0f, 100.0f}, 0, N + 1};
    points[size_t(N) + 2] = {{100.0f, -100.0f}, 0, N + 2};
    triangulation[SUPERTRIANGLE] = {N, N + 1, N + 2, OUT_OF_BOUNDS, OUT_OF_BOUNDS, OUT_OF_BOUNDS};
    filledRowCount = 1;
}

void Triangulator::NormalizeCoordinates() {
    constexpr float LARGEST = std::numeric_limits<float>::max();
    float xMin = LARGEST, yMin = LARGEST, xMax = -LARGEST, yMax = -LARGEST;
    for (int32_t i = 0; i < N; ++i) {
        const glm::vec2 c = points[size_t(i)].coords;
        xMin = std::min(xMin, c.x);
        yMin = std::min(yMin, c.y);
        xMax = std::max(xMax, c.x);
        yMax = std::max(yMax, c.y);
    }
    normalizationScaleFactor = std::max(xMax - xMin, yMax - yMin);
    for (int32_t i = 0; i < N; ++i) {
        glm::vec2& c = points[size_t(i)].coords;
        c = {(c.x - xMin) / normalizationScaleFactor, (c.y - yMin) / normalizationScaleFactor};
    }
}

std::vector<TriangulationPoint> Triangulator::SortPointsIntoBins() {
    // nearbyint rounds halves to even in the default rounding mode.
    const int32_t n = int32_t(std::nearbyint(std::pow(float(N), 0.25f)));
    const float k = float(n) * 0.99f;  // keeps coordinate 1.0 inside the last bin
    for (int32_t i = 0; i < N; ++i) {
        TriangulationPoint& p = points[size_t(i)];
        const int32_t row = int32_t(k * p.coords.y);
        const int32_t col = int32_t(k * p.coords.x);
        p.bin = BinSort::GetBinNumber(row, col, n);
    }
    return BinSort::Sort(points, N, n * n);
}

// Flattened: the insertion, its flips and the swaps are one loop for the
// optimiser, which keeps the new point and the table in registers throughout.
[[gnu::flatten]] bool Triangulator::ComputeTriangulation() {
    _insertionOrder = SortPointsIntoBins();
    const TriangulationPoint* order = _insertionOrder.data();
    int32_t t = 0;
    int32_t last = 0;
    for (int32_t i = 0; i < N; ++i) {
        const glm::vec2 c = order[i].coords;
        // The edge the walk last crossed, as seen from the row it entered
        // (from entered → to entered): the point is never outside it there, so
        // it is not tested again.
        int32_t enteredFrom = OUT_OF_BOUNDS;
        int32_t enteredTo = OUT_OF_BOUNDS;
        // Walk towards point i; more moves than rows in use, or leaving the
        // table, gives up on the point.
        for (int32_t step = 0; step <= last && t != OUT_OF_BOUNDS; ++step) {
            const Row& row = triangulation[size_t(t)];
            const int32_t v1 = row[V1], v2 = row[V2], v3 = row[V3];
            const TriangulationPoint& a = order[v1];
            const TriangulationPoint& b = order[v2];
            const TriangulationPoint& d = order[v3];
            if (!(v1 == enteredFrom && v2 == enteredTo) && OutsideEdge(a, b, c)) {
                t = row[E12], enteredFrom = v2, enteredTo = v1;
            } else if (!(v2 == enteredFrom && v3 == enteredTo) && OutsideEdge(b, d, c)) {
                t = row[E23], enteredFrom = v3, enteredTo = v2;
            } else if (!(v3 == enteredFrom && v1 == enteredTo) && OutsideEdge(d, a, c)) {
                t = row[E31], enteredFrom = v1, enteredTo = v3;
            } else {
                InsertPointIntoTriangle(i, t, last);
                last += 2;
                t = last;
                break;
            }
        }
    }
    filledRowCount = last + 1;
    // Back to input indices; the rows a lost point left all zero stay so.
    for (int32_t r = 0; r < filledRowCount; ++r) {
        Row& row = triangulation[size_t(r)];
        row[V1] = order[row[V1]].index;
        row[V2] = order[row[V2]].index;
        row[V3] = order[row[V3]].index;
    }
    _insertionOrder = {};
    return true;
}

void Triangulator::InsertPointIntoTriangle(int32_t p, int32_t t, int32_t triangleCount) {
    const Row old = triangulation[size_t(t)];
    const int32_t t1 = triangleCount + 1;
    const int32_t t2 = triangleCount + 2;
    triangulation[size_t(t1)] = {p, old[V2], old[V3], t2, old[E23], t};
    triangulation[size_t(t2)] = {p, old[V1], old[V2], t, old[E12], t1};
    UpdateAdjacencyOf(triangulation, old[E12], t, t2);
    UpdateAdjacencyOf(triangulation, old[E23], t, t1);
    triangulation[size_t(t)] = {p, old[V3], old[V1], t1, old[E31], t2};
    RestoreDelauneyTriangulation(p, t, t1, t2);
}

void Triangulator::RestoreDelauneyTriangulation(int32_t p, int32_t t1, int32_t t2, int32_t t3) {
    _flipStack.clear();
    _flipStack.emplace_back(t1, triangulation[size_t(t1)][E23]);
    _flipStack.emplace_back(t2, triangulation[size_t(t2)][E23]);
    _flipStack.emplace_back(t3, triangulation[size_t(t3)][E23]);
    while (!_flipStack.empty()) {
        auto [a, b] = _flipStack.back();
        _flipStack.pop_back();
        // After a flip, (a, c) is pushed and (b, d) would be pushed and popped
        // straight away: it is taken on directly instead.
        int32_t c = 0;
        int32_t d = 0;
        while (b != OUT_OF_BOUNDS && SwapQuadDiagonalIfNeeded(p, a, b, c, d)) {
            _flipStack.emplace_back(a, c);
            a = b;
            b = d;
        }
    }
}

bool Triangulator::SwapQuadDiagonalIfNeeded(int32_t p, int32_t t1, int32_t t2, int32_t& t3,
                                            int32_t& t4) {
    // The edge of t2 facing t1 is its k-th (k = 0 for E12), running a→b with c
    // opposite; the other slots follow from k.
    static constexpr size_t NEXT[3] = {1, 2, 0};
    static constexpr size_t PREVIOUS[3] = {2, 0, 1};
    const Row& row2 = triangulation[size_t(t2)];
    const size_t k = row2[E12] == t1 ? 0 : row2[E23] == t1 ? 1 : 2;
    const int32_t a = row2[k];
    const int32_t b = row2[NEXT[k]];
    const int32_t c = row2[PREVIOUS[k]];
    t3 = row2[E12 + NEXT[k]];
    t4 = row2[E12 + PREVIOUS[k]];
    const TriangulationPoint* order = _insertionOrder.data();
    if (!SwapTestOf(order[b].coords, order[a].coords, order[c].coords, order[p].coords)) {
        return false;
    }

    const int32_t oldE31 = triangulation[size_t(t1)][E31];
    UpdateAdjacencyOf(triangulation, t3, t2, t1);
    UpdateAdjacencyOf(triangulation, oldE31, t1, t2);
    Row& row1 = triangulation[size_t(t1)];
    row1 = {p, b, c, row1[E12], t3, t2};
    triangulation[size_t(t2)] = {p, c, a, t1, t4, oldE31};
    return true;
}

bool Triangulator::SwapTest(int32_t v1, int32_t v2, int32_t v3, int32_t v4) const {
    return SwapTestOf(Coords(v1), Coords(v2), Coords(v3), Coords(v4));
}

bool Triangulator::TriangleContainsVertex(int32_t t, int32_t v) const {
    const Row& row = triangulation[size_t(t)];
    return row[V1] == v || row[V2] == v || row[V3] == v;
}

void Triangulator::UpdateAdjacency(int32_t t, int32_t tOld, int32_t tNew) {
    UpdateAdjacencyOf(triangulation, t, tOld, tNew);
}

bool Triangulator::FindSharedEdge(int32_t tOrigin, int32_t tAdjacent, int32_t& edgeIndex) const {
    edgeIndex = tOrigin == OUT_OF_BOUNDS ? 0 : SharedEdgeSlot(triangulation[size_t(tOrigin)], tAdjacent);
    return edgeIndex != 0;
}

void Triangulator::DiscardTrianglesWithSuperTriangleVertices() {
    // The corners are the only points numbered N or above.
    for (int32_t t = 0; t < triangleCount; ++t) {
        const Row& row = triangulation[size_t(t)];
        if (row[V1] >= N || row[V2] >= N || row[V3] >= N) skipTriangle[size_t(t)] = 1;
    }
}
