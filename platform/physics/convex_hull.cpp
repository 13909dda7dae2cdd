/*
 * Builds a convex solid from a cloud of points and measures distances to it. Build keeps the
 * corners and outward face planes relative to the centroid, together with the volume and the radii
 * of the inner and outer balls; the queries expect points in that same frame. Cheap plane tests
 * come first, and where they cannot decide, a GJK search walks towards the nearest point. That
 * search relies on ReduceSimplex, which tries each subset of its points through InteriorClosest.
 */
#include "platform/physics/convex_hull.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <LinearMath/btConvexHullComputer.h>

namespace engine::physics_detail {
namespace {

// [SECTION] Closest point of a simplex to the origin

/// Up to four points of a GJK simplex.
struct Simplex {
    // Entries from `count` on hold nothing of use.
    std::array<Vector3, 4> points;
    int count = 0;
};

/// The point of the affine hull of `points` closest to the origin, when it lies
/// strictly inside their simplex (all barycentric weights positive).
bool InteriorClosest(const Vector3* points, int count, Vector3& closest) {
    if (count == 1) {
        closest = points[0];
        return true;
    }
    // Normal equations of min |p0 + sum mu_i e_i|, e_i = p_i - p0.
    const int k = count - 1;
    Vector3 e[3];
    // Edges start at the first point, so k weights describe a simplex of k + 1 points and the
    // first point takes what is left of 1.
    for (int i = 0; i < k; ++i) e[i] = points[i + 1] - points[0];
    float gram[3][3];
    float rhs[3];
    // The equations make the closest point perpendicular to every edge. For (1, -1, 0) and (1, 3,
    // 0) the edge is (0, 4, 0), gram is 16 and rhs is 4, so mu is 0.25 and the closest point is
    // (1, 0, 0).
    for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k; ++j) gram[i][j] = glm::dot(e[i], e[j]);
        rhs[i] = -glm::dot(e[i], points[0]);
    }
    float mu[3] = {0, 0, 0};
    if (k == 1) {
        // The two points practically coincide, so there is no direction to divide by.
        if (gram[0][0] <= 1e-12f) return false;
        mu[0] = rhs[0] / gram[0][0];
    } else if (k == 2) {
        const float det = gram[0][0] * gram[1][1] - gram[0][1] * gram[1][0];
        // The limit scales with the edge lengths, so near-collinear points are recognised at any
        // size.
        if (std::abs(det) <= 1e-12f * gram[0][0] * gram[1][1]) return false;
        mu[0] = (rhs[0] * gram[1][1] - gram[0][1] * rhs[1]) / det;
        mu[1] = (gram[0][0] * rhs[1] - rhs[0] * gram[1][0]) / det;
    } else {
        // glm takes the entries column by column.
        const glm::mat3 m(gram[0][0], gram[1][0], gram[2][0], gram[0][1], gram[1][1], gram[2][1],
                          gram[0][2], gram[1][2], gram[2][2]);
        const float det = glm::determinant(m);
        if (std::abs(det) <= 1e-12f * gram[0][0] * gram[1][1] * gram[2][2]) return false;
        const Vector3 solved = glm::inverse(m) * Vector3(rhs[0], rhs[1], rhs[2]);
        mu[0] = solved.x;
        mu[1] = solved.y;
        mu[2] = solved.z;
    }
    float first = 1.0f;
    closest = points[0];
    for (int i = 0; i < k; ++i) {
        // A weight of zero or less puts the closest point on a smaller face, which ReduceSimplex
        // tries as a subset of its own.
        if (mu[i] <= 0.0f) return false;
        first -= mu[i];
        closest += mu[i] * e[i];
    }
    return first > 0.0f;
}

/// Replaces the simplex by its smallest face holding the point closest to the
/// origin and returns that point (Johnson's sub-simplex search, by subsets).
Vector3 ReduceSimplex(Simplex& simplex) {
    const int n = simplex.count;
    float best = INFINITY;
    Vector3 bestPoint{0.0f};
    int bestMask = 0;
    // Each bit picks one point, so mask 5 takes points 0 and 2. Four points give 15 subsets, few
    // enough to try them all.
    for (int mask = 1; mask < (1 << n); ++mask) {
        Vector3 subset[4];
        int size = 0;
        for (int i = 0; i < n; ++i) {
            if (mask & (1 << i)) subset[size++] = simplex.points[size_t(i)];
        }
        Vector3 closest;
        if (!InteriorClosest(subset, size, closest)) continue;
        const float distance = glm::dot(closest, closest);
        // On a tie the earlier mask stays.
        if (distance < best) {
            best = distance;
            bestPoint = closest;
            bestMask = mask;
        }
    }
    // A single point always passes InteriorClosest, so a non-empty simplex gets here only if no
    // squared length is below infinity, as with NaN. The simplex is left unchanged.
    if (bestMask == 0) return simplex.points[0];  // degenerate: keep the first point
    Simplex reduced;
    for (int i = 0; i < n; ++i) {
        if (bestMask & (1 << i)) reduced.points[size_t(reduced.count++)] = simplex.points[size_t(i)];
    }
    simplex = reduced;
    return bestPoint;
}

// Returns the unit normal in xyz and the plane's offset along it in w, so points on the plane
// satisfy dot(normal, p) = w. A polygon without area gives the zero vector, which Build skips. The
// direction of the normal follows the winding.
Vector4 FacePlane(const std::vector<Vector3>& polygon) {
    // Newell's normal is robust for planar n-gons with nearly collinear runs.
    Vector3 normal{0.0f};
    Vector3 mean{0.0f};
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector3& a = polygon[i];
        const Vector3& b = polygon[(i + 1) % polygon.size()];
        normal += Vector3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        mean += a;
    }
    mean /= float(polygon.size());
    const float length = glm::length(normal);
    if (length <= 0.0f) return Vector4(0.0f);
    normal /= length;
    return Vector4(normal, glm::dot(normal, mean));
}

}  // namespace

// [SECTION] Building

std::optional<ConvexHull> ConvexHull::Build(const std::vector<Vector3>& points) {
    // Fewer than four points cannot enclose a volume; this also keeps points[0] valid.
    if (points.size() < 4) return std::nullopt;
    btConvexHullComputer computer;
    computer.compute(&points[0].x, int(sizeof(Vector3)), int(points.size()), 0.0f, 0.0f);
    // Flat or collinear input yields too few faces or corners for a solid.
    if (computer.faces.size() < 4 || computer.vertices.size() < 4) return std::nullopt;

    std::vector<Vector3> vertices(size_t(computer.vertices.size()));
    for (int i = 0; i < computer.vertices.size(); ++i) {
        const btVector3& v = computer.vertices[i];
        vertices[size_t(i)] = Vector3(v.x(), v.y(), v.z());
    }
    std::vector<std::vector<Vector3>> faces;
    for (int f = 0; f < computer.faces.size(); ++f) {
        std::vector<Vector3> polygon;
        // A face is stored as the index of one of its edges; following the next edges leads round
        // the polygon.
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const btConvexHullComputer::Edge* edge = first;
        do {
            // The size test in the loop condition ends the walk even if it never returns to its
            // first edge.
            polygon.push_back(vertices[size_t(edge->getTargetVertex())]);
            edge = edge->getNextEdgeOfFace();
        } while (edge != first && polygon.size() <= vertices.size());
        if (polygon.size() >= 3) faces.push_back(std::move(polygon));
    }

    // Volume and centroid from tetrahedra of the fan triangles and a point inside.
    Vector3 reference{0.0f};
    // The mean of the corners lies inside a convex solid, so tetrahedra from it to the faces fill
    // the solid without overlapping.
    for (const Vector3& v : vertices) reference += v;
    reference /= float(vertices.size());
    double volume = 0.0;
    glm::dvec3 moment(0.0);
    for (const auto& polygon : faces) {
        // A fan from corner 0 splits an n-gon into n - 2 triangles, so a quad gives two.
        for (size_t i = 1; i + 1 < polygon.size(); ++i) {
            const glm::dvec3 a = glm::dvec3(polygon[0] - reference);
            const glm::dvec3 b = glm::dvec3(polygon[i] - reference);
            const glm::dvec3 c = glm::dvec3(polygon[i + 1] - reference);
            // The absolute value makes the result independent of the winding.
            const double tetra = std::abs(glm::dot(a, glm::cross(b, c))) / 6.0;
            volume += tetra;
            // The tetrahedron's fourth corner is the reference point, here the origin, so its
            // centroid is (a + b + c) / 4, weighted by its volume.
            moment += tetra * (a + b + c) / 4.0;
        }
    }
    Vector3 low = vertices[0];
    Vector3 high = vertices[0];
    for (const Vector3& v : vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    const Vector3 extent = high - low;
    const float scale = std::max({extent.x, extent.y, extent.z});
    // The limit grows with the cube of the largest extent: an extent of 2 needs more than 8e-9.
    // Written as a negation, the test also rejects NaN.
    if (!(volume > 1e-9 * double(scale) * scale * scale)) return std::nullopt;

    ConvexHull hull;
    hull._volume = float(volume);
    // The moment was summed relative to the reference point, which is added back here.
    hull._centroid = reference + Vector3(moment / volume);
    hull._vertices.reserve(vertices.size());
    for (const Vector3& v : vertices) {
        hull._vertices.push_back(v - hull._centroid);
        hull._outerRadius = std::max(hull._outerRadius, glm::length(v - hull._centroid));
    }
    hull._innerRadius = INFINITY;
    for (auto& polygon : faces) {
        // The polygons hold their own copies of the corners and need the same shift, or the plane
        // offsets would not be measured from the centroid.
        for (Vector3& v : polygon) v -= hull._centroid;
        Vector4 plane = FacePlane(polygon);
        // A face without area has no usable normal, and its zero offset would bring the inner
        // radius down to 0.
        if (plane == Vector4(0.0f)) continue;
        if (plane.w < 0.0f) plane = -plane;  // the centroid is inside: offsets are positive outward
        hull._planes.push_back(plane);
        // The nearest face plane limits the largest ball about the centroid that still fits
        // inside.
        hull._innerRadius = std::min(hull._innerRadius, plane.w);
    }
    return hull;
}

float ConvexHull::Shrunk(float margin, std::vector<Vector3>& points) const {
    btConvexHullComputer computer;
    // The last argument caps the shrinking at a quarter of the distance from the centre to the
    // nearest face. If that distance is 0.1, a margin of 0.04 is cut to 0.025, and the amount
    // really used is returned.
    const float shrink =
        computer.compute(&_vertices[0].x, int(sizeof(Vector3)), int(_vertices.size()), margin, 0.25f);
    points.clear();
    // When shrinking fails or leaves no solid, the full corners are handed out with a margin of 0,
    // so the caller gets a usable point set in any case.
    if (shrink <= 0.0f || computer.vertices.size() < 4) {
        points = _vertices;
        return 0.0f;
    }
    points.reserve(size_t(computer.vertices.size()));
    for (int i = 0; i < computer.vertices.size(); ++i) {
        const btVector3& v = computer.vertices[i];
        points.emplace_back(v.x(), v.y(), v.z());
    }
    return shrink;
}

// [SECTION] Queries

Vector3 ConvexHull::Support(const Vector3& direction) const {
    // Scans all corners for the one farthest along the direction, which need not have unit length.
    // The first of several equals wins.
    const Vector3* best = &_vertices[0];
    float bestDot = glm::dot(*best, direction);
    for (const Vector3& v : _vertices) {
        const float d = glm::dot(v, direction);
        if (d > bestDot) {
            bestDot = d;
            best = &v;
        }
    }
    return *best;
}

// Negative inside the solid. Outside it is exact in front of a face but too small off an edge or
// corner: for a cube of half size 1 and the point (2, 2, 0) it gives 1, while the true distance is
// about 1.414.
float ConvexHull::MaxPlaneDistance(const Vector3& point) const {
    float distance = -INFINITY;
    for (const Vector4& plane : _planes) {
        distance = std::max(distance, glm::dot(Vector3(plane), point) - plane.w);
    }
    return distance;
}

// The tolerance scales with the hull, so rounding does not push points on the surface outside.
bool ConvexHull::Contains(const Vector3& point) const { return MaxPlaneDistance(point) <= 1e-6f * _outerRadius; }

// Returns the vector from the point to the hull. With a radius of zero or more the search may stop
// as soon as it knows which side of the radius the distance falls on, so the vector then suits
// only that comparison. A negative radius asks for the closest point itself.
Vector3 ConvexHull::OffsetToHull(const Vector3& point, float radius) const {
    // GJK on the hull moved by -point: the closest point of that set to the origin.
    const float tolerance = 1e-6f * _outerRadius * _outerRadius;
    Simplex simplex;
    Vector3 v = _vertices[0] - point;
    simplex.points[0] = v;
    simplex.count = 1;
    for (int iteration = 0; iteration < 64; ++iteration) {
        const float vv = glm::dot(v, v);
        if (vv <= tolerance || (radius >= 0.0f && vv <= radius * radius)) break;
        const Vector3 w = Support(-v) - point;
        // No point of the hull is nearer than vw / |v|. With |v| = 3 and vw = 6 that is 2, so a
        // radius of 1.5 is already out of reach; v is longer still, and the caller's comparison
        // fails as it should.
        const float vw = glm::dot(v, w);
        // A separating plane farther than the radius: the distance is known to be larger.
        if (radius >= 0.0f && vw > 0.0f && vw * vw > radius * radius * vv) break;
        if (vv - vw <= 1e-6f * vv) break;                       // no progress: v is the closest point
        bool known = false;
        // Rounding can bring back a corner the simplex already holds; adding it again would only
        // make the simplex degenerate.
        for (int i = 0; i < simplex.count; ++i) known = known || simplex.points[size_t(i)] == w;
        if (known) break;
        // At most three points are left at this stage, because a simplex that keeps four returns
        // below.
        simplex.points[size_t(simplex.count++)] = w;
        v = ReduceSimplex(simplex);
        if (simplex.count == 4) return Vector3(0.0f);  // the origin is enclosed
    }
    return v;
}

Vector3 ConvexHull::ClosestPoint(const Vector3& point) const {
    if (Contains(point)) return point;
    // Inside points were handled above, and the negative radius switches off the early exits that
    // would leave the offset inexact.
    return point + OffsetToHull(point, -1.0f);
}

bool ConvexHull::IntersectsSphere(const Vector3& center, float radius) const {
    // The face planes settle it unless the ball is off an edge or a corner.
    const float planeDistance = MaxPlaneDistance(center);
    // The plane distance never exceeds the true one, so a value above the radius is a certain
    // miss.
    if (planeDistance > radius) return false;
    if (planeDistance <= 0.0f) return true;
    // For a cube of half size 1, a ball at (2, 2, 0) with radius 1.2 passes the plane test with 1,
    // but the offset (-1, -1, 0) has a squared length of 2, more than 1.44, so it misses.
    const Vector3 offset = OffsetToHull(center, radius);
    return glm::dot(offset, offset) <= radius * radius;
}

}  // namespace engine::physics_detail
