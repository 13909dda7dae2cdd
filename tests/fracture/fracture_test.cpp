/*
 * Breaks objects through the Fracture component in a headless engine and checks the pieces found
 * under fragmentRoot. Most tests take a crate from Breakable(), change its options, cause the
 * break by a direct call, a contact handler or a key press, and then read the fragments. The
 * listeners that Breakable() adds write to `fractures` and `completed`, which belong to the
 * fixture and keep growing over the crates of one test. A test that loops over cases therefore
 * resets them or looks at the latest entry alone. Synchronous breaks can be checked straight after
 * the call, while asynchronous ones need frames to be stepped first.
 */
#include "fracture/fracture.h"

#include <gtest/gtest.h>

#include "fracture/fragment_item.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/prefracture.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/collision.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time.h"
#include "tests/fracture/fracture_test_support.h"

namespace {

using namespace engine;
using fracturetest::LogCapture;

// LogCapture::Count compares whole lines, so this text has to equal the logged warning character
// for character. If the two drift apart, the cases that expect warnings fail, but those that
// expect none still pass.
constexpr const char* SCALE_WARNING =
    "Warning: Parent transform of fractured object must be uniformly scaled in all axes or "
    "fragments will not render correctly.";

class FractureComponentTest : public fracturetest::FractureTest {
protected:
    /// A box with a Fracture that waits to be broken (computeOnStart off).
    Fracture& Breakable(const std::string& name = "Crate", int fragmentCount = 2) {
        // The body mass of 3 differs from the fragmentMass of 7 set in a later test, which lets
        // that test tell which of the two a fragment received.
        GameObject& object = MeshObject(name, PrimitiveMeshes::SeparateFaceBox(), nullptr, 3.0f);
        auto* fracture = object.AddComponent<Fracture>();
        // Turned off before any frame runs, so a test can still change the options and choose the
        // moment of the break.
        fracture->fractureOptions->computeOnStart = false;
        fracture->fractureOptions->fragmentCount = fragmentCount;
        // Fragments that may break again can report to these same listeners, so `completed` may
        // rise by more than one for a single crate.
        fracture->callbackOptions->onCompleted.AddListener([this] { ++completed; });
        fracture->callbackOptions->onFracture.AddListener(
            [this](Collider* instigator, GameObject* broken, Vector3 point) {
                fractures.push_back({instigator, broken, point});
            });
        return *fracture;
    }
    // Gives an empty list both when there is no root yet and when the root has no children. Tests
    // that must show that no break began look at fragmentRoot itself.
    static std::vector<GameObject*> Fragments(const Fracture& fracture) {
        const GameObject* root = fracture.fragmentRoot.Get();
        return root ? Children(*root) : std::vector<GameObject*>{};
    }
    // The object gets a collider but no body, so the tag given here is the only one a tag filter
    // can meet.
    Collider& Other(const std::string& tag) {
        GameObject& object = Scene().CreateObject("other");
        object.SetTag(tag);
        return *object.AddComponent<SphereCollider>();
    }
    // Fills in the collision by hand instead of simulating one, which makes the impulse exact
    // enough to test a threshold. The single contact supplies the point that onFracture is
    // expected to pass on.
    static Collision Hit(Collider& other, const Vector3& impulse, const Vector3& point) {
        Collision collision;
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.impulse = impulse;
        ContactPoint contact;
        contact.point = point;
        contact.otherCollider = &other;
        collision.contacts.push_back(contact);
        return collision;
    }
    // The press is entered after BeginFrame and before Frame, so it belongs to the input of the
    // one frame run here. No release is sent between calls.
    void PressKey(KeyCode key) {
        Engine().Input().BeginFrame();
        Engine().Input().KeyDown(key);
        Engine().Frame(Time::kHeadlessFrameTime);
    }

    // One onFracture call. The pointers are not owned and hold only while the scene keeps the
    // objects; instigator is null when no collider caused the break.
    struct Broken {
        Collider* instigator;
        GameObject* object;
        Vector3 point;
    };
    std::vector<Broken> fractures;
    int completed = 0;
};

TEST_F(FractureComponentTest, BreaksAtStartAndSpreadsToTheRenderersBelow) {
    GameObject& yard = Scene().CreateObject("Yard");
    // The yard's scale of 2 and the crate's own 1.5 differ, so the checks below can tell which of
    // them ends up on the root and which on the fragments.
    yard.transform().SetLocalScale(Vector3(2.0f));
    // Mass 0 makes MeshObject leave out the Rigidbody, so the body found after the frame must have
    // been added by the component.
    GameObject& crate =
        MeshObject("Crate", PrimitiveMeshes::SeparateFaceBox(), &yard.transform(), 0.0f);
    crate.SetTag("DestructibleItem");
    crate.transform().SetLocalPosition(Vector3(1, 0, 0));
    crate.transform().SetLocalEulerAngles(Vector3(0, 90, 0));
    crate.transform().SetLocalScale(Vector3(1.5f));
    GameObject& lid =
        MeshObject("Lid", PrimitiveMeshes::SeparateFaceBox(), &crate.transform(), 0.0f);
    GameObject& handle = MeshObject("Handle", PrimitiveMeshes::Box(), &lid.transform(), 0.0f);
    GameObject& empty = Scene().CreateObject("Empty", &crate.transform());
    auto* fracture = crate.AddComponent<Fracture>();
    fracture->fractureOptions->fragmentCount = 3;

    // computeOnStart and asynchronous keep their defaults here, and a single frame is enough for
    // the whole break.
    StepFrames(1);
    EXPECT_NE(crate.GetComponent<Rigidbody>(), nullptr);
    // The crate is switched off but not destroyed, which is why its transform can still be
    // compared below.
    EXPECT_FALSE(crate.ActiveSelf());
    const GameObject* root = fracture->fragmentRoot.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "CrateFragments");
    // The root becomes a sibling of the crate, not its child; under the inactive crate the
    // fragments would be inactive too.
    EXPECT_EQ(root->transform().Parent(), &yard.transform());
    EXPECT_LT(glm::distance(root->transform().Position(), crate.transform().Position()), 1e-5f);
    EXPECT_LT(Quat::Angle(root->transform().Rotation(), crate.transform().Rotation()), 1e-3f);
    // The root keeps scale 1 and each fragment carries the crate's 1.5. In the world that gives 2
    // x 1 x 1.5 = 3, the same as the crate's 2 x 1.5.
    EXPECT_EQ(root->transform().LocalScale(), Vec3::one);
    const auto fragments = Fragments(*fracture);
    EXPECT_EQ(Names(fragments), NumberedNames(3));
    for (const GameObject* fragment : fragments) {
        EXPECT_EQ(fragment->Tag(), "DestructibleItem");
        EXPECT_EQ(fragment->transform().LocalScale(), Vector3(1.5f));
    }
    EXPECT_EQ(RootsNamed("Fragment"), 0);  // the template is gone

    // The handle lies below both the crate and the lid, so a count of one also shows that it was
    // not given a second component by way of the lid. The option objects are shared, so a change
    // made through one component is seen by the others.
    for (GameObject* below : {&lid, &handle}) {
        SCOPED_TRACE(below->Name());
        const auto spread = below->GetComponents<Fracture>();
        ASSERT_EQ(spread.size(), 1u);
        EXPECT_EQ(spread[0]->fractureOptions, fracture->fractureOptions);
        EXPECT_EQ(spread[0]->triggerOptions, fracture->triggerOptions);
        EXPECT_EQ(spread[0]->refractureOptions, fracture->refractureOptions);
        EXPECT_EQ(spread[0]->callbackOptions, fracture->callbackOptions);
        EXPECT_EQ(below->Tag(), "DestructibleItem");
    }
    // Without a renderer there is nothing to break, so this child is passed over.
    EXPECT_EQ(empty.GetComponent<Fracture>(), nullptr);
}

// The same setup runs twice, with activeOnlyFragment on and then off. Held fragments are kinematic
// and carry a FragmentItem filled from the fracture's options; free ones have a moving body and no
// such component.
TEST_F(FractureComponentTest, FragmentsAreHeldUntilHitOrMoveFreely) {
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "free");
        Fracture& fracture = Breakable();
        fracture.fractureOptions->activeOnlyFragment = held;
        fracture.fractureOptions->unFreezeAll = true;
        fracture.fractureOptions->fragmentMass = 7;
        fracture.triggerOptions->triggerAllowedTags = {"Bullet"};
        fracture.CauseFracture();
        const auto fragments = Fragments(fracture);
        ASSERT_EQ(fragments.size(), 2u);
        for (const GameObject* fragment : fragments) {
            const auto* body = fragment->GetComponent<Rigidbody>();
            EXPECT_EQ(body->IsKinematic(), held);
            EXPECT_EQ(body->Mass(), 3.0f);  // the source body's, over the template's 7
            const auto* item = fragment->GetComponent<FragmentItem>();
            // ASSERT rather than EXPECT, because the reads below depend on it. In the free pass a
            // null item is the right result and the loop moves on.
            ASSERT_EQ(item != nullptr, held);
            if (!item) continue;
            EXPECT_TRUE(item->activeOnCollide);
            EXPECT_TRUE(item->isFrozen);
            EXPECT_TRUE(item->unFreezeAll);
            EXPECT_EQ(item->fragmentRigidbody.Get(), body);
            EXPECT_EQ(item->triggerAllowedTags, std::vector<std::string>{"Bullet"});
        }
    }
}

// The first hit shows that the limit itself is not enough. An impulse of 0.5 counts as a force of
// 25, a factor of 50, so 0.6 gives 30 and breaks the crate. The one recorded fracture then proves
// that the first hit raised no callback.
TEST_F(FractureComponentTest, CollisionsBreakOnlyAboveTheMinimumForce) {
    Fracture& fracture = Breakable();
    fracture.triggerOptions->minimumCollisionForce = 25.0f;
    Collider& shell = Other("Bullet");
    fracture.OnCollisionEnter(Hit(shell, Vector3(0.5f, 0, 0), Vector3(1, 2, 3)));  // exactly 25
    EXPECT_EQ(fracture.fragmentRoot.Get(), nullptr);
    fracture.OnCollisionEnter(Hit(shell, Vector3(0.6f, 0, 0), Vector3(1, 2, 3)));
    EXPECT_EQ(Fragments(fracture).size(), 2u);
    ASSERT_EQ(fractures.size(), 1u);
    EXPECT_EQ(fractures[0].instigator, &shell);
    EXPECT_EQ(fractures[0].object, &fracture.gameObject());
    EXPECT_EQ(fractures[0].point, Vector3(1, 2, 3));
    EXPECT_EQ(completed, 1);
}

TEST_F(FractureComponentTest, OnlyTheChosenEventAndAllowedTagsBreak) {
    struct Case {
        const char* name;
        TriggerType type;
        bool filter;
        const char* tag;
        bool byTrigger;
        bool breaks;
    };
    // The allowed list is {"Bullet"} in every case, so the filter column decides whether it
    // matters: "Ground" breaks the crate with the filter off and is refused with it on. The
    // byTrigger column picks the handler that is called, which must also match triggerType.
    const Case cases[] = {
        {"a collision", TriggerType::Collision, false, "Ground", false, true},
        {"a trigger contact waits for a collision", TriggerType::Collision, false, "Ground", true,
         false},
        {"a trigger contact", TriggerType::Trigger, false, "Ground", true, true},
        {"a collision waits for a trigger contact", TriggerType::Trigger, false, "Ground", false,
         false},
        {"an allowed tag", TriggerType::Trigger, true, "Bullet", true, true},
        {"a tag not allowed", TriggerType::Trigger, true, "Ground", true, false},
        {"a collision with a tag not allowed", TriggerType::Collision, true, "Ground", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fracture& fracture = Breakable();
        fracture.triggerOptions->triggerType = c.type;
        fracture.triggerOptions->filterCollisionsByTag = c.filter;
        fracture.triggerOptions->triggerAllowedTags = {"Bullet"};
        Collider& other = Other(c.tag);
        if (c.byTrigger) {
            fracture.OnTriggerEnter(other);
        } else {
            fracture.OnCollisionEnter(Hit(other, Vector3(1, 0, 0), Vec3::zero));
        }
        EXPECT_EQ(fracture.fragmentRoot.Get() != nullptr, c.breaks);
        if (c.breaks && c.byTrigger) {
            EXPECT_EQ(fractures.back().instigator, &other);
            // A trigger contact brings no contact point, so the position of the broken object is
            // reported in its place.
            EXPECT_EQ(fractures.back().point, fracture.transform().Position());
        }
    }
}

TEST_F(FractureComponentTest, TheTriggerKeyBreaksTheObject) {
    Fracture& fracture = Breakable();
    fracture.triggerOptions->triggerType = TriggerType::Keyboard;
    fracture.triggerOptions->triggerKey = KeyCode::Space;
    // A different key comes first, to show that the break depends on triggerKey and not on just
    // any press.
    PressKey(KeyCode::F);
    EXPECT_EQ(fracture.fragmentRoot.Get(), nullptr);
    PressKey(KeyCode::Space);
    EXPECT_EQ(Fragments(fracture).size(), 2u);
    ASSERT_EQ(fractures.size(), 1u);
    EXPECT_EQ(fractures[0].instigator, nullptr);
}

// With a limit of 1 the crate's two fragments get a Fracture with count 1, and the pieces of such
// a fragment get none. The loop also checks that invokeCallbacks decides whether the second break
// is reported.
TEST_F(FractureComponentTest, FragmentsBreakAgainUpToTheLimit) {
    for (const auto& [invokeCallbacks, completions] : {std::pair{false, 1}, {true, 2}}) {
        SCOPED_TRACE(invokeCallbacks);
        // The counter lives in the fixture, so without this reset the second pass would start with
        // the completions of the first.
        completed = 0;
        Fracture& fracture = Breakable();
        fracture.refractureOptions->enableRefracturing = true;
        fracture.refractureOptions->maxRefractureCount = 1;
        fracture.refractureOptions->invokeCallbacks = invokeCallbacks;
        fracture.CauseFracture();
        const auto first = Fragments(fracture);
        ASSERT_EQ(first.size(), 2u);
        auto* again = first[0]->GetComponent<Fracture>();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->currentRefractureCount, 1);
        EXPECT_EQ(again->fragmentRoot.Get(), fracture.fragmentRoot.Get());
        EXPECT_EQ(again->fractureOptions, fracture.fractureOptions);

        again->CauseFracture();
        const auto all = Fragments(fracture);  // the second break shares the root
        // The count is 2 + 2: the fragment that broke again is only inactive, and Children leaves
        // out just the objects about to be destroyed.
        ASSERT_EQ(all.size(), 4u);
        EXPECT_FALSE(first[0]->ActiveSelf());
        // New pieces follow the older ones under the shared root, so the second break's pieces
        // start at index 2.
        for (size_t i = 2; i < all.size(); ++i)
            EXPECT_EQ(all[i]->GetComponent<Fracture>(), nullptr);
        EXPECT_EQ(completed, completions);
    }
}

// Four fragments take three cuts. The first is made inside CauseFracture and the next two in the
// two frames after it; the third frame creates the fragments, switches the crate off and reports
// completion.
TEST_F(FractureComponentTest, AsynchronousBreakCutsOncePerFrame) {
    Fracture& fracture = Breakable("Crate", 4);
    fracture.fractureOptions->asynchronous = true;
    fracture.CauseFracture();
    EXPECT_TRUE(fracture.gameObject().ActiveSelf());
    fracture.CauseFracture();  // already breaking: ignored
    StepFrames(2);
    EXPECT_EQ(Fragments(fracture).size(), 0u);
    EXPECT_EQ(completed, 0);
    StepFrames(1);
    EXPECT_EQ(Names(Fragments(fracture)), NumberedNames(4));
    EXPECT_FALSE(fracture.gameObject().ActiveSelf());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(RootsNamed("Fragment"), 0);
}

TEST_F(FractureComponentTest, AnAsynchronousBreakCutShortLeavesNoTemplate) {
    Fracture& fracture = Breakable("Crate", 4);
    fracture.fractureOptions->asynchronous = true;
    fracture.CauseFracture();
    // Switching the object off halts the break between two cuts. The template then has to be
    // removed on this path as well, or an object named "Fragment" would stay among the scene's
    // roots.
    fracture.gameObject().SetActive(false);
    // Five frames are more than the three an undisturbed break of this size needs, so a routine
    // still running would show up here.
    StepFrames(5);
    EXPECT_EQ(Fragments(fracture).size(), 0u);
    EXPECT_EQ(RootsNamed("Fragment"), 0);
    EXPECT_EQ(completed, 0);
}

// A missing mesh must end the attempt before anything changes: no root is made, the crate stays
// active and completion is not reported.
TEST_F(FractureComponentTest, NothingBreaksWithoutAMesh) {
    Fracture& fracture = Breakable();
    fracture.GetComponent<MeshFilter>()->mesh = nullptr;
    fracture.CauseFracture();
    EXPECT_EQ(fracture.fragmentRoot.Get(), nullptr);
    EXPECT_TRUE(fracture.gameObject().ActiveSelf());
    EXPECT_EQ(completed, 0);
}

TEST_F(FractureComponentTest, EditingWarnsWhenTheParentIsNotUniformlyScaled) {
    // The two uneven scales differ in different axes. Comparing just x with y would miss (2, 2,
    // 1), and comparing just y with z would miss (1, 3, 3).
    for (const auto& [scale, warns] :
         {std::pair{Vector3(2, 2, 2), false}, {Vector3(2, 2, 1), true}, {Vector3(1, 3, 3), true}}) {
        GameObject& parent = Scene().CreateObject("Block");
        parent.transform().SetLocalScale(scale);
        GameObject& object = MeshObject("Wall", PrimitiveMeshes::Box(), &parent.transform());
        // A new capture in each pass starts its count at zero and gives the earlier sink back when
        // the pass ends.
        LogCapture log;
        object.AddComponent<Fracture>()->OnValidate();
        object.AddComponent<Prefracture>()->OnValidate();
        // Two lines are expected because Fracture and Prefracture each log the warning once.
        EXPECT_EQ(log.Count(SCALE_WARNING), warns ? 2 : 0)
            << scale.x << " " << scale.y << " " << scale.z;
    }
    LogCapture log;
    // An object without a parent has no parent scale to check, so OnValidate must cope with that
    // and stay silent.
    MeshObject("Alone", PrimitiveMeshes::Box()).AddComponent<Fracture>()->OnValidate();
    EXPECT_EQ(log.Count(SCALE_WARNING), 0);
}

// The normal is deliberately not of unit length, so LEN has to be calculated: the root of 0 + 9 +
// 16 is 5. The whole list of lines is compared, including the empty one that ends the output.
TEST_F(FractureComponentTest, PrintMeshInfoListsEveryVertex) {
    MeshData one;
    one.positions = {{1.0f, 2.5f, -3.0f}};
    one.normals = {{0.0f, 3.0f, 4.0f}};
    one.uvs = {{0.25f, 1.0f}};
    one.submeshes = {{}};
    GameObject& object = MeshObject("Dot", one);
    LogCapture log;
    object.AddComponent<Fracture>()->PrintMeshInfo();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Positions", "Vertex 0", "POS | X: 1 Y: 2.5 Z: -3",
                                        "NRM | X: 0 Y: 3 Z: 4 LEN: 5", "UV  | U: 0.25 V: 1", ""}));
}

}  // namespace
