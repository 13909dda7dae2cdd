/*
 * Checks that cloning an object tree gives an independent copy, that the type registry can find
 * and add components by name, and that seeded random numbers repeat. Cloning relies on the
 * registry: the fields listed in the RIDGEFIRE_COMPONENT macro are the ones carried over, and
 * references among them are redirected when they point into the cloned tree. References to outside
 * objects stay as they are, and unlisted members start fresh.
 */
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Holds one field for each case that cloning has to tell apart: plain values, references into the
// tree, a reference out of it, and a list that mixes both.
class CloneProbe : public Component {
public:
    float speed = 1.0f;
    Vector3 offset{0.0f};
    Ref<Transform> muzzle;        // inside the cloned tree: remapped
    Ref<GameObject> target;       // outside: kept
    Ref<CloneProbe> partner;      // a component inside the tree: remapped
    std::vector<Ref<GameObject>> parts;
    int awakeCount = 0;           // runtime state: not copied
    void Awake() override { ++awakeCount; }
};
// This list decides what gets cloned. A member left out of it, like awakeCount, keeps its initial
// value in the copy, so a new authored field has to be added here too.
RIDGEFIRE_COMPONENT(CloneProbe, RF_FIELD(speed), RF_FIELD(offset), RF_FIELD(muzzle),
                    RF_FIELD(target), RF_FIELD(partner), RF_FIELD(parts));

class InstantiateTest : public testsupport::EngineTest {};

TEST_F(InstantiateTest, CopiesFieldsAndRemapsReferencesInsideTheClone) {
    GameObject& outside = Scene().CreateObject("enemy");
    GameObject& gun = Scene().CreateObject("gun");
    GameObject& barrel = Scene().CreateObject("barrel", &gun.transform());
    barrel.SetTag("Barrel");
    barrel.transform().SetLocalPosition({0, 1, 2});
    auto* probe = gun.AddComponent<CloneProbe>();
    auto* barrelProbe = barrel.AddComponent<CloneProbe>();
    probe->speed = 7.5f;
    probe->offset = {1, 2, 3};
    probe->muzzle = &barrel.transform();
    probe->target = &outside;
    probe->partner = barrelProbe;
    probe->parts = {&barrel, &outside};
    // An odd value on purpose: if cloning copied this member, the copy would show 40 or more
    // instead of 1.
    probe->awakeCount = 40;

    GameObject& copy = Instantiate(gun, Vector3{10, 0, 0}, Quat::identity);
    auto* copied = copy.GetComponent<CloneProbe>();
    ASSERT_NE(copied, nullptr);
    // The barrel is reached through the copy's own hierarchy, which gives the address that the
    // remapped references must point to.
    GameObject* copiedBarrel = &copy.transform().GetChild(0)->gameObject();
    EXPECT_NE(copiedBarrel, &barrel);
    EXPECT_EQ(copiedBarrel->Tag(), "Barrel");
    EXPECT_FLOAT_EQ(copied->speed, 7.5f);
    EXPECT_EQ(copied->offset, Vector3(1, 2, 3));
    EXPECT_EQ(copied->muzzle.Get(), &copiedBarrel->transform());
    EXPECT_EQ(copied->target.Get(), &outside);
    EXPECT_EQ(copied->partner.Get(), copiedBarrel->GetComponent<CloneProbe>());
    // Lists are remapped element by element: the barrel becomes the copied barrel, while the
    // outside object stays the same.
    ASSERT_EQ(copied->parts.size(), 2u);
    EXPECT_EQ(copied->parts[0].Get(), copiedBarrel);
    EXPECT_EQ(copied->parts[1].Get(), &outside);
    EXPECT_EQ(copied->awakeCount, 1) << "runtime state starts fresh; Awake ran once";
    // The copy is placed at (10, 0, 0) and the barrel keeps its local offset of (0, 1, 2), which
    // makes (10, 1, 2).
    EXPECT_EQ(copiedBarrel->transform().Position(), Vector3(10, 1, 2));
}

TEST_F(InstantiateTest, TypeRegistryKnowsNamesAndFields) {
    const TypeInfo* type = TypeRegistry::Find("CloneProbe");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(TypeRegistry::FindField(*type, "speed"), nullptr);
    // Members that aren't in the macro's list are unknown to the registry, so looking one up gives
    // null.
    EXPECT_EQ(TypeRegistry::FindField(*type, "awakeCount"), nullptr);
    GameObject& object = Scene().CreateObject("made");
    // Adding by type takes the same path as AddComponent: in the live scene the component wakes at
    // once, so awakeCount is already 1.
    Component& added = TypeRegistry::Add(object, *type);
    EXPECT_EQ(added.TypeName(), "CloneProbe");
    EXPECT_EQ(static_cast<CloneProbe&>(added).awakeCount, 1);
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHold) {
    // Setting the same seed again must restart the sequence from its first value, so the floats
    // are compared exactly, without a tolerance.
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(-1.0f, 1.0f));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(-1.0f, 1.0f), first[size_t(i)]);
    for (float value : first) {
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 1.0f);
    }
    for (int i = 0; i < 1000; ++i) {
        // The integer overload leaves out its upper end, so only 3, 4 and 5 can come up. The float
        // check above allows both ends.
        const int value = Random::Range(3, 6);
        EXPECT_GE(value, 3);
        EXPECT_LT(value, 6) << "the upper end of the integer range is excluded";
    }
    // An empty integer range returns its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
