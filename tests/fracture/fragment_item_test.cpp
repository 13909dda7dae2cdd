/*
 * Checks when a held fragment, a kinematic body with a FragmentItem, is let go or removed. A
 * release comes from Unfreeze, called directly or reached through the trigger and collision
 * handlers, and may spread to the other fragments under the same parent. The tests build their
 * fragments by hand without breaking anything, and one of them lets the physics engine deliver the
 * contact. The last test covers removal by height, which happens as frames run.
 */
#include "fracture/fragment_item.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/sphere_collider.h"
#include "tests/fracture/fracture_test_support.h"

namespace {

using namespace engine;

class FragmentItemTest : public fracturetest::FractureTest {
protected:
    /// A held fragment: a unit box on a kinematic body, under `parent`.
    FragmentItem& Fragment(const std::string& name, Transform* parent,
                           const Vector3& position = Vec3::zero) {
        GameObject& object = Scene().CreateObject(name, parent);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>();
        auto* body = object.AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        auto* item = object.AddComponent<FragmentItem>();
        // Fracture fills this field in when it makes held fragments; a fragment built by hand
        // needs it set, since Held() follows it.
        item->fragmentRigidbody = body;
        return *item;
    }
    // Both signs must agree for a fragment to count as held, so a false result alone does not tell
    // which of them changed.
    static bool Held(const FragmentItem& item) {
        return item.isFrozen && item.fragmentRigidbody->IsKinematic();
    }
    /// A collider of an object with a tag, optionally moving with a body tagged otherwise.
    Collider& Tagged(const std::string& tag, const std::string& bodyTag = "") {
        GameObject& holder = Scene().CreateObject("holder");
        GameObject* object = &holder;
        if (!bodyTag.empty()) {
            holder.SetTag(bodyTag);
            holder.AddComponent<Rigidbody>()->SetIsKinematic(true);
            // The collider sits on a child while the body stays on the holder, so the collider's
            // tag and the tag of the body it moves with can differ.
            object = &Scene().CreateObject("part", &holder.transform());
        }
        object->SetTag(tag);
        return *object->AddComponent<SphereCollider>();
    }
};

TEST_F(FragmentItemTest, ReleaseLetsTheBodyMoveOnce) {
    FragmentItem& item = Fragment("Fragment0", nullptr);
    item.Unfreeze(false);
    EXPECT_FALSE(item.isFrozen);
    EXPECT_FALSE(item.fragmentRigidbody->IsKinematic());
    // Released is released: a second call changes nothing, even with group release on.
    item.unFreezeAll = true;
    // Made kinematic again by hand so that a second release would be visible: if it did anything,
    // the body would be free again.
    item.fragmentRigidbody->SetIsKinematic(true);
    item.Unfreeze(false);
    EXPECT_TRUE(item.fragmentRigidbody->IsKinematic());
}

// The call goes to the second of four siblings, so fragments both before and after it have to be
// reached. The one outside the building shows that the search stays under the parent.
TEST_F(FragmentItemTest, GroupReleaseFreesEveryActiveFragmentUnderTheParent) {
    GameObject& building = Scene().CreateObject("HouseFragments");
    std::vector<FragmentItem*> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(&Fragment("Fragment" + std::to_string(i), &building.transform()));
    items[3]->gameObject().SetActive(false);
    for (FragmentItem* item : items) item->unFreezeAll = true;
    FragmentItem& elsewhere = Fragment("Other", nullptr);

    items[1]->Unfreeze(false);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Held(*items[size_t(i)])) << i;
    EXPECT_TRUE(Held(*items[3]));  // inactive objects are not found
    EXPECT_TRUE(Held(elsewhere));
}

TEST_F(FragmentItemTest, WithoutGroupReleaseOnlyTheFragmentGoes) {
    GameObject& building = Scene().CreateObject("HouseFragments");
    FragmentItem& a = Fragment("Fragment0", &building.transform());
    FragmentItem& b = Fragment("Fragment1", &building.transform());
    a.Unfreeze(false);
    EXPECT_FALSE(Held(a));
    EXPECT_TRUE(Held(b));
}

// An empty list allows any tag, and otherwise the match is exact, letter case included. In the
// last case the collider's own "Ground" is not listed, but the contact counts because its body is
// tagged "Bullet".
TEST_F(FragmentItemTest, ContactsReleaseOnlyWhenAllowed) {
    struct Case {
        const char* name;
        bool activeOnCollide;
        std::vector<std::string> allowed;
        std::string tag, bodyTag;
        bool released;
    };
    const Case cases[] = {
        {"contacts switched off", false, {}, "Bullet", "", false},
        {"any tag when the list is empty", true, {}, "Untagged", "", true},
        {"a listed tag", true, {"Bullet"}, "Bullet", "", true},
        {"tags compare case by case", true, {"Bullet"}, "bullet", "", false},
        {"an unlisted tag", true, {"Bullet"}, "Ground", "", false},
        {"the body's tag wins", true, {"Bullet"}, "Ground", "Bullet", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both handlers must decide alike, so each case runs through each of them. Every run takes
        // a new fragment, because a release cannot be taken back by the component.
        for (bool trigger : {true, false}) {
            FragmentItem& item = Fragment("Fragment0", nullptr);
            item.activeOnCollide = c.activeOnCollide;
            item.triggerAllowedTags = c.allowed;
            Collider& other = Tagged(c.tag, c.bodyTag);
            if (trigger) {
                item.OnTriggerEnter(other);
            } else {
                Collision collision;
                collision.collider = &other;
                // Null for the cases without a body tag, where only the collider's object can
                // supply a tag.
                collision.rigidbody = other.AttachedRigidbody();
                collision.gameObject = &other.gameObject();
                item.OnCollisionEnter(collision);
            }
            EXPECT_EQ(!Held(item), c.released) << (trigger ? "trigger" : "collision");
        }
    }
}

// The shell's front starts at x = -2.75 and the box's near face is at -0.5. At 20 units a second
// the gap of 2.25 is closed in about 0.11 seconds, well inside the half second simulated. The
// fixture has turned gravity off, so the shell flies straight.
TEST_F(FragmentItemTest, AShellHittingAHeldFragmentReleasesIt) {
    FragmentItem& item = Fragment("Fragment0", nullptr);
    item.activeOnCollide = true;
    item.triggerAllowedTags = {"Bullet"};
    GameObject& shell = Scene().CreateObject("Shell");
    shell.SetTag("Bullet");
    shell.transform().SetPosition(Vector3(-3, 0, 0));
    shell.AddComponent<SphereCollider>()->SetRadius(0.25f);
    shell.AddComponent<Rigidbody>()->SetVelocity(Vector3(20, 0, 0));
    StepSeconds(0.5);
    EXPECT_FALSE(Held(item));
}

// Both limits belong to the band: fragments at exactly -200 and 500 stay, while those at -201 and
// 500.5 are gone after one frame.
TEST_F(FragmentItemTest, FragmentsOutsideTheHeightBandAreRemoved) {
    for (const auto& [height, kept] : {std::pair{-201.0f, false},
                                       {-200.0f, true},
                                       {0.0f, true},
                                       {500.0f, true},
                                       {500.5f, false}}) {
        SCOPED_TRACE(height);
        FragmentItem& item = Fragment("Fragment0", nullptr, Vector3(0, height, 0));
        // The Ref turns false once its object is destroyed, which a plain pointer could not show.
        const Ref<GameObject> fragment(&item.gameObject());
        StepFrames(1);
        EXPECT_EQ(bool(fragment), kept);
        if (fragment) Destroy(fragment.Get());
    }
}

}  // namespace
