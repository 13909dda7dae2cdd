// The trajectory preview: where the dots go, how they look, where the path
// ends, and that redrawing reuses its dots.

#include "weapons/projection_controller.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/bullet_database.h"
#include "core/data_state.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "tests/weapons/gun_rig.h"
#include "weapons/artillery_controller.h"

namespace weaponstest {
namespace {

using namespace engine;

// The helpers read the rig, whose pointers are null until a test has called Build.
class ProjectionTest : public GunTest {
protected:
    ParticleSystem* Marker() {
        // Two rings count as a failure just like none: null is returned unless exactly one object
        // has the name.
        const std::vector<GameObject*> rounds = ObjectsNamed("Round");
        return rounds.size() == 1 ? rounds[0]->GetComponent<ParticleSystem>() : nullptr;
    }
    int ActiveDots() {
        int active = 0;
        for (Transform* dot : Rig().dotsParent->Children())
            active += dot->gameObject().ActiveSelf() ? 1 : 0;
        return active;
    }
    /// Where the shells' own formula puts a shell of speed factor k after t seconds.
    Vector3 Ballistic(float k, float t) {
        const Vector3 start = Rig().shotPoint->Position();
        const Vector3 v = Rig().gun->GetVelocityShot(k);
        // The launch speed grows with √k and gravity with k, so every k traces the same curve,
        // only √k times faster. That is what lets shells of different speed share one preview
        // path.
        return start + v * t + Vector3(0.0f, 0.5f * Physics::Gravity().y * k * t * t, 0.0f);
    }
};

TEST_F(ProjectionTest, DotsFollowTheShellPathUntilItMeetsTheGround) {
    GunRig& rig = Build();
    ASSERT_NE(Marker(), nullptr);
    EXPECT_FALSE(Marker()->EmissionEnabled());
    EXPECT_GT(Marker()->depthPull, 3.0f) << "the ring shows over the target it sits under";

    rig.projection->DrawDotsTrajectory();
    const int count = rig.projection->GetDotCount();
    // Enough dots for the first, middle and last to differ and for count - 2 to be valid.
    ASSERT_GT(count, 5);
    EXPECT_EQ(ActiveDots(), count);
    // The step is fixed on the first frame from the classic shell's factor 1.5.
    const float step = 0.1f / std::sqrt(1.5f);
    EXPECT_FLOAT_EQ(rig.projection->timeBetweenPoints, step);
    for (int i : {0, count / 2, count - 1}) {
        // Dot i lies i + 1 steps along, so dot 0 is already one step, about 0.08 s, out of the
        // muzzle.
        const Vector3 expected = Ballistic(1.5f, step * float(i + 1));
        EXPECT_NEAR(glm::distance(rig.projection->GetDotPosition(i), expected), 0.0f, 1e-2f)
            << "dot " << i;
    }
    // The last dot is the first within 1.5 of the ground; the ring lies on the terrain under it.
    EXPECT_LE(rig.projection->GetDotPosition(count - 1).y, 1.5f);
    EXPECT_GT(rig.projection->GetDotPosition(count - 2).y, 1.5f);
    EXPECT_TRUE(Marker()->EmissionEnabled());
    const Vector3 impact = rig.projection->GetImpactPosition();
    // The impact is the point on the terrain, not the last dot, which may hang up to 1.5 above it.
    EXPECT_NEAR(impact.y, 0.0f, 1e-3f);
    EXPECT_NEAR(Marker()->transform().Position().x, impact.x, 1e-4f);
}

TEST_F(ProjectionTest, EveryDotIsTheSameSizeInOneEightBitYellow) {
    GunRig& rig = Build();
    rig.projection->DrawDotsTrajectory();
    const MaterialPtr yellow = rig.projection->GetMaterialAtDotIndex(0);
    ASSERT_NE(yellow, nullptr);
    // One material is shared by the dots, so a change to it shows on all of them.
    EXPECT_EQ(yellow, rig.projection->GetMaterialAtDotIndex(7));
    for (int channel = 0; channel < 4; ++channel) {
        const float steps = yellow->color[channel] * 255.0f;
        // Each channel must be a whole number of 255ths; 0.5 would give 127.5 and fail.
        EXPECT_FLOAT_EQ(steps, std::round(steps));
    }
    for (Transform* dot : rig.dotsParent->Children()) {
        EXPECT_NEAR(dot->LocalScale().x, 0.49f, 1e-6f);
        EXPECT_EQ(dot->gameObject().GetComponentInChildren<MeshRenderer>()->material(), yellow);
    }

    rig.projection->dotScaleMin = 0.5f;  // not below the maximum: no reduction
    // With the minimum equal to the 0.5 passed in, the 0.01 is not taken off.
    EXPECT_FLOAT_EQ(rig.projection->GetLocalScaleAtDotIndex(3, 0.5f, 0.01f).y, 0.5f);
}

TEST_F(ProjectionTest, WithNothingToHitTheDotsRunToTheTimeLimitAndTheRingStaysHidden) {
    GunRig& rig = Build();
    // An empty layer mask matches no collider, not even the terrain.
    rig.projection->CollidableLayers = 0;
    rig.projection->numPoints = 5;
    rig.projection->DrawDotsTrajectory();
    // numPoints works as a time limit in seconds here: 5 / 0.0816 is about 61 dots, give or take
    // one for rounding.
    EXPECT_NEAR(float(rig.projection->GetDotCount()), 5.0f / rig.projection->timeBetweenPoints,
                1.0f);
    EXPECT_FALSE(Marker()->EmissionEnabled());
}

TEST_F(ProjectionTest, ASteepFastPathThatStepsUnderTheGroundStillEndsThereWithTheRingOnTheSurface) {
    GunRig& rig = Build();
    rig.gun->powerShotMin = 90.0f;  // dots 5 m apart in height when they come down
    rig.pitchPivot->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    // Aim works out the power from the new pitch and minimum; without it the preview would still
    // use the old shot.
    rig.gun->Aim();
    rig.projection->DrawDotsTrajectory();
    const int count = rig.projection->GetDotCount();
    EXPECT_LT(count, 80);
    // At 5 m a step the path can jump the whole 1.5 band over the ground, so the last dot may even
    // lie below it. The impact must still be on the surface.
    EXPECT_LT(rig.projection->GetDotPosition(count - 1).y, 1.5f);
    EXPECT_GT(rig.projection->GetDotPosition(count - 2).y, 1.5f);
    EXPECT_NEAR(rig.projection->GetImpactPosition().y, 0.0f, 1e-3f);
    EXPECT_TRUE(Marker()->EmissionEnabled());
}

TEST_F(ProjectionTest, ATargetEndsThePathOnlyWhereTheShellItselfWouldTouchIt) {
    GunRig& rig = Build();
    constexpr int kTargetLayer = 9;
    // Layer masks hold one bit per layer, so layer 9 is bit 9.
    rig.projection->TargetLayers = 1u << kTargetLayer;
    rig.projection->DrawDotsTrajectory();
    // Taken before the target exists, as the landing that a path clearing it must reach again.
    const Vector3 landing = rig.projection->GetImpactPosition();
    const int count = rig.projection->GetDotCount();
    // Halfway between two dots near the top of the path, where it runs level.
    const Vector3 top =
        (rig.projection->GetDotPosition(count / 2) + rig.projection->GetDotPosition(count / 2 + 1)) *
        0.5f;
    GameObject& target = Scene().CreateObject("Target");
    target.SetLayer(kTargetLayer);
    target.AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 1.0f});
    // The box is 2 high, so its top is 1 over its middle: 1.6 passes 0.6 above the top and still
    // touches, because the shell has a size, while 2.2 passes 1.2 above and clears it.
    const struct {
        float below;  // the path's height over the target's middle
        bool hit;
    } cases[] = {{0.0f, true}, {1.6f, true}, {2.2f, false}};  // the top is 1 below the middle
    for (const auto& c : cases) {
        target.transform().SetPosition(top - Vector3(0.0f, c.below, 0.0f));
        // Lets physics take up the target's new position before the path is tested against it.
        StepFrames(1);
        rig.projection->DrawDotsTrajectory();
        const Vector3 ring = rig.projection->GetImpactPosition();
        // Only the horizontal distance counts, since the ring lies below the point where the path
        // meets the target.
        const float fromTarget = glm::length(Vector2(ring.x - top.x, ring.z - top.z));
        if (c.hit) {
            EXPECT_LT(fromTarget, 1.0f) << c.below << " m over the middle: the ring lies under it";
        } else {
            EXPECT_LT(glm::distance(ring, landing), 1e-3f)
                << c.below << " m over the middle: the shell clears it and lands on";
        }
    }
}

TEST_F(ProjectionTest, FastShellDotsAreFartherApartOnTheSamePath) {
    // Stored before Build, so the scene starts with fast shells in stock.
    BulletDatabase::SetBulletCount(BulletType::FAST, 2);
    GunRig& rig = Build();
    rig.projection->DrawDotsTrajectory();
    const int classicCount = rig.projection->GetDotCount();
    const float classicGap =
        glm::distance(rig.projection->GetDotPosition(0), rig.projection->GetDotPosition(1));

    rig.switchButton->onClick.Invoke();  // SALVE
    rig.switchButton->onClick.Invoke();  // FAST: redrawn at once
    // Read without another DrawDotsTrajectory call, so it also proves that switching redraws the
    // path.
    const int fastCount = rig.projection->GetDotCount();
    const float fastGap =
        glm::distance(rig.projection->GetDotPosition(0), rig.projection->GetDotPosition(1));
    // About 1.83: the time step stays the same, so faster shells put the dots that much farther
    // apart and need that many fewer.
    const float ratio = std::sqrt(5.0f / 1.5f);
    EXPECT_NEAR(fastGap / classicGap, ratio, 0.05f);
    EXPECT_NEAR(float(fastCount), float(classicCount) / ratio, 1.0f);
    // A fast dot lies where the classic path is a factor √(5/1.5) later.
    const float step = rig.projection->timeBetweenPoints;
    // Dot 3 is 4 steps, or 0.327 s, into the fast flight; the classic shell gets there after 0.327
    // × 1.83, about 0.6 s.
    EXPECT_NEAR(
        glm::distance(rig.projection->GetDotPosition(3), Ballistic(1.5f, 4.0f * step * ratio)),
        0.0f, 1e-2f);
}

TEST_F(ProjectionTest, RemovingTwiceLeavesNoDotAndRedrawingReusesTheDots) {
    GunRig& rig = Build();
    rig.projection->DrawDotsTrajectory();
    // Counted with the dots already made, so any dot created by a later redraw shows up as a
    // difference.
    const size_t objects = Scene().ObjectCount();
    rig.projection->RemoveAllDots();
    // The second call finds nothing to remove and must leave the count at 0.
    rig.projection->RemoveAllDots();
    EXPECT_EQ(ActiveDots(), 0);
    EXPECT_EQ(rig.projection->GetDotCount(), 0);
    EXPECT_FALSE(Marker()->EmissionEnabled());

    // Drawn again without removing in between: each pass must take over the dots of the one
    // before.
    for (int redraw = 0; redraw < 3; ++redraw) rig.projection->DrawDotsTrajectory();
    StepFrames(1);
    EXPECT_EQ(Scene().ObjectCount(), objects);
    // No dot from an earlier pass may stay visible beyond the current path.
    EXPECT_EQ(ActiveDots(), rig.projection->GetDotCount());
}

}  // namespace
}  // namespace weaponstest
