#include <gtest/gtest.h>

#include "platform/log.h"
#include "tests/platform/physics_test_support.h"

namespace {

using namespace physicstest;

class PhysicsEventsTest : public PhysicsTest {
protected:
    /// A static trigger box of size 2 at the origin, with a recorder.
    ContactRecorder& Gate() {
        GameObject& gate = Object("gate", Vec3::zero);
        AddBox(gate, Vector3(2.0f)).SetIsTrigger(true);
        return *gate.AddComponent<ContactRecorder>();
    }
    /// A ball flying along +x through the gate, with a recorder.
    ContactRecorder& Flyer(const std::string& name = "flyer", float z = 0.0f) {
        Rigidbody& ball = Ball(name, Vector3(-4.0f, 0.0f, z));
        ball.SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
        return *ball.gameObject().AddComponent<ContactRecorder>();
    }
};

TEST_F(PhysicsEventsTest, ABodyPassingThroughATriggerEntersAndExitsOnce) {
    ContactRecorder& gate = Gate();
    ContactRecorder& flyer = Flyer();
    StepSeconds(1.5);
    EXPECT_EQ(gate.enters, 1);
    EXPECT_EQ(gate.exits, 1);
    EXPECT_EQ(flyer.enters, 1);
    EXPECT_EQ(flyer.exits, 1);
    // Inside for about (2 + 1) / 10 s: stays on the steps in between.
    EXPECT_NEAR(gate.stays, 14, 2);
    EXPECT_EQ(flyer.stays, gate.stays);
    ASSERT_EQ(gate.entered.size(), 1u);
    EXPECT_EQ(gate.entered[0], flyer.GetComponent<SphereCollider>());
}

TEST_F(PhysicsEventsTest, ReceiversOnTheBodyObjectHearTheirChildren) {
    ContactRecorder& gate = Gate();
    Rigidbody& ship = Ball("ship", Vector3(-4.0f, 0.0f, 0.0f));
    ship.gameObject().GetComponent<SphereCollider>()->SetEnabled(false);
    GameObject& probe = Object("probe", Vector3(-4.0f, 0.0f, 0.0f), &ship.transform());
    AddSphere(probe, 0.3f).SetIsTrigger(true);  // a trigger moving with the body
    ContactRecorder& onBody = *ship.gameObject().AddComponent<ContactRecorder>();
    ContactRecorder& onProbe = *probe.AddComponent<ContactRecorder>();
    ship.SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
    StepSeconds(1.5);
    EXPECT_EQ(gate.enters, 1);
    EXPECT_EQ(gate.exits, 1);
    EXPECT_EQ(onBody.enters, 1);
    EXPECT_EQ(onProbe.enters, 1);
    EXPECT_EQ(onProbe.exits, 1);
}

TEST_F(PhysicsEventsTest, StaticPairsReportNothing) {
    ContactRecorder& gate = Gate();
    GameObject& wall = Object("wall", Vector3(0.5f, 0.0f, 0.0f));
    AddBox(wall, Vector3(1.0f));
    ContactRecorder& wallRecorder = *wall.AddComponent<ContactRecorder>();
    GameObject& other = Object("otherTrigger", Vector3(-0.5f, 0.0f, 0.0f));
    AddBox(other, Vector3(1.0f)).SetIsTrigger(true);
    StepFrames(10);
    EXPECT_EQ(gate.enters + gate.stays + wallRecorder.enters, 0);

    // A kinematic body counts as a body.
    wall.AddComponent<Rigidbody>()->SetIsKinematic(true);
    StepFrames(3);
    EXPECT_EQ(gate.enters, 1);
    EXPECT_EQ(wallRecorder.enters, 2);  // the gate and the other trigger
}

TEST_F(PhysicsEventsTest, TriggersPlacedOverSleepingBodiesFindThem) {
    Physics::SetGravity(Vector3(0.0f, -25.0f, 0.0f));
    Ground();
    Rigidbody& ball = Ball("ball", Vector3(0.0f, 0.5f, 0.0f));
    StepSeconds(3.0);
    ASSERT_TRUE(ball.IsSleeping());
    ContactRecorder& gate = Gate();  // switched on around the sleeper
    StepFrames(3);
    EXPECT_EQ(gate.enters, 1);
    EXPECT_TRUE(ball.IsSleeping());
    // Moved away by game code: the pair ends although the ball sleeps on.
    gate.transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    StepFrames(3);
    EXPECT_EQ(gate.exits, 1);
}

TEST_F(PhysicsEventsTest, DestroyingTheBodyInsideTheCallbackIsSafe) {
    ContactRecorder& gate = Gate();
    gate.onEnter = [](Collider& other) { Destroy(&other.gameObject()); };
    Ref<ContactRecorder> flyer = &Flyer();
    Ref<ContactRecorder> second = &Flyer("second", 0.5f);  // the same step, the same gate
    StepSeconds(1.5);
    EXPECT_FALSE(flyer);
    EXPECT_FALSE(second);
    EXPECT_EQ(gate.enters, 2);
    EXPECT_EQ(gate.exits, 2);  // each pair ends as its body goes
    EXPECT_EQ(World().BodyCount(), 0u);
}

TEST_F(PhysicsEventsTest, DestroyingTheTriggerInsideItsOwnCallbackIsSafe) {
    ContactRecorder& gate = Gate();
    gate.onEnter = [&gate](Collider&) { Destroy(&gate.gameObject()); };
    ContactRecorder& flyer = Flyer();
    StepSeconds(1.5);
    EXPECT_EQ(flyer.enters, 1);
    EXPECT_EQ(flyer.exits, 1);
    EXPECT_EQ(flyer.stays, 0);
}

TEST_F(PhysicsEventsTest, DisablingAColliderEndsItsPairsAtOnce) {
    ContactRecorder& gate = Gate();
    ContactRecorder& flyer = Flyer();
    StepSeconds(0.35);  // inside
    ASSERT_EQ(gate.enters, 1);
    flyer.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(gate.exits, 1);
    EXPECT_EQ(flyer.exits, 1);
    // Switched on again while still inside: a new pair, a new enter.
    flyer.GetComponent<SphereCollider>()->SetEnabled(true);
    StepFrames(2);
    EXPECT_EQ(gate.enters, 2);

    // Switching colliders off and on within a callback (the shells' salvo) is safe too.
    gate.onExit = [](Collider& other) { other.SetEnabled(false); };
    StepSeconds(1.0);
    EXPECT_EQ(gate.exits, 2);
    EXPECT_EQ(gate.enters, 2);
}

TEST_F(PhysicsEventsTest, AnEnterCancelledInTheSameStepHasNoExit) {
    ContactRecorder& gate = Gate();
    ContactRecorder& first = Flyer("first");
    ContactRecorder& second = Flyer("second", 0.2f);
    // The first enter's callback switches the second flyer off before its enter is delivered.
    first.onEnter = [&second](Collider&) { second.GetComponent<SphereCollider>()->SetEnabled(false); };
    StepSeconds(0.5);
    EXPECT_EQ(second.enters, 0);
    EXPECT_EQ(second.exits, 0);
    EXPECT_EQ(gate.enters, 1);
}

TEST_F(PhysicsEventsTest, CollisionEnterReportsContactsAndImpulse) {
    Physics::SetGravity(Vector3(0.0f, -10.0f, 0.0f));
    BoxCollider& ground = Ground();
    ContactRecorder& groundRecorder = *ground.gameObject().AddComponent<ContactRecorder>();
    Rigidbody& ball = Ball("ball", Vector3(0.0f, 5.0f, 0.0f));
    ContactRecorder& recorder = *ball.gameObject().AddComponent<ContactRecorder>();
    StepSeconds(3.0);  // falls 4.5 m, hits at about 9.5 m/s, then rests
    ASSERT_EQ(recorder.collisions.size(), 1u);
    ASSERT_EQ(groundRecorder.collisions.size(), 1u);
    const Collision& hit = recorder.collisions[0];
    EXPECT_EQ(hit.collider, &ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, &ground.gameObject());
    ASSERT_GE(hit.ContactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    EXPECT_EQ(hit.GetContact(0).otherCollider, &ground);
    EXPECT_NEAR(glm::length(hit.impulse), 9.5f, 1.5f);  // mass 1 stopped from 9.5 m/s
    EXPECT_GT(hit.impulse.y, 0.0f);
    EXPECT_NEAR(hit.relativeVelocity.y, 9.5f, 0.5f);  // the ground comes up at the ball

    const Collision& seen = groundRecorder.collisions[0];
    EXPECT_EQ(seen.rigidbody, &ball);
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(seen.impulse.y, 0.0f);
}

}  // namespace
