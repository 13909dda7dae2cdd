// Scenes a developer or the promotional recording opens on their own, without
// the loading flow that normally sets the world's gravity first: each carries
// the game's gravity itself, so what falls there falls as in the levels.

#include <gtest/gtest.h>

#include "core/constants.h"
#include "platform/physics/physics.h"
#include "platform/scene_manager.h"
#include "tests/support/engine_test.h"

namespace author {
namespace {

class SceneGravityTest : public testsupport::EngineTest {};

TEST_F(SceneGravityTest, ScenesOpenedOnTheirOwnFallAtTheGamesGravity) {
    for (const char* scene : {"MainSceneLevelVideo", "Demolition"}) {
        engine::Physics::SetGravity(engine::Vector3(0.0f, -9.81f, 0.0f));
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene)) << scene;
        StepFrames(1);
        EXPECT_EQ(engine::Physics::Gravity(), Assets::Scripts::Global::Constants::GRAVITY) << scene;
    }
}

}  // namespace
}  // namespace author
