/*
 * Checks that Prefracture breaks a building only while AuthoringTool is set as running, and what
 * the resulting fragments carry. Building assembles the source object in a given scene,
 * ComputeFracture is called directly, and the results are read from fragmentRoot or from the
 * scene's roots. A listener on the completion event counts into `completed`, which rises once for
 * the fracture and again when a fragment is released.
 */
#include "fracture/prefracture.h"

#include <gtest/gtest.h>

#include "fracture/authoring_tool.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/unfreeze_fragment.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "tests/fracture/fracture_test_support.h"

namespace {

using namespace engine;

/// Runs the test body as the authoring tool.
class AuthoringScope {
public:
    AuthoringScope() { AuthoringTool::SetRunning(true); }
    // The destructor also runs when an ASSERT leaves the test early, so the flag can't leak into
    // the next test. It sets false and doesn't restore an earlier value, so scopes must not be
    // nested.
    ~AuthoringScope() { AuthoringTool::SetRunning(false); }
};

class PrefractureTest : public fracturetest::FractureTest {
protected:
    /// A building: a box with a trigger-less collider of low friction, a body of
    /// mass 3 and drag 0.5, and a Prefracture making `count` fragments.
    Prefracture& Building(engine::Scene& scene, int count) {
        GameObject& object = scene.CreateObject("House");
        object.SetTag("DestructibleItem");
        object.AddComponent<MeshFilter>()->mesh =
            MeshConversion::ToMesh(PrimitiveMeshes::SeparateFaceBox());
        object.AddComponent<MeshRenderer>();
        PhysicsMaterial slippery;
        slippery.dynamicFriction = 0.2f;
        object.AddComponent<BoxCollider>()->SetMaterial(slippery);
        auto* body = object.AddComponent<Rigidbody>();
        // The source is kinematic, but the fragments aren't expected to be: they are held by
        // frozen constraints instead.
        body->SetIsKinematic(true);
        body->SetMass(3.0f);
        body->SetDrag(0.5f);
        auto* prefracture = object.AddComponent<Prefracture>();
        prefracture->fractureOptions->fragmentCount = count;
        prefracture->callbackOptions->onCompleted.AddListener([this] { ++completed; });
        return *prefracture;
    }
    int completed = 0;
};

TEST_F(PrefractureTest, DoesNothingWhileTheGamePlays) {
    // There is no AuthoringScope here, so the call has to return before it creates a root, hides
    // the source or raises the event.
    Prefracture& prefracture = Building(Scene(), 4);
    prefracture.ComputeFracture();
    EXPECT_EQ(prefracture.fragmentRoot.Get(), nullptr);
    EXPECT_TRUE(prefracture.gameObject().ActiveSelf());
    EXPECT_EQ(completed, 0);
}

TEST_F(PrefractureTest, AuthoringBreaksIntoLockedFragments) {
    AuthoringScope authoring;
    Prefracture& prefracture = Building(Scene(), 4);
    prefracture.prefractureOptions->unfreezeAll = false;
    prefracture.ComputeFracture();
    EXPECT_FALSE(prefracture.gameObject().ActiveSelf());
    EXPECT_EQ(completed, 1);
    const GameObject* root = prefracture.fragmentRoot.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "HouseFragments");
    const auto fragments = Children(*root);
    ASSERT_EQ(Names(fragments), NumberedNames(4));
    for (const GameObject* fragment : fragments) {
        SCOPED_TRACE(fragment->Name());
        EXPECT_EQ(fragment->Tag(), "DestructibleItem");
        const auto* body = fragment->GetComponent<Rigidbody>();
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeAll);
        EXPECT_EQ(body->Mass(), 3.0f);
        EXPECT_EQ(body->Drag(), 0.5f);
        // The template's mesh-less collider with the source's surface, then the shape.
        const auto colliders = fragment->GetComponents<MeshCollider>();
        ASSERT_EQ(colliders.size(), 2u);
        EXPECT_EQ(colliders[0]->SharedMesh(), nullptr);
        EXPECT_EQ(colliders[0]->Material().dynamicFriction, 0.2f);
        EXPECT_EQ(colliders[1]->SharedMesh(), fragment->GetComponent<MeshFilter>()->mesh);
        const auto* unfreeze = fragment->GetComponent<UnfreezeFragment>();
        ASSERT_NE(unfreeze, nullptr);
        EXPECT_FALSE(unfreeze->unfreezeAll);
        // Both sides are shared pointers, so this checks that the fragments use the component's
        // own options object and not a copy with equal values.
        EXPECT_EQ(unfreeze->triggerOptions, prefracture.triggerOptions);
    }
    // The fragments raise the component's completion when released.
    fragments[0]->GetComponent<UnfreezeFragment>()->Unfreeze();
    // One completion came from the fracture and the second from this release, as 1 + 1 = 2.
    EXPECT_EQ(completed, 2);
}

TEST_F(PrefractureTest, TheTemplateGoesAtOnceWhileAuthoring) {
    AuthoringScope authoring;
    // The type is qualified because the fixture has a member called Scene that hides the class
    // name.
    engine::Scene level("Level", /*live=*/false);
    Building(level, 2).ComputeFracture();
    std::vector<std::string> roots;
    // The roots are read right after the call, with no frame in between. A template whose removal
    // was put off to the end of a frame would appear here as a third root.
    for (const Transform* root : level.RootTransforms()) roots.push_back(root->gameObject().Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"House", "HouseFragments"}));
}

}  // namespace
