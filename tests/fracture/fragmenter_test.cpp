/*
 * Tests Fragmenter directly, without the Fracture component. The fixture supplies a root and an
 * inactive template; a source object is cut, and the pieces are made from the template and placed
 * under the root. The fixture's Fracture() returns all children of that root, so a test that cuts
 * more than once moves the earlier pieces away in between. The asynchronous form runs as a routine
 * on a RoutineHost and moves on as frames are stepped.
 */
#include "fracture/fragmenter.h"

#include <set>

#include <gtest/gtest.h>

#include "fracture/geometry/mesh_metrics.h"
#include "fracture/geometry/primitive_meshes.h"
#include "platform/physics/mesh_collider.h"
#include "tests/fracture/fracture_test_support.h"

namespace {

using namespace engine;
using fracturetest::LogCapture;

/// Owns the asynchronous fracture's routine in the tests.
class RoutineHost : public Component {};

// A square in the plane y = 0 made of two triangles. It has no thickness at all, which makes it
// the flat case of the collider test.
MeshData FlatQuad() {
    MeshData quad;
    quad.positions = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    quad.normals.assign(4, {0, 1, 0});
    quad.uvs.assign(4, {0, 0});
    quad.submeshes = {{0, 1, 2, 0, 2, 3}};
    return quad;
}

MeshData Shifted(MeshData mesh, glm::vec3 offset) {
    for (glm::vec3& p : mesh.positions) p += offset;
    return mesh;
}

/// Two boxes two units apart in one mesh.
MeshData TwoBoxes() {
    // The second box is copied and the vertex count taken before anything is appended. The first
    // box has 24 vertices, so index 0 of the second becomes 24. Both boxes share one submesh, so
    // only the lack of common vertices tells them apart.
    MeshData both = PrimitiveMeshes::SeparateFaceBox();
    const MeshData other = Shifted(both, {2.0f, 0.0f, 0.0f});
    const auto first = uint32_t(both.positions.size());
    both.positions.insert(both.positions.end(), other.positions.begin(), other.positions.end());
    both.normals.insert(both.normals.end(), other.normals.begin(), other.normals.end());
    both.uvs.insert(both.uvs.end(), other.uvs.begin(), other.uvs.end());
    for (uint32_t index : other.submeshes[0]) both.submeshes[0].push_back(index + first);
    return both;
}

class FragmenterTest : public fracturetest::FractureTest {
protected:
    // The template has no collider, so a MeshCollider found on a fragment was added by Fragmenter.
    // It is inactive, and the fragments made from it must be switched on.
    FragmenterTest()
        : _root(Scene().CreateObject("Root")), _template(Scene().CreateObject("Fragment")) {
        _template.SetActive(false);
        _template.AddComponent<MeshFilter>();
        _template.AddComponent<MeshRenderer>();
        _template.AddComponent<Rigidbody>()->SetIsKinematic(true);
    }

    // Returns everything under the root, including pieces left there by earlier calls.
    std::vector<GameObject*> Fracture(GameObject& source, const FractureOptions& options) {
        Fragmenter::Fracture(source, options, _template, _root.transform(), false, "", true);
        return Children(_root);
    }
    static FractureOptions Count(int count) {
        FractureOptions options;
        options.fragmentCount = count;
        return options;
    }
    static const MeshPtr& MeshOf(const GameObject& fragment) {
        return fragment.GetComponent<MeshFilter>()->mesh;
    }
    static MeshData DataOf(const GameObject& fragment) {
        return MeshConversion::ToMeshData(*MeshOf(fragment));
    }

    GameObject& _root;
    GameObject& _template;
};

// Each cut turns one piece into two, so a count of 8 takes seven cuts. Counts of 0 and 1 need no
// cut and both give a single fragment.
TEST_F(FragmenterTest, MakesTheRequestedFragmentsNamedInCreationOrder) {
    for (const auto& [count, expected] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 3}, {8, 8}}) {
        SCOPED_TRACE("fragmentCount " + std::to_string(count));
        GameObject& source = MeshObject("Ball", PrimitiveMeshes::Sphere(24, 12), nullptr, 5.0f);
        // The scale must reach the fragments through their transforms, not their vertices. That is
        // why the volumes below add up to that of the unscaled sphere.
        source.transform().SetLocalScale(Vector3(2.0f));
        const auto fragments = Fracture(source, Count(count));
        EXPECT_EQ(Names(fragments), NumberedNames(expected));

        std::set<std::string> meshNames;
        double volume = 0.0;
        for (const GameObject* fragment : fragments) {
            EXPECT_TRUE(fragment->ActiveSelf());
            EXPECT_EQ(fragment->transform().LocalPosition(), Vec3::zero);
            EXPECT_EQ(fragment->transform().LocalRotation(), Quat::identity);
            EXPECT_EQ(fragment->transform().LocalScale(), Vector3(2.0f));
            EXPECT_EQ(fragment->GetComponent<Rigidbody>()->Mass(), 5.0f);
            const std::string& name = MeshOf(*fragment)->name;
            ASSERT_EQ(name.size(), 36u);
            // The name is expected in the usual text form of a UUID, 36 characters with dashes at
            // these four places.
            for (size_t dash : {8, 13, 18, 23}) EXPECT_EQ(name[dash], '-');
            meshNames.insert(name);
            volume += MeshMetrics::SignedVolume(DataOf(*fragment));
        }
        EXPECT_EQ(meshNames.size(), fragments.size());
        // The sum shows that the cuts neither lose nor double any part of the ball. It works only
        // if each piece is closed, because signed volume has no meaning for an open mesh.
        EXPECT_NEAR(volume, MeshMetrics::SignedVolume(PrimitiveMeshes::Sphere(24, 12)), 1e-5);
        EXPECT_FALSE(_template.ActiveSelf());
        // Moves the pieces out from under the root, so the next pass lists and counts only its
        // own.
        for (GameObject* fragment : fragments) fragment->transform().SetParent(nullptr);
    }
}

// The box with 8 shared corners has volume and still gets no collider, so a low vertex count rules
// a piece out just as flatness does. The same box with 24 vertices passes.
TEST_F(FragmenterTest, FlatAndSmallFragmentsGetNoCollider) {
    struct Case {
        const char* name;
        MeshData mesh;
        bool collider;
    };
    for (const Case& c : {Case{"flat quad", FlatQuad(), false},
                          Case{"box of 8 shared corners", PrimitiveMeshes::Box(), false},
                          Case{"box of 24 vertices", PrimitiveMeshes::SeparateFaceBox(), true}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        GameObject& source = MeshObject(c.name, c.mesh);
        // A count of 1 makes no cut, so the mesh under test reaches the collider check with its
        // shape unchanged.
        const auto fragments = Fracture(source, Count(1));
        ASSERT_EQ(fragments.size(), 1u);
        const auto* collider = fragments[0]->GetComponent<MeshCollider>();
        EXPECT_EQ(collider != nullptr, c.collider);
        EXPECT_EQ(log.Count("Ignore mesh"), c.collider ? 0 : 1);
        if (collider) {
            EXPECT_TRUE(collider->Convex());
            EXPECT_EQ(collider->SharedMesh(), MeshOf(*fragments[0]));
        }
        fragments[0]->transform().SetParent(nullptr);
    }
}

TEST_F(FragmenterTest, ZeroNormalsLeaveEmptyBottomPieces) {
    FractureOptions options = Count(3);
    // With all three axes off the cutting normal is zero, and each cut puts everything in the top
    // piece. The first cut gives T1 and B1; the second takes T1 from the front of the queue and
    // adds T2 and B2 behind B1.
    options.xAxis = options.yAxis = options.zAxis = false;
    {
        LogCapture log;
        const auto fragments =
            Fracture(MeshObject("Box", PrimitiveMeshes::SeparateFaceBox()), options);
        ASSERT_EQ(Names(fragments), NumberedNames(3));
        // The queue ends B1, T2, B2: both bottoms are empty, the last top has it all.
        EXPECT_EQ(MeshOf(*fragments[0])->IndexCount(), 0u);
        // The whole box: 6 faces of 2 triangles with 3 indices each make 36.
        EXPECT_EQ(MeshOf(*fragments[1])->IndexCount(), 36u);
        EXPECT_EQ(MeshOf(*fragments[2])->IndexCount(), 0u);
        EXPECT_EQ(fragments[0]->GetComponent<MeshCollider>(), nullptr);
        EXPECT_NE(fragments[1]->GetComponent<MeshCollider>(), nullptr);
        EXPECT_EQ(log.Count("Ignore mesh"), 2);
        for (GameObject* fragment : fragments) fragment->transform().SetParent(nullptr);
    }
    options.detectFloatingFragments = true;
    // An empty piece has no connected parts to turn into fragments, so of the three pieces only
    // the full one remains.
    EXPECT_EQ(Fracture(MeshObject("Box", PrimitiveMeshes::SeparateFaceBox()), options).size(), 1u);
}

TEST_F(FragmenterTest, FloatingPartsBecomeFragmentsOfTheirOwn) {
    // Without detectFloatingFragments the two separate boxes stay together in one fragment.
    EXPECT_EQ(Fracture(MeshObject("Pair", TwoBoxes()), Count(1)).size(), 1u);
    for (GameObject* fragment : Children(_root)) fragment->transform().SetParent(nullptr);

    FractureOptions options = Count(1);
    options.detectFloatingFragments = true;
    const auto parts = Fracture(MeshObject("Pair", TwoBoxes()), options);
    ASSERT_EQ(Names(parts), NumberedNames(2));
    // The second box was shifted by 2 along x, so the distance between the centres also shows that
    // the first box comes out first.
    EXPECT_NEAR(MeshOf(*parts[1])->GetBounds().center.x - MeshOf(*parts[0])->GetBounds().center.x,
                2.0f, 1e-5f);
    for (GameObject* fragment : parts) fragment->transform().SetParent(nullptr);

    // Names run on across pieces: every part of every piece gets the next number.
    options.fragmentCount = 3;
    const auto many = Fracture(MeshObject("Pair", TwoBoxes()), options);
    // Two cuts give three pieces, and how many of those fall into separate parts depends on where
    // the cuts land. Only a lower bound is checked for that reason.
    EXPECT_GE(many.size(), 4u);
    EXPECT_EQ(Names(many), NumberedNames(int(many.size())));
}

TEST_F(FragmenterTest, SliceMakesTheTopThenTheBottomHalf) {
    GameObject& source = MeshObject("Box", PrimitiveMeshes::SeparateFaceBox());
    Fragmenter::Slice(source, Vector3(0, 1, 0), Vector3(0, 0.25f, 0), SliceOptions{}, _template,
                      _root.transform());
    const auto halves = Children(_root);
    ASSERT_EQ(Names(halves), NumberedNames(2));
    const MeshData top = DataOf(*halves[0]), bottom = DataOf(*halves[1]);
    for (const glm::vec3& p : top.positions) EXPECT_GE(p.y, 0.25f - 1e-6f);
    for (const glm::vec3& p : bottom.positions) EXPECT_LE(p.y, 0.25f + 1e-6f);
    EXPECT_NEAR(MeshMetrics::SignedVolume(top), 0.25, 1e-6);
    EXPECT_NEAR(MeshMetrics::SignedVolume(bottom), 0.75, 1e-6);
    // No open edge means that the cap closes the hole made by the cut.
    EXPECT_EQ(MeshMetrics::OpenEdgeCount(top), 0u);
    EXPECT_FALSE(top.submeshes[1].empty());  // the cap, for the inside material
}

TEST_F(FragmenterTest, AsynchronousFormCutsOncePerFrameAndFinishesOnce) {
    auto& host = *Scene().CreateObject("Host").AddComponent<RoutineHost>();
    GameObject& source = MeshObject("Box", PrimitiveMeshes::SeparateFaceBox());
    int completions = 0;
    // StartRoutine performs the first run at once, so the fourth run falls in the third frame
    // stepped below.
    host.StartRoutine(Fragmenter::FractureAsync(&source, Count(4), &_template, &_root.transform(),
                                                true, [&completions] { ++completions; }));
    // Three cuts, one per run: the fragments come in the fourth run.
    for (int frame = 1; frame <= 2; ++frame) {
        StepFrames(1);
        EXPECT_EQ(Children(_root).size(), 0u) << "frame " << frame;
    }
    StepFrames(1);
    EXPECT_EQ(Names(Children(_root)), NumberedNames(4));
    EXPECT_EQ(completions, 1);
    // The extra frames would reveal a routine that reports completion twice or adds more fragments
    // after it has finished.
    StepFrames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Children(_root).size(), 4u);
}

// With no cut to make there is nothing to wait for: fragment and callback are both there when
// StartRoutine returns, before any frame is stepped.
TEST_F(FragmenterTest, AsynchronousFormWithoutCutsFinishesAtOnce) {
    auto& host = *Scene().CreateObject("Host").AddComponent<RoutineHost>();
    int completions = 0;
    host.StartRoutine(Fragmenter::FractureAsync(
        &MeshObject("Box", PrimitiveMeshes::SeparateFaceBox()), Count(1), &_template,
        &_root.transform(), true, [&completions] { ++completions; }));
    EXPECT_EQ(Children(_root).size(), 1u);
    EXPECT_EQ(completions, 1);
}

TEST_F(FragmenterTest, AsynchronousFormStopsWhenItsSourceGoes) {
    auto& host = *Scene().CreateObject("Host").AddComponent<RoutineHost>();
    GameObject& source = MeshObject("Box", PrimitiveMeshes::SeparateFaceBox());
    int completions = 0;
    host.StartRoutine(Fragmenter::FractureAsync(&source, Count(4), &_template, &_root.transform(),
                                                true, [&completions] { ++completions; }));
    // The first cut has already been made at this point. The host lives on, so nothing stops the
    // routine from outside; it has to notice for itself that the source is gone, and end without
    // fragments or callback.
    Destroy(&source);
    StepFrames(5);
    EXPECT_EQ(Children(_root).size(), 0u);
    EXPECT_EQ(completions, 0);
}

TEST_F(FragmenterTest, FragmentsKeepTheSourcesVertexColours) {
    // Each face of the box has its own colour; caps are white.
    const std::vector<std::pair<glm::vec3, Color>> faces = {
        {{1, 0, 0}, Colors::red},   {{-1, 0, 0}, Colors::green},
        {{0, 1, 0}, Colors::blue},  {{0, -1, 0}, Colors::yellow},
        {{0, 0, 1}, Colors::black}, {{0, 0, -1}, Color(0.5f, 0.25f, 0.75f, 1)}};
    // Finds the face whose normal nearly equals the given one; the tolerance allows for small
    // rounding in cut vertices. A normal that fits no face gives the clear colour, which none of
    // the faces uses, so the comparison below would fail.
    auto faceColor = [&](const glm::vec3& normal) {
        for (const auto& [faceNormal, color] : faces) {
            if (glm::dot(faceNormal, normal) > 0.99f) return color;
        }
        return Colors::clear;
    };
    const MeshData box = PrimitiveMeshes::SeparateFaceBox();
    GameObject& source = MeshObject("Painted", box);
    std::vector<Color> colors;
    // One colour for each vertex, in vertex order, which relies on the mesh conversion keeping
    // that order.
    for (const glm::vec3& normal : box.normals) colors.push_back(faceColor(normal));
    source.GetComponent<MeshFilter>()->mesh->SetColors(colors);

    const auto fragments = Fracture(source, Count(8));
    ASSERT_EQ(fragments.size(), 8u);
    for (const GameObject* fragment : fragments) {
        const Mesh& mesh = *MeshOf(*fragment);
        ASSERT_EQ(mesh.Colors().size(), mesh.Vertices().size());
        std::vector<bool> onSurface(mesh.Vertices().size(), false);
        // Submesh 0 holds the original surface. Vertices it does not use belong to the caps and
        // are expected to be white. A cut edge on a face lies between two vertices of the same
        // colour, so blending along it leaves the colour unchanged.
        for (uint32_t index : mesh.Triangles(0)) onSurface[index] = true;
        for (size_t v = 0; v < onSurface.size(); ++v) {
            const Color expected =
                onSurface[v] ? faceColor(mesh.Vertices()[v].normal) : Colors::white;
            EXPECT_NEAR(glm::distance(mesh.Colors()[v], expected), 0.0f, 1e-4f)
                << fragment->Name() << " vertex " << v;
        }
    }
}

TEST_F(FragmenterTest, FragmentsMoveOnAsTheTemplatesBodyDid) {
    auto* body = _template.GetComponent<Rigidbody>();
    // The source's own body is kinematic and at rest, so the velocity seen on the fragments can
    // only come from the template.
    body->SetIsKinematic(false);
    body->SetVelocity(Vector3(5, 0, 0));
    const auto fragments =
        Fracture(MeshObject("Box", PrimitiveMeshes::SeparateFaceBox()), Count(2));
    ASSERT_EQ(fragments.size(), 2u);
    for (const GameObject* fragment : fragments) {
        EXPECT_EQ(fragment->GetComponent<Rigidbody>()->Velocity(), Vector3(5, 0, 0));
    }
}

}  // namespace
