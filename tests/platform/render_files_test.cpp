// Material and primitive files, the primitives made in code, and the shipped render resources.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/resources.h"
#include "platform/render/material.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_files.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Texture lookup that finds nothing. It serves JSON without a texture, and it makes a named
// texture fail on purpose.
TexturePtr NoTexture(std::string_view) {
    return nullptr;
}

// Sets the keys together, mostly to values that can't be mistaken for defaults, then checks that
// an empty object still gives a usable opaque material.
TEST(RenderFilesTest, MaterialReadsEveryKey) {
    auto grass = Texture::FromPixels(1, 1, {10, 20, 30, 255});
    const Json json = Json::parse(R"({
        "color": "#FF800080", "texture": "Images/grass", "textureScale": [4, 2],
        "textureOffset": [0.5, 0], "emission": [0.2, 0.1, 0], "lit": false, "vertexColor": true,
        "doubleSided": true, "renderMode": "Transparent", "blendMode": "Additive", "renderQueue": 3100})");
    std::string asked;
    // The parser does not load textures itself; it hands the path to this callback. Recording the
    // path shows that it arrives unchanged.
    const Material material = ParseMaterial(json, [&](std::string_view path) {
        asked = path;
        return grass;
    });
    EXPECT_EQ(asked, "Images/grass");
    EXPECT_EQ(material.mainTexture, grass);
    // The eight digits are read as red, green, blue, alpha: FF, 80, 00, 80. Green and alpha are
    // both 128 / 255, about 0.502; reading alpha first would give an alpha of 1 and fail the next
    // check.
    EXPECT_NEAR(material.color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(material.color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(material.textureScale, Vector2(4, 2));
    EXPECT_EQ(material.textureOffset, Vector2(0.5f, 0));
    EXPECT_FLOAT_EQ(material.emission.r, 0.2f);
    EXPECT_FALSE(material.lit);
    EXPECT_TRUE(material.vertexColor);
    EXPECT_TRUE(material.doubleSided);
    EXPECT_TRUE(material.IsTransparent());
    EXPECT_EQ(material.blendMode, BlendMode::Additive);
    // An explicit renderQueue is returned as given, here for a transparent material. The empty
    // object on the next line falls back to the opaque queue.
    EXPECT_EQ(material.RenderQueue(), 3100);
    EXPECT_EQ(ParseMaterial(Json::object(), NoTexture).RenderQueue(), Material::kOpaqueQueue);
}

TEST(RenderFilesTest, BadMaterialsNameTheKey) {
    // Covers an unknown key, wrong types, wrong lengths, a value outside its list and a wrong
    // root. The number 1 is not taken as true, and the root error has no key to name.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"colour": [1, 1, 1]})", "colour: unknown key"},
        {R"({"color": "#12345"})", "color: expected a colour"},
        {R"({"color": [1, 1]})", "color: expected a colour"},
        {R"({"lit": 1})", "lit: expected true or false"},
        {R"({"renderMode": "Glass"})", "renderMode: expected one of Opaque, Transparent"},
        {R"({"texture": "Images/none"})", "texture: no texture \"Images/none\""},
        {R"({"textureScale": [1, 2, 3]})", "textureScale: expected an array of 2 numbers"},
        {R"([])", "expected a JSON object"},
    };
    for (const Case& c : cases) {
        try {
            ParseMaterial(Json::parse(c.json), NoTexture);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentError& error) {
            // rfind with position 0 can match only at the start, so this is a prefix test: the
            // message may go on after the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(RenderFilesTest, PrimitiveFilesChooseShapeAndDetail) {
    const MeshPtr coarse = ParsePrimitive(Json::parse(R"({"shape": "Cylinder", "segments": 5})"));
    const MeshPtr fine = ParsePrimitive(Json::parse(R"({"shape": "Cylinder", "segments": 20})"));
    // Five segments give 10 side triangles and 5 for each cap: 20 triangles, 60 indices. Twenty
    // segments give 240, so ignoring the setting would fail one of the two checks.
    EXPECT_EQ(coarse->IndexCount(), 5u * 4u * 3u)
        << "each side two triangles, each cap one per side";
    EXPECT_EQ(fine->IndexCount(), 20u * 4u * 3u);
    // Two segments is one below the allowed range. A box with an unknown key is refused rather
    // than having the key ignored.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"segments": 5})", "shape: missing"},
        {R"({"shape": "Torus"})",
         "shape: expected one of Box, Sphere, Cylinder, Cone, Wedge, Plane"},
        {R"({"shape": "Cone", "segments": 2})", "segments: expected a whole number from 3 to 64"},
        {R"({"shape": "Box", "size": 2})", "size: unknown key"},
    };
    for (const Case& c : cases) {
        try {
            ParsePrimitive(Json::parse(c.json));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentError& error) {
            // Here the whole message must match, unlike the prefix comparison used for materials.
            EXPECT_EQ(std::string(error.what()), c.message) << c.json;
        }
    }
}

// Checks winding, normals and volume for each solid shape. Plane is left out because an open sheet
// encloses no volume.
TEST(RenderFilesTest, PrimitivesAreClosedWithOutwardClockwiseFaces) {
    struct Case {
        const char* name;
        PrimitiveShape shape;
        // Options are filled by position, so reordering the fields of PrimitiveOptions would
        // change what these cases build.
        PrimitiveOptions options;
    } cases[] = {
        {"box", PrimitiveShape::Box, {}},
        {"sphere", PrimitiveShape::Sphere, {8, 2}},
        {"cylinder", PrimitiveShape::Cylinder, {7}},
        {"tapered cylinder", PrimitiveShape::Cylinder, {5, 1, 0.4f}},
        {"cone", PrimitiveShape::Cone, {9}},
        {"wedge", PrimitiveShape::Wedge, {}},
        {"rock", PrimitiveShape::Sphere, {8, 1, 1.0f, 0.08f, 7}},
    };
    for (const Case& c : cases) {
        const MeshPtr mesh = CreatePrimitiveMesh(c.shape, c.options);
        const auto& vertices = mesh->Vertices();
        const auto& triangles = mesh->Triangles(0);
        ASSERT_FALSE(triangles.empty()) << c.name;
        // The divergence theorem: a closed, outward surface encloses a positive volume.
        double volume = 0.0;
        for (size_t t = 0; t < triangles.size(); t += 3) {
            const Vector3 a = vertices[triangles[t]].position,
                          b = vertices[triangles[t + 1]].position,
                          e = vertices[triangles[t + 2]].position;
            // With clockwise faces in this left-handed space, the cross product of the two edges
            // points out of the solid.
            const Vector3 normal = glm::cross(b - a, e - a);
            // The cosine limit of 0.999 allows about 2.6° between the stored normal and the face.
            // Normals smoothed across a coarse sphere would fail it, so each face needs vertices
            // with its own normal.
            EXPECT_GT(glm::dot(glm::normalize(normal), vertices[triangles[t]].normal), 0.999f)
                << c.name;
            // a + b + e is three times the face's centre. The product is positive only if the
            // origin lies strictly behind the face, so the shapes must be built around the origin.
            EXPECT_GT(glm::dot(normal, a + b + e), 0.0f)
                << c.name << " face " << t / 3 << " points inward";
            // Signed volume of the tetrahedron from the origin to this face. For the unit box, 12
            // triangles add 1/12 each and the sum is 1; the upper limit below leaves a little room
            // for rounding.
            volume += double(glm::dot(a, glm::cross(b, e))) / 6.0;
        }
        EXPECT_GT(volume, 0.1) << c.name;
        EXPECT_LT(volume, 1.0 + 1e-4) << c.name << " fits in the unit box";
    }
}

// Resources::Load is tested with the engine running, while the parser tests above need no fixture.
class RenderResourcesTest : public testsupport::EngineTest {};

TEST_F(RenderResourcesTest, ShippedMaterialsAndPrimitivesLoad) {
    const auto yellow = Resources::Load<Material>("Materials/Colors/Yellow");
    // ASSERT ends the test here, because the lines below dereference the result.
    ASSERT_TRUE(yellow);
    // The name comes from the last part of the path.
    EXPECT_EQ(yellow->name, "Yellow");
    EXPECT_GT(yellow->color.r, 0.9f);
    EXPECT_LT(yellow->color.b, 0.3f);
    // A missing resource gives an empty pointer; it does not throw as a malformed file does in the
    // parser tests.
    EXPECT_FALSE(Resources::Load<Material>("Materials/NoSuchMaterial"));
    // These are resource names, not shape names: Cube and LowSphere are not among the shapes that
    // ParsePrimitive accepts.
    for (const char* shape :
         {"Cube", "Sphere", "LowSphere", "Cylinder", "Cone", "Wedge", "Plane"}) {
        const auto mesh = Resources::Load<Mesh>(std::string("Primitives/") + shape);
        ASSERT_TRUE(mesh) << shape;
        EXPECT_GT(mesh->IndexCount(), 0u) << shape;
    }
}

}  // namespace
