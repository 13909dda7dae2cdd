#pragma once
// Two triangles of the cap triangulation that share an edge, seen as a
// quadrilateral whose diagonal may be swapped. Around it the corners run
// q1, q4, q2, q3; the shared diagonal is q1–q2.

#include <cstdint>
#include <string>

struct Quad {
    int32_t q1 = 0;   // end vertex of the shared edge as seen from t2
    int32_t q2 = 0;   // start vertex of the shared edge as seen from t2
    int32_t q3 = 0;   // vertex of t2 opposite the shared edge
    int32_t q4 = 0;   // vertex of t1 opposite the shared edge
    int32_t t1 = 0;
    int32_t t2 = 0;
    int32_t t1L = 0;  // neighbour of t1 across the edge before the shared one (q4–q1)
    int32_t t1R = 0;  // neighbour of t1 across the edge after the shared one (q2–q4)
    int32_t t2L = 0;  // neighbour of t2 across the edge after the shared one (q1–q3)
    int32_t t2R = 0;  // neighbour of t2 across the edge before the shared one (q3–q2)

    /// "T{t1}/T{t2} (V{q1},V{q2},V{q3},V{q4})".
    std::string ToString() const;
};
