/*
 * Turns polygon outlines into index triples for triangles, in 2D directly or in 3D by first
 * projecting the face onto a coordinate plane. The sign of a cross product drives the corner,
 * crossing and winding tests. Ear clipping expects a simple, counter-clockwise outline, so
 * clockwise input is mirrored first, and a 3D face that fails the simplicity check gets a plain
 * fan instead. The functions keep no state between calls, and the returned indices refer to the
 * caller's point order.
 */
#include "tools/author/model_polygon.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace author::ModelPolygon {
namespace {

// Twice the signed area of triangle a, b, c: positive when c lies left of the direction a to b,
// zero when the three are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Tests only the bounding box of a-b, so the answer holds only for a p already known to be on the
// line through a and b; SegmentsMeet checks for a zero cross product first.
bool OnSegment(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

/// Segments a-b and c-d share a point (crossing, touching or overlapping).
bool SegmentsMeet(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // Strictly opposite signs on both sides mean a true crossing. A zero means an end point lies
    // on the other line, which the return below handles.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
           (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

/// p inside or on the counter-clockwise triangle a, b, c.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Four points give 0,1,2 and 0,2,3; fewer than three give an empty list.
std::vector<uint32_t> Fan(size_t count) {
    std::vector<uint32_t> triangles;
    for (uint32_t i = 1; i + 1 < count; ++i) triangles.insert(triangles.end(), {0u, i, i + 1});
    return triangles;
}

/// Ear clipping of a counter-clockwise polygon.
std::vector<uint32_t> ClipEars(const std::vector<glm::vec2>& points) {
    std::vector<uint32_t> remaining(points.size());
    std::iota(remaining.begin(), remaining.end(), 0u);
    std::vector<uint32_t> triangles;
    const float scale = std::abs(DoubleSignedArea(points));
    // Both this and Cross measure doubled areas, so the flatness limit scales with the polygon's
    // size.
    const float minArea = scale * 1e-7f;
    while (remaining.size() > 3) {
        const size_t n = remaining.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const uint32_t ia = remaining[(i + n - 1) % n], ib = remaining[i],
                           ic = remaining[(i + 1) % n];
            const glm::vec2 &a = points[ia], &b = points[ib], &c = points[ic];
            if (Cross(a, b, c) <= minArea) continue;  // reflex or flat corner
            bool empty = true;
            for (uint32_t other : remaining) {
                if (other == ia || other == ib || other == ic) continue;
                // InTriangle counts the border as inside, so a point coinciding with a corner
                // under another index would otherwise block this ear.
                if (points[other] == a || points[other] == b || points[other] == c) continue;
                if (InTriangle(points[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            // Erasing keeps the outline order of the rest. `n` is now stale, so `clipped` ends the
            // scan and the next pass starts afresh.
            remaining.erase(remaining.begin() + long(i));
            clipped = true;
        }
        if (!clipped) {
            // Only flat corners are left (points on a line): fan the rest.
            for (size_t i = 1; i + 1 < remaining.size(); ++i) {
                triangles.insert(triangles.end(), {remaining[0], remaining[i], remaining[i + 1]});
            }
            return triangles;
        }
    }
    triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    return triangles;
}

}  // namespace

// Sums over the edges, so no single corner decides the direction. The result is not normalised:
// its length is twice the area for a flat face, and a counter-clockwise unit square in the xy
// plane gives (0, 0, 2).
glm::vec3 NewellNormal(const std::vector<glm::vec3>& points) {
    glm::vec3 normal(0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& a = points[i];
        const glm::vec3& b = points[(i + 1) % points.size()];
        normal += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                            (a.x - b.x) * (a.y + b.y));
    }
    return normal;
}

// Shoelace sum, positive for counter-clockwise order; the unit square gives 2 or -2.
float DoubleSignedArea(const std::vector<glm::vec2>& points) {
    float area = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2& a = points[i];
        const glm::vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Returns an empty string for a usable outline, otherwise the first problem found, phrased to
// follow a subject.
std::string CheckSimple(const std::vector<glm::vec2>& points) {
    const size_t n = points.size();
    if (n < 3) return "needs at least 3 points";
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (points[i] == points[j]) {
                return "points " + std::to_string(i) + " and " + std::to_string(j) +
                       " are the same";
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and would be reported as meeting. The last edge
            // closes the outline, so it also neighbours edge 0.
            const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            if (adjacent) continue;
            if (SegmentsMeet(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) {
                return "edges " + std::to_string(i) + " and " + std::to_string(j) + " cross";
            }
        }
    }
    if (std::abs(DoubleSignedArea(points)) < 1e-8f) return "has no area";
    return {};
}

std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& points) {
    if (points.size() < 3) return {};
    if (points.size() == 3) return {0, 1, 2};
    if (DoubleSignedArea(points) >= 0.0f) return ClipEars(points);
    // Clockwise: clip the mirror image, then turn every triangle back.
    std::vector<glm::vec2> mirrored(points);
    // Negating x reverses the winding but leaves the indices valid for the original points.
    for (glm::vec2& p : mirrored) p.x = -p.x;
    std::vector<uint32_t> triangles = ClipEars(mirrored);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        std::swap(triangles[i + 1], triangles[i + 2]);
    return triangles;
}

std::vector<uint32_t> TriangulateFace(const std::vector<glm::vec3>& points,
                                      const glm::vec3& normal) {
    if (points.size() == 3) return {0, 1, 2};
    // Project on the plane of the two axes the normal leans on least, keeping the
    // turning sense: seen from +normal, counter-clockwise stays counter-clockwise.
    const glm::vec3 n = glm::abs(normal);
    int drop = 2;
    if (n.x >= n.y && n.x >= n.z)
        drop = 0;
    else if (n.y >= n.z)
        drop = 1;
    // Taking the axes in cyclic order keeps the winding when the normal points along the positive
    // dropped axis; `flip` negates u for the opposite case. Normal (0, -2, 0) drops y and projects
    // to (-z, x).
    const int u = (drop + 1) % 3, v = (drop + 2) % 3;
    const bool flip = normal[drop] < 0.0f;
    std::vector<glm::vec2> flat;
    flat.reserve(points.size());
    for (const glm::vec3& p : points) flat.emplace_back(flip ? -p[u] : p[u], p[v]);
    if (flat.size() > 3 && CheckSimple(flat).empty()) return Triangulate(flat);
    return Fan(points.size());
}

}  // namespace author::ModelPolygon
