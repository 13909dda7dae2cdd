#include "fracture/fragment_support.h"

#include <gtest/gtest.h>

#include "fracture/fragment_item.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time.h"
#include "tests/fracture/fracture_test_support.h"

namespace {

using namespace engine;

/// Held pieces on the ground, with real gravity: unit boxes at given places
/// under one root carrying the support graph.
class FragmentSupportTest : public fracturetest::FractureTest {
protected:
    FragmentSupportTest() {
        Physics::SetGravity(Vector3(0.0f, -9.81f, 0.0f));
        GameObject& ground = Scene().CreateObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    }

    /// The root is woken last, once its fields are set, as a scene load does.
    FragmentSupport& Building(const std::vector<Vector3>& centres, std::vector<int> restsOn,
                              std::vector<int> grounded) {
        GameObject& root = Scene().CreateObject("HouseFragments");
        root.SetActive(false);
        auto* support = root.AddComponent<FragmentSupport>();
        for (size_t i = 0; i < centres.size(); ++i) {
            GameObject& piece =
                Scene().CreateObject("Fragment" + std::to_string(i), &root.transform());
            piece.transform().SetPosition(centres[i]);
            piece.AddComponent<BoxCollider>()->SetSize(Vector3(0.98f));
            auto* body = piece.AddComponent<Rigidbody>();
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            body->SetConstraints(RigidbodyConstraints::FreezeAll);
            auto* item = piece.AddComponent<FragmentItem>();
            item->fragmentRigidbody = body;
            support->pieces.emplace_back(item);
            support->heights.push_back(centres[i].y);
            _items.push_back(item);
        }
        support->restsOn = std::move(restsOn);
        support->grounded = std::move(grounded);
        root.SetActive(true);
        return *support;
    }

    /// Frees a piece as a blast does, with a push along +z if given.
    void Blast(int piece, float push = 0.0f) {
        FragmentItem& item = *_items[size_t(piece)];
        item.Unfreeze(false);
        item.fragmentRigidbody->SetConstraints(RigidbodyConstraints::None);
        item.fragmentRigidbody->SetUseGravity(true);
        item.fragmentRigidbody->AddForce({0.0f, 0.0f, push}, ForceMode::VelocityChange);
    }

    bool Held(int piece) const { return _items[size_t(piece)]->isFrozen; }
    const Rigidbody& Body(int piece) const {
        return *_items[size_t(piece)]->fragmentRigidbody.Get();
    }

    /// Runs frames until `steps` more physics steps have been taken.
    void StepPhysics(int steps) {
        const uint64_t until = Engine().FixedStepCount() + uint64_t(steps);
        while (Engine().FixedStepCount() < until) StepFrames(1);
    }

    std::vector<FragmentItem*> _items;
};

TEST_F(FragmentSupportTest, WhatAFreedPieceHeldUpFallsInTheSameStepWithoutAPush) {
    // A two-storey wall: ground floor 0, 1, 2; upper floor 3 on 0 and 1, 4
    // on 1 and 2, and 5 on 3 alone; 6 stands apart on the ground.
    FragmentSupport& support = Building({{0, 0.5f, 0},
                                         {1, 0.5f, 0},
                                         {2, 0.5f, 0},
                                         {0.5f, 1.5f, 0},
                                         {1.5f, 1.5f, 0},
                                         {0.5f, 2.5f, 0},
                                         {6, 0.5f, 0}},
                                        {3, 0, 3, 1, 4, 1, 4, 2, 5, 3}, {0, 1, 2, 6});
    StepPhysics(5);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Held(i)) << i;

    // The blast frees the ground floor's left corner: 3 still lies on 1.
    Blast(0);
    StepPhysics(1);
    for (int i : {1, 2, 3, 4, 5, 6}) EXPECT_TRUE(Held(i)) << i;

    // Then the rest of the ground floor, blown out from under the upper
    // floor: the whole upper floor loses its footing. The blast-freed pieces
    // and the collapsing ones start moving in the same physics step, the
    // collapsing ones pushed by nothing but gravity.
    Blast(0, 6.0f);
    Blast(1, 6.0f);
    Blast(2, 6.0f);
    EXPECT_TRUE(Held(3));  // until the next step
    StepPhysics(1);
    EXPECT_FALSE(support.IsCollapsing());
    for (int i : {3, 4, 5}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Held(i));
        EXPECT_FALSE(Body(i).IsKinematic());
        EXPECT_EQ(Body(i).Constraints(), RigidbodyConstraints::None);
        // One step of free fall (the pieces stand 2 cm apart), nothing sideways.
        EXPECT_NEAR(Body(i).Velocity().y, -9.81f * Time::fixedDeltaTime(), 1e-3f);
        EXPECT_NEAR(Body(i).Velocity().x, 0.0f, 1e-4f);
    }
    EXPECT_TRUE(Held(6));
    StepSeconds(2.0);
    EXPECT_LT(_items[5]->transform().Position().y, 1.6f);  // the top has come down
    EXPECT_TRUE(Held(6));
    EXPECT_EQ(_items[6]->transform().Position(), Vector3(6, 0.5f, 0));
}

TEST_F(FragmentSupportTest, ABigCollapseKeepsTheWorldWithinItsAwakeBudgetLowestFirst) {
    // A busy world: 240 balls bouncing far off, awake.
    for (int i = 0; i < 240; ++i) {
        GameObject& ball = Scene().CreateObject("Ball");
        ball.transform().SetPosition(
            {50.0f + float(i % 16) * 1.5f, 3.0f + float(i / 16) * 1.5f, 50.0f});
        ball.AddComponent<SphereCollider>()->SetRadius(0.5f);
        ball.AddComponent<Rigidbody>();
    }
    // A tower of 40 pieces on one ground piece.
    std::vector<Vector3> centres;
    std::vector<int> restsOn;
    for (int i = 0; i < 41; ++i) {
        centres.push_back({-20.0f, 0.5f + float(i), 0.0f});
        if (i > 0) restsOn.insert(restsOn.end(), {i, i - 1});
    }
    FragmentSupport& support = Building(centres, restsOn, {0});
    StepPhysics(1);
    ASSERT_GE(Physics::AwakeBodyCount(), 240u);

    Blast(0);
    int steps = 0;
    int lowestHeld = 1;
    while (lowestHeld <= 40 && steps < 20) {
        StepPhysics(1);
        ++steps;
        int freed = 0;
        for (; lowestHeld <= 40 && !Held(lowestHeld); ++lowestHeld) ++freed;
        // Lowest first: nothing above the lowest held piece is free yet.
        for (int i = lowestHeld; i <= 40; ++i) EXPECT_TRUE(Held(i)) << i;
        if (lowestHeld <= 40) {
            EXPECT_EQ(freed, FragmentSupport::MIN_RELEASES_PER_STEP);
        }
    }
    EXPECT_EQ(steps, 3);  // 16, 16, 8
    EXPECT_FALSE(support.IsCollapsing());
}

TEST_F(FragmentSupportTest, StoredDataNamingNoPieceIsReportedAndFreesNothingMore) {
    fracturetest::LogCapture log;
    Building({{0, 0.5f, 0}, {0, 1.5f, 0}}, {1, 0, 1, 7}, {0});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "FragmentSupport on \"HouseFragments\": restsOn[3] = 7 names no piece (there are 2)");
    Blast(0);
    StepPhysics(2);
    EXPECT_TRUE(Held(1));
}

}  // namespace
