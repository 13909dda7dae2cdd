/*
 * Drives MovementController along a road of three points and checks distance, position and heading
 * as the game state changes. Each test makes its movers with Mover, steps time and compares the
 * result with the road's own path queries, so the expected values follow the path's real shape.
 * The game state is shared by all movers in a scene, and setting it is how a test starts play or
 * ends it. Variants cover waiting movers, drones, groups of soldiers, and movers that are stopped,
 * dead or without a path.
 */
#include <gtest/gtest.h>

#include "enemies/crowd_controller.h"
#include "enemies/destructible_controller.h"
#include "enemies/movement_controller.h"
#include "enemies/soldier_controller.h"
#include "platform/transform.h"
#include "tests/weapons/drive_test_scene.h"

namespace {

using namespace drivetest;

/// Movers on a 100-unit road north (+z) that climbs 10 units, then turns east.
class MovementControllerTest : public DriveSceneTest {
protected:
    MovementControllerTest() { road = &MakePath({{0, 0, 0}, {0, 10, 100}, {50, 10, 100}}); }

    // The defaults are set first and setUp runs last, still inside the build scope. A test can
    // therefore override the speed or path, or add further components, before the scope closes.
    // The start position matters only where the mover does not begin on the path.
    MovementController& Mover(const std::function<void(MovementController&)>& setUp = {},
                              const Vector3& start = Vec3::zero) {
        Scene::BuildScope scope(Scene());
        GameObject& object = Scene().CreateObject("mover");
        object.transform().SetPosition(start);
        auto* mover = object.AddComponent<MovementController>();
        mover->pathCreator = road;
        mover->speed = 10.0f;
        mover->speedRotation = 1.0f;
        if (setUp) setUp(*mover);
        return *mover;
    }
    float Length() const { return road->path().Length(); }

    PathCreator* road = nullptr;
};

TEST_F(MovementControllerTest, AMoverWithoutWaitStartMovesBehindTheMenuFollowingThePathExactly) {
    MovementController& mover = Mover();
    StepSeconds(2.0);
    ASSERT_EQ(DataState::GameState, GameState::MAIN_MENU);
    // The expected point is taken from the mover's own distance, so the position can be held to a
    // tight tolerance, while the distance itself is checked loosely: 10 units a second for 2
    // seconds is 20, give or take a few frames.
    const Vector3 expected = road->path().GetPointAtDistance(mover.GetDistanceTravelled());
    EXPECT_NEAR(mover.GetDistanceTravelled(), 20.0f, 0.3f);
    EXPECT_LT(Vec3::Distance(mover.transform().Position(), expected), 1e-4f);
    EXPECT_GT(mover.transform().Position().y, 1.5f);  // heights included: it climbs with the road
    EXPECT_GT(glm::dot(mover.transform().Forward(), Vec3::Normalize(Vector3{0, 10, 100})), 0.999f);
}

TEST_F(MovementControllerTest, AWaitingMoverStartsWithPlayAndNeverWaitsAgain) {
    // The start lies below the road, which is about 3 units high at z = 30. While waiting, the
    // mover must already have taken the distance of the nearest point on the path as its own.
    MovementController& mover =
        Mover([](MovementController& m) { m.waitStart = true; }, {0, 0, 30});
    StepSeconds(1.0);
    EXPECT_FALSE(mover._canMove);
    EXPECT_NEAR(mover.GetDistanceTravelled(), road->path().GetClosestDistanceAlongPath({0, 0, 30}),
                1e-3f);
    const float waited = mover.GetDistanceTravelled();
    DataState::GameState = GameState::IN_GAME;
    StepSeconds(1.0);
    EXPECT_NEAR(mover.GetDistanceTravelled() - waited, 10.0f, 0.3f);
    // Leaving IN_GAME must not halt a mover that has started. The second second adds another 10
    // units, so the total since the wait is 20, and waitStart has been cleared.
    DataState::GameState = GameState::IS_CHANGING_SPOT;
    StepSeconds(1.0);
    EXPECT_NEAR(mover.GetDistanceTravelled() - waited, 20.0f, 0.3f);
    EXPECT_FALSE(mover.waitStart);
}

TEST_F(MovementControllerTest, PastThePathsEndItGoesOnFromTheStart) {
    MovementController& mover = Mover();
    // The time is that of the full length plus one second, which puts the mover about 10 units
    // past the end. Its distance keeps growing instead of wrapping, so the length is subtracted
    // below to find the matching point near the start.
    StepSeconds(double(Length()) / 10.0 + 1.0);
    EXPECT_GT(mover.GetDistanceTravelled(), Length());
    EXPECT_LT(
        Vec3::Distance(mover.transform().Position(),
                       road->path().GetPointAtDistance(mover.GetDistanceTravelled() - Length())),
        1e-3f);
    EXPECT_LT(mover.transform().Position().z, 15.0f);  // back near the start
}

TEST_F(MovementControllerTest, DronesKeepTheirHeadingDuringPlayAndNonTurnersNeverTurn) {
    MovementController& drone = Mover([](MovementController& m) { m.isDrone = true; });
    MovementController& still = Mover([](MovementController& m) { m.speedRotation = 0.0f; });
    // A heading of 200 degrees points far away from the road's direction, so any turn towards the
    // path would show. Both movers get it after they are built and before play starts.
    const Quaternion aimed = Quat::Euler(0.0f, 200.0f, 0.0f);
    drone.transform().SetRotation(aimed);
    still.transform().SetRotation(aimed);
    DataState::GameState = GameState::IN_GAME;
    StepSeconds(1.0);
    EXPECT_LT(Quat::Angle(drone.transform().Rotation(), aimed), 1e-3f);
    EXPECT_GT(drone.GetDistanceTravelled(), 5.0f);
    // Outside IN_GAME a drone faces along the path again, and one frame is enough for it to do so.
    // The mover with a rotation speed of 0 keeps its heading in this state as well.
    DataState::GameState = GameState::IS_WINNING;
    StepFrames(1);
    EXPECT_GT(glm::dot(drone.transform().Forward(), Vec3::Normalize(Vector3{0, 10, 100})), 0.999f);
    EXPECT_LT(Quat::Angle(still.transform().Rotation(), aimed), 1e-3f);
}

TEST_F(MovementControllerTest, AGroupOfSoldiersTurnsItsSoldiersGraduallyNotItself) {
    Transform* soldier = nullptr;
    // The soldier is created inside setUp, as a child of the mover and before CrowdController is
    // added, so it is already there when the scope closes.
    MovementController& group = Mover([&](MovementController& m) {
        GameObject& man = Scene().CreateObject("soldier", &m.transform());
        man.AddComponent<SoldierController>();
        man.transform().SetRotation(Quat::Euler(0.0f, 180.0f, 0.0f));  // facing back down the road
        soldier = &man.transform();
        m.gameObject().AddComponent<CrowdController>();
    });
    const Vector3 ahead = Vec3::Normalize(Vector3{0, 10, 100});
    const Quaternion start = group.transform().Rotation();
    StepSeconds(0.5);
    EXPECT_LT(Quat::Angle(group.transform().Rotation(), start), 1e-3f);
    EXPECT_GT(group.GetDistanceTravelled(), 2.0f);
    const float turned = glm::dot(soldier->Forward(), ahead);
    EXPECT_GT(turned, -0.999f);  // on its way round
    EXPECT_LT(turned, 0.9f);     // but not there at once
    // At 10 units a second the 6.5 seconds in all cover about 65 units, short of the bend at z =
    // 100, so `ahead` is still the road's direction when the soldier has finished turning.
    StepSeconds(6.0);
    EXPECT_GT(glm::dot(soldier->Forward(), ahead), 0.99f);
}

TEST_F(MovementControllerTest, StoppedMoversAndMoversWithoutAPathStandStill) {
    MovementController& stopped = Mover();
    MovementController& dead =
        Mover([](MovementController& m) { m.gameObject().AddComponent<DestructibleController>(); });
    MovementController& lost =
        Mover([](MovementController& m) { m.pathCreator = nullptr; }, {5, 0, 5});
    // The movers run for half a second first, so that standing still afterwards is the result of
    // StopMove and Die, and not of never having started.
    StepSeconds(0.5);
    stopped.StopMove();
    dead.GetComponent<DestructibleController>()->Die(false);
    const float stoppedAt = stopped.GetDistanceTravelled();
    const Vector3 deadAt = dead.transform().Position();
    StepSeconds(1.0);
    EXPECT_EQ(stopped.GetDistanceTravelled(), stoppedAt);
    EXPECT_EQ(dead.transform().Position(), deadAt);
    EXPECT_EQ(lost.transform().Position(), Vector3(5, 0, 5));
}

}  // namespace
