/*
 * Finds where pieces touch by narrowing down: meshes are first reduced to triangles with a usable
 * area and their boxes, then box tests discard piece pairs and face pairs, and only the survivors
 * reach the exact overlap of two triangles. That overlap flattens both triangles into the plane of
 * the first, clips the second against the first and measures what is left. The ground test starts
 * from the same reduced triangles but compares them with a height instead of another piece.
 * Nothing is kept between calls.
 */
#include "fracture/geometry/fragment_contacts.h"

#include <algorithm>
#include <cmath>

namespace FragmentContacts {

namespace {

/// Triangles smaller than this (square units) face nothing.
constexpr float MIN_TRIANGLE_AREA = 1e-8f;

// A triangle with its box. PieceOf stores none below MIN_TRIANGLE_AREA, so code that reads stored
// faces may divide by the length of their normal.
struct Face {
    glm::vec3 p[3];
    glm::vec3 min, max;
};

struct Piece {
    std::vector<Face> faces;
    glm::vec3 min{0.0f}, max{0.0f};
};

float Area(const glm::vec3 (&p)[3]) {
    return 0.5f * glm::length(glm::cross(p[1] - p[0], p[2] - p[0]));
}

Piece PieceOf(const MeshData& mesh) {
    Piece piece;
    // The box starts inside out so that the first kept face sets it. A mesh with no kept face
    // leaves it that way, which is why Find checks for empty faces before using the box.
    piece.min = glm::vec3(INFINITY);
    piece.max = glm::vec3(-INFINITY);
    for (const std::vector<uint32_t>& triangles : mesh.submeshes) {
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            Face face;
            for (int k = 0; k < 3; ++k) face.p[k] = mesh.positions[triangles[i + size_t(k)]];
            if (Area(face.p) < MIN_TRIANGLE_AREA) continue;
            face.min = glm::min(glm::min(face.p[0], face.p[1]), face.p[2]);
            face.max = glm::max(glm::max(face.p[0], face.p[1]), face.p[2]);
            piece.min = glm::min(piece.min, face.min);
            piece.max = glm::max(piece.max, face.max);
            piece.faces.push_back(face);
        }
    }
    return piece;
}

bool BoxesMeet(glm::vec3 minA, glm::vec3 maxA, glm::vec3 minB, glm::vec3 maxB, float margin) {
    return minA.x <= maxB.x + margin && minB.x <= maxA.x + margin && minA.y <= maxB.y + margin &&
           minB.y <= maxA.y + margin && minA.z <= maxB.z + margin && minB.z <= maxA.z + margin;
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The part of `polygon` on the left of a→b (Sutherland–Hodgman, one edge).
void ClipLeftOf(glm::vec2 a, glm::vec2 b, std::vector<glm::vec2>& polygon,
                std::vector<glm::vec2>& scratch) {
    scratch.clear();
    const glm::vec2 edge = b - a;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 p = polygon[i];
        const glm::vec2 q = polygon[(i + 1) % polygon.size()];
        const float sp = Cross(edge, p - a);
        const float sq = Cross(edge, q - a);
        if (sp >= 0.0f) scratch.push_back(p);
        // The ends lie on different sides here, so sp - sq is not zero. With sp = 3 and sq = -1
        // the new point is 3/4 of the way from p to q.
        if ((sp >= 0.0f) != (sq >= 0.0f)) scratch.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    polygon.swap(scratch);
}

}  // namespace

float FacingOverlap(const glm::vec3 (&first)[3], const glm::vec3 (&second)[3],
                    const FragmentContactOptions& options) {
    const glm::vec3 n1 = glm::cross(first[1] - first[0], first[2] - first[0]);
    const glm::vec3 n2 = glm::cross(second[1] - second[0], second[2] - second[0]);
    const float l1 = glm::length(n1), l2 = glm::length(n2);
    if (l1 * 0.5f < MIN_TRIANGLE_AREA || l2 * 0.5f < MIN_TRIANGLE_AREA) return 0.0f;
    const glm::vec3 n = n1 / l1;
    // With the default cosine, a dot product of -0.99 passes and -0.9 is rejected.
    if (glm::dot(n, n2 / l2) > -options.facingCosine) return 0.0f;
    for (const glm::vec3& p : second) {
        // One corner too far from the first plane rejects the whole pair, even if other parts of
        // the second triangle are close.
        if (std::abs(glm::dot(n, p - first[0])) > options.tolerance) return 0.0f;
    }
    // Plane coordinates with (u, v, n) right-handed: the first triangle runs
    // counter-clockwise in them.
    const glm::vec3 u = glm::normalize(first[1] - first[0]);
    const glm::vec3 v = glm::cross(n, u);
    auto flat = [&](const glm::vec3& p) {
        const glm::vec3 d = p - first[0];
        return glm::vec2(glm::dot(d, u), glm::dot(d, v));
    };
    const glm::vec2 a[3] = {flat(first[0]), flat(first[1]), flat(first[2])};
    // Facing the other way, the second triangle runs clockwise in these coordinates. Clipping
    // works for either winding, and the absolute value at the end removes the sign.
    std::vector<glm::vec2> polygon = {flat(second[0]), flat(second[1]), flat(second[2])};
    std::vector<glm::vec2> scratch;
    for (int k = 0; k < 3 && !polygon.empty(); ++k)
        ClipLeftOf(a[k], a[(k + 1) % 3], polygon, scratch);
    float twiceArea = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i)
        twiceArea += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return 0.5f * std::abs(twiceArea);
}

std::vector<FragmentContact> Find(const std::vector<MeshData>& pieces,
                                  const FragmentContactOptions& options) {
    std::vector<Piece> prepared;
    prepared.reserve(pieces.size());
    for (const MeshData& mesh : pieces) prepared.push_back(PieceOf(mesh));
    const float margin = options.tolerance;
    std::vector<FragmentContact> contacts;
    // Points into the face lists of `prepared`, which must therefore stay unchanged while pairs
    // are compared.
    std::vector<const Face*> near;
    for (size_t i = 0; i < prepared.size(); ++i) {
        const Piece& a = prepared[i];
        if (a.faces.empty()) continue;
        for (size_t j = i + 1; j < prepared.size(); ++j) {
            const Piece& b = prepared[j];
            if (b.faces.empty() || !BoxesMeet(a.min, a.max, b.min, b.max, margin)) continue;
            // Only the faces of b near a's box can meet one of a's.
            near.clear();
            for (const Face& face : b.faces) {
                if (BoxesMeet(face.min, face.max, a.min, a.max, margin)) near.push_back(&face);
            }
            FragmentContact contact{int(i), int(j)};
            for (const Face& fa : a.faces) {
                if (!BoxesMeet(fa.min, fa.max, b.min, b.max, margin)) continue;
                // How far a's face looks down (+) or up (-).
                const glm::vec3 n = glm::cross(fa.p[1] - fa.p[0], fa.p[2] - fa.p[0]);
                const float down = -n.y / glm::length(n);
                for (const Face* fb : near) {
                    if (!BoxesMeet(fa.min, fa.max, fb->min, fb->max, margin)) continue;
                    const float overlap = FacingOverlap(fa.p, fb->p, options);
                    contact.area += overlap;
                    // The face of b is nearly opposite to a's, so the one slope serves both
                    // directions. A vertical face has down = 0 and, with the default cosine, adds
                    // to the contact area alone.
                    if (down >= options.restingCosine) contact.aOnB += overlap;
                    if (-down >= options.restingCosine) contact.bOnA += overlap;
                }
            }
            // The limit applies to the sum over all face pairs, so finely divided surfaces still
            // count: four overlaps of 0.003 give 0.012 and pass the default 0.01.
            if (contact.area >= options.minimumArea) contacts.push_back(contact);
        }
    }
    return contacts;
}

std::vector<float> GroundArea(const std::vector<MeshData>& pieces, float baseHeight,
                              const FragmentContactOptions& options) {
    std::vector<float> areas;
    areas.reserve(pieces.size());
    for (const MeshData& mesh : pieces) {
        float area = 0.0f;
        // The loop binds to a member of the returned Piece, which keeps that temporary alive until
        // the loop ends.
        for (const Face& face : PieceOf(mesh).faces) {
            const glm::vec3 normal = glm::cross(face.p[1] - face.p[0], face.p[2] - face.p[0]);
            // Multiplying by the length spares normalising the normal, whose y must be below
            // -facingCosine times that length.
            if (normal.y >= -options.facingCosine * glm::length(normal)) continue;
            // The highest corner decides, so a face rising out of the tolerance adds nothing.
            // There is no lower limit: faces below baseHeight count too.
            if (face.max.y > baseHeight + options.tolerance) continue;
            area += Area(face.p);
        }
        areas.push_back(area);
    }
    return areas;
}

}  // namespace FragmentContacts
