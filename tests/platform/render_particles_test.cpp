// Particle systems simulated headless: emission, lifetimes, the emission
// switch, stopping and the stop action, curves and shapes.

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Steps particle systems through simulated time and checks how many particles live and what size,
// colour and motion they have. Make returns a system that is silent by itself, so each count comes
// only from the rate, bursts or Emit call a test adds. Emission over time needs StepFrames or
// StepSeconds, whereas Emit adds particles at once, which lets some tests look at them before they
// have moved.
class RenderParticlesTest : public testsupport::EngineTest {
protected:
    /// A system that emits nothing until told: no rate, no bursts, long lives.
    ParticleSystem& Make(const char* name = "Effect", Transform* parent = nullptr) {
        GameObject& object = Scene().CreateObject(name, parent);
        ParticleSystem& system = *object.AddComponent<ParticleSystem>();
        system.rateOverTime = 0.0f;
        // Ten seconds is longer than any test here steps, so particles die of age only where a
        // test shortens this. Equal ends leave nothing to chance.
        system.startLifetime = {10.0f, 10.0f};
        return system;
    }
};

TEST_F(RenderParticlesTest, BurstsAndRateEmitTheirCounts) {
    ParticleSystem& burst = Make("Burst");
    burst.looping = false;
    burst.duration = 1.0f;
    // A burst gives its start time, its count range, how often it fires and the gap between
    // firings. The second one fires at 0.5 s and 0.6 s, so the total is 25 + 2 * 10 = 45.
    burst.bursts = {{0.0f, {25.0f, 25.0f}, 1, 0.0f}, {0.5f, {10.0f, 10.0f}, 2, 0.1f}};
    ParticleSystem& rate = Make("Rate");
    rate.rateOverTime = 30.0f;
    StepFrames(1);
    EXPECT_EQ(burst.particleCount(), 25);
    StepSeconds(1.0);
    EXPECT_EQ(burst.particleCount(), 45) << "25 at 0 s, then 10 at 0.5 s and 0.6 s";
    // At 30 per second about one second yields 30; the tolerance covers the extra first frame and
    // the fraction of a particle left over.
    EXPECT_NEAR(rate.particleCount(), 30, 1);
}

TEST_F(RenderParticlesTest, LoopingRunsRepeatTheirBursts) {
    ParticleSystem& system = Make();
    system.duration = 0.5f;
    system.bursts = {{0.0f, {10.0f, 10.0f}, 1, 0.0f}};
    // With runs of 0.5 s the third has begun but not ended at 1.1 s, so the burst at time 0 has
    // fired three times.
    StepSeconds(1.1);
    EXPECT_EQ(system.particleCount(), 30) << "bursts at 0, 0.5 and 1.0 s";
    EXPECT_TRUE(system.isPlaying());
}

TEST_F(RenderParticlesTest, ParticlesDieAtTheEndOfTheirLifeAndTheRunEnds) {
    ParticleSystem& system = Make();
    system.looping = false;
    system.duration = 0.2f;
    system.startLifetime = {0.5f, 0.5f};
    system.bursts = {{0.0f, {12.0f, 12.0f}, 1, 0.0f}};
    // The run is over at 0.2 s, but the particles born at 0 live until 0.5 s, so 0.4 s falls
    // between the two ends. The second step reaches 0.7 s, past both.
    StepSeconds(0.4);
    EXPECT_EQ(system.particleCount(), 12);
    EXPECT_TRUE(system.isPlaying()) << "playing while its particles live";
    EXPECT_FALSE(system.isEmitting());
    StepSeconds(0.3);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(RenderParticlesTest, EmissionSwitchStopsNewParticlesOnly) {
    ParticleSystem& system = Make();
    system.rateOverTime = 50.0f;
    StepSeconds(0.5);
    const int before = system.particleCount();
    // Half a second at 50 per second makes about 25, so 20 leaves room for frame rounding.
    EXPECT_GT(before, 20);
    system.SetEmissionEnabled(false);
    EXPECT_FALSE(system.EmissionEnabled());
    EXPECT_FALSE(system.isEmitting());
    StepSeconds(0.5);
    // An exact match is possible because the ten-second lives let nothing die meanwhile.
    EXPECT_EQ(system.particleCount(), before);
    system.SetEmissionEnabled(true);
    StepSeconds(0.2);
    EXPECT_GT(system.particleCount(), before);
}

TEST_F(RenderParticlesTest, StopLetsParticlesFinishOrClearsThem) {
    ParticleSystem& system = Make();
    system.rateOverTime = 50.0f;
    StepSeconds(0.5);
    system.Stop();
    // Unlike a run that ends by itself, a stopped system no longer counts as playing even though
    // its particles are still alive.
    EXPECT_FALSE(system.isPlaying());
    const int left = system.particleCount();
    StepSeconds(0.5);
    EXPECT_EQ(system.particleCount(), left) << "no new ones, the old ones live on";
    system.Play();
    StepSeconds(0.2);
    EXPECT_GT(system.particleCount(), left);
    system.Stop(true, true);
    // Checked without stepping a frame: the clearing variant empties the system immediately.
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(RenderParticlesTest, StopActionDestroyWaitsForTheChildSystems) {
    ParticleSystem& root = Make("Explosion");
    root.looping = false;
    root.duration = 0.1f;
    root.startLifetime = {0.2f, 0.2f};
    root.bursts = {{0.0f, {5.0f, 5.0f}, 1, 0.0f}};
    root.stopAction = ParticleStopAction::Destroy;
    ParticleSystem& smoke = Make("Smoke", &root.transform());
    smoke.looping = false;
    smoke.duration = 0.1f;
    smoke.startLifetime = {1.0f, 1.0f};
    smoke.bursts = {{0.0f, {5.0f, 5.0f}, 1, 0.0f}};
    // Turns false once the object is destroyed, so it can still be asked after the last step, when
    // root itself must not be touched.
    const Ref<GameObject> effect(&root.gameObject());
    // The root's particles are gone after 0.2 s, the smoke's after 1.0 s. At 0.6 s only the smoke
    // remains, and at 1.2 s nothing does.
    StepSeconds(0.6);
    EXPECT_TRUE(effect) << "the smoke still lives";
    EXPECT_EQ(root.particleCount(), 0);
    StepSeconds(0.6);
    EXPECT_FALSE(effect) << "gone once every part is done";
}

TEST_F(RenderParticlesTest, PlayOnAwakeOffWaitsForPlayWhichStartsTheChildrenToo) {
    GameObject* muzzle;
    ParticleSystem* parent;
    {
        // playOnAwake must be off before the systems wake, so both are built and set up inside one
        // scope.
        Scene::BuildScope build(Scene());
        muzzle = &Scene().CreateObject("Muzzle");
        parent = muzzle->AddComponent<ParticleSystem>();
        parent->playOnAwake = false;
        parent->rateOverTime = 20.0f;
        ParticleSystem* child =
            Scene().CreateObject("Sparks", &muzzle->transform()).AddComponent<ParticleSystem>();
        child->playOnAwake = false;
    }
    ParticleSystem* child =
        muzzle->transform().GetChild(0)->gameObject().GetComponent<ParticleSystem>();
    StepSeconds(0.3);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount(), 0);
    parent->Play();
    // No step in between: Play on the parent has to reach the child directly.
    EXPECT_TRUE(child->isPlaying());

    StepSeconds(0.3);
    EXPECT_GT(parent->particleCount(), 0);
}

TEST_F(RenderParticlesTest, SizeAndColourFollowTheirCurvesOverLife) {
    ParticleSystem& system = Make();
    system.startLifetime = {1.0f, 1.0f};
    system.startSize = {2.0f, 2.0f};
    system.startColor = {Color(1, 0.5f, 0, 1), Color(1, 0.5f, 0, 1)};
    system.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    system.colorOverLifetime = {{0.0f, Colors::white}, {1.0f, Color(1, 1, 1, 0)}};
    system.Emit(1);
    StepSeconds(0.5);
    ASSERT_EQ(system.particleCount(), 1);
    const ParticleSystem::Particle& particle = system.Particles().front();
    // Read from the particle because whole frames need not add up to exactly 0.5 s. With a life of
    // one second, age and share of life are the same number; at 0.5 the size is 2 * 0.5 = 1 and
    // alpha 0.5.
    const float age = particle.age;
    EXPECT_NEAR(system.CurrentSize(particle), 2.0f * (1.0f - age), 1e-4f);
    EXPECT_NEAR(system.CurrentColor(particle).a, 1.0f - age, 1e-4f);
    // The curve multiplies the start colour: its green stays 1, so the 0.5 is kept.
    EXPECT_NEAR(system.CurrentColor(particle).g, 0.5f, 1e-4f);
}

TEST_F(RenderParticlesTest, ShapesAimWhereTheySay) {
    struct Case {
        const char* name;
        ParticleShape shape;
        float angle;
    } cases[] = {{"hemisphere", ParticleShape::Hemisphere, 0.0f},
                 {"straight cone", ParticleShape::Cone, 0.0f},
                 {"sphere", ParticleShape::Sphere, 0.0f}};
    for (const Case& c : cases) {
        ParticleSystem& system = Make(c.name);
        system.shape = c.shape;
        system.angle = c.angle;
        system.radius = 2.0f;
        system.startSpeed = {3.0f, 3.0f};
        // No frame follows, so positions and velocities are the ones given at birth, and 200
        // samples make it practically certain that a full sphere sends some downward.
        system.Emit(200);
        bool downward = false;
        for (const auto& particle : system.Particles()) {
            EXPECT_LE(glm::length(particle.position), 2.0f + 1e-4f) << c.name;
            EXPECT_NEAR(glm::length(particle.velocity), 3.0f, 1e-3f) << c.name;
            if (particle.velocity.y < -0.1f) downward = true;
            if (c.shape == ParticleShape::Cone) {
                // At angle 0 the cone is a straight column: the whole speed points up and every
                // particle starts on the flat base.
                EXPECT_NEAR(particle.velocity.y, 3.0f, 1e-3f) << c.name;
                EXPECT_NEAR(particle.position.y, 0.0f, 1e-5f) << c.name;
            }
        }
        // Works both ways: the sphere must send particles down, and the other two must not.
        EXPECT_EQ(downward, c.shape == ParticleShape::Sphere) << c.name;
    }
}

TEST_F(RenderParticlesTest, GravityAndDragShapeTheFlight) {
    ParticleSystem& falling = Make("Falling");
    falling.gravityModifier = 1.0f;
    falling.startSpeed = {0.0f, 0.0f};
    ParticleSystem& slowed = Make("Slowed");
    slowed.drag = 2.0f;
    slowed.shape = ParticleShape::Cone;
    // With a straight cone the full speed of 10 lies along y, so velocity.y alone shows the loss
    // to drag.
    slowed.angle = 0.0f;
    slowed.startSpeed = {10.0f, 10.0f};
    falling.Emit(1);
    slowed.Emit(1);
    StepSeconds(0.5);
    EXPECT_LT(falling.Particles().front().velocity.y, -1.0f);
    EXPECT_LT(falling.Particles().front().position.y, -0.2f);
    EXPECT_LT(slowed.Particles().front().velocity.y, 10.0f * 0.5f);
}

TEST_F(RenderParticlesTest, ScalingTheObjectScalesTheParticles) {
    ParticleSystem& system = Make();
    system.startSize = {1.0f, 1.0f};
    // Set before Emit, because the size read below already contains the scale: 1 * 2.5.
    system.transform().SetLocalScale(Vector3(2.5f));
    system.Emit(3);
    for (const auto& particle : system.Particles()) EXPECT_FLOAT_EQ(particle.size, 2.5f);
}

TEST_F(RenderParticlesTest, MaxParticlesCapsTheCount) {
    ParticleSystem& system = Make();
    system.maxParticles = 40;
    system.Emit(100);
    // The request is cut at the limit; the other 60 are dropped without an error.
    EXPECT_EQ(system.particleCount(), 40);
}

}  // namespace
