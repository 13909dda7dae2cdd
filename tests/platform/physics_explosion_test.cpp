/*
 * Checks the push that AddExplosionForce gives a body: it points from the blast centre to the
 * centre of mass and fades linearly to zero at the radius. The table uses VelocityChange, whose
 * effect can be read without a step, while the default mode acts during the next step.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics_test_support.h"

namespace {

using namespace physicstest;

class PhysicsExplosionTest : public PhysicsTest {};

TEST_F(PhysicsExplosionTest, PushFollowsTheBlastModel) {
    struct Case {
        const char* name;
        Vector3 body;     // centre of mass, mass 1
        Vector3 center;
        float radius;
        float upwards;
        Vector3 expected;  // velocity change for a force of 10
    };
    // In the first case the distance is half the radius, so 10 * (1 - 2/4) = 5. The upward
    // modifier changes the direction alone: the centre drops to y = -4, but the falloff still uses
    // the distance 3, not 5.
    const Case cases[] = {
        {"at the edge of the falloff", Vector3(2.0f, 0.0f, 0.0f), Vec3::zero, 4.0f, 0.0f, Vector3(5.0f, 0.0f, 0.0f)},
        {"at the blast radius", Vector3(0.0f, 0.0f, 4.0f), Vec3::zero, 4.0f, 0.0f, Vec3::zero},
        {"out of range", Vector3(0.0f, 0.0f, 4.5f), Vec3::zero, 4.0f, 0.0f, Vec3::zero},
        {"radius 0 is full force anywhere", Vector3(0.0f, 0.0f, 30.0f), Vec3::zero, 0.0f, 0.0f,
         Vector3(0.0f, 0.0f, 10.0f)},
        {"upward modifier lowers the centre", Vector3(3.0f, 0.0f, 0.0f), Vec3::zero, 6.0f, 4.0f,
         Vector3(3.0f, 4.0f, 0.0f)},  // direction (3, 4, 0) / 5, magnitude 10 × (1 − 3/6)
        {"at the centre with no modifier", Vec3::zero, Vec3::zero, 5.0f, 0.0f, Vec3::zero},
    };
    float offset = 0.0f;
    for (const Case& c : cases) {
        // Each case far from the others, so the bodies never meet.
        const Vector3 shift(0.0f, offset += 100.0f, 0.0f);
        Rigidbody& body = Ball(c.name, c.body + shift);
        body.AddExplosionForce(10.0f, c.center + shift, c.radius, c.upwards, ForceMode::VelocityChange);
        const Vector3 change = body.Velocity();
        EXPECT_NEAR(Vec3::Distance(change, c.expected), 0.0f, 1e-4f)
            << c.name << ": got " << change.x << ", " << change.y << ", " << change.z;
    }
}

TEST_F(PhysicsExplosionTest, DefaultModeIsAForceOverOneStep) {
    Rigidbody& body = Ball("crate", Vector3(2.0f, 0.0f, 0.0f));
    body.SetMass(2.0f);
    body.AddExplosionForce(1500.0f, Vec3::zero, 4.0f, 0.0f);
    EXPECT_EQ(body.Velocity(), Vec3::zero);  // nothing until the step
    Steps(1);
    // 1500 halved by the falloff, divided by mass 2, over 0.02 s is 7.5. The second step must not
    // add it again.
    EXPECT_NEAR(body.Velocity().x, 1500.0f * 0.5f / 2.0f * 0.02f, 1e-3f);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 1500.0f * 0.5f / 2.0f * 0.02f, 1e-3f);
}

TEST_F(PhysicsExplosionTest, UsesTheWorldCentreOfMass) {
    GameObject& crate = Object("crate", Vec3::zero);
    AddBox(crate, Vector3(1.0f), Vector3(3.0f, 0.0f, 0.0f));  // the box, and its mass, sit 3 m along x
    Rigidbody& body = *crate.AddComponent<Rigidbody>();
    EXPECT_NEAR(Vec3::Distance(body.WorldCenterOfMass(), Vector3(3.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    body.AddExplosionForce(10.0f, Vec3::zero, 3.5f, 0.0f, ForceMode::VelocityChange);
    // Measured from the object's origin the distance would be 0 and there would be no push.
    EXPECT_NEAR(body.Velocity().x, 10.0f * (1.0f - 3.0f / 3.5f), 1e-4f);
    // A kinematic body is not pushed.
    body.SetIsKinematic(true);
    // Radius 0 means full force at any distance, so the zero velocity comes from the kinematic
    // switch and not from the range.
    body.AddExplosionForce(10.0f, Vec3::zero, 0.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_EQ(body.Velocity(), Vec3::zero);
}

}  // namespace
