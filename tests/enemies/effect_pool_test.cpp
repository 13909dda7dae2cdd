/*
 * Checks how effect copies are handed out, taken back and forgotten by the pool that each scene
 * shares. A copy counts as active while its particle systems run, then turns idle and inactive
 * until a later spawn takes it again. A copy placed under an anchor shares the anchor's fate, and
 * the pool must then drop it from both counts.
 */
#include <gtest/gtest.h>

#include "enemies/effect_pool.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/render/particle_system.h"
#include "tests/enemies/hostile_scene.h"

namespace {

using namespace hostiletest;

class EffectPoolTest : public HostileSceneTest {
protected:
    PrefabPtr blast = Resources::Load<Prefab>("Prefabs/ParticleSystem/BulletExplosion");
};

TEST_F(EffectPoolTest, ACopyPlaysUntilItsSystemsAreDoneAndIsThenReused) {
    ASSERT_TRUE(blast);
    EffectPool& pool = EffectPool::Of(Scene());
    EXPECT_EQ(&EffectPool::Of(Scene()), &pool);  // one per scene
    GameObject& first = pool.Spawn(blast, {5.0f, 0.0f, 0.0f});
    // Changing the scale leaves a trace on this copy, which the pool has to undo on reuse by
    // restoring the prefab's own scale.
    first.transform().SetLocalScale(Vector3(2.0f));
    GameObject& second = pool.Spawn(blast, {-5.0f, 0.0f, 0.0f});
    EXPECT_NE(&first, &second);
    EXPECT_EQ(pool.ActiveCount(), 2);
    StepSeconds(5.0);
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_FALSE(first.ActiveSelf());

    GameObject& again = pool.Spawn(blast, {0.0f, 3.0f, 0.0f});
    // Either idle copy may come back, as the order of reuse is not part of what is checked.
    EXPECT_TRUE(&again == &first || &again == &second);
    EXPECT_TRUE(again.ActiveSelf());
    EXPECT_EQ(again.transform().Position(), Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(again.transform().LocalScale(), blast->Root().transform().LocalScale());
    StepFrames(2);
    EXPECT_GT(again.GetComponent<ParticleSystem>()->particleCount(), 0);  // playing from the start
}

TEST_F(EffectPoolTest, ACopyUnderAnAnchorGoesWithItWhenTheAnchorIsDestroyed) {
    EffectPool& pool = EffectPool::Of(Scene());
    GameObject& anchor = Object("anchor", {0.0f, 1.0f, 0.0f});
    GameObject& copy = pool.Spawn(blast, anchor.transform().Position(), &anchor.transform());
    EXPECT_EQ(copy.transform().Parent(), &anchor.transform());
    Destroy(&anchor);
    // Frames are stepped before the counts are read so that the destruction has been carried out.
    // A total of zero means that the lost copy is neither active nor waiting for reuse.
    StepFrames(2);
    EXPECT_EQ(pool.ActiveCount() + pool.IdleCount(), 0);
    pool.Spawn(blast, Vec3::zero);  // a fresh copy
    EXPECT_EQ(pool.ActiveCount(), 1);
}

}  // namespace
