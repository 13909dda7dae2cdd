/*
 * Triangulates points so that given cut edges appear as triangle sides, then keeps only the
 * triangles inside the outline those edges form. The base class builds a plain triangulation. For
 * each cut edge, FindIntersectingEdges then walks from one end to the other collecting the sides
 * in the way, RemoveIntersectingEdges swaps them away, and RestoreConstrainedDelauneyTriangulation
 * improves the diagonals this created. All steps edit the shared table `triangulation`, whose rows
 * hold three vertices and the three rows across their sides. Every swap must therefore also repair
 * the neighbours, the pending edge records and vertexTriangles, which SwapQuadDiagonal does in one
 * place.
 */
#include "fracture/geometry/constrained_triangulator.h"

#include <algorithm>
#include <cassert>

#include "fracture/geometry/fracture_log.h"
#include "fracture/geometry/math_utils.h"

namespace {

constexpr const char* FINAL_TRIANGLE_WARNING = "Failed to find final triangle, exiting early.";

/// The directed cut edges as per-vertex lists of end points: cap boundaries
/// have one or two edges per vertex, so a lookup scans a list of one or two.
class DirectedEdgeSet {
public:
    // Counts the edges leaving each vertex one slot late, so that the running sum turns the counts
    // into start positions. For 0→1, 0→2 and 2→0 over three points, _offsets becomes [0, 2, 2, 3]
    // and _ends [1, 2, 0]; vertex 1 has the empty range from 2 to 2.
    DirectedEdgeSet(const std::vector<EdgeConstraint>& edges, int32_t pointCount)
        : _offsets(size_t(pointCount) + 1, 0), _ends(edges.size()) {
        for (const EdgeConstraint& e : edges) ++_offsets[size_t(e.v1) + 1];
        for (size_t i = 1; i < _offsets.size(); ++i) _offsets[i] += _offsets[i - 1];
        // A separate copy advances while the ends are filled in, because _offsets must keep the
        // starts for Contains.
        std::vector<int32_t> fill(_offsets.begin(), _offsets.end() - 1);
        for (const EdgeConstraint& e : edges) _ends[size_t(fill[size_t(e.v1)]++)] = e.v2;
    }

    // Direction matters: with only 3→7 stored, asking for 7→3 gives false. `from` must be below
    // the point count given to the constructor.
    bool Contains(int32_t from, int32_t to) const {
        const auto begin = _ends.begin() + _offsets[size_t(from)];
        const auto end = _ends.begin() + _offsets[size_t(from) + 1];
        return std::find(begin, end, to) != end;
    }

private:
    std::vector<int32_t> _offsets;
    std::vector<int32_t> _ends;
};

}  // namespace

// The parameter has the member's name and is moved from in the initialiser list, so the body needs
// `this->` to read the stored edges and not the emptied parameter.
ConstrainedTriangulator::ConstrainedTriangulator(const std::vector<MeshVertex>& inputPoints,
                                                 std::vector<EdgeConstraint> constraints,
                                                 glm::vec3 normal)
    : Triangulator(inputPoints, normal), constraints(std::move(constraints)) {
    // The swap rules match an edge by the rows on its sides; cut edges given
    // without rows (t1 = t2 = -1, as the slicer gives them) never match one.
    _constraintsHaveSides = std::any_of(this->constraints.begin(), this->constraints.end(),
                                        [](const EdgeConstraint& e) { return e.t1 >= 0 || e.t2 >= 0; });
}

// Fewer than three points give no triangles. Cut edges are applied while the super triangle's rows
// are still in use, since the walks may pass through them. Those rows are discarded last, because
// DiscardTrianglesViolatingConstraints rewrites every skip flag and could switch them back on.
std::vector<int32_t> ConstrainedTriangulator::Triangulate() {
    if (N <= 2) return {};
    AddSuperTriangle();
    NormalizeCoordinates();
    ComputeTriangulation();
    if (!constraints.empty()) {
        ApplyConstraints();
        DiscardTrianglesViolatingConstraints();
    }
    DiscardTrianglesWithSuperTriangleVertices();
    return CollectTriangles();
}

void ConstrainedTriangulator::ApplyConstraints() {
    visited.assign(size_t(triangleCount), 0);
    _visitGeneration = 1;
    // One row per vertex is enough as an entry point, so later rows simply overwrite earlier ones.
    // The three extra places are for the super triangle's vertices.
    vertexTriangles.assign(size_t(N) + 3, 0);
    for (int32_t t = 0; t < filledRowCount; ++t) {
        const Row& row = triangulation[size_t(t)];
        vertexTriangles[size_t(row[V1])] = t;
        vertexTriangles[size_t(row[V2])] = t;
        vertexTriangles[size_t(row[V3])] = t;
    }
    for (size_t i = 0; i < constraints.size(); ++i) {
        // A copy, so the edge being worked on stays fixed even if a swap updates the stored
        // record.
        const EdgeConstraint constraint = constraints[i];
        assert(constraint.v1 >= 0 && constraint.v1 < N && constraint.v2 >= 0 && constraint.v2 < N);
        // An edge from a point to itself has no length and nothing to cross.
        if (constraint.v1 == constraint.v2) continue;
        FindIntersectingEdges(constraint, vertexTriangles, _crossings);
        RemoveIntersectingEdges(constraint, _crossings);
    }
}

// Circles through the rows around constraint.v1 until one has a side that the constraint crosses.
// False means there is nothing to clear: either a row already holds both end points, so the edge
// exists, or the rows around v1 ran out.
bool ConstrainedTriangulator::FindStartingEdge(const std::vector<int32_t>& vertexTriangles,
                                               const EdgeConstraint& constraint,
                                               EdgeConstraint& startingEdge) {
    startingEdge = EdgeConstraint(-1, -1);
    int32_t t = vertexTriangles[size_t(constraint.v1)];
    ClearVisited();
    while (true) {
        MarkVisited(t);
        if (TriangleContainsConstraint(t, constraint)) return false;
        const Row& row = triangulation[size_t(t)];
        int32_t edge = 0;
        if (EdgeConstraintIntersectsTriangle(t, constraint, edge)) {
            // Recorded from the near side: t1 is the row at v1, t2 the row beyond, and the last
            // value is the side's slot in t1.
            startingEdge =
                EdgeConstraint(row[edgeVertex1[edge]], row[edgeVertex2[edge]], t, row[edge], edge);
            return true;
        }
        int32_t next = OUT_OF_BOUNDS;
        for (int32_t slot : {E12, E23, E31}) {
            const int32_t neighbour = row[slot];
            // Staying on rows that contain v1 keeps the walk circling it, and the visited marks
            // stop it from turning back.
            if (neighbour != OUT_OF_BOUNDS && !IsVisited(neighbour) &&
                TriangleContainsVertex(neighbour, constraint.v1)) {
                next = neighbour;
                break;
            }
        }
        if (next == OUT_OF_BOUNDS) return false;
        t = next;
    }
}

// Collects the crossed sides in order from v1 to v2. If the line runs through rows A, B and C,
// with v1 in A and v2 in C, the queue holds the side A|B and then B|C. When the walk gives up with
// a warning, the crossings found so far stay in the queue and are still processed.
void ConstrainedTriangulator::FindIntersectingEdges(const EdgeConstraint& constraint,
                                                    const std::vector<int32_t>& vertexTriangles,
                                                    EdgeQueue& crossings) {
    crossings.clear();
    EdgeConstraint start;
    if (!FindStartingEdge(vertexTriangles, constraint, start)) return;
    crossings.push_back(start);
    while (true) {
        const EdgeConstraint& last = crossings.back();
        const int32_t tPrev = last.t1;
        const int32_t t = triangulation[size_t(last.t1)][size_t(last.t1Edge)];
        // A straight edge enters each triangle once: a walk that leaves the
        // table or crosses more edges than there are rows has gone round a
        // point lying on the constraint and would never end.
        if (t == OUT_OF_BOUNDS || crossings.size() > size_t(filledRowCount)) {
            FractureLog::Warning(FINAL_TRIANGLE_WARNING);
            return;
        }
        if (TriangleContainsVertex(t, constraint.v2)) return;
        const Row& row = triangulation[size_t(t)];
        bool found = false;
        for (int32_t slot : {E12, E23, E31}) {
            const int32_t from = row[edgeVertex1[slot]];
            const int32_t to = row[edgeVertex2[slot]];
            // The side back to the previous row is crossed too, so it must be excluded or the walk
            // would turn round.
            if (row[slot] != tPrev && Crosses(constraint.v1, constraint.v2, from, to)) {
                crossings.emplace_back(from, to, t, row[slot], slot);
                found = true;
                break;
            }
        }
        if (!found) {
            FractureLog::Warning(FINAL_TRIANGLE_WARNING);
            return;
        }
    }
}

// Works the queue round by round. A side whose two triangles form a convex quad is swapped for the
// other diagonal, which either joins newEdges or, if it still crosses the constraint, goes back to
// the end of the queue.
void ConstrainedTriangulator::RemoveIntersectingEdges(const EdgeConstraint& constraint,
                                                      EdgeQueue& intersectingEdges) {
    std::vector<EdgeConstraint> newEdges;
    size_t counter = 0;
    // Swapping always ends in exact arithmetic; this bound only stops float
    // ties from swapping the same diagonals around forever.
    const size_t maxSteps = 8 * intersectingEdges.size() * intersectingEdges.size() + 64;
    for (size_t step = 0; !intersectingEdges.empty() && step < maxSteps; ++step) {
        const EdgeConstraint edge = intersectingEdges.front();
        intersectingEdges.pop_front();
        Quad quad;
        if (FindQuadFromSharedEdge(edge.t1, edge.t1Edge, quad)) {
            // The diagonals of a quad cross only when it is convex; in any other quad the new
            // diagonal would run outside it and the triangles would overlap.
            if (Crosses(quad.q4, quad.q3, quad.q1, quad.q2)) {
                SwapQuadDiagonal(quad, &intersectingEdges, &newEdges, ConstraintsToUpdate());
                // Every swap is progress, also one whose new diagonal still
                // crosses: counting only finished crossings would abandon long
                // cut edges that cross many triangles while they are being
                // cleared.
                counter = 0;
                // Added only after the swap, whose record update covers the quad's four outer
                // sides but not the diagonal. In row t1 the new diagonal is the side from q3 to
                // q4, hence E31.
                const EdgeConstraint diagonal(quad.q3, quad.q4, quad.t1, quad.t2, E31);
                if (Crosses(constraint.v1, constraint.v2, quad.q3, quad.q4)) {
                    intersectingEdges.push_back(diagonal);
                } else {
                    newEdges.push_back(diagonal);
                }
            } else {
                // Not convex yet; swaps of other queued sides can change this quad before its next
                // turn.
                intersectingEdges.push_back(edge);
            }
        }
        if (intersectingEdges.empty()) break;
        // A whole pass over the queue without progress: the remaining
        // crossings cannot be swapped away.
        if (++counter > intersectingEdges.size()) break;
    }
    if (!newEdges.empty()) RestoreConstrainedDelauneyTriangulation(constraint, newEdges);
}

// Repeats passes over the new diagonals, flipping those that SwapTest selects, until a pass
// changes nothing. One pass is not enough, because a flip alters the quads of neighbouring
// diagonals that were already tested.
void ConstrainedTriangulator::RestoreConstrainedDelauneyTriangulation(
    const EdgeConstraint& constraint, std::vector<EdgeConstraint>& newEdges) {
    // Flipping ends in exact arithmetic; the pass limit only stops float ties
    // from flipping a pair of diagonals back and forth forever.
    const size_t maxPasses = 8 * newEdges.size() + 64;
    bool swapped = true;
    for (size_t pass = 0; swapped && pass < maxPasses; ++pass) {
        swapped = false;
        for (size_t i = 0; i < newEdges.size(); ++i) {
            const EdgeConstraint edge = newEdges[i];
            // The cut edge itself is normally among the new diagonals; flipping it would undo the
            // work just done.
            if (edge.Equals(constraint)) continue;
            Quad quad;
            if (FindQuadFromSharedEdge(edge.t1, edge.t1Edge, quad) &&
                SwapTest(quad.q1, quad.q2, quad.q3, quad.q4)) {
                SwapQuadDiagonal(quad, nullptr, &newEdges, ConstraintsToUpdate());
                // The swap leaves this diagonal's own record alone, so it must be replaced, or the
                // next pass would start from the old end points and slot.
                newEdges[i] = EdgeConstraint(quad.q3, quad.q4, quad.t1, quad.t2, E31);
                swapped = true;
            }
        }
    }
}

// Starts with every row discarded and floods from rows that have a cut edge as a side in the same
// direction, never stepping over such a side. For the cut edge 3→7, row (3, 7, 5) is a start,
// while the row across it sees 7→3 and is not. The outline must therefore turn the same way as the
// rows, and holes the opposite way.
void ConstrainedTriangulator::DiscardTrianglesViolatingConstraints() {
    std::fill(skipTriangle.begin(), skipTriangle.end(), 1);
    // Rows can still contain the super triangle's vertices, so the set must cover N + 3 points, or
    // Contains would read past the offsets.
    const DirectedEdgeSet boundary(constraints, N + 3);
    ClearVisited();
    std::vector<int32_t> queue;
    queue.reserve(size_t(filledRowCount));
    for (int32_t i = 0; i < filledRowCount; ++i) {
        if (IsVisited(i)) continue;
        const Row& seed = triangulation[size_t(i)];
        const bool b12 = boundary.Contains(seed[V1], seed[V2]);
        const bool b23 = boundary.Contains(seed[V2], seed[V3]);
        const bool b31 = boundary.Contains(seed[V3], seed[V1]);
        if (!b12 && !b23 && !b31) continue;
        // Row i runs along a cut edge in the edge's direction: it is inside.
        skipTriangle[size_t(i)] = 0;
        queue.clear();
        // Only sides that are not cut edges lead on; what lies behind a cut edge is not reached
        // from here.
        if (!b12) queue.push_back(seed[E12]);
        if (!b23) queue.push_back(seed[E23]);
        if (!b31) queue.push_back(seed[E31]);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int32_t t = queue[head];
            if (t == OUT_OF_BOUNDS || IsVisited(t)) continue;
            skipTriangle[size_t(t)] = 0;
            MarkVisited(t);
            const Row& row = triangulation[size_t(t)];
            if (!boundary.Contains(row[V1], row[V2])) queue.push_back(row[E12]);
            if (!boundary.Contains(row[V2], row[V3])) queue.push_back(row[E23]);
            if (!boundary.Contains(row[V3], row[V1])) queue.push_back(row[E31]);
        }
    }
}

bool ConstrainedTriangulator::TriangleContainsConstraint(int32_t t,
                                                         const EdgeConstraint& constraint) const {
    return TriangleContainsVertex(t, constraint.v1) && TriangleContainsVertex(t, constraint.v2);
}

// The first crossed side in the order E12, E23, E31 wins. FindStartingEdge asks only about rows
// around v1, which a line from v1 can leave only through the opposite side. On false the index is
// -1 and must not be used as a slot.
bool ConstrainedTriangulator::EdgeConstraintIntersectsTriangle(
    int32_t t, const EdgeConstraint& constraint, int32_t& intersectingEdgeIndex) const {
    const Row& row = triangulation[size_t(t)];
    const int32_t a = constraint.v1;
    const int32_t b = constraint.v2;
    if (Crosses(a, b, row[V1], row[V2])) {
        intersectingEdgeIndex = E12;
    } else if (Crosses(a, b, row[V2], row[V3])) {
        intersectingEdgeIndex = E23;
    } else if (Crosses(a, b, row[V3], row[V1])) {
        intersectingEdgeIndex = E31;
    } else {
        intersectingEdgeIndex = -1;
        return false;
    }
    return true;
}

// Describes the two triangles on either side of an edge before a swap: q1 and q2 are the ends of
// the shared edge, q3 is the far corner of t2 and q4 that of t1. On failure the quad is reset, so
// no values of an earlier one remain.
bool ConstrainedTriangulator::FindQuadFromSharedEdge(int32_t t1, int32_t t1SharedEdge,
                                                     Quad& quad) const {
    const Row& row1 = triangulation[size_t(t1)];
    const int32_t t2 = row1[size_t(t1SharedEdge)];
    int32_t t2SharedEdge = 0;
    if (!FindSharedEdge(t2, t1, t2SharedEdge)) {
        quad = Quad{};
        return false;
    }
    const Row& row2 = triangulation[size_t(t2)];
    // Both rows turn the same way, so the shared edge runs q1→q2 in t1 and q2→q1 in t2. With t1 =
    // (4, 1, 2) and t2 = (3, 2, 1), this gives q1 = 1, q2 = 2, q3 = 3 and q4 = 4.
    quad.q1 = row2[edgeVertex2[t2SharedEdge]];
    quad.q2 = row2[edgeVertex1[t2SharedEdge]];
    quad.q3 = row2[oppositePoint[t2SharedEdge]];
    quad.q4 = row1[oppositePoint[t1SharedEdge]];
    quad.t1 = t1;
    quad.t2 = t2;
    // The L rows lie across the sides at q1 and the R rows across those at q2. They are read here
    // because the swap overwrites both rows.
    quad.t1L = row1[previousEdge[t1SharedEdge]];
    quad.t1R = row1[nextEdge[t1SharedEdge]];
    quad.t2L = row2[nextEdge[t2SharedEdge]];
    quad.t2R = row2[previousEdge[t2SharedEdge]];
    return true;
}

// Replaces the diagonal q1-q2 by q3-q4, reusing the same two rows: (4, 1, 2) and (3, 2, 1) become
// (4, 1, 3) and (4, 3, 2). The quad must be fresh, since both rows are rewritten entirely from it.
// Lists passed as null are skipped.
void ConstrainedTriangulator::SwapQuadDiagonal(const Quad& q, EdgeQueue* edges1,
                                               std::vector<EdgeConstraint>* edges2,
                                               std::vector<EdgeConstraint>* edges3) {
    triangulation[size_t(q.t1)] = {q.q4, q.q1, q.q3, q.t1L, q.t2L, q.t2};
    triangulation[size_t(q.t2)] = {q.q4, q.q3, q.q2, q.t1, q.t2R, q.t1R};
    // Only two outer sides change owner: q1-q3 moves to t1 and q2-q4 to t2. The rows t1L and t2R
    // keep their neighbour.
    UpdateAdjacency(q.t2L, q.t2, q.t1);
    UpdateAdjacency(q.t1R, q.t1, q.t2);
    if (edges1) UpdateEdgesAfterSwap(*edges1, q.t1, q.t2, q.t1L, q.t1R, q.t2L, q.t2R);
    if (edges2) UpdateEdgesAfterSwap(*edges2, q.t1, q.t2, q.t1L, q.t1R, q.t2L, q.t2R);
    if (edges3) UpdateEdgesAfterSwap(*edges3, q.t1, q.t2, q.t1L, q.t1R, q.t2L, q.t2R);
    // t1 has lost q2 and t2 has lost q1, so their entries are set to rows that still contain them.
    // q3 and q4 are now in both rows, so their entries remain valid.
    vertexTriangles[size_t(q.q1)] = q.t1;
    vertexTriangles[size_t(q.q2)] = q.t2;
}

// Adjusts records of the quad's four outer sides, each of which may be seen from inside or
// outside, hence eight cases. Seen from inside, the slot must be set anew because the row was
// rewritten; seen from outside, at most the row number beyond changes. Records with both rows at
// -1 match no case.
template <class Edges>
void ConstrainedTriangulator::UpdateEdgesAfterSwap(Edges& edges, int32_t t1, int32_t t2,
                                                   int32_t t1L, int32_t t1R, int32_t t2L,
                                                   int32_t t2R) {
    for (EdgeConstraint& e : edges) {
        // The side q2→q4 has moved from t1 to t2, where it runs from the third vertex to the
        // first.
        if (e.t1 == t1 && e.t2 == t1R) {
            e.t1 = t2;
            e.t1Edge = E31;
        } else if (e.t1 == t1 && e.t2 == t1L) {
            e.t1Edge = E12;
        } else if (e.t1 == t1R && e.t2 == t1) {
            e.t2 = t2;
        } else if (e.t1 == t1L && e.t2 == t1) {
            // still between the same rows
        } else if (e.t1 == t2 && e.t2 == t2R) {
            e.t1Edge = E23;
        } else if (e.t1 == t2 && e.t2 == t2L) {
            // The side q1→q3 has moved from t2 to t1, between its second and third vertices.
            e.t1 = t1;
            e.t1Edge = E23;
        } else if (e.t1 == t2R && e.t2 == t2) {
            // still between the same rows
        } else if (e.t1 == t2L && e.t2 == t2) {
            e.t2 = t1;
        }
    }
}
