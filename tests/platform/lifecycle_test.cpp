/*
 * Runs components through frames, activation changes, cloning, reparenting and scene unloads, and
 * checks which lifecycle callbacks arrive and in what order. Recorders and the spawner append text
 * to one global log, which the fixture empties on construction and Take drains, so an expectation
 * covers just what happened since the previous Take. The large hierarchies use static tallies
 * instead, which outlive their objects and must be reset by hand at the start of a test. Other
 * tests check handles, callback masks and component lookups on the same fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// One log for all objects, so the order between different objects can be checked, not just the
// order within one.
std::vector<std::string> calls;

class LifecycleRecorder : public Component {
public:
    std::string label = "r";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};
// Registering label is what the clone test relies on: the instantiated copy must log with the
// template's label.
RIDGEFIRE_COMPONENT(LifecycleRecorder, RF_FIELD(label));

/// Instantiates a copy of a template on its first Update.
class LifecycleSpawner : public Component {
public:
    Ref<GameObject> prefab;
    Ref<GameObject> spawned;
    void Update() override {
        // The handle doubles as the once-only guard. It reads empty again when its target is
        // destroyed, so a spawner whose copy is gone would make another.
        if (!spawned) {
            calls.push_back("spawn");
            // prefab is dereferenced without a check, so it must be set before the spawner's first
            // Update.
            spawned = &Instantiate(*prefab.Get());
        }
    }
};

class LifecycleNoCallbacks : public Component {};

/// Counts what it is told, for hierarchies too big to record call by call.
class LifecycleCounter : public Component {
public:
    // awake only grows, while enabled is a balance that OnDisable takes back down, so it gives the
    // number of counters enabled right now.
    static inline int awake = 0;
    static inline int enabled = 0;
    void Awake() override { ++awake; }
    void OnEnable() override { ++enabled; }
    void OnDisable() override { --enabled; }
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    // The log outlives the fixture, so entries left by an earlier test in the same process would
    // otherwise turn up in the first Take.
    LifecycleTest() { calls.clear(); }

    // Returns the entries and leaves the log empty in one step.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

TEST_F(LifecycleTest, CallsArriveInOrder) {
    GameObject& object = Scene().CreateObject("a");
    object.AddComponent<LifecycleRecorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    StepFrames(2);
    // Start waits for the first frame and runs once: frame one gives three entries, frame two only
    // Update and LateUpdate.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update",
                                                "r.LateUpdate"}));
    object.SetActive(false);
    StepFrames(1);
    object.SetActive(true);
    Destroy(&object);
    // The frame spent inactive adds nothing, waking again repeats neither Awake nor Start, and
    // Destroy by itself calls nothing yet.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    // The next flush (after a physics step or at the end of the frame) destroys it.
    StepFrames(1);
    // There is no r.Update here: an object marked for destruction gets no more frame callbacks,
    // even in the frame that removes it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    StepFrames(2);
    EXPECT_TRUE(Take().empty()) << "OnDestroy runs once and nothing follows";
}

TEST_F(LifecycleTest, InstantiatedDuringUpdateStartsBeforeItsFirstUpdate) {
    engine::Scene templates("templates", false);
    GameObject& prefab = templates.CreateObject("bullet");
    // The label can be set after AddComponent because nothing wakes in this scene. In a live scene
    // Awake would already have logged as r.
    prefab.AddComponent<LifecycleRecorder>()->label = "copy";
    GameObject& spawnerObject = Scene().CreateObject("spawner");
    spawnerObject.AddComponent<LifecycleSpawner>()->prefab = &prefab;
    EXPECT_TRUE(Take().empty()) << "a template in a scene that is not live never wakes";

    StepFrames(1);
    // The copy wakes inside Instantiate, right after the spawn entry, but does not join the
    // LateUpdate of the frame that made it. Its Start comes with the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"spawn", "copy.Awake", "copy.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"copy.Start", "copy.Update", "copy.LateUpdate"}));
    EXPECT_EQ(spawnerObject.GetComponent<LifecycleSpawner>()->spawned->GetComponent<LifecycleRecorder>()->label,
              "copy")
        << "authored fields are copied";
}

TEST_F(LifecycleTest, DestroyedObjectsRefReadsEmptyFromTheNextFrame) {
    GameObject& object = Scene().CreateObject("target");
    auto* component = object.AddComponent<LifecycleRecorder>();
    Ref<GameObject> objectRef = &object;
    Ref<LifecycleRecorder> componentRef = component;
    Destroy(&object);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    StepFrames(1);
    EXPECT_FALSE(objectRef);
    // A component's handle empties together with its object's, without the component being
    // destroyed by name.
    EXPECT_FALSE(componentRef);
    // The slot is reused by a new object, yet the old handle stays empty.
    GameObject& other = Scene().CreateObject("other");
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(Ref<GameObject>(&other));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoCalls) {
    GameObject& parent = Scene().CreateObject("parent");
    parent.SetActive(false);
    // The child is active itself. Only its parent holds it back, so this covers the inherited
    // state.
    GameObject& child = Scene().CreateObject("child", &parent.transform());
    child.AddComponent<LifecycleRecorder>();
    StepFrames(3);
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    StepFrames(1);
    // Awake was put off as well, not just OnEnable: both come when the parent is activated, and
    // the rest in the frame after.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                "r.LateUpdate"}));
    // A disabled component gets no Update either, but Start waits for it.
    auto* disabled = Scene().CreateObject("d").AddComponent<LifecycleRecorder>();
    disabled->label = "d";
    disabled->SetEnabled(false);
    // Drops what the setup logged: r.Awake and r.OnEnable from before the renaming, then
    // d.OnDisable.
    Take();
    StepFrames(1);
    // The child from the first half is still active and logs r entries, so only the prefix d. is
    // ruled out, not an empty log.
    for (const std::string& call : Take()) EXPECT_NE(call.substr(0, 2), "d.");
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilTheTreeIsComplete) {
    {
        // The scope's end releases the held callbacks, so the closing brace matters: the check
        // after it would fail inside.
        engine::Scene::BuildScope build(Scene());
        GameObject& a = Scene().CreateObject("a");
        a.AddComponent<LifecycleRecorder>()->label = "a";
        GameObject& b = Scene().CreateObject("b", &a.transform());
        b.AddComponent<LifecycleRecorder>()->label = "b";
        EXPECT_TRUE(Take().empty());
    }
    // Each object gets Awake and OnEnable together, parent before child, rather than all Awakes
    // first. The labels a and b show that fields set during the build are in place by Awake.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    // A component added during a build to an object made before it wakes with the build.
    GameObject& older = Scene().CreateObject("older");
    {
        engine::Scene::BuildScope build(Scene());
        older.AddComponent<LifecycleRecorder>()->label = "late";
        EXPECT_TRUE(Take().empty());
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTest, DeepHierarchiesWakeAndSleepAsAWhole) {
    // Deep enough that a walk by recursion, or one that asks every ancestor
    // again for every object, would not come back.
    constexpr int kDepth = 20000;
    // The tallies are static, so a repeated run in one process would start from the old numbers.
    LifecycleCounter::awake = LifecycleCounter::enabled = 0;
    engine::Scene loaded("loaded", /*live=*/false);
    std::vector<GameObject*> chain;
    for (int i = 0; i < kDepth; ++i) {
        chain.push_back(&loaded.CreateObject("link", i == 0 ? nullptr : &chain.back()->transform()));
        chain.back()->AddComponent<LifecycleCounter>();
    }
    // Switches off links 10000 to 19999 before the scene goes live, so activation wakes only the
    // 10000 links above them.
    chain[kDepth / 2]->SetActive(false);
    loaded.Activate();
    EXPECT_EQ(LifecycleCounter::awake, kDepth / 2);
    EXPECT_FALSE(chain.back()->ActiveInHierarchy());

    chain[kDepth / 2]->SetActive(true);
    // The lower 10000 wake now and the upper ones are not woken again, which makes 20000. A second
    // Awake for any link would show here.
    EXPECT_EQ(LifecycleCounter::awake, kDepth);
    EXPECT_EQ(LifecycleCounter::enabled, kDepth);
    EXPECT_TRUE(chain.back()->ActiveInHierarchy());

    // Moving the lower half under an inactive root puts it to sleep, and back wakes it.
    GameObject& shelf = loaded.CreateObject("shelf");
    shelf.SetActive(false);
    // 20000 enabled less the 10000 that moved leaves 10000. Link 9999, the last that stayed, must
    // still be active.
    chain[kDepth / 2]->transform().SetParent(&shelf.transform(), false);
    EXPECT_EQ(LifecycleCounter::enabled, kDepth / 2);
    EXPECT_FALSE(chain.back()->ActiveInHierarchy());
    EXPECT_TRUE(chain[kDepth / 2 - 1]->ActiveInHierarchy());
    chain[kDepth / 2]->transform().SetParent(&chain[kDepth / 2 - 1]->transform(), false);
    EXPECT_EQ(LifecycleCounter::enabled, kDepth);
    // The shelf has no counter, so the count is that of the links alone.
    EXPECT_EQ(loaded.FindObjectsOfType<LifecycleCounter>().size(), size_t(kDepth));
}

/// Counts its OnDestroy in order; the first one destroyed makes a new root as it goes.
class LifecycleTeardownCounter : public Component {
public:
    // Static, because it is read after the scene and its components are gone.
    static inline std::vector<int> destroyed;
    int index = 0;
    void OnDestroy() override {
        destroyed.push_back(index);
        // Only index 0 makes a new root. The late one carries -1, so it does not make another in
        // turn.
        if (index != 0) return;
        GameObject& late = gameObject().GetScene().CreateObject("late");
        late.AddComponent<LifecycleTeardownCounter>()->index = -1;
    }
};

TEST_F(LifecycleTest, UnloadingASceneOfManyRootsDestroysEachOnceInOrder) {
    // Wide enough that taking the roots off the front of their list one by
    // one (time quadratic in their number) would stand out in the run.
    constexpr int kRoots = 200000;
    LifecycleTeardownCounter::destroyed.clear();
    {
        engine::Scene unloaded("unloaded", /*live=*/true);
        for (int i = 0; i < kRoots; ++i) {
            GameObject& root = unloaded.CreateObject("root");
            root.AddComponent<LifecycleTeardownCounter>()->index = i;
            // Adds 200 children, at 0, 1000, 2000 and so on. They have no counter, so they vary
            // the tree without changing the expected total.
            if (i % 1000 == 0) unloaded.CreateObject("child", &root.transform());
        }
    }
    const std::vector<int>& destroyed = LifecycleTeardownCounter::destroyed;
    // 200000 roots plus the late one. The assertion also keeps the indexing below within range.
    ASSERT_EQ(destroyed.size(), size_t(kRoots) + 1);
    for (int i = 0; i < kRoots; ++i) ASSERT_EQ(destroyed[size_t(i)], i);
    EXPECT_EQ(destroyed.back(), -1) << "a root made during the unloading goes last";
}

TEST_F(LifecycleTest, OnlyOverriddenCallbacksAreRegistered) {
    EXPECT_EQ(Component::CallbacksOf<LifecycleNoCallbacks>(), 0u);
    // The recorder overrides all seven callbacks, yet only the two per-frame ones appear in the
    // mask.
    EXPECT_EQ(Component::CallbacksOf<LifecycleRecorder>(), Component::kUpdate | Component::kLateUpdate);
    EXPECT_EQ(Component::CallbacksOf<LifecycleSpawner>(), Component::kUpdate);
}

TEST_F(LifecycleTest, LookupsFollowTheHierarchy) {
    GameObject& root = Scene().CreateObject("root");
    GameObject& child = Scene().CreateObject("child", &root.transform());
    GameObject& grandchild = Scene().CreateObject("grandchild", &child.transform());
    auto* top = root.AddComponent<LifecycleRecorder>();
    auto* bottom = grandchild.AddComponent<LifecycleRecorder>();
    // The search starts at the object itself: the grandchild finds its own component, while the
    // child has none and climbs to the root.
    EXPECT_EQ(grandchild.GetComponentInParent<LifecycleRecorder>(), bottom);
    EXPECT_EQ(child.GetComponentInParent<LifecycleRecorder>(), top);
    EXPECT_EQ(child.GetComponentInChildren<LifecycleRecorder>(), bottom);
    EXPECT_EQ(root.GetComponentsInChildren<LifecycleRecorder>().size(), 2u);
    grandchild.SetActive(false);
    // Inactive objects are left out unless true is passed, and the scene-wide searches below leave
    // them out too.
    EXPECT_EQ(root.GetComponentsInChildren<LifecycleRecorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<LifecycleRecorder>(true).size(), 2u);
    EXPECT_EQ(Scene().FindObjectsOfType<LifecycleRecorder>().size(), 1u);
    EXPECT_EQ(Scene().FindObjectOfType<LifecycleRecorder>(), top);
}

}  // namespace
