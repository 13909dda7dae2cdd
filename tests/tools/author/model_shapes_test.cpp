// The primitives as built meshes: counts, closed surfaces, outward faces and
// their volumes, also under mirroring transforms.

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "fracture/geometry/mesh_metrics.h"
#include "tools/author/model_builder.h"
#include "tools/author/model_closure.h"

namespace author {
namespace {

// Single precision is enough here: the error it brings into the expected volumes is about 1e-7,
// far below the 1e-4 tolerance of the volume checks.
constexpr float PI = 3.14159265358979f;

// One row of the shape table. Vertex counts assume that faces share no vertices, so a quad counts
// 4 vertices and 2 triangles, and a flat cap with n corners counts n vertices and n - 2 triangles.
// `convex` switches on the check that faces point away from the centre, which would not hold for a
// ring or an L.
struct ShapeCase {
    const char* name;
    Shape shape;
    size_t vertices;
    size_t triangles;
    double volume;  // < 0: not checked
    bool convex;
};

/// Area of a regular N-gon with the given corner radius.
double PolygonArea(int sides, double radius) {
    // Sums one triangle per side, each spanned by two corner radii. A hexagon of radius 0.5 gives
    // 0.5 * 6 * 0.25 * 0.866 = 0.65, so the prism of height 2 in the table has a volume of about
    // 1.3.
    return 0.5 * sides * radius * radius * std::sin(2 * PI / sides);
}

// With `loop` false the profile is open and its ends lie on the axis or get caps. With it true the
// last point joins the first, so four points make four bands rather than three.
LatheShape Lathe(std::vector<glm::vec2> points, int sides, bool loop = false) {
    LatheShape lathe;
    lathe.points = std::move(points);
    lathe.sides = sides;
    lathe.loop = loop;
    return lathe;
}

std::vector<ShapeCase> Cases() {
    // The outline splits into a 2 x 1 foot and a 1 x 2 upright, an area of 4. Extruded by 0.5 this
    // gives the expected volume of 2.
    const ExtrudeShape lShape{{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 0.5f};
    ExtrudeShape lShapeClockwise = lShape;
    // The same outline in the opposite order must give the same counts and a positive volume, so
    // the result may not depend on the direction in which the points are listed.
    std::reverse(lShapeClockwise.points.begin(), lShapeClockwise.points.end());
    CylinderShape hex{0.5f, 0.5f, 2.0f, 6, false};
    // A zero radius at one end leaves no cap there and turns the side quads into triangles: 8 * 3
    // side vertices plus one base of 8, and 8 side triangles plus 6 for the base.
    CylinderShape cone{1.0f, 0.0f, 3.0f, 8, false};
    CylinderShape frustum{1.0f, 0.5f, 1.0f, 5, false};
    // The last flag makes the radius reach the middle of a face instead of a corner. Radius 0.5
    // then gives a 1 x 1 section and a volume of 1; measured to the corners, the area would be
    // only 0.5.
    CylinderShape square{0.5f, 0.5f, 1.0f, 4, true};
    SphereShape ico;
    ico.radius = 1.0f;
    // Each subdivision splits a triangle into four, so two of them turn the 20 faces of an
    // icosahedron into 20 * 4 * 4 = 320.
    ico.subdivisions = 2;
    SphereShape uv;
    uv.radius = 1.0f;
    uv.segments = 8;
    // Of the four rings, the two at the poles are made of triangles and the two between them of
    // quads: 8 * 2 + 8 * 2 * 2 = 48 triangles.
    uv.rings = 4;
    TorusShape ring{2.0f, 0.5f, 12, 6, 360.0f};
    // A partial sweep is open at both ends, so the arc needs two hexagonal caps that the full ring
    // does not have. They add 2 * 6 vertices and 2 * 4 triangles.
    TorusShape arc{2.0f, 0.5f, 6, 6, 90.0f};
    // The count expressions are left unevaluated so that they show the faces they come from. The
    // bevelled box, for example, has 6 face quads, 12 edge quads and 8 corner triangles: 24 + 48 +
    // 24 = 96 vertices and 12 + 24 + 8 = 44 triangles.
    return {
        {"box", BoxShape{{2, 3, 4}}, 24, 12, 24.0, true},
        {"bevelBox", BevelBoxShape{{2, 2, 2}, 0.25f}, 6 * 4 + 12 * 4 + 8 * 3, 6 * 2 + 12 * 2 + 8,
         -1, true},
        {"hexagonal prism", hex, 6 * 4 + 2 * 6, 6 * 2 + 2 * 4, PolygonArea(6, 0.5) * 2.0, true},
        {"square prism measured to faces", square, 24, 12, 1.0, true},
        {"cone", cone, 8 * 3 + 8, 8 + 6, PolygonArea(8, 1.0) * 3.0 / 3.0, true},
        {"frustum", frustum, 5 * 4 + 2 * 5, 5 * 2 + 2 * 3, -1, true},
        {"icosphere", ico, 320 * 3, 320, -1, true},
        {"uv sphere", uv, 8 * 3 * 2 + 8 * 4 * 2, 8 * 2 + 8 * 2 * 2, -1, true},
        {"wedge", WedgeShape{{2, 1, 4}}, 4 * 3 + 3 * 2, 3 * 2 + 2, 4.0, true},
        {"torus", ring, 12 * 6 * 4, 12 * 6 * 2, -1, false},
        {"torus arc", arc, 6 * 6 * 4 + 2 * 6, 6 * 6 * 2 + 2 * 4, -1, false},
        {"concave extrude", lShape, 6 * 4 + 2 * 6, 6 * 2 + 2 * 4, 4.0 * 0.5, false},
        {"clockwise extrude", lShapeClockwise, 6 * 4 + 2 * 6, 6 * 2 + 2 * 4, 4.0 * 0.5, false},
        // A cylinder of radius 1 and height 1 as a profile with two caps.
        {"lathe with caps", Lathe({{1, 0}, {1, 1}}, 6), 6 * 4 + 2 * 6, 6 * 2 + 2 * 4,
         PolygonArea(6, 1.0), true},
        // Pointed at both ends on the axis: a double cone, downward profile.
        {"lathe on the axis", Lathe({{0, 1}, {1, 0}, {0, -1}}, 8), 16 * 3, 16,
         2.0 * PolygonArea(8, 1.0) / 3.0, true},
        // A square ring section (a thick pipe), written clockwise.
        {"lathe loop", Lathe({{1, 0}, {1, 1}, {2, 1}, {2, 0}}, 8, true), 32 * 4, 64,
         (PolygonArea(8, 2.0) - PolygonArea(8, 1.0)) * 1.0, false},
    };
}

ModelPart PartOf(const Shape& shape, const glm::mat4& transform = glm::mat4(1.0f)) {
    ModelPart part;
    part.label = "test part";
    part.shape = shape;
    part.transform = transform;
    return part;
}

/// Each directed edge (after merging coinciding positions) is used once and its
/// reverse once: a closed surface whose neighbouring triangles agree on winding.
std::string WindingProblem(const engine::Mesh& mesh) {
    // Faces keep their own vertices, so mesh indices never match across an edge. Positions rounded
    // to 1e-4 serve as the identity instead, which also absorbs small float differences between
    // corners computed separately.
    std::map<std::tuple<float, float, float>, int> ids;
    auto id = [&](const glm::vec3& p) {
        const auto key =
            std::make_tuple(std::round(p.x * 1e4f), std::round(p.y * 1e4f), std::round(p.z * 1e4f));
        // The size is read before the insertion, so a new position gets the next free number. For
        // a known position `emplace` inserts nothing and returns the existing entry with its old
        // number.
        return ids.emplace(key, int(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> directed;
    const std::vector<uint32_t> triangles = mesh.AllTriangles();
    for (size_t i = 0; i < triangles.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const int a = id(mesh.Vertices()[triangles[i + size_t(k)]].position);
            // The modulo closes the triangle: its edges run 0-1, 1-2 and 2-0.
            const int b = id(mesh.Vertices()[triangles[i + size_t((k + 1) % 3)]].position);
            ++directed[{a, b}];
        }
    }
    // A count above one means that two triangles run along an edge in the same direction, so one
    // of them is flipped or doubled. A missing reverse means that the surface is open there.
    for (const auto& [edge, count] : directed) {
        if (count != 1) return "a directed edge is used " + std::to_string(count) + " times";
        if (!directed.count({edge.second, edge.first})) return "an edge has no neighbour";
    }
    return {};
}

// Checks that the mesh is closed, consistently wound and flat shaded, and for convex shapes also
// that it faces outward. The winding check alone would accept a mesh turned completely inside out,
// because all its neighbours still agree.
void ExpectSoundSurface(const engine::Mesh& mesh, bool convex) {
    const MeshData data = ModelClosure::ToMeshData(mesh);
    EXPECT_EQ(MeshMetrics::OpenEdgeCount(data), 0u);
    EXPECT_EQ(WindingProblem(mesh), "");
    glm::vec3 centre(0.0f);
    for (const engine::Vertex& v : mesh.Vertices()) centre += v.position;
    // Corners repeated by several faces weigh more in this average, but for a convex solid the
    // result still lies inside it, and that is all the outward check needs.
    centre /= float(mesh.Vertices().size());
    const std::vector<uint32_t> triangles = mesh.AllTriangles();
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const engine::Vertex& a = mesh.Vertices()[triangles[i]];
        const engine::Vertex& b = mesh.Vertices()[triangles[i + 1]];
        const engine::Vertex& c = mesh.Vertices()[triangles[i + 2]];
        const glm::vec3 winding = glm::cross(b.position - a.position, c.position - a.position);
        // Has to come before the normalisation below, which would divide by zero for a triangle
        // without area. A failure leaves only this helper; the calling test goes on.
        ASSERT_GT(glm::length(winding), 0.0f) << "degenerate triangle " << i / 3;
        // The stored face normal, the same on all three corners, agrees with the winding.
        EXPECT_GT(glm::dot(glm::normalize(winding), a.normal), 0.999f) << "triangle " << i / 3;
        EXPECT_EQ(a.normal, b.normal);
        EXPECT_EQ(a.normal, c.normal);
        // On a concave shape a correct face can point towards the centre, as the inner side of a
        // torus does, so this test is limited to convex ones.
        if (convex) {
            const glm::vec3 middle = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(glm::dot(a.normal, middle - centre), 0.0f)
                << "triangle " << i / 3 << " faces in";
        }
    }
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, BuildsAClosedOutwardSurface) {
    const ShapeCase& c = GetParam();
    const engine::Mesh mesh = ModelBuilder::BuildPart(PartOf(c.shape));
    EXPECT_EQ(mesh.Vertices().size(), c.vertices);
    EXPECT_EQ(mesh.IndexCount() / 3, c.triangles);
    EXPECT_EQ(mesh.Colors().size(), mesh.Vertices().size());
    ExpectSoundSurface(mesh, c.convex);
    // The sign follows the winding, so a positive volume proves the outward direction for the
    // concave shapes too, which skip the centre test.
    const double volume = MeshMetrics::SignedVolume(ModelClosure::ToMeshData(mesh));
    EXPECT_GT(volume, 0.0);
    if (c.volume >= 0.0) {
        // The tolerance is absolute up to a volume of 1 and relative above it: the box of 24 may
        // be off by 0.0024.
        EXPECT_NEAR(volume, c.volume, 1e-4 * std::max(1.0, c.volume));
    }
}

TEST_P(ShapeTest, StaysOutwardUnderMirrorsAndRotations) {
    const ShapeCase& c = GetParam();
    // GLM multiplies on the right, so points are rotated first and then mirrored and stretched.
    // The determinant is -1 * 2 * 1 = -2: the volume doubles, and the winding flips unless the
    // builder reverses the triangles. The uneven scale after the rotation also means that normals
    // cannot be transformed like positions.
    const glm::mat4 mirror =
        glm::rotate(glm::scale(glm::mat4(1.0f), {-1.0f, 2.0f, 1.0f}), 0.7f, {1, 1, 0});
    const engine::Mesh mesh = ModelBuilder::BuildPart(PartOf(c.shape, mirror));
    ExpectSoundSurface(mesh, c.convex);
    const double volume = MeshMetrics::SignedVolume(ModelClosure::ToMeshData(mesh));
    if (c.volume >= 0.0) {
        EXPECT_NEAR(volume, 2.0 * c.volume, 1e-3 * std::max(1.0, c.volume));
    }
    EXPECT_GT(volume, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Primitives, ShapeTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores in parameter names, so "uv sphere"
    // becomes "uv_sphere". Names in the table must stay distinct after this replacement.
    std::string name = info.param.name;
    for (char& ch : name) {
        // The cast matters because `isalnum` is undefined for negative values, which a plain
        // `char` can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST(ShapeColors, SegmentAndTopColoursPaintTheirFaces) {
    // A house section: floor, two walls, two roof slopes.
    ModelPart part = PartOf(ExtrudeShape{{{-2, 0}, {2, 0}, {2, 2}, {0, 3}, {-2, 2}}, 4.0f});
    const engine::Color wall{1, 1, 1, 1}, roof{1, 0, 0, 1}, snow{0, 0, 1, 1};
    part.color = wall;
    // The colours follow the outline's edges in order: floor, right wall, right slope, left slope.
    // The fifth edge, the left wall, has no entry and is expected to fall back to the part's own
    // colour.
    part.segmentColors = {wall, wall, roof, roof};
    engine::Mesh mesh = ModelBuilder::BuildPart(part);
    for (size_t i = 0; i < mesh.Vertices().size(); ++i) {
        const engine::Vertex& v = mesh.Vertices()[i];
        // A slope rises 1 over a run of 2, so its normal has y = 2 / sqrt(5) = 0.89. The walls and
        // end caps have 0 and the floor has -1.
        const bool slope = v.normal.y > 0.1f;
        EXPECT_EQ(mesh.Colors()[i], slope ? roof : wall) << "vertex " << i;
    }
    // Slopes lean 26.6° from up: inside a 30° top angle, outside a 20° one.
    part.topColor = snow;
    for (const auto& [angle, snowed] : {std::pair{30.0f, true}, {20.0f, false}}) {
        part.topAngle = angle;
        mesh = ModelBuilder::BuildPart(part);
        for (size_t i = 0; i < mesh.Vertices().size(); ++i) {
            if (mesh.Vertices()[i].normal.y > 0.1f) {
                // Comparing two booleans checks both directions: at 30° every slope vertex must be
                // snow, and at 20° none may be.
                EXPECT_EQ(mesh.Colors()[i] == snow, snowed);
            }
        }
    }
}

TEST(ShapeUvs, BoxProjectionUsesModelSpaceMetres) {
    // The shift of 10 along x is what tells model space from shape space: coordinates taken before
    // the transform would differ from the positions by 10 wherever u follows x.
    const engine::Mesh mesh = ModelBuilder::BuildPart(
        PartOf(BoxShape{{2, 4, 6}}, glm::translate(glm::mat4(1.0f), {10, 0, 0})));
    for (const engine::Vertex& v : mesh.Vertices()) {
        // The axis that the normal points along is dropped and the other two become u and v. The
        // comparison is exact, so the values must be copied from the position without scaling.
        if (v.normal.y > 0.5f) {
            EXPECT_EQ(v.uv, glm::vec2(v.position.x, v.position.z));
        }
        if (v.normal.x > 0.5f) {
            EXPECT_EQ(v.uv, glm::vec2(v.position.z, v.position.y));
        }
        if (v.normal.z < -0.5f) {
            EXPECT_EQ(v.uv, glm::vec2(v.position.x, v.position.y));
        }
    }
}

}  // namespace
}  // namespace author
