/*
 * Turns shape parameters into the polygon faces of a closed solid, and checks those parameters
 * beforehand. Check has to pass before Faces is called, because the builders divide by side counts
 * and index profiles without testing them. Both dispatch on the Shape variant: Check to a
 * CheckShapeOf overload, Faces to one builder per shape. The convex builders list points in either
 * turning order and let OrientConvex settle it; the torus orients each face against its tube
 * centre, while extrusions and lathes get their side winding from a counter-clockwise outline.
 * Corners shared by neighbouring faces come from the same inputs, so they match exactly.
 */
#include "tools/author/model_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "tools/author/model_polygon.h"

namespace author::ModelShapes {
namespace {

constexpr float PI = 3.14159265358979f;

// The mean of the corners, not the centre of area. For a planar face it still lies in the face's
// plane, which is what the orientation tests need. The list must not be empty.
glm::vec3 Centroid(const std::vector<glm::vec3>& points) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : points) sum += p;
    return sum / float(points.size());
}

/// Turns the face so its normal points along `outward`.
void Orient(ShapeFace& face, const glm::vec3& outward) {
    // Only the sign counts, so `outward` needs neither unit length nor a right angle to the face.
    // A product of exactly 0 leaves the order as it is.
    if (glm::dot(ModelPolygon::NewellNormal(face.points), outward) < 0.0f) {
        std::reverse(face.points.begin(), face.points.end());
    }
}

/// Orients every face of a convex solid away from a point inside it.
std::vector<ShapeFace> OrientConvex(std::vector<ShapeFace> faces) {
    // Corners are counted once per face that uses them, so this is a weighted mean and not the
    // true centre. Any such mean of a convex solid's corners lies inside it, and from there the
    // direction to a face's centroid has a positive component along that face's outward normal. A
    // concave solid breaks this argument, so its builder must orient faces another way.
    glm::vec3 sum(0.0f);
    size_t count = 0;
    for (const ShapeFace& face : faces) {
        for (const glm::vec3& p : face.points) sum += p;
        count += face.points.size();
    }
    const glm::vec3 inside = sum / float(count);
    for (ShapeFace& face : faces) Orient(face, Centroid(face.points) - inside);
    return faces;
}

/// Corner k of a regular N-gon around y: sides face +z, +x, ... in turn, so a
/// 4-sided prism is an axis-aligned box.
glm::vec3 RingPoint(float radius, float y, int k, int sides, bool faceRadius) {
    const float step = 2.0f * PI / float(sides);
    // Taking k modulo `sides` makes corner `sides` bit for bit equal to corner 0, where adding a
    // full turn to the angle would round differently and leave a seam. The half step puts the
    // corners of a 4-sided ring at 45, 135, 225 and 315 degrees.
    const float angle = (float(k % sides) + 0.5f) * step;
    // With `faceRadius` the radius is measured to the middle of a flat side, so the corners move
    // out. For 4 sides and radius 1 the corner distance is 1 / cos(45°) = 1.414, which puts the
    // first corner at x = 1, z = 1.
    const float r = faceRadius ? radius / std::cos(step * 0.5f) : radius;
    return {r * std::sin(angle), y, r * std::cos(angle)};
}

/// The corners of a face square, in turning order, as signs along its two axes.
constexpr std::array<std::pair<float, float>, 4> kSquareCorners{
    {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

/// A vector with `a` on `axis`, `b` on the next axis and `c` on the one after (x, y, z wrapping).
glm::vec3 OnAxes(int axis, float a, float b, float c) {
    glm::vec3 v;
    v[axis] = a;
    v[(axis + 1) % 3] = b;
    v[(axis + 2) % 3] = c;
    return v;
}

std::vector<ShapeFace> BoxFaces(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    std::vector<ShapeFace> faces;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            ShapeFace face;
            // The corners turn the same way for both signs, so the faces on the negative side
            // start out wound inwards and rely on OrientConvex. For size (2, 4, 6), axis 1 and
            // sign 1, the first corner is (-1, 1, -1) * (1, 2, 3) = (-1, 2, -3).
            for (const auto& [su, sv] : kSquareCorners)
                face.points.push_back(OnAxes(axis, sign, su, sv) * h);
            faces.push_back(std::move(face));
        }
    }
    return OrientConvex(std::move(faces));
}

std::vector<ShapeFace> BevelBoxFaces(const BevelBoxShape& box) {
    const glm::vec3 h = box.size * 0.5f;
    // Each octant has three corner points, each at full half size on one axis and pulled in by the
    // bevel on the other two. With size 2 and bevel 0.25 the octant (1, 1, 1) has (1, 0.75, 0.75),
    // (0.75, 1, 0.75) and (0.75, 0.75, 1). The bevel must stay below half the smallest size, or
    // `in` reaches 0 and the main faces vanish.
    const glm::vec3 in = h - glm::vec3(box.bevel);
    // The corner point of the octant `s` that was pushed out along `axis`.
    auto corner = [&](const glm::vec3& s, int axis) {
        glm::vec3 p = s * in;
        p[axis] = s[axis] * h[axis];
        return p;
    };
    std::vector<ShapeFace> faces;
    for (int axis = 0; axis < 3; ++axis) {
        // Pairing each axis only with the next one visits each of the 12 box edges once; pairing
        // it with both others would build every chamfer twice.
        const int next = (axis + 1) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            ShapeFace main;
            for (const auto& [su, sv] : kSquareCorners)
                main.points.push_back(corner(OnAxes(axis, sign, su, sv), axis));
            faces.push_back(std::move(main));
            // The chamfer between this face and the face on the next axis, running along the third.
            for (float su : {-1.0f, 1.0f}) {
                faces.push_back({{corner(OnAxes(axis, sign, su, -1.0f), axis),
                                  corner(OnAxes(axis, sign, su, 1.0f), axis),
                                  corner(OnAxes(axis, sign, su, 1.0f), next),
                                  corner(OnAxes(axis, sign, su, -1.0f), next)}});
            }
        }
    }
    // One triangle per octant closes the gap where three chamfers meet, for 6 + 12 + 8 = 26 faces
    // in all.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 s(sx, sy, sz);
                faces.push_back({{corner(s, 0), corner(s, 1), corner(s, 2)}});
            }
        }
    }
    return OrientConvex(std::move(faces));
}

std::vector<ShapeFace> CylinderFaces(const CylinderShape& cylinder) {
    const float y0 = -cylinder.height * 0.5f, y1 = cylinder.height * 0.5f;
    const int n = cylinder.sides;
    auto bottom = [&](int k) {
        return RingPoint(cylinder.radiusBottom, y0, k, n, cylinder.faceRadius);
    };
    auto top = [&](int k) { return RingPoint(cylinder.radiusTop, y1, k, n, cylinder.faceRadius); };
    std::vector<ShapeFace> faces;
    ShapeFace bottomCap, topCap;
    for (int k = 0; k < n; ++k) {
        faces.push_back({{bottom(k), bottom(k + 1), top(k + 1), top(k)}});
        bottomCap.points.push_back(bottom(k));
        topCap.points.push_back(top(k));
    }
    // An end of radius 0 gets no cap, since all its ring points coincide. An 8-sided cylinder thus
    // has 10 faces and an 8-sided cone 9.
    if (cylinder.radiusBottom > 0.0f) faces.push_back(std::move(bottomCap));
    if (cylinder.radiusTop > 0.0f) faces.push_back(std::move(topCap));
    // A cone's apex is one point: its side quads keep only three distinct points.
    for (ShapeFace& face : faces) {
        // std::unique merges only neighbours in the list and does not compare the last point with
        // the first. The quad order above keeps the two points of either ring side by side, so a
        // cone pointing up or down both work.
        face.points.erase(std::unique(face.points.begin(), face.points.end()), face.points.end());
    }
    return OrientConvex(std::move(faces));
}

std::vector<ShapeFace> IcosphereFaces(const SphereShape& sphere) {
    // The golden ratio: the twelve points below are the corners of three rectangles at right
    // angles to each other, which form a regular icosahedron once normalized.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                     {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                     {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& p : points) p = glm::normalize(p);
    std::vector<std::array<int, 3>> triangles = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int level = 0; level < sphere.subdivisions; ++level) {
        // Two triangles sharing an edge ask for its midpoint in opposite directions. Ordering the
        // pair gives both the same key and so the same point index, which keeps the surface
        // closed.
        std::map<std::pair<int, int>, int> midpoints;
        auto midpoint = [&](int a, int b) {
            // std::minmax returns references to `a` and `b`; they stay valid because both are
            // parameters of this lambda.
            const auto key = std::minmax(a, b);
            const auto found = midpoints.find(key);
            if (found != midpoints.end()) return found->second;
            points.push_back(glm::normalize(points[size_t(a)] + points[size_t(b)]));
            return midpoints[key] = int(points.size() - 1);
        };
        std::vector<std::array<int, 3>> finer;
        for (const auto& [a, b, c] : triangles) {
            const int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, all turning like their parent. Each level
            // multiplies the count by 4: 20, 80, 320, up to 5120 at the highest level Check
            // accepts, 4.
            finer.insert(finer.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
        }
        triangles = std::move(finer);
    }
    std::vector<ShapeFace> faces;
    for (const auto& [a, b, c] : triangles) {
        faces.push_back({{points[size_t(a)] * sphere.radius, points[size_t(b)] * sphere.radius,
                          points[size_t(c)] * sphere.radius}});
    }
    return OrientConvex(std::move(faces));
}

std::vector<ShapeFace> UvSphereFaces(const SphereShape& sphere) {
    auto point = [&](int ring, int segment) {
        // The poles are returned as exact constants. At the top the sine of the rounded PI is not
        // quite 0, so a computed pole would be a tiny ring whose points std::unique could not
        // merge, and the last band would not become triangles.
        if (ring == 0) return glm::vec3(0.0f, -sphere.radius, 0.0f);
        if (ring == sphere.rings) return glm::vec3(0.0f, sphere.radius, 0.0f);
        const float polar = PI * float(ring) / float(sphere.rings);
        return RingPoint(sphere.radius * std::sin(polar), -sphere.radius * std::cos(polar), segment,
                         sphere.segments, false);
    };
    std::vector<ShapeFace> faces;
    for (int ring = 0; ring < sphere.rings; ++ring) {
        for (int segment = 0; segment < sphere.segments; ++segment) {
            ShapeFace face{{point(ring, segment), point(ring, segment + 1),
                            point(ring + 1, segment + 1), point(ring + 1, segment)}};
            face.points.erase(std::unique(face.points.begin(), face.points.end()),
                              face.points.end());
            faces.push_back(std::move(face));
        }
    }
    return OrientConvex(std::move(faces));
}

// A ramp with its full height at the back (-z), falling to the bottom edge at the front (+z). The
// points of each face only have to run around it in sequence; OrientConvex picks the direction.
std::vector<ShapeFace> WedgeFaces(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 backBottomL(-h.x, -h.y, -h.z), backBottomR(h.x, -h.y, -h.z);
    const glm::vec3 frontL(-h.x, -h.y, h.z), frontR(h.x, -h.y, h.z);
    const glm::vec3 topL(-h.x, h.y, -h.z), topR(h.x, h.y, -h.z);
    return OrientConvex({{{backBottomL, backBottomR, frontR, frontL}},
                         {{backBottomL, backBottomR, topR, topL}},
                         {{topL, topR, frontR, frontL}},
                         {{backBottomL, topL, frontL}},
                         {{backBottomR, topR, frontR}}});
}

std::vector<ShapeFace> TorusFaces(const TorusShape& torus) {
    const bool full = torus.arc >= 360.0f;
    // A full torus reuses ring 0 as its last ring, while an open arc needs one ring more than it
    // has steps. An arc of 180 degrees with 6 sides has 7 rings, from 0 to 180 in steps of 30. The
    // loop below makes `sides` steps in both cases.
    const int rings = full ? torus.sides : torus.sides + 1;
    auto ringAngle = [&](int i) {
        return full ? 2.0f * PI * float(i % torus.sides) / float(torus.sides)
                    : torus.arc * PI / 180.0f * float(i) / float(torus.sides);
    };
    auto point = [&](int i, int j) {
        const float phi = ringAngle(i);
        const float psi = 2.0f * PI * float(j % torus.tubeSides) / float(torus.tubeSides);
        const float r = torus.radius + torus.tubeRadius * std::cos(psi);
        return glm::vec3(r * std::cos(phi), torus.tubeRadius * std::sin(psi), r * std::sin(phi));
    };
    auto centre = [&](float phi) {
        return glm::vec3(torus.radius * std::cos(phi), 0.0f, torus.radius * std::sin(phi));
    };
    std::vector<ShapeFace> faces;
    for (int i = 0; i + 1 < (full ? rings + 1 : rings); ++i) {
        for (int j = 0; j < torus.tubeSides; ++j) {
            ShapeFace face{{point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)}};
            // On the closing step of a full torus the next ring's angle wraps to 0, so a plain
            // average would land on the opposite side. With 12 sides the last step must give (330
            // + 360) / 2 = 345 degrees, not 165.
            const float mid = full && i + 1 == rings ? (ringAngle(i) + 2.0f * PI) * 0.5f
                                                     : (ringAngle(i) + ringAngle(i + 1)) * 0.5f;
            Orient(face, Centroid(face.points) - centre(mid));
            faces.push_back(std::move(face));
        }
    }
    if (!full) {
        ShapeFace start, end;
        for (int j = 0; j < torus.tubeSides; ++j) {
            start.points.push_back(point(0, j));
            end.points.push_back(point(rings - 1, j));
        }
        const float endAngle = ringAngle(rings - 1);
        // The sweep runs from +x towards +z, so the solid leaves the start cap along +z and that
        // cap faces -z. The end cap faces along the sweep's tangent, which is -x for an arc of 90
        // degrees.
        Orient(start, {0.0f, 0.0f, -1.0f});
        Orient(end, {-std::sin(endAngle), 0.0f, std::cos(endAngle)});
        faces.push_back(std::move(start));
        faces.push_back(std::move(end));
    }
    return faces;
}

/// Counter-clockwise copy of an outline with, for each of its edges, the edge
/// number in the authored order.
void CounterClockwise(std::vector<glm::vec2>& points, std::vector<int>& edgeOfAuthored) {
    const int n = int(points.size());
    edgeOfAuthored.resize(size_t(n));
    for (int i = 0; i < n; ++i) edgeOfAuthored[size_t(i)] = i;
    if (ModelPolygon::DoubleSignedArea(points) >= 0.0f) return;
    // For 4 points, reversed edges 0, 1, 2, 3 are authored edges 2, 1, 0, 3; the closing edge
    // keeps its number.
    std::reverse(points.begin(), points.end());
    // Reversed edge k runs from authored point n-1-k back to n-2-k: authored edge n-2-k.
    for (int k = 0; k < n; ++k) edgeOfAuthored[size_t(k)] = ((n - 2 - k) % n + n) % n;
}

std::vector<ShapeFace> ExtrudeFaces(const ExtrudeShape& extrude) {
    std::vector<glm::vec2> outline = extrude.points;
    std::vector<int> authoredEdge;
    CounterClockwise(outline, authoredEdge);
    const float z0 = -extrude.depth * 0.5f, z1 = extrude.depth * 0.5f;
    const size_t n = outline.size();
    std::vector<ShapeFace> faces;
    ShapeFace front, back;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2& b = outline[(i + 1) % n];
        // (b - a) × +z is the edge's outward normal for a counter-clockwise outline.
        faces.push_back({{{a, z0}, {b, z0}, {b, z1}, {a, z1}}, authoredEdge[i]});
        // Nothing orients these faces afterwards, so the point order must be right here: the front
        // cap keeps the counter-clockwise order and faces +z, and the back cap takes the outline
        // reversed and faces -z. Both keep segment -1, which tells them from the sides.
        front.points.emplace_back(a, z1);
        back.points.emplace_back(outline[n - 1 - i], z0);
    }
    faces.push_back(std::move(front));
    faces.push_back(std::move(back));
    return faces;
}

std::vector<ShapeFace> LatheFaces(const LatheShape& lathe) {
    // Orient the profile as its closed outline runs counter-clockwise in (r, y):
    // then a band's outward normal is to the right of the profile's direction.
    std::vector<glm::vec2> profile = lathe.points;
    std::vector<int> authoredBand(profile.size());
    for (size_t i = 0; i < profile.size(); ++i) authoredBand[i] = int(i);
    // The direction is judged on the outline closed along the axis, as an open profile has no
    // inside of its own. With 4 points reversed, bands 0, 1, 2 become 2, 1, 0; the fourth entry is
    // 3 for a loop, and -1 for an open profile, where it is not read.
    if (ModelPolygon::DoubleSignedArea(LatheOutline(lathe)) < 0.0f) {
        std::reverse(profile.begin(), profile.end());
        const int n = int(profile.size());
        for (int k = 0; k < n; ++k) {
            authoredBand[size_t(k)] = lathe.loop ? ((n - 2 - k) % n + n) % n : n - 2 - k;
        }
    }
    const int n = lathe.sides;
    auto point = [&](size_t i, int k) {
        return RingPoint(profile[i].x, profile[i].y, k, n, lathe.faceRadius);
    };
    std::vector<ShapeFace> faces;
    const size_t bands = lathe.loop ? profile.size() : profile.size() - 1;
    for (size_t i = 0; i < bands; ++i) {
        const size_t next = (i + 1) % profile.size();
        for (int k = 0; k < n; ++k) {
            ShapeFace face{{point(i, k), point(i, k + 1), point(next, k + 1), point(next, k)},
                           authoredBand[i]};
            face.points.erase(std::unique(face.points.begin(), face.points.end()),
                              face.points.end());
            // A band end on the axis has radius 0, so its two points merge and the quad becomes a
            // triangle. If both ends lie on the axis only two points remain, and there is no face
            // to add.
            if (face.points.size() >= 3) faces.push_back(std::move(face));
        }
    }
    if (!lathe.loop) {
        // In a counter-clockwise outline with no negative radius the closing run along the axis
        // goes down, so the first profile point is the lower end and the last one the upper.
        for (const auto& [index, up] : {std::pair{size_t(0), -1.0f}, {profile.size() - 1, 1.0f}}) {
            if (profile[index].x <= 0.0f) continue;
            ShapeFace cap;
            for (int k = 0; k < n; ++k) cap.points.push_back(point(index, k));
            Orient(cap, {0.0f, up, 0.0f});
            faces.push_back(std::move(cap));
        }
    }
    return faces;
}

std::string Positive(const char* field, float value) {
    // NaN fails the comparison and infinity fails isfinite, so both are reported like a negative
    // number.
    if (value > 0.0f && std::isfinite(value)) return {};
    return std::string(field) + ": must be a positive number";
}

std::string InRange(const char* field, int value, int low, int high) {
    if (value >= low && value <= high) return {};
    return std::string(field) + ": must be a whole number from " + std::to_string(low) + " to " +
           std::to_string(high);
}

// All the checks in the list have already run when this is called; their order only decides which
// message is reported.
std::string FirstError(std::initializer_list<std::string> errors) {
    for (const std::string& error : errors) {
        if (!error.empty()) return error;
    }
    return {};
}

std::string PositiveSize(const glm::vec3& size) {
    for (int i = 0; i < 3; ++i) {
        if (!(size[i] > 0.0f) || !std::isfinite(size[i]))
            return "size: must be three positive numbers";
    }
    return {};
}

std::string CheckLathe(const LatheShape& lathe) {
    if (const std::string e = InRange("sides", lathe.sides, 3, 64); !e.empty()) return e;
    const size_t n = lathe.points.size();
    if (n < (lathe.loop ? 3u : 2u)) {
        return lathe.loop ? "points: a loop needs at least 3 points"
                          : "points: needs at least 2 points";
    }
    for (size_t i = 0; i < n; ++i) {
        const float r = lathe.points[i].x;
        if (r < 0.0f) return "points[" + std::to_string(i) + "]: radius must not be negative";
        // A loop may not touch the axis at all, and an open profile only at its two ends. A point
        // on the axis in between would pinch the solid to a single point there.
        const bool end = !lathe.loop && (i == 0 || i + 1 == n);
        if (r == 0.0f && !end) {
            return "points[" + std::to_string(i) +
                   "]: only the first and last point may lie on the axis (radius 0)";
        }
    }
    const std::string outline = ModelPolygon::CheckSimple(LatheOutline(lathe));
    if (!outline.empty()) {
        return "points: the profile with its axis must be a simple outline (" + outline +
               "); a profile off the axis at both ends at one height needs \"loop\": true";
    }
    return {};
}

std::string CheckShapeOf(const BoxShape& box) {
    return PositiveSize(box.size);
}

std::string CheckShapeOf(const BevelBoxShape& box) {
    if (std::string e = PositiveSize(box.size); !e.empty()) return e;
    const float limit = std::min({box.size.x, box.size.y, box.size.z}) * 0.5f;
    if (!(box.bevel > 0.0f && box.bevel < limit)) {
        return "bevel: must be above 0 and below half the smallest size (" + std::to_string(limit) +
               ")";
    }
    return {};
}

std::string CheckShapeOf(const CylinderShape& c) {
    if (!(c.radiusBottom >= 0.0f) || !(c.radiusTop >= 0.0f) ||
        (c.radiusBottom == 0.0f && c.radiusTop == 0.0f)) {
        return "radius: the radii must not be negative and one must be above 0";
    }
    return FirstError({Positive("height", c.height), InRange("sides", c.sides, 3, 64)});
}

std::string CheckShapeOf(const SphereShape& s) {
    if (std::string e = Positive("radius", s.radius); !e.empty()) return e;
    // Setting either field asks for the ring form, and then both must be in range. Faces can
    // therefore choose the builder by `rings` alone: segments given with rings 0 are rejected
    // here.
    if (s.rings > 0 || s.segments > 0) {
        return FirstError(
            {InRange("segments", s.segments, 3, 64), InRange("rings", s.rings, 2, 32)});
    }
    return InRange("subdivisions", s.subdivisions, 0, 4);
}

std::string CheckShapeOf(const WedgeShape& wedge) {
    return PositiveSize(wedge.size);
}

std::string CheckShapeOf(const TorusShape& t) {
    if (std::string e = FirstError(
            {Positive("radius", t.radius), Positive("tubeRadius", t.tubeRadius),
             InRange("sides", t.sides, 3, 64), InRange("tubeSides", t.tubeSides, 3, 32)});
        !e.empty()) {
        return e;
    }
    // Keeps the inner edge of the ring, at radius - tubeRadius, clear of the axis, so the tube
    // does not run into itself.
    if (t.tubeRadius >= t.radius) return "tubeRadius: must be below radius";
    if (!(t.arc > 0.0f && t.arc <= 360.0f)) return "arc: must be above 0 and at most 360 degrees";
    return {};
}

std::string CheckShapeOf(const ExtrudeShape& e) {
    if (std::string error = Positive("depth", e.depth); !error.empty()) return error;
    const std::string outline = ModelPolygon::CheckSimple(e.points);
    return outline.empty() ? "" : "points: " + outline;
}

std::string CheckShapeOf(const LatheShape& lathe) {
    return CheckLathe(lathe);
}

}  // namespace

std::vector<glm::vec2> LatheOutline(const LatheShape& lathe) {
    std::vector<glm::vec2> outline = lathe.points;
    if (lathe.loop || outline.empty()) return outline;
    // The end is closed before the start so that the added points continue the path: (2, 0), (2,
    // 3) becomes (2, 0), (2, 3), (0, 3), (0, 0). If both ends are off the axis at one height, the
    // same axis point is added twice, which CheckSimple reports.
    if (outline.back().x > 0.0f) outline.emplace_back(0.0f, outline.back().y);
    if (outline.front().x > 0.0f) outline.emplace_back(0.0f, outline.front().y);
    return outline;
}

std::vector<ShapeFace> Faces(const Shape& shape) {
    // A new alternative in Shape needs an operator here and a CheckShapeOf overload.
    struct Visitor {
        std::vector<ShapeFace> operator()(const BoxShape& s) const { return BoxFaces(s.size); }
        std::vector<ShapeFace> operator()(const BevelBoxShape& s) const { return BevelBoxFaces(s); }
        std::vector<ShapeFace> operator()(const CylinderShape& s) const { return CylinderFaces(s); }
        std::vector<ShapeFace> operator()(const SphereShape& s) const {
            return s.rings > 0 ? UvSphereFaces(s) : IcosphereFaces(s);
        }
        std::vector<ShapeFace> operator()(const WedgeShape& s) const { return WedgeFaces(s.size); }
        std::vector<ShapeFace> operator()(const TorusShape& s) const { return TorusFaces(s); }
        std::vector<ShapeFace> operator()(const ExtrudeShape& s) const { return ExtrudeFaces(s); }
        std::vector<ShapeFace> operator()(const LatheShape& s) const { return LatheFaces(s); }
    };
    return std::visit(Visitor{}, shape);
}

std::string Check(const Shape& shape) {
    return std::visit([](const auto& s) { return CheckShapeOf(s); }, shape);
}

}  // namespace author::ModelShapes
