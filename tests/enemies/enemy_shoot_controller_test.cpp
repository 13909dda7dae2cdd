/*
 * Tests when an enemy gun fires, what it fires and whom its fire spares. Shots are detected from
 * outside, by counting the rockets or shells in the scene after each frame. The gun waits for its
 * delay once a target is in range, and the fire rate then limits how soon another attempt may
 * pass. A simple reference component, which starts a routine on each frame of play, runs beside
 * the gun to give the expected frames. Setting the game state to IN_GAME starts the timing, so the
 * tests adjust the gun before that.
 */
#include <vector>

#include <gtest/gtest.h>

#include "enemies/auto_bullet_controller.h"
#include "enemies/destructible_controller.h"
#include "enemies/enemy_shoot_controller.h"
#include "enemies/target_to_kill.h"
#include "tests/enemies/hostile_scene.h"
#include "weapons/bullet_controller.h"
#include "weapons/canon_controller.h"

namespace {

using namespace hostiletest;

/// The gun's timing as first designed: one routine per in-range frame, each
/// making its attempt `delay` seconds later. Records the frames of the attempts that pass.
class ReferenceTimingForGunTest : public Component {
public:
    float delay = 0.0f;
    float fireRate = 0.0f;
    std::vector<uint64_t> passed;

    void Update() override {
        // The state is checked only when an attempt is scheduled, not when it comes due. Attempts
        // already waiting therefore still run after play has stopped.
        if (DataState::IsPlaying()) StartRoutine(Attempt(delay));
    }

private:
    Routine Attempt(float wait) {
        co_await Wait(wait);
        const float now = Time::time();
        // The comparison is strict, so a gap equal to the fire rate does not pass. At a rate of 0
        // one attempt can pass at a given time, since 0 > 0 fails, while at -1 each attempt
        // passes, since 0 > -1 holds.
        if (!(now - _period > fireRate)) co_return;
        passed.push_back(Time::frameCount());
        _period = now;
    }
    // Starting well in the past lets the first attempt through: at time 0.5 with a rate of 1, the
    // gap is 10.5.
    float _period = -10.0f;
};

/// A gun at the origin aiming at a target 50 units along +x, with a barrel whose muzzle
/// points the gun's way; the game is being played.
class EnemyShootControllerTest : public HostileSceneTest {
protected:
    EnemyShootControllerTest() {
        Scene::BuildScope scope(Scene());
        // The gun starts out facing +z with its target along +x, so a test can tell from its
        // direction whether it has turned.
        target = &Object("Target", {50.0f, 0.0f, 0.0f});
        GameObject& gunObject = Object("Gun", Vec3::zero);
        GameObject& barrel = Object("Barrel", Vec3::zero, &gunObject.transform());
        GameObject& muzzle = Object("Muzzle", {0.0f, 0.0f, 2.0f}, &barrel.transform());
        muzzle.transform().SetLocalRotation(
            Quat::Euler(90.0f, 0.0f, 0.0f));  // its up along the gun's forward
        barrel.AddComponent<CanonController>()->shotPoint = &muzzle.transform();
        gun = gunObject.AddComponent<EnemyShootController>();
        gun->target = target;
        gun->radius = 100.0f;
        gun->delayShoot = 0.5f;
        gun->fireRateShoot = 1.0f;
        gun->isAutoShoot = true;
    }
    /// Game times of the frames in which new rockets appeared, over `seconds`.
    std::vector<double> ShotTimes(double seconds) {
        std::vector<double> times;
        // Rockets already in the scene are counted first, so they are not taken for new shots.
        size_t seen = Scene().FindObjectsOfType<AutoBulletController>().size();
        const double until = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < until) {
            StepFrames(1);
            const size_t now = Scene().FindObjectsOfType<AutoBulletController>().size();
            if (now > seen) times.push_back(Time::timeAsDouble());
            // The count is also followed downwards when rockets disappear, or the next new one
            // would go unnoticed. A frame adds one time at most, however many rockets appeared in
            // it.
            seen = now;
        }
        return times;
    }

    GameObject* target = nullptr;
    EnemyShootController* gun = nullptr;
};

TEST_F(EnemyShootControllerTest, OneRoutinePerGunMakesEveryAttemptOnTheFrameARoutinePerFrameWould) {
    struct Case {
        float delay;
        float fireRate;
    };
    // The cases cover a delay shorter than, equal to and longer than the fire rate, no waiting at
    // all, and a negative rate, which never holds an attempt back.
    for (const Case c : {Case{0.5f, 1.0f}, Case{0.0f, 0.0f}, Case{0.1f, 0.005f}, Case{0.3f, -1.0f},
                         Case{0.25f, 0.25f}}) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", fire rate " << c.fireRate);
        gun->delayShoot = c.delay;
        gun->fireRateShoot = c.fireRate;
        auto* reference = Object("Reference", Vec3::zero).AddComponent<ReferenceTimingForGunTest>();
        reference->delay = c.delay;
        reference->fireRate = c.fireRate;
        // Play begins only after the gun and the reference have the same settings, so both start
        // timing on the same frame.
        DataState::GameState = GameState::IN_GAME;
        std::vector<uint64_t> fired;
        size_t seen = Scene().FindObjectsOfType<AutoBulletController>().size();
        for (int frame = 0; frame < 90; ++frame) {
            if (frame == 60)
                DataState::GameState = GameState::MAIN_MENU;  // attempts already due still run
            StepFrames(1);
            const size_t now = Scene().FindObjectsOfType<AutoBulletController>().size();
            // Each new rocket adds its own entry, so two shots in one frame would differ from a
            // single one when compared with the reference.
            for (; seen < now; ++seen) fired.push_back(Time::frameCount());
            seen = now;
        }
        EXPECT_EQ(fired, reference->passed);
        // Two empty lists would also be equal, so this makes sure that the gun fired at all.
        EXPECT_FALSE(fired.empty());
        Destroy(&reference->gameObject());
        // Leftover rockets are removed so that they do not carry over into the next case.
        for (AutoBulletController* rocket : Scene().FindObjectsOfType<AutoBulletController>()) {
            Destroy(&rocket->gameObject());
        }
        StepSeconds(1.0);  // both cool down
    }
}

TEST_F(EnemyShootControllerTest, FirstShotAfterTheDelayThenAtMostOnePerFireRate) {
    DataState::GameState = GameState::IN_GAME;
    StepFrames(1);  // the first frame: the gun sees the target
    const double inRange = Time::timeAsDouble();
    // With a delay of 0.5 and a rate of 1, shots fall just after 0.5, 1.5 and 2.5 seconds. A
    // fourth would come after 3.5, outside the window.
    const std::vector<double> shots = ShotTimes(3.4);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_GE(shots[0] - inRange, 0.5 - 1e-6);
    EXPECT_LT(shots[0] - inRange, 0.5 + Time::kHeadlessFrameTime + 1e-6);
    for (size_t i = 1; i < shots.size(); ++i) {
        // The gap must exceed the fire rate and cannot equal it, and as attempts are made once a
        // frame, the shot comes at most one frame late.
        EXPECT_GT(shots[i] - shots[i - 1], 1.0);
        EXPECT_LT(shots[i] - shots[i - 1], 1.0 + Time::kHeadlessFrameTime + 1e-6);
    }
    ExpectDirection(gun->transform().Forward(), Vec3::right);  // turned toward the target
}

TEST_F(EnemyShootControllerTest, ARocketAtThePlayerFliesStraightForAQuarterSecondAndShowsNoBlast) {
    target->SetTag("Player");
    gun->delayShoot = 0.0f;
    DataState::GameState = GameState::IN_GAME;
    // The fire rate of 1 second keeps a second rocket from appearing in these frames.
    StepFrames(2);
    const std::vector<AutoBulletController*> rockets =
        Scene().FindObjectsOfType<AutoBulletController>();
    ASSERT_EQ(rockets.size(), 1u);
    AutoBulletController& rocket = *rockets[0];
    const double fired = Time::timeAsDouble();
    // The loop stops just short of a quarter of a second, while the rocket must still be without a
    // target. The two frames after it carry the time past that point.
    while (Time::timeAsDouble() - fired < 0.24) {
        EXPECT_EQ(rocket.GetTarget(), nullptr);
        StepFrames(1);
    }
    StepFrames(2);
    EXPECT_EQ(rocket.GetTarget(), target);
    rocket.GetExplosiveController()->Explode(rocket.transform().Position());
    for (Transform* root : Scene().RootTransforms()) {
        EXPECT_EQ(root->gameObject().Name().find("Explosion"), std::string::npos);
    }
}

TEST_F(EnemyShootControllerTest, ATargetExactlyAtTheRangeIsOutOfIt) {
    // The target stands exactly 50 units away, so only a strict comparison with the radius leaves
    // it out.
    gun->radius = 50.0f;
    DataState::GameState = GameState::IN_GAME;
    EXPECT_TRUE(ShotTimes(2.0).empty());
    ExpectDirection(gun->transform().Forward(), Vec3::forward);  // never turned
}

TEST_F(EnemyShootControllerTest, AttemptsScheduledInPlayStillComeDueAfterItStops) {
    DataState::GameState = GameState::IN_GAME;
    // The attempts of these frames come due about half a second later, when play has already
    // stopped. The first one fires and the fire rate holds back the others, which leaves a single
    // shot.
    StepFrames(6);
    DataState::GameState = GameState::IS_LOSING;
    EXPECT_EQ(ShotTimes(1.0).size(), 1u);
    // Two more seconds are longer than the fire rate, so the gun would be ready again if an
    // attempt were still waiting.
    EXPECT_TRUE(ShotTimes(2.0).empty());  // nothing more was scheduled
}

TEST_F(EnemyShootControllerTest, ASilencedGunFiresNothing) {
    DataState::GameState = GameState::IN_GAME;
    // The gun has seen its target by now and has an attempt waiting, so StopShoot must silence
    // that one as well as later ones.
    StepFrames(1);
    gun->StopShoot();
    EXPECT_TRUE(ShotTimes(2.0).empty());
}

TEST_F(EnemyShootControllerTest, StraightShellsFlyAtTheTargetAt100WithoutGravity) {
    // With this off the gun fires BulletController shells in place of rockets, which is why
    // ShotTimes is not used here.
    gun->isAutoShoot = false;
    gun->delayShoot = 0.0f;
    DataState::GameState = GameState::IN_GAME;
    StepFrames(3);
    const std::vector<BulletController*> shells = Scene().FindObjectsOfType<BulletController>();
    ASSERT_EQ(shells.size(), 1u);
    BulletController& shell = *shells[0];
    EXPECT_FALSE(shell.isFromPlayer);
    EXPECT_TRUE(shell.isGravityFixed);
    EXPECT_FLOAT_EQ(shell.speed, 100.0f);
    EXPECT_FALSE(shell.GetRigidbody()->UseGravity());
    const Vector3 before = shell.transform().Position();
    StepFrames(6);
    const Vector3 moved = shell.transform().Position() - before;
    ExpectDirection(moved, Vec3::right);
    // The distance covered is speed times time. At 1/60 s a frame, six frames would give 10 units,
    // well short of the target at 50.
    EXPECT_NEAR(Vec3::Magnitude(moved), 100.0f * 6.0f * float(Time::kHeadlessFrameTime), 0.01f);
}

TEST_F(EnemyShootControllerTest, AGunSwitchedOffAndOnAgainKeepsItsTiming) {
    DataState::GameState = GameState::IN_GAME;
    StepFrames(1);
    gun->gameObject().SetActive(false);  // its pending attempts end with it
    EXPECT_TRUE(ShotTimes(1.0).empty());
    gun->gameObject().SetActive(true);
    // The gun sees its target anew on this frame, so the full delay of half a second is counted
    // from here.
    StepFrames(1);
    const double inRange = Time::timeAsDouble();
    const std::vector<double> shots = ShotTimes(0.6);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0] - inRange, 0.5, Time::kHeadlessFrameTime + 1e-6);
}

}  // namespace

TEST_F(EnemyShootControllerTest, FireLeavesItsOwnVehicleOtherTargetsAndItsCoverUnharmedAndLandsBeyond) {
    struct Case {
        const char* name;
        bool rockets;
    };
    for (const Case c : {Case{"rockets", true}, Case{"straight shells", false}}) {
        SCOPED_TRACE(c.name);
        // The gun's own hull encloses its muzzle; another target stands in the
        // line of fire and one beside where it lands, on the ground under its target.
        Rigidbody& hull = Body("Hull", Vec3::zero, "WarVehicle", true, {6.0f, 3.0f, 6.0f});
        hull.transform().SetParent(&gun->transform(), false);
        auto* own = gun->gameObject().AddComponent<DestructibleController>();
        // This helper hides the fixture's target of the same name. The gun itself still aims at
        // the fixture's object at x = 50.
        auto target = [&](const char* name, const Vector3& at) {
            Rigidbody& body = Body(name, at, "WarVehicle", true, {3.0f, 3.0f, 3.0f});
            body.gameObject().AddComponent<TargetToKill>();
            return body.gameObject().AddComponent<DestructibleController>();
        };
        DestructibleController* inTheWay = target("InTheWay", {25.0f, 0.0f, 0.0f});
        // This box covers z = 1.5 to 4.5, so it stands beside the line of fire but close to the
        // place where the shot lands.
        DestructibleController* nearBurst = target("NearBurst", {46.0f, 0.0f, 3.0f});
        // The box is 4 units thick and centred at x = 52, so its near face stands at x = 50,
        // exactly where the gun aims.
        Body("Ground", {52.0f, 0.0f, 0.0f}, "Ground", true, {4.0f, 20.0f, 20.0f});
        // The fragment is placed near the impact as evidence: if the blast sets it loose, the fire
        // got through to the ground.
        FragmentItem& marker = Fragment("Marker", {49.0f, 0.0f, -3.0f});
        FragmentItem& cover = Fragment("Cover", {12.0f, 0.0f, 0.0f});  // a wall piece in the line
        // The cover is stretched across the line of fire on y and z, so shots have to pass through
        // it rather than beside it.
        cover.gameObject().transform().SetLocalScale({1.0f, 4.0f, 4.0f});
        gun->isAutoShoot = c.rockets;
        gun->delayShoot = 0.0f;
        DataState::GameState = GameState::IN_GAME;
        StepSeconds(1.5);
        DataState::GameState = GameState::MAIN_MENU;
        EXPECT_FALSE(marker.isFrozen);  // the fire went off at the ground, beyond the targets
        EXPECT_TRUE(cover.isFrozen) << "the gun's fire brought down its own cover";
        for (const DestructibleController* spared : {own, inTheWay, nearBurst})
            EXPECT_FALSE(spared->IsDie()) << spared->gameObject().Name();
        for (GameObject* object : {&hull.gameObject(), &inTheWay->gameObject(),
                                   &nearBurst->gameObject(), &marker.gameObject(),
                                   &cover.gameObject()})
            Destroy(object);
        // Only the component is removed, because its object is the gun, which the next case uses
        // again.
        Destroy(own);
        StepSeconds(1.0);  // what is still flying lands
    }
}
