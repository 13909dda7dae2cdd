/*
 * Builds flat-shaded triangle meshes from simple shapes. AddPrimitive lays out shared points and
 * faces around the origin, may jitter the points, and sends each face through AddConvexFace, which
 * turns it outward, to AddTriangle, which transforms it and appends it to the current submesh. The
 * plane skips the jitter and the outward test. Each triangle gets three vertices of its own, so
 * edges stay hard, and Build copies what has been gathered into a Mesh.
 */
#include "platform/render/primitive_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine {
namespace {

/// The corners of an icosphere of radius 0.5.
void Icosphere(int subdivisions, std::vector<Vector3>& points,
               std::vector<std::array<uint32_t, 3>>& faces) {
    // The golden ratio: the 12 points below, made from 1 and t, are the corners of a regular
    // icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each level splits every face into four: 20, 80, 320 and so on, up to 5120 at the limit of 4.
    for (int level = 0; level < std::clamp(subdivisions, 0, 4); ++level) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
        auto middle = [&](uint32_t a, uint32_t b) {
            // Two faces meet at each edge and name its ends in opposite order; sorting the pair
            // gives both the same key and so one shared midpoint. Separate midpoints would let
            // jitter tear the surface open.
            const auto key = std::minmax(a, b);
            auto [it, added] = middles.try_emplace(key, uint32_t(points.size()));
            if (added) points.push_back((points[a] + points[b]) * 0.5f);
            return it->second;
        };
        std::vector<std::array<uint32_t, 3>> finer;
        for (const auto& f : faces) {
            const uint32_t ab = middle(f[0], f[1]), bc = middle(f[1], f[2]),
                           ca = middle(f[2], f[0]);
            // Three corner triangles and the middle one, all wound the same way as the face they
            // replace.
            finer.push_back({f[0], ab, ca});
            finer.push_back({f[1], bc, ab});
            finer.push_back({f[2], ca, bc});
            finer.push_back({ab, bc, ca});
        }
        faces = std::move(finer);
    }
    // Midpoints lie on the flat faces until this pushes every point out to radius 0.5.
    for (Vector3& p : points) p = glm::normalize(p) * 0.5f;
}

/// A small deterministic hash → [-1, 1], so jittered rocks look the same every run.
float Noise(uint32_t seed, uint32_t index, uint32_t axis) {
    uint32_t h = seed * 0x9E3779B1u ^ index * 0x85EBCA77u ^ axis * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 24 bits become 0 to 1, then -1 to 1: 0 gives -1 and 0xFFFFFF gives 1.
    return float(h & 0xFFFFFFu) / float(0xFFFFFF) * 2.0f - 1.0f;
}

}  // namespace

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                              const Vector2& uvA, const Vector2& uvB, const Vector2& uvC) {
    // The points are transformed before the normal is taken from them, so uneven scaling needs no
    // separate normal matrix.
    Vector3 p[3] = {Vector3(_transform * Vector4(a, 1.0f)), Vector3(_transform * Vector4(b, 1.0f)),
                    Vector3(_transform * Vector4(c, 1.0f))};
    Vector2 uv[3] = {uvA, uvB, uvC};
    // A mirroring transform turns the winding over; turn it back.
    if (glm::determinant(Matrix4(_transform)) < 0.0f) {
        std::swap(p[1], p[2]);
        std::swap(uv[1], uv[2]);
    }
    const Vector3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float length = glm::length(face);
    // The length is twice the triangle's area. Triangles with almost none are dropped, as their
    // normal would come from a division by nearly zero.
    if (length <= 1e-12f) return;
    const Vector3 normal = face / length;
    // Submesh lists appear when first used; a skipped number leaves an empty list, which Build
    // still passes on.
    if (_triangles.size() <= size_t(_subMesh)) _triangles.resize(size_t(_subMesh) + 1);
    for (int k = 0; k < 3; ++k) {
        _triangles[size_t(_subMesh)].push_back(uint32_t(_vertices.size()));
        _vertices.push_back(Vertex{p[k], normal, uv[k]});
        // One colour per vertex, so both arrays keep the same length and order.
        _colors.push_back(_color);
    }
    ++_triangleCount;
}

// Expects a face of a convex shape that has the origin inside; the caller may then list the
// corners in either direction.
void MeshBuilder::AddConvexFace(Vector3 a, Vector3 b, Vector3 c, Vector2 uvA, Vector2 uvB,
                                Vector2 uvC) {
    const Vector3 normal = glm::cross(b - a, c - a);
    // a + b + c points from the origin towards the face's centre, so a negative product means the
    // normal looks inward. The box's bottom and top faces both start with normal -y: at y = -0.5
    // the product is positive and the order stays, at y = 0.5 it is negative and b and c swap.
    if (glm::dot(normal, a + b + c) < 0.0f) {
        std::swap(b, c);
        std::swap(uvB, uvC);
    }
    AddTriangle(a, b, c, uvA, uvB, uvC);
}

void MeshBuilder::AddPrimitive(PrimitiveShape shape, const PrimitiveOptions& options) {
    std::vector<Vector3> points;
    std::vector<std::array<uint32_t, 3>> faces;
    std::vector<Vector2> uvs;
    // The corners must go round the outline, since the split runs along the diagonal from a to c.
    auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        faces.push_back({a, b, c});
        faces.push_back({a, c, d});
    };
    switch (shape) {
        case PrimitiveShape::Box:
            for (int i = 0; i < 8; ++i) {
                // Bits 0, 1 and 2 of i choose the side on x, y and z: corner 5 is (0.5, -0.5,
                // 0.5).
                points.push_back(
                    Vector3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
            }
            quad(0, 1, 3, 2);  // -z
            quad(4, 5, 7, 6);  // +z
            quad(0, 1, 5, 4);  // -y
            quad(2, 3, 7, 6);  // +y
            quad(0, 2, 6, 4);  // -x
            quad(1, 3, 7, 5);  // +x
            break;
        case PrimitiveShape::Sphere:
            Icosphere(options.subdivisions, points, faces);
            break;
        case PrimitiveShape::Cylinder:
        case PrimitiveShape::Cone: {
            const int segments = std::clamp(options.segments, 3, 64);
            // A cone is a cylinder whose top has shrunk to a point, so a topScale of 0 or less
            // builds the same shape.
            const float top =
                shape == PrimitiveShape::Cone ? 0.0f : std::max(options.topScale, 0.0f);
            const uint32_t bottomCentre = 0, topCentre = 1;
            points.push_back({0.0f, -0.5f, 0.0f});
            points.push_back({0.0f, 0.5f, 0.0f});
            for (int i = 0; i < segments; ++i) {
                const float angle = 2.0f * Mathf::PI * float(i) / float(segments);
                const Vector3 rim(std::cos(angle) * 0.5f, 0.0f, std::sin(angle) * 0.5f);
                points.push_back(rim + Vector3(0.0f, -0.5f, 0.0f));
                points.push_back(rim * top + Vector3(0.0f, 0.5f, 0.0f));
            }
            for (int i = 0; i < segments; ++i) {
                // Rim points follow the two centres in bottom and top pairs: segment 3 uses 8 and
                // 9. The modulo below joins the last segment to the first pair.
                const uint32_t b0 = uint32_t(2 + 2 * i), t0 = b0 + 1;
                const uint32_t b1 = uint32_t(2 + 2 * ((i + 1) % segments)), t1 = b1 + 1;
                faces.push_back({bottomCentre, b0, b1});
                if (top > 0.0f) {
                    faces.push_back({topCentre, t1, t0});
                    quad(b0, t0, t1, b1);
                } else {
                    // With no top radius the upper rim falls onto the centre, so one triangle per
                    // side is enough and there is no cap.
                    faces.push_back({b0, topCentre, b1});
                }
            }
            break;
        }
        case PrimitiveShape::Wedge:
            points = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.0f, 0.5f, -0.5f},
                      {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.0f, 0.5f, 0.5f}};
            faces = {{0, 1, 2}, {3, 4, 5}};
            quad(0, 1, 4, 3);
            quad(1, 2, 5, 4);
            quad(2, 0, 3, 5);
            break;
        case PrimitiveShape::Plane:
            points = {
                {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f}};
            // A flat face has no inside: give it its upward winding directly.
            AddTriangle(points[0], points[3], points[2], {0, 0}, {0, 1}, {1, 1});
            AddTriangle(points[0], points[2], points[1], {0, 0}, {1, 1}, {1, 0});
            // Leaves before the jitter and the mapping below, so a plane stays flat and keeps the
            // coordinates given here.
            return;
    }
    if (options.jitter > 0.0f) {
        for (size_t i = 0; i < points.size(); ++i) {
            // Moving the shared points, before the faces are taken apart, keeps neighbouring faces
            // joined. The offset reaches up to jitter on each axis and should stay small beside
            // the half size of 0.5, or a face may pass the origin and be turned the wrong way.
            points[i] +=
                Vector3(Noise(options.seed, uint32_t(i), 0), Noise(options.seed, uint32_t(i), 1),
                        Noise(options.seed, uint32_t(i), 2)) *
                options.jitter;
        }
    }
    // Texture coordinates: each face mapped by the plane it mostly faces.
    for (const auto& f : faces) {
        const Vector3 a = points[f[0]], b = points[f[1]], c = points[f[2]];
        // The largest part of the normal names the axis the face looks along; on a tie y wins,
        // then x. Adding 0.5 to the other two coordinates takes -0.5 to 0.5 into 0 to 1, and
        // jittered points may land slightly outside.
        const Vector3 n = glm::abs(glm::cross(b - a, c - a));
        auto uvOf = [&](const Vector3& p) {
            if (n.y >= n.x && n.y >= n.z) return Vector2(p.x + 0.5f, p.z + 0.5f);
            if (n.x >= n.z) return Vector2(p.z + 0.5f, p.y + 0.5f);
            return Vector2(p.x + 0.5f, p.y + 0.5f);
        };
        AddConvexFace(a, b, c, uvOf(a), uvOf(b), uvOf(c));
    }
}

MeshPtr MeshBuilder::Build(std::string name, bool withColors) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->SetVertices(_vertices);
    if (withColors) mesh->SetColors(_colors);
    // The count is set before the loop fills the submeshes by index. The builder itself is
    // unchanged, so more triangles can be added and Build called again.
    mesh->SetSubMeshCount(int(_triangles.size()));
    for (size_t i = 0; i < _triangles.size(); ++i) mesh->SetTriangles(_triangles[i], int(i));
    return mesh;
}

MeshPtr CreatePrimitiveMesh(PrimitiveShape shape, const PrimitiveOptions& options) {
    MeshBuilder builder;
    builder.AddPrimitive(shape, options);
    return builder.Build("Primitive", false);
}

}  // namespace engine
