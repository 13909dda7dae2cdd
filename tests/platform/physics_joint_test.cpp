/*
 * Builds limbs out of a box, a body and a character joint, steps the world directly, and measures
 * how far each limb strays from its joint. Gravity is zero unless a test sets it, so motion comes
 * from the kick, spin or shift the test applies. Bounds leave room for solver error and are
 * usually paired with a lower one, so that a frozen limb fails too.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/character_joint.h"
#include "tests/platform/physics_test_support.h"

namespace {

using namespace physicstest;

class PhysicsJointTest : public PhysicsTest {
protected:
    /// A limb 1 m long hanging from (0, 5, 0): its top is the joint.
    Rigidbody& Limb(const std::string& name, const Vector3& top, Rigidbody* parent) {
        // The object's origin is the limb's centre, half a metre below the joint: a top at y = 5
        // puts the centre at 4.5, and the local anchor (0, 0.5, 0) maps back to 5.
        GameObject& limb = Object(name, top - Vector3(0.0f, 0.5f, 0.0f));
        AddBox(limb, Vector3(0.2f, 1.0f, 0.2f));
        Rigidbody& body = *limb.AddComponent<Rigidbody>();
        auto* joint = limb.AddComponent<CharacterJoint>();
        joint->SetAnchor(Vector3(0.0f, 0.5f, 0.0f));
        joint->SetAxis(Vector3(0.0f, 1.0f, 0.0f));      // twist along the limb
        joint->SetSwingAxis(Vector3(1.0f, 0.0f, 0.0f));
        joint->SetSwingLimits(30.0f, 30.0f);
        joint->SetConnectedBody(parent);
        return body;
    }
    // Maps the same local point that Limb uses as anchor, so its distance from the original top is
    // the joint's error.
    static Vector3 Top(const Rigidbody& limb) { return limb.transform().TransformPoint(Vector3(0.0f, 0.5f, 0.0f)); }
};

TEST_F(PhysicsJointTest, ALimbSwingsWithinItsConeAndStaysOnItsJoint) {
    Physics::SetGravity(Vector3(0.0f, -10.0f, 0.0f));
    Rigidbody& limb = Limb("arm", Vector3(0.0f, 5.0f, 0.0f), nullptr);
    limb.SetVelocity(Vector3(0.0f, 0.0f, 4.0f));  // a kick sideways
    float widest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        EXPECT_LT(Vec3::Distance(Top(limb), Vector3(0.0f, 5.0f, 0.0f)), 0.05f) << "step " << i;
        // The limb swings back, so the final pose alone would miss the peak.
        widest = std::max(widest, Vec3::Angle(limb.transform().Up(), Vec3::up));
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 36.0f);  // the 30° cone, with the solver's give
}

TEST_F(PhysicsJointTest, TwistStaysInItsAuthoredRange) {
    // Twist limits 0° to 60°: spun either way, the limb turns within that range only.
    for (float spin : {6.0f, -6.0f}) {
        // The first limb stays in the scene, so the two stand at x = 60 and x = -60, out of each
        // other's reach.
        Rigidbody& limb = Limb("limb", Vector3(spin * 10.0f, 5.0f, 0.0f), nullptr);
        limb.GetComponent<CharacterJoint>()->SetTwistLimits(0.0f, 60.0f);
        limb.SetAngularVelocity(Vector3(0.0f, spin, 0.0f));
        float low = 0.0f;
        float high = 0.0f;
        for (int i = 0; i < 30; ++i) {
            Steps(1);
            // Signed yaw is needed for the lower bound: 355° becomes -5°.
            const float yaw = Mathf::DeltaAngle(0.0f, limb.transform().EulerAngles().y);
            low = std::min(low, yaw);
            high = std::max(high, yaw);
        }
        EXPECT_GT(low, -8.0f) << "spin " << spin;
        EXPECT_LT(high, 68.0f) << "spin " << spin;
        // One of the spins heads straight into the 0° limit, yet both must pass 45°, so that limit
        // has to turn the limb back.
        EXPECT_GT(high, 45.0f) << "spin " << spin;
    }
}

TEST_F(PhysicsJointTest, AChainMadeDynamicFallsTogether) {
    Physics::SetGravity(Vector3(0.0f, -10.0f, 0.0f));
    GameObject& hips = Object("hips", Vector3(0.0f, 5.0f, 0.0f));
    AddBox(hips, Vector3(0.5f));
    Rigidbody& root = *hips.AddComponent<Rigidbody>();
    Rigidbody& thigh = Limb("thigh", Vector3(0.0f, 4.75f, 0.0f), &root);
    Rigidbody& shin = Limb("shin", Vector3(0.0f, 3.75f, 0.0f), &thigh);
    // Held kinematic, the chain ignores gravity, so the shin's centre stays exactly at 3.75 - 0.5
    // = 3.25.
    for (Rigidbody* body : {&root, &thigh, &shin}) body->SetIsKinematic(true);
    Steps(20);
    EXPECT_FLOAT_EQ(shin.transform().Position().y, 3.25f);
    for (Rigidbody* body : {&root, &thigh, &shin}) body->SetIsKinematic(false);
    Steps(50);  // about 5 m down in one second
    EXPECT_LT(root.transform().Position().y, 1.0f);
    EXPECT_LT(Vec3::Distance(Top(shin), thigh.transform().TransformPoint(Vector3(0.0f, -0.5f, 0.0f))), 0.05f);
}

TEST_F(PhysicsJointTest, ProjectionSnapsADriftingLimbBack) {
    Rigidbody& held = Limb("held", Vector3(0.0f, 5.0f, 0.0f), nullptr);
    Rigidbody& loose = Limb("loose", Vector3(10.0f, 5.0f, 0.0f), nullptr);
    auto* joint = held.GetComponent<CharacterJoint>();
    // Only this limb gets projection; the other is the control.
    joint->SetEnableProjection(true);
    joint->SetProjectionDistance(0.01f);
    Steps(1);
    for (Rigidbody* limb : {&held, &loose}) limb->transform().Translate(Vector3(3.0f, 0.0f, 0.0f), Space::World);
    Steps(1);
    EXPECT_LT(Vec3::Distance(Top(held), Vector3(0.0f, 5.0f, 0.0f)), 0.011f);
    EXPECT_GT(Vec3::Distance(Top(loose), Vector3(10.0f, 5.0f, 0.0f)), 0.5f);  // only the solver pulls it
}

TEST_F(PhysicsJointTest, AJointWaitsForItsBodies) {
    GameObject& limb = Object("limb", Vector3(0.0f, 5.0f, 0.0f));
    AddBox(limb, Vector3(1.0f));
    auto* joint = limb.AddComponent<CharacterJoint>();  // before its body
    Steps(1);
    Rigidbody& body = *limb.AddComponent<Rigidbody>();
    Physics::SetGravity(Vector3(0.0f, -10.0f, 0.0f));
    Steps(20);
    // Free fall over these 0.4 s would be about 0.8 m, far beyond the tolerance.
    EXPECT_NEAR(body.transform().Position().y, 5.0f, 0.05f);  // held where the joint was made
    joint->SetEnabled(false);
    Steps(30);
    EXPECT_LT(body.transform().Position().y, 4.0f);
}

}  // namespace
