#pragma once
// The cap triangulation of a cut: the Delaunay triangulation of the cap points
// with every cut edge forced in (by swapping the diagonals of the convex
// quadrilaterals it crosses), the Delaunay property restored around the new
// edges, and only the triangles inside the cut boundary kept. A cut edge runs
// v1→v2 with the inside on its clockwise side: a kept triangle runs along each
// boundary edge in the edge's own direction.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "fracture/geometry/edge_constraint.h"
#include "fracture/geometry/math_utils.h"
#include "fracture/geometry/quad.h"
#include "fracture/geometry/triangulator.h"

/// The queue of a constraint's crossing edges: first in, first out, over a
/// vector that keeps its memory from one constraint to the next (a deque
/// allocated and freed its blocks for every constraint).
class EdgeQueue {
public:
    void clear() {
        _items.clear();
        _head = 0;
    }
    bool empty() const { return _head == _items.size(); }
    size_t size() const { return _items.size() - _head; }
    const EdgeConstraint& front() const { return _items[_head]; }
    const EdgeConstraint& back() const { return _items.back(); }
    void pop_front() { ++_head; }
    void push_back(const EdgeConstraint& edge) { _items.push_back(edge); }
    template <class... Args>
    void emplace_back(Args&&... args) {
        _items.emplace_back(std::forward<Args>(args)...);
    }
    /// The edges still queued, front to back.
    EdgeConstraint* begin() { return _items.data() + _head; }
    EdgeConstraint* end() { return _items.data() + _items.size(); }

private:
    std::vector<EdgeConstraint> _items;
    size_t _head = 0;
};

class ConstrainedTriangulator : public Triangulator {
public:
    /// constraints are pairs of indices into inputPoints (the slicer passes its
    /// welded cut vertices and cut edges).
    ConstrainedTriangulator(const std::vector<MeshVertex>& inputPoints,
                            std::vector<EdgeConstraint> constraints, glm::vec3 normal);

    std::vector<int32_t> Triangulate() override;

protected:
    // Per edge slot (E12, E23, E31; entries 0..2 unused): start and end vertex
    // slot, the opposite vertex slot, and the next and previous edge slots.
    static constexpr int32_t edgeVertex1[6] = {0, 0, 0, V1, V2, V3};
    static constexpr int32_t edgeVertex2[6] = {0, 0, 0, V2, V3, V1};
    static constexpr int32_t oppositePoint[6] = {0, 0, 0, V3, V1, V2};
    static constexpr int32_t nextEdge[6] = {0, 0, 0, E23, E31, E12};
    static constexpr int32_t previousEdge[6] = {0, 0, 0, E31, E12, E23};

    void ApplyConstraints();
    /// The triangulation edges the constraint crosses, in order from v1 to v2,
    /// into `crossings` (emptied first).
    void FindIntersectingEdges(const EdgeConstraint& constraint,
                               const std::vector<int32_t>& vertexTriangles, EdgeQueue& crossings);
    /// The first edge crossed by the constraint, searched in the fan around
    /// v1; false when the constraint already is an edge or none is crossed.
    bool FindStartingEdge(const std::vector<int32_t>& vertexTriangles,
                          const EdgeConstraint& constraint, EdgeConstraint& startingEdge);
    void RemoveIntersectingEdges(const EdgeConstraint& constraint,
                                 EdgeQueue& intersectingEdges);
    void RestoreConstrainedDelauneyTriangulation(const EdgeConstraint& constraint,
                                                 std::vector<EdgeConstraint>& newEdges);
    void DiscardTrianglesViolatingConstraints();
    bool TriangleContainsConstraint(int32_t t, const EdgeConstraint& constraint) const;
    bool EdgeConstraintIntersectsTriangle(int32_t t, const EdgeConstraint& constraint,
                                          int32_t& intersectingEdgeIndex) const;
    bool FindQuadFromSharedEdge(int32_t t1, int32_t t1SharedEdge, Quad& quad) const;
    /// Segments between points a1–a2 and b1–b2 cross or touch; segments that
    /// share a point do not count. Shared points are told by index: two cap
    /// points a few hundredths of a millimetre apart on a building-sized cap
    /// come closer than the coincidence distance once normalised, and taken
    /// for one point they made every quadrilateral around them look concave.
    bool Crosses(int32_t a1, int32_t a2, int32_t b1, int32_t b2) const {
        if (a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2) return false;
        return MathUtils::SegmentsMeet(Coords(a1), Coords(a2), Coords(b1), Coords(b2));
    }
    /// Replaces diagonal q1–q2 by q3–q4 and keeps the recorded edges of the
    /// three collections valid (an absent collection is skipped).
    void SwapQuadDiagonal(const Quad& quad, EdgeQueue* edges1,
                          std::vector<EdgeConstraint>* edges2, std::vector<EdgeConstraint>* edges3);
    template <class Edges>
    static void UpdateEdgesAfterSwap(Edges& edges, int32_t t1, int32_t t2, int32_t t1L,
                                     int32_t t1R, int32_t t2L, int32_t t2R);

    // Scratch marks per row. A generation stamp stands for the boolean, so
    // clearing every mark is one increment instead of a pass over the table.
    void ClearVisited() { ++_visitGeneration; }
    bool IsVisited(int32_t t) const { return visited[size_t(t)] == _visitGeneration; }
    void MarkVisited(int32_t t) { visited[size_t(t)] = _visitGeneration; }

    std::vector<EdgeConstraint> constraints;
    std::vector<int32_t> vertexTriangles;  // per point, one row that contains it
    std::vector<uint32_t> visited;

private:
    /// The constraint list for the swap updates, or none when no rule can
    /// match it (scanning it on every swap would cost a pass per swap).
    std::vector<EdgeConstraint>* ConstraintsToUpdate() {
        return _constraintsHaveSides ? &constraints : nullptr;
    }

    uint32_t _visitGeneration = 0;
    bool _constraintsHaveSides = false;
    EdgeQueue _crossings;  // reused by every constraint
};
