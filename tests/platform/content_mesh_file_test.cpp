// Mesh files: round trips, the documented layout, malformed images, loading.

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/content_fault.h"
#include "platform/content/content_json.h"
#include "platform/content/mesh_file.h"
#include "platform/content/resources.h"
#include "platform/engine.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

/// Five vertices in two submeshes (one and two triangles).
Mesh TwoPartMesh(bool withColors) {
    Mesh mesh;
    mesh.name = "sample";
    std::vector<Vertex> vertices;
    // Each coordinate is a small multiple of a quarter, which a float holds exactly, so the tests
    // can compare with plain equality. Vertex 4, for example, lies at (4, 2, -4) with uv (1, 0).
    for (int i = 0; i < 5; ++i) {
        const float f = float(i);
        vertices.push_back({{f, f * 0.5f, -f}, {0, 1, 0}, {f / 4, 1 - f / 4}});
    }
    mesh.SetVertices(vertices);
    if (withColors) {
        // One colour for each of the five vertices. The partial and zero alphas show whether the
        // fourth channel survives as well.
        mesh.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 0.5f}, {0, 0, 0, 0}});
    }
    mesh.SetTriangles({0, 1, 2}, 0);
    // With the three indices of submesh 0 this makes nine in all, the count behind the byte
    // offsets and sizes used further down.
    mesh.SetTriangles({0, 2, 3, 0, 3, 4}, 1);
    return mesh;
}

// Compares bit by bit what a mesh file has to carry; the name is left out, since a decoded mesh
// need not share it. An ASSERT here leaves only this helper, so the calling test carries on after
// a mismatch in size.
void ExpectSameMesh(const Mesh& actual, const Mesh& expected) {
    // The sizes must agree before the loop, which indexes both meshes with the same i.
    ASSERT_EQ(actual.Vertices().size(), expected.Vertices().size());
    for (size_t i = 0; i < actual.Vertices().size(); ++i) {
        EXPECT_EQ(actual.Vertices()[i].position, expected.Vertices()[i].position);
        EXPECT_EQ(actual.Vertices()[i].normal, expected.Vertices()[i].normal);
        EXPECT_EQ(actual.Vertices()[i].uv, expected.Vertices()[i].uv);
    }
    EXPECT_EQ(actual.Colors(), expected.Colors());
    ASSERT_EQ(actual.SubMeshCount(), expected.SubMeshCount());
    for (int i = 0; i < actual.SubMeshCount(); ++i) {
        EXPECT_EQ(actual.Triangles(i), expected.Triangles(i));
    }
}

TEST(MeshFileTest, RoundTripKeepsVerticesColoursAndSubmeshes) {
    for (bool withColors : {false, true}) {
        SCOPED_TRACE(withColors ? "with colours" : "without colours");
        const Mesh mesh = TwoPartMesh(withColors);
        const std::vector<uint8_t> bytes = EncodeMesh(mesh);
        // Header 32, vertices 5 * 32 = 160, colours 5 * 16 = 80 when present, indices 9 * 4 = 36
        // and two ranges of 8 bytes: 244 bytes without colours, 324 with them.
        EXPECT_EQ(bytes.size(), 32u + 5 * 32 + (withColors ? 5 * 16 : 0) + 9 * 4 + 2 * 8);
        const Mesh decoded = DecodeMesh(bytes, "sample.mesh");
        ExpectSameMesh(decoded, mesh);
        // The maximum mixes two vertices: x and y come from vertex 4, z from vertex 0, because z
        // runs downwards from 0 to -4.
        EXPECT_EQ(decoded.GetBounds().Max(), Vector3(4, 2, 0));
    }
}

TEST(MeshFileTest, ReadsTheDocumentedLayoutAndWritesItBack) {
    // wedge.mesh was written by hand from the layout in docs/content.md.
    const auto path = testsupport::SourceDir() / "tests/data/content/resources/Meshes/wedge.mesh";
    const Mesh mesh = ReadMeshFile(path);
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    EXPECT_EQ(mesh.Vertices()[3].position, Vector3(0, 1, 0.5f));
    EXPECT_EQ(mesh.Vertices()[3].normal, Vector3(0, 0.6f, -0.8f));
    EXPECT_EQ(mesh.Vertices()[3].uv, Vector2(0, 1));
    ASSERT_EQ(mesh.Colors().size(), 4u);
    EXPECT_EQ(mesh.Colors()[3], Color(1, 1, 1, 0.5f));
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.Triangles(0), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.Triangles(1), (std::vector<uint32_t>{0, 2, 3}));
    // A round trip alone would also pass if encoder and decoder shared the same mistake. Comparing
    // with bytes that the encoder did not produce ties both to the layout.
    EXPECT_EQ(EncodeMesh(mesh), ReadContentBytes(path, "wedge.mesh"));
}

TEST(MeshFileTest, WrittenFileReadsBackAndLeavesNoTemporaryFile) {
    testsupport::TempDir folder;
    const Mesh mesh = TwoPartMesh(true);
    WriteMeshFile(mesh, folder.Path() / "rock.mesh");
    WriteMeshFile(mesh, folder.Path() / "rock.mesh");  // replaces the old file
    ExpectSameMesh(ReadMeshFile(folder.Path() / "rock.mesh"), mesh);
    // Counts the entries of the folder. Anything left over from either write would make it more
    // than one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
    // The writer does not create parent folders; a path into a missing one is an error for the
    // caller.
    EXPECT_THROW(WriteMeshFile(mesh, folder.Path() / "missing-folder" / "rock.mesh"),
                 std::runtime_error);
}

TEST(MeshFileTest, EncodingRefusesMeshesItCannotStore) {
    Mesh fewColors = TwoPartMesh(false);
    // Colours are either absent or one per vertex, so a single colour for five vertices must be
    // refused.
    fewColors.SetColors({{1, 1, 1, 1}});
    EXPECT_THROW(EncodeMesh(fewColors), std::invalid_argument);
    Mesh badIndex = TwoPartMesh(false);
    // Index 5 is the first one past the vertices 0 to 4, which tests the limit itself.
    badIndex.SetTriangles({0, 1, 5}, 0);
    EXPECT_THROW(EncodeMesh(badIndex), std::invalid_argument);
}

// Overwrites bytes in place and never grows the image, so offset + sizeof(T) must stay within it.
// Callers name T explicitly where a plain literal would otherwise pick the wrong type.
template <class T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

TEST(MeshFileTest, MalformedImagesFailNamingTheFileAndTheProblem) {
    // TwoPartMesh without colours: 5 vertices from byte 32, 9 indices from
    // byte 192, two ranges from byte 228.
    struct Case {
        // Each case starts from a sound image and damages it so that one particular check has to
        // respond. The problem text is only a fragment of the message expected.
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "shorter than its header"},
        {"truncated", [](auto& b) { b.pop_back(); }, "243 bytes where its counts need 244"},
        {"trailing byte", [](auto& b) { b.push_back(0); }, "245 bytes where its counts need 244"},
        {"magic", [](auto& b) { b[0] = 'X'; }, "it does not start with \"RFMS\""},
        {"version", [](auto& b) { Put<uint32_t>(b, 4, 2); },
         "version 2 (this game reads version 1)"},
        {"flags", [](auto& b) { Put<uint32_t>(b, 8, 4); }, "unknown flags or reserved bytes set"},
        {"reserved", [](auto& b) { Put<uint32_t>(b, 28, 1); },
         "unknown flags or reserved bytes set"},
        {"huge vertex count", [](auto& b) { Put<uint32_t>(b, 12, 0xFFFFFFFFu); },
         "bytes where its counts need"},
        {"no submesh", [](auto& b) { Put<uint32_t>(b, 20, 0); }, "no submesh"},
        {"index past vertices", [](auto& b) { Put<uint32_t>(b, 192, 99); },
         "index 99 past its 5 vertices"},
        {"gap between ranges", [](auto& b) { Put<uint32_t>(b, 236, 4); },
         "submesh ranges must follow each other"},
        {"partial triangle",
         [](auto& b) {
             // The ranges become 0 to 4 and 4 to 9. They still follow each other and cover all
             // nine indices, so only the rule that a count is a multiple of three is broken.
             Put<uint32_t>(b, 232, 4);
             Put<uint32_t>(b, 236, 4);
             Put<uint32_t>(b, 240, 5);
         },
         "hold whole triangles"},
        {"ranges short of the indices", [](auto& b) { Put<uint32_t>(b, 240, 3); },
         "submesh ranges do not cover the indices"},
        {"not a number", [](auto& b) { Put(b, 32, std::numeric_limits<float>::quiet_NaN()); },
         "a vertex value is not a finite number"},
        {"a coordinate of 1e19", [](auto& b) { Put(b, 32, 1.0e19f); },
         "a vertex lies beyond 1000000 m of the origin"},
    };
    const std::vector<uint8_t> sound = EncodeMesh(TwoPartMesh(false));
    // The offsets in the table hold only for this size. If the layout or the sample mesh changes,
    // the test stops here instead of damaging the wrong bytes.
    ASSERT_EQ(sound.size(), 244u);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<uint8_t> bytes = sound;
        testCase.damage(bytes);
        // Only a ContentFault counts as a refusal; another exception type escapes and fails the
        // test. An accepted image is recorded without ending the loop, so the remaining cases
        // still run.
        try {
            DecodeMesh(bytes, "resources/Meshes/rock.mesh");
            ADD_FAILURE() << "accepted";
        } catch (const ContentFault& fault) {
            EXPECT_EQ(fault.Finding().file, "resources/Meshes/rock.mesh");
            EXPECT_NE(fault.Finding().message.find(testCase.problem), std::string::npos)
                << fault.what();
        }
    }
}

TEST(MeshFileTest, LoadsAsAResourceNamedAfterItsPath) {
    testsupport::TempDir data;
    EngineOptions options;
    options.contentDir = testsupport::SourceDir() / "tests/data/content";
    options.dataDir = data.Path();
    // Declared after the temporary data folder and therefore destroyed before it, so the folder
    // outlasts the engine that uses it.
    Engine engine(options);
    // The resource path is relative to the resources folder and has no extension; the same text
    // becomes the mesh's name.
    const auto mesh = Resources::Load<Mesh>("Meshes/wedge");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "Meshes/wedge");
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->GetBounds().Min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh->GetBounds().Max(), Vector3(1, 1, 0.5f));
    Resources::CacheFor({});  // forget the test content and its layer names
}

}  // namespace
