/*
 * Checks when an UnfreezeFragment lets go of its body: by collision force, by tag, as part of a
 * group or by a direct call. The collision and trigger handlers are called by hand with made-up
 * contacts, so no physics step is run and the impulses are exact. Fragment builds a locked
 * fragment, Tagged and Hit supply the other party, and Held reads the outcome. Options are passed
 * as shared pointers, so several fragments can follow one set of rules.
 */
#include "fracture/unfreeze_fragment.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time.h"
#include "tests/fracture/fracture_test_support.h"

namespace {

using namespace engine;

class UnfreezeFragmentTest : public fracturetest::FractureTest {
protected:
    /// A held fragment: a unit box on a dynamic body with every motion locked.
    UnfreezeFragment& Fragment(Transform* parent, std::shared_ptr<TriggerOptions> options) {
        GameObject& object = Scene().CreateObject("Fragment", parent);
        object.AddComponent<BoxCollider>();
        object.AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
        auto* fragment = object.AddComponent<UnfreezeFragment>();
        fragment->triggerOptions = std::move(options);
        // Switched off so that a release concerns this fragment alone; the group test turns it on
        // again.
        fragment->unfreezeAll = false;
        return *fragment;
    }
    static bool Held(const UnfreezeFragment& fragment) {
        // Held means that both the flag and the body's constraints are in place, so !Held is true
        // as soon as one of them has changed. The group test checks the two separately.
        return fragment.isFrozen &&
               fragment.GetComponent<Rigidbody>()->Constraints() == RigidbodyConstraints::FreezeAll;
    }
    Collider& Tagged(const std::string& tag) {
        GameObject& object = Scene().CreateObject("other");
        object.SetTag(tag);
        return *object.AddComponent<SphereCollider>();
    }
    /// A collision with one contact point and the given impulse.
    static Collision Hit(Collider& other, const Vector3& impulse) {
        Collision collision;
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.impulse = impulse;
        ContactPoint contact;
        contact.otherCollider = &other;
        // A contact is needed even when only the impulse matters, because a collision with an
        // empty contact list is ignored.
        collision.contacts.push_back(contact);
        return collision;
    }
};

TEST_F(UnfreezeFragmentTest, AHitMustExceedTheMinimumForce) {
    // An impulse of 0.5 in a 0.02 s step is a force of 25.
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // Only the first entry names std::pair, which fixes the element type for the others. The
    // impulse (0.3, 0.4, 0) has length 0.5, and a minimum of exactly 25 doesn't release, so the
    // comparison is strict.
    for (const auto& [minimum, released] :
         {std::pair{24.9f, true}, {25.0f, false}, {30.0f, false}}) {
        SCOPED_TRACE(minimum);
        auto options = std::make_shared<TriggerOptions>();
        options->minimumCollisionForce = minimum;
        UnfreezeFragment& fragment = Fragment(nullptr, options);
        fragment.OnCollisionEnter(Hit(Tagged("Bullet"), Vector3(0.3f, 0.4f, 0.0f)));
        EXPECT_EQ(!Held(fragment), released);
    }
}

TEST_F(UnfreezeFragmentTest, ACollisionWithoutContactPointsDoesNothing) {
    UnfreezeFragment& fragment = Fragment(nullptr, std::make_shared<TriggerOptions>());
    // The impulse alone would be a force of 10 / 0.02 = 500, but with the contacts cleared it must
    // have no effect.
    Collision collision = Hit(Tagged("Bullet"), Vector3(10, 0, 0));
    collision.contacts.clear();
    fragment.OnCollisionEnter(collision);
    EXPECT_TRUE(Held(fragment));
}

TEST_F(UnfreezeFragmentTest, TheTagFilterAppliesToCollisionsAndTriggers) {
    auto options = std::make_shared<TriggerOptions>();
    options->filterCollisionsByTag = true;
    options->triggerAllowedTags = {"Bullet"};
    // With the collision force of 5000 well above this minimum, the tag is the only thing that
    // decides in both halves of the loop.
    options->minimumCollisionForce = 1000.0f;  // triggers know no threshold
    for (const auto& [tag, released] : {std::pair{"Bullet", true}, {"Ground", false}}) {
        SCOPED_TRACE(tag);
        UnfreezeFragment& byTrigger = Fragment(nullptr, options);
        byTrigger.OnTriggerEnter(Tagged(tag));
        EXPECT_EQ(!Held(byTrigger), released);

        UnfreezeFragment& byCollision = Fragment(nullptr, options);
        byCollision.OnCollisionEnter(Hit(Tagged(tag), Vector3(100, 0, 0)));  // force 5000
        EXPECT_EQ(!Held(byCollision), released);
    }
    // This changes the options object that the earlier fragments also hold. They get no further
    // events, so only the new fragment is affected.
    options->filterCollisionsByTag = false;
    UnfreezeFragment& unfiltered = Fragment(nullptr, options);
    unfiltered.OnTriggerEnter(Tagged("Ground"));
    EXPECT_FALSE(Held(unfiltered));
}

TEST_F(UnfreezeFragmentTest, GroupReleaseFreesTheGroupAndRaisesTheEventPerRelease) {
    GameObject& building = Scene().CreateObject("HouseFragments");
    auto options = std::make_shared<TriggerOptions>();
    std::vector<UnfreezeFragment*> group;
    // The common parent is what makes these three a group: touching one frees its siblings under
    // the building.
    for (int i = 0; i < 3; ++i) group.push_back(&Fragment(&building.transform(), options));
    int completed = 0;
    FractureEvent<> shared;
    shared.AddListener([&completed] { ++completed; });
    for (UnfreezeFragment* fragment : group) {
        fragment->unfreezeAll = true;
        // The listener is added before the event is copied, so each of the three fragments can
        // reach the same counter. The count of 1 below thus shows that a group release raises the
        // event once, not once per member.
        fragment->onFractureCompleted = shared;
    }
    group[0]->OnTriggerEnter(Tagged("Bullet"));
    for (UnfreezeFragment* fragment : group) {
        EXPECT_FALSE(fragment->isFrozen);
        EXPECT_EQ(fragment->GetComponent<Rigidbody>()->Constraints(), RigidbodyConstraints::None);
    }
    EXPECT_EQ(completed, 1);
    // Released fragments ignore further contacts; a direct call releases (and raises) again.
    group[1]->OnTriggerEnter(Tagged("Bullet"));
    EXPECT_EQ(completed, 1);
    // The handlers check isFrozen before acting, while Unfreeze does not, so a direct call on an
    // already free fragment raises the event again.
    group[2]->Unfreeze();
    EXPECT_EQ(completed, 2);
}

TEST_F(UnfreezeFragmentTest, CopiesShareTheOptionsAndTheEvent) {
    auto options = std::make_shared<TriggerOptions>();
    UnfreezeFragment& original = Fragment(nullptr, options);
    int completed = 0;
    // The listener is attached before the copy is made and is still raised by the copy's release,
    // so one count is expected although the original was never released.
    original.onFractureCompleted.AddListener([&completed] { ++completed; });
    auto& copy = *Instantiate(original.gameObject()).GetComponent<UnfreezeFragment>();
    EXPECT_EQ(copy.triggerOptions, options);
    copy.Unfreeze();
    EXPECT_EQ(completed, 1);
}

}  // namespace
