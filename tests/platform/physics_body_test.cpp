/*
 * Checks how rigid bodies move and how colliders attach to them, by stepping a physics world and
 * reading back transforms and velocities. A test places bodies, sets gravity or pushes them, runs
 * a known number of fixed steps of 0.02 s, and compares the result with values worked out by hand.
 * Edits made through a transform or the hierarchy are read after a further step. The determinism
 * test at the end uses no fixture: it builds a separate engine for each run and compares the final
 * positions.
 */
#include <gtest/gtest.h>

#include "platform/physics/capsule_collider.h"
#include "tests/platform/physics_test_support.h"

namespace {

using namespace physicstest;

class PhysicsBodyTest : public PhysicsTest {};

TEST_F(PhysicsBodyTest, FallsHalfGTSquared) {
    Physics::SetGravity(Vector3(0.0f, -25.0f, 0.0f));
    Rigidbody& ball = Ball("ball", Vector3(0.0f, 500.0f, 0.0f));
    const uint64_t first = Engine().FixedStepCount();
    StepSeconds(3.0);
    // Time comes from the steps that really ran, not from the 3 s asked for. At 3 s the formula
    // gives a fall of 112.5; integrating in 150 steps may differ from it by about one part in 150,
    // which the 1% tolerance covers.
    const double t = double(Engine().FixedStepCount() - first) * Time::kFixedDeltaTime;
    const double expected = 0.5 * 25.0 * t * t;
    const double fallen = 500.0 - ball.transform().Position().y;
    EXPECT_NEAR(fallen, expected, 0.01 * expected);
    EXPECT_NEAR(ball.Velocity().y, -25.0 * t, 0.01 * 25.0 * t);
}

TEST_F(PhysicsBodyTest, GravityChangeAppliesFromTheNextStep) {
    Physics::SetGravity(Vector3(0.0f, -10.0f, 0.0f));
    Rigidbody& ball = Ball("ball", Vector3(0.0f, 100.0f, 0.0f));
    Steps(5);
    EXPECT_NEAR(ball.Velocity().y, -10.0f * 5 * 0.02f, 1e-4f);
    Physics::SetGravity(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(Physics::Gravity(), Vector3(3.0f, 0.0f, 0.0f));
    const Vector3 before = ball.Velocity();
    Steps(1);
    // One step adds 3 * 0.02 = 0.06 along x while y keeps its -1, so nothing of the old gravity
    // acts in this step.
    EXPECT_NEAR(ball.Velocity().x - before.x, 3.0f * 0.02f, 1e-5f);
    EXPECT_NEAR(ball.Velocity().y, before.y, 1e-5f);

    // A setting of the world: a new scene and its bodies keep it.
    Engine().ReplaceActiveScene(std::make_unique<engine::Scene>("Next"));
    // The new ball is needed because the first one belongs to the scene just replaced; its
    // reference is not used from here on.
    Rigidbody& later = Ball("later", Vector3(0.0f, 10.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(later.Velocity().x, 3.0f * 0.02f, 1e-5f);
}

TEST_F(PhysicsBodyTest, UseGravitySwitch) {
    Physics::SetGravity(Vector3(0.0f, -10.0f, 0.0f));
    Rigidbody& ball = Ball("ball", Vector3(0.0f, 10.0f, 0.0f));
    ball.SetUseGravity(false);
    Steps(10);
    EXPECT_FLOAT_EQ(ball.transform().Position().y, 10.0f);
    ball.SetUseGravity(true);
    Steps(1);
    EXPECT_LT(ball.Velocity().y, 0.0f);
}

TEST_F(PhysicsBodyTest, KinematicStaysWhileNeighboursFallThenFallsOnceSwitched) {
    Physics::SetGravity(Vector3(0.0f, -25.0f, 0.0f));
    Rigidbody& held = Ball("held", Vector3(0.0f, 20.0f, 0.0f));
    held.SetIsKinematic(true);
    Rigidbody& free = Ball("free", Vector3(3.0f, 20.0f, 0.0f));
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(held.transform().Position().y, 20.0f);
    // One second at 25 is a fall of about 12.5, to y near 7.5. This shows that the world was
    // running while the held ball stayed.
    EXPECT_LT(free.transform().Position().y, 10.0f);

    held.SetIsKinematic(false);
    EXPECT_EQ(held.Velocity(), Vec3::zero);  // starts at rest
    StepSeconds(0.5);
    // Half a second from rest gives a drop of about 3.1 and a speed of about 12.5, well past both
    // bounds.
    EXPECT_LT(held.transform().Position().y, 19.0f);
    EXPECT_LT(held.Velocity().y, -5.0f);

    held.SetIsKinematic(true);
    // Read after the switch and before stepping, so any speed left over from the fall would show
    // as a change.
    const float y = held.transform().Position().y;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(held.transform().Position().y, y);
}

TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndMovePositionPushes) {
    Rigidbody& paddle = Ball("paddle", Vector3(0.0f, 0.0f, 0.0f));
    paddle.SetIsKinematic(true);
    paddle.transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(paddle.Position(), Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(paddle.Velocity(), Vec3::zero);  // a teleport, not a motion

    Rigidbody& ball = Ball("ball", Vector3(1.2f, 5.0f, 0.0f));
    for (int i = 1; i <= 20; ++i) {
        // Each target is 0.1 further on, a speed of 5 m/s at 0.02 s a step. Unlike the SetPosition
        // above, this counts as a motion, so the ball in the way is pushed and picks up speed.
        paddle.MovePosition(Vector3(0.1f * float(i), 5.0f, 0.0f));
        Steps(1);
    }
    EXPECT_NEAR(paddle.transform().Position().x, 2.0f, 1e-5f);
    EXPECT_GT(ball.transform().Position().x, 2.5f);  // pushed ahead of the paddle
    EXPECT_GT(ball.Velocity().x, 0.0f);
}

TEST_F(PhysicsBodyTest, TransformWritesTeleportDynamicBodies) {
    Rigidbody& ball = Ball("ball", Vector3(0.0f, 0.0f, 0.0f));
    ball.SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    Steps(1);
    ball.transform().SetPosition(Vector3(50.0f, 1.0f, 2.0f));
    Steps(1);
    // The step starts from the written position and adds 1 * 0.02, hence 50.02.
    EXPECT_NEAR(ball.transform().Position().x, 50.02f, 1e-4f);
    EXPECT_NEAR(ball.Velocity().x, 1.0f, 1e-5f);  // keeps its velocity
    // The query goes through the collision world, so it shows that the shape moved along with the
    // transform.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(50.0f, 1.0f, 2.0f), 0.1f).size(), 1u);
}

TEST_F(PhysicsBodyTest, ForceModes) {
    struct Case {
        const char* name;
        ForceMode mode;
        float expected;  // velocity along x after one step, mass 2, push 10
    };
    // Mass divides Force and Impulse, and the step time scales Force and Acceleration. A push of
    // 10 on mass 2 therefore gives 0.1, 0.2, 5 and 10, a different value for each mode.
    const Case cases[] = {
        {"Force", ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
        {"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
        {"VelocityChange", ForceMode::VelocityChange, 10.0f},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        // Earlier bodies stay in the scene, so each new one gets its own z; the pushes run along x
        // and keep them on parallel lines.
        Rigidbody& body = Ball(c.name, Vector3(0.0f, 0.0f, z += 3.0f));
        body.SetMass(2.0f);
        body.AddForce(Vector3(10.0f, 0.0f, 0.0f), c.mode);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f) << c.name;
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f) << c.name << ": a push lasts one step";
    }
}

TEST_F(PhysicsBodyTest, MotionLocks) {
    Physics::SetGravity(Vector3(0.0f, -10.0f, 0.0f));
    Rigidbody& noFall = Ball("noFall", Vector3(0.0f, 5.0f, 0.0f));
    noFall.SetConstraints(RigidbodyConstraints::FreezePositionY);
    Rigidbody& noSpin = Ball("noSpin", Vector3(10.0f, 5.0f, 0.0f));
    noSpin.SetConstraints(RigidbodyConstraints::FreezeRotation);
    Rigidbody& frozen = Ball("frozen", Vector3(20.0f, 5.0f, 0.0f));
    frozen.SetConstraints(RigidbodyConstraints(126));
    // The push acts 0.5 above the centre, so it would both move and spin a free body, which tests
    // position and rotation locks at once.
    for (Rigidbody* body : {&noFall, &noSpin, &frozen}) {
        body->AddForceAtPosition(Vector3(50.0f, 0.0f, 0.0f), body->transform().Position() + Vector3(0, 0.5f, 0),
                                 ForceMode::Impulse);
    }
    Steps(25);
    EXPECT_FLOAT_EQ(noFall.transform().Position().y, 5.0f);
    EXPECT_GT(noFall.transform().Position().x, 1.0f);
    // 25 steps are 0.5 s, a fall of about 1.25 from y = 5, so locking the rotation has not stopped
    // the fall.
    EXPECT_LT(noSpin.transform().Position().y, 4.0f);
    EXPECT_EQ(noSpin.AngularVelocity(), Vec3::zero);
    EXPECT_FLOAT_EQ(Quat::Angle(noSpin.transform().Rotation(), Quat::identity), 0.0f);
    EXPECT_EQ(frozen.transform().Position(), Vector3(20.0f, 5.0f, 0.0f));

    // A fully locked body is not pushed by a body that hits it either.
    Rigidbody& hammer = Ball("hammer", Vector3(18.0f, 5.0f, 0.0f));
    hammer.SetUseGravity(false);
    // At 20 m/s the hammer covers 0.4 a step and would reach x = 22 in ten steps; staying below
    // 19.1 means that the locked body at x = 20 stopped it.
    hammer.SetVelocity(Vector3(20.0f, 0.0f, 0.0f));
    Steps(10);
    EXPECT_EQ(frozen.transform().Position(), Vector3(20.0f, 5.0f, 0.0f));
    EXPECT_LT(hammer.transform().Position().x, 19.1f);
}

TEST_F(PhysicsBodyTest, ChildCollidersFormTheBodysCompoundShape) {
    Physics::SetGravity(Vector3(0.0f, -10.0f, 0.0f));
    Ground();
    GameObject& dumbbell = Object("dumbbell", Vector3(0.0f, 3.0f, 0.0f));
    GameObject& left = Object("left", Vector3(-2.0f, 3.0f, 0.0f), &dumbbell.transform());
    GameObject& right = Object("right", Vector3(2.0f, 3.0f, 0.0f), &dumbbell.transform());
    GameObject& rider = Object("rider", Vector3(0.0f, 4.0f, 0.0f), &dumbbell.transform());
    BoxCollider& leftBox = AddBox(left, Vector3(1.0f));
    BoxCollider& rightBox = AddBox(right, Vector3(1.0f));
    right.transform().SetLocalScale(Vector3(1.0f, 1.0f, 3.0f));  // scale applies: 1 × 1 × 3
    auto* own = rider.AddComponent<Rigidbody>();  // a body of its own: not part of the dumbbell
    AddSphere(rider, 0.25f).transform();
    // Added after the child colliders exist, so the new body has to gather those already below it,
    // but not the rider's, which has a nearer body.
    Rigidbody& body = *dumbbell.AddComponent<Rigidbody>();

    EXPECT_EQ(leftBox.AttachedRigidbody(), &body);
    EXPECT_EQ(rightBox.AttachedRigidbody(), &body);
    EXPECT_EQ(rider.GetComponent<SphereCollider>()->AttachedRigidbody(), own);
    // Centre of mass by volume: the right box is three times the left one.
    EXPECT_NEAR(body.CenterOfMass().x, (-2.0f * 1.0f + 2.0f * 3.0f) / 4.0f, 1e-5f);
    EXPECT_NEAR(rightBox.GetBounds().Size().z, 3.0f, 1e-4f);

    StepSeconds(3.0);
    // Both ends rest on the ground, level.
    EXPECT_NEAR(left.transform().Position().y, 0.5f, 0.01f);
    EXPECT_NEAR(right.transform().Position().y, 0.5f, 0.01f);
    EXPECT_LT(Quat::Angle(dumbbell.transform().Rotation(), Quat::identity), 0.5f);
    EXPECT_NEAR(Vec3::Distance(left.transform().Position(), right.transform().Position()), 4.0f, 1e-3f);

    // Removing a part rebuilds the compound; the other part stays with the body.
    Destroy(&right);
    // The frame lets the removal go through before the compound is checked. With the left box
    // alone, the centre of mass moves from x = 1 to that box's own place at x = -2.
    StepFrames(1);
    EXPECT_EQ(leftBox.AttachedRigidbody(), &body);
    EXPECT_NEAR(body.CenterOfMass().x, -2.0f, 1e-4f);
}

TEST_F(PhysicsBodyTest, CollidersChangeBodiesWithTheHierarchy) {
    GameObject& carrier = Object("carrier", Vector3(0.0f, 0.0f, 0.0f));
    Rigidbody& body = *carrier.AddComponent<Rigidbody>();
    GameObject& crate = Object("crate", Vector3(5.0f, 0.0f, 0.0f));
    BoxCollider& box = AddBox(crate, Vector3(1.0f));
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);

    crate.transform().SetParent(&carrier.transform());
    Steps(1);
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    body.SetVelocity(Vector3(0.0f, 1.0f, 0.0f));
    Steps(50);
    // 50 steps at 1 m/s make 1 m. The crate has no body of its own and rides along as a child.
    EXPECT_NEAR(crate.transform().Position().y, 1.0f, 1e-3f);

    crate.transform().SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    body.SetIsKinematic(true);
    // The crate has left this body, so switching the body off must not take the crate's collider
    // out of the world: the query below still finds it.
    carrier.GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphere(crate.transform().Position(), 0.1f).size(), 1u);
}

TEST_F(PhysicsBodyTest, BodiesAtRestFallAsleepAndWake) {
    Physics::SetGravity(Vector3(0.0f, -25.0f, 0.0f));
    Ground();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        // Crates 1 wide stand 2 apart, so they land side by side and not on each other, and the
        // rising heights make them land at different times.
        GameObject& crate = Object("crate", Vector3(float(i) * 2.0f, 1.0f + 1.1f * float(i), 0.0f));
        AddBox(crate, Vector3(1.0f));
        bodies.push_back(crate.AddComponent<Rigidbody>());
    }
    // The ground is a collider without a rigidbody and is not counted.
    EXPECT_EQ(World().BodyCount(), 4u);
    StepSeconds(5.0);
    EXPECT_EQ(World().AwakeBodyCount(), 0u);
    for (Rigidbody* body : bodies) EXPECT_TRUE(body->IsSleeping());

    bodies[1]->AddForce(Vector3(0.0f, 100.0f, 0.0f), ForceMode::Impulse);
    // The impulse wakes the crate at once, before any step has run.
    EXPECT_FALSE(bodies[1]->IsSleeping());
    bodies[2]->WakeUp();
    bodies[3]->Sleep();
    EXPECT_TRUE(bodies[3]->IsSleeping());
    Steps(1);
    EXPECT_GT(bodies[1]->transform().Position().y, 1.0f);
    // Only crates 1 and 2 are awake: waking does not spread to 0 and 3 through the ground they
    // share.
    EXPECT_EQ(World().AwakeBodyCount(), 2u);
}

TEST_F(PhysicsBodyTest, CapsuleDirectionAndHeight) {
    Physics::SetGravity(Vector3(0.0f, -25.0f, 0.0f));
    Ground();
    GameObject& pill = Object("pill", Vector3(0.0f, 2.0f, 0.0f));
    auto* capsule = pill.AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f);
    capsule->SetDirection(1);
    // Without the lock the capsule could topple off its round cap. Standing, its centre rests at
    // half the height, 1.5; lying down it would be at the radius, 0.5.
    pill.AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    StepSeconds(2.0);
    EXPECT_NEAR(pill.transform().Position().y, 1.5f, 0.03f);  // standing on its cap
    EXPECT_NEAR(capsule->GetBounds().Size().y, 3.0f, 1e-3f);
}

}  // namespace

namespace {

/// Drops a small pile in a fresh engine and returns where everything ends up.
std::vector<engine::Vector3> DropPile() {
    using namespace engine;
    // A new engine for each call keeps state from one drop out of the next. It owns the bodies, so
    // their positions are copied out before it goes at the end of the function.
    Engine engine(EngineOptions{});
    Physics::SetGravity(Vector3(0.0f, -25.0f, 0.0f));
    GameObject& ground = engine.ActiveScene().CreateObject("Ground");
    ground.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    ground.AddComponent<BoxCollider>()->SetSize(Vector3(20.0f, 1.0f, 20.0f));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject& crate = engine.ActiveScene().CreateObject("crate");
        // Small sideways offsets and differing yaw angles make the crates land on one another and
        // tumble. The outcome then depends on many contacts, where a change in their order would
        // show.
        crate.transform().SetPosition(Vector3(0.3f * float(i % 3), 1.0f + 1.2f * float(i), 0.2f * float(i % 2)));
        crate.transform().SetEulerAngles(Vector3(7.0f * float(i), 0.0f, 3.0f));
        crate.AddComponent<BoxCollider>();
        bodies.push_back(crate.AddComponent<Rigidbody>());
    }
    engine.StepSeconds(2.0);
    std::vector<Vector3> positions;
    for (Rigidbody* body : bodies) positions.push_back(body->transform().Position());
    return positions;
}

TEST(PhysicsDeterminismTest, TheSameDropGivesTheSameResultBitForBit) {
    // The vectors are compared without a tolerance, so a difference in the last bit of one
    // coordinate fails the test.
    EXPECT_EQ(DropPile(), DropPile());
}

}  // namespace
