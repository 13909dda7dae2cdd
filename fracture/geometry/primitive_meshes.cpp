/*
 * Generates simple solids corner by corner, all through one MeshBuilder. A shape function asks the
 * builder for vertex indices, then hands it triangles with a rough outward direction, from which
 * the builder settles the winding. Corners are computed anew for each face and become one vertex
 * just where position, normal and uv come out exactly equal. Finish moves the mesh out, so it has
 * to be the last call on a builder.
 */
#include "fracture/geometry/primitive_meshes.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace PrimitiveMeshes {

namespace {

constexpr float PI = 3.14159265358979f;

/// Builds one-submesh meshes; vertices equal in position, normal and uv are shared.
class MeshBuilder {
public:
    MeshBuilder() { _mesh.submeshes.resize(1); }

    uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        const Key key{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
        const auto [found, inserted] = _vertices.try_emplace(key, uint32_t(_mesh.positions.size()));
        if (inserted) {
            _mesh.positions.push_back(p);
            _mesh.normals.push_back(n);
            _mesh.uvs.push_back(uv);
        }
        return found->second;
    }

    /// Adds triangle a, b, c wound so that it faces along `outward`.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
        const glm::vec3& pa = _mesh.positions[a];
        const glm::vec3 face = glm::cross(_mesh.positions[b] - pa, _mesh.positions[c] - pa);
        // Swapping b and c flips the face: corners (0,0,0), (1,0,0), (0,0,1) give the cross
        // product (0,-1,0), so with outward (0,1,0) the dot is -1 and they are swapped. Just the
        // sign counts, so outward need not be a unit vector.
        if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
        _mesh.submeshes[0].insert(_mesh.submeshes[0].end(), {a, b, c});
    }

    /// A flat quad of four corners in loop order, facing along normal.
    void Quad(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, 4>& uvs,
              glm::vec3 normal) {
        std::array<uint32_t, 4> v;
        for (int i = 0; i < 4; ++i) v[i] = Vertex(corners[i], normal, uvs[i]);
        // Both triangles hang on the diagonal from corner 0 to corner 2, which is why the corners
        // must come in loop order.
        Triangle(v[0], v[1], v[2], normal);
        Triangle(v[0], v[2], v[3], normal);
    }

    MeshData Finish() {
        _mesh.RecalculateBounds();
        return std::move(_mesh);
    }

private:
    using Key = std::tuple<float, float, float, float, float, float, float, float>;
    MeshData _mesh;
    std::map<Key, uint32_t> _vertices;
};

constexpr std::array<glm::vec2, 4> QUAD_UVS{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

/// The four corners of the cube face whose outward normal is `axis`, in loop order.
std::array<glm::vec3, 4> CubeFace(glm::vec3 axis) {
    // u must not be parallel to axis, or w would be zero and the face would collapse. For axis
    // (1,0,0), u is (0,1,0) and w is (0,0,1), so the first corner is (0.5,-0.5,-0.5).
    const glm::vec3 u = std::abs(axis.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 w = glm::cross(axis, u);
    const glm::vec3 c = axis * 0.5f;
    return {c - u * 0.5f - w * 0.5f, c + u * 0.5f - w * 0.5f, c + u * 0.5f + w * 0.5f,
            c - u * 0.5f + w * 0.5f};
}

constexpr std::array<glm::vec3, 6> CUBE_AXES{
    {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

}  // namespace

MeshData Box() {
    MeshBuilder builder;
    for (const glm::vec3& axis : CUBE_AXES) {
        std::array<uint32_t, 4> v;
        const auto corners = CubeFace(axis);
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p = corners[i];
            // Normal and uv follow from the position alone, so the three faces at a corner get the
            // same vertex back.
            v[i] = builder.Vertex(p, glm::normalize(p), {p.x + 0.5f, p.z + 0.5f});
        }
        builder.Triangle(v[0], v[1], v[2], axis);
        builder.Triangle(v[0], v[2], v[3], axis);
    }
    return builder.Finish();
}

MeshData SeparateFaceBox() {
    MeshBuilder builder;
    for (const glm::vec3& axis : CUBE_AXES) builder.Quad(CubeFace(axis), QUAD_UVS, axis);
    return builder.Finish();
}

MeshData Sphere(int slices, int stacks, float radius) {
    MeshBuilder builder;
    auto point = [&](int slice, int stack) {
        const float theta = PI * float(stack) / float(stacks);
        // The remainder brings the closing meridian back to angle 0 exactly, while its uv keeps
        // the full count: with 8 slices, slice 8 lies on slice 0 but has u 1 instead of 0, so the
        // seam gets two vertices.
        const float phi = 2.0f * PI * float(slice % slices) / float(slices);
        const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                          std::sin(theta) * std::sin(phi));
        const glm::vec2 uv(float(slice) / float(slices), 1.0f - float(stack) / float(stacks));
        return builder.Vertex(n * radius, n, uv);
    };
    for (int stack = 0; stack < stacks; ++stack) {
        for (int slice = 0; slice < slices; ++slice) {
            const uint32_t a = point(slice, stack), b = point(slice + 1, stack);
            const uint32_t c = point(slice + 1, stack + 1), d = point(slice, stack + 1);
            const float theta = PI * (float(stack) + 0.5f) / float(stacks);
            const float phi = 2.0f * PI * (float(slice) + 0.5f) / float(slices);
            const glm::vec3 outward(std::sin(theta) * std::cos(phi), std::cos(theta),
                                    std::sin(theta) * std::sin(phi));
            // In the first band a and b both lie at the pole, in the last c and d do, so one
            // triangle of each pair there would have no area and is left out: 8 slices and 4
            // stacks make 64 - 16 = 48.
            if (stack != 0) builder.Triangle(a, b, c, outward);
            if (stack != stacks - 1) builder.Triangle(a, c, d, outward);
        }
    }
    return builder.Finish();
}

MeshData Cylinder(int segments) {
    MeshBuilder builder;
    auto rim = [&](int segment) {
        const float phi = 2.0f * PI * float(segment % segments) / float(segments);
        return glm::vec3(std::cos(phi), 0.0f, std::sin(phi));
    };
    for (int s = 0; s < segments; ++s) {
        const glm::vec3 r0 = rim(s), r1 = rim(s + 1);
        const glm::vec3 down(0, -0.5f, 0), up(0, 0.5f, 0);
        // Points through the middle of the side, which needs at least three segments: with two, r0
        // and r1 are opposite and their sum all but vanishes.
        const glm::vec3 outward = glm::normalize(r0 + r1);
        const float u0 = float(s) / float(segments), u1 = float(s + 1) / float(segments);
        const uint32_t a = builder.Vertex(r0 * 0.5f + down, r0, {u0, 0});
        const uint32_t b = builder.Vertex(r1 * 0.5f + down, r1, {u1, 0});
        const uint32_t c = builder.Vertex(r1 * 0.5f + up, r1, {u1, 1});
        const uint32_t d = builder.Vertex(r0 * 0.5f + up, r0, {u0, 1});
        builder.Triangle(a, b, c, outward);
        builder.Triangle(a, c, d, outward);
        for (const float y : {-0.5f, 0.5f}) {
            const glm::vec3 axis(0, y * 2.0f, 0);
            // Requested in every segment, yet the equal key returns the same vertex, so each cap
            // has one centre.
            const uint32_t centre = builder.Vertex({0, y, 0}, axis, {0.5f, 0.5f});
            const glm::vec3 p0 = r0 * 0.5f + glm::vec3(0, y, 0), p1 = r1 * 0.5f + glm::vec3(0, y, 0);
            builder.Triangle(centre, builder.Vertex(p0, axis, {p0.x + 0.5f, p0.z + 0.5f}),
                             builder.Vertex(p1, axis, {p1.x + 0.5f, p1.z + 0.5f}), axis);
        }
    }
    return builder.Finish();
}

MeshData LBlock(int cellsPerUnit, int rows, float height) {
    MeshBuilder builder;
    const int n = 2 * cellsPerUnit;  // grid cells across the whole footprint
    const float cell = 2.0f / float(n);
    // Out-of-range cells count as outside, so border cells need no special case below. With
    // cellsPerUnit 1 and rows 1 the cells (0,0), (0,1) and (1,0) remain: 12 triangles for roof and
    // floor, 16 for the 8 outer sides.
    auto inside = [&](int i, int j) { return i >= 0 && j >= 0 && i < n && j < n &&
                                             !(i >= cellsPerUnit && j >= cellsPerUnit); };
    auto x = [&](int i) { return -1.0f + cell * float(i); };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (!inside(i, j)) continue;
            const float x0 = x(i), x1 = x(i + 1), z0 = x(j), z1 = x(j + 1);
            const std::array<glm::vec2, 4> uvs{{{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}};
            for (const float y : {0.0f, height}) {
                // The sign test tells roof from floor, so height has to be above zero.
                builder.Quad({glm::vec3(x0, y, z0), {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, uvs,
                             {0, y > 0.0f ? 1.0f : -1.0f, 0});
            }
            // A wall wherever the neighbouring cell is outside the footprint.
            const std::array<std::tuple<int, int, glm::vec3>, 4> sides{
                {{i - 1, j, {-1, 0, 0}}, {i + 1, j, {1, 0, 0}}, {i, j - 1, {0, 0, -1}},
                 {i, j + 1, {0, 0, 1}}}};
            for (const auto& [ni, nj, outward] : sides) {
                if (inside(ni, nj)) continue;
                // A wall facing along x runs along z and the other way round; fixed is its place
                // on the axis it faces.
                const bool alongZ = outward.x != 0.0f;
                const float fixed = outward.x < 0 ? x0 : outward.x > 0 ? x1 : outward.z < 0 ? z0 : z1;
                const float from = alongZ ? z0 : x0, to = alongZ ? z1 : x1;
                auto at = [&](float along, float y) {
                    return alongZ ? glm::vec3(fixed, y, along) : glm::vec3(along, y, fixed);
                };
                for (int r = 0; r < rows; ++r) {
                    // The top of one row and the bottom of the next come from the same expression,
                    // so their heights match exactly and the rows share vertices.
                    const float y0 = height * float(r) / float(rows);
                    const float y1 = height * float(r + 1) / float(rows);
                    builder.Quad({at(from, y0), at(to, y0), at(to, y1), at(from, y1)},
                                 {{{from, y0}, {to, y0}, {to, y1}, {from, y1}}}, outward);
                }
            }
        }
    }
    return builder.Finish();
}

}  // namespace PrimitiveMeshes
