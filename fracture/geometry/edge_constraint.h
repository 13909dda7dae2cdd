#pragma once
// An edge between two points, with the triangles on either side of it: the cut
// edges of a slice (indices into its cut vertices, no triangles) and the edges
// the constrained cap triangulation walks and swaps.

#include <cstddef>
#include <cstdint>
#include <string>

struct EdgeConstraint {
    int32_t v1 = 0;
    int32_t v2 = 0;
    int32_t t1 = -1;      // triangle on one side, -1 = none
    int32_t t2 = -1;      // triangle on the other side, -1 = none
    int32_t t1Edge = 0;   // slot of this edge inside t1 (Triangulator::E12, E23 or E31)

    EdgeConstraint() = default;
    EdgeConstraint(int32_t v1, int32_t v2) : v1(v1), v2(v2) {}
    EdgeConstraint(int32_t v1, int32_t v2, int32_t triangle1, int32_t triangle2, int32_t edge1)
        : v1(v1), v2(v2), t1(triangle1), t2(triangle2), t1Edge(edge1) {}

    /// The same two vertices in either order; triangles and slot take no part.
    bool Equals(const EdgeConstraint& other) const {
        return (v1 == other.v1 && v2 == other.v2) || (v1 == other.v2 && v2 == other.v1);
    }
    friend bool operator==(const EdgeConstraint& a, const EdgeConstraint& b) { return a.Equals(b); }

    /// Depends only on v1 + v2, so equal edges hash alike.
    int32_t GetHashCode() const { return int32_t(uint32_t(v1) + uint32_t(v2)); }

    /// "Edge: T{t1}->T{t2} (V{v1}->V{v2})".
    std::string ToString() const;
};

template <>
struct std::hash<EdgeConstraint> {
    size_t operator()(const EdgeConstraint& e) const { return size_t(uint32_t(e.GetHashCode())); }
};
