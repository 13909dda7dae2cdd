/*
 * Tests the Animator on clips and a state machine written as JSON to a temporary content folder
 * and loaded through Resources. The content is made first, then an engine is started on that
 * folder, and a person with two bones is built whose names match the tracks. The tests set
 * triggers, step frames and read the result back from the bones' local transforms. As 15 frames
 * make a quarter of a second, they work out fade progress and clip time from the number of frames
 * stepped.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

/// A content folder of its own, made before the engine that serves it.
class AnimationContent {
protected:
    // The two clips differ in the arm's angle, 0° against 60° about x, so that angle shows how far
    // a fade has come. Walk also has a track for "Body/Tail", a bone the person lacks, which must
    // do no harm. The Broken controller names a Run clip that is never written.
    AnimationContent() {
        Write(
            "Animations/Test/Idle.anim.json",
            R"({"length": 1, "tracks": [{"bone": "Body/Arm", "rotation": [[0, 0, 0, 0], [1, 0, 0, 0]]}]})");
        Write("Animations/Test/Walk.anim.json",
              R"({"length": 1, "tracks": [
                   {"bone": "Body/Arm", "rotation": [[0, 60, 0, 0], [1, 60, 0, 0]]},
                   {"bone": "Body", "position": [[0, 0, 1, 0], [0.5, 0, 2, 0], [1, 0, 1, 0]]},
                   {"bone": "Body/Tail", "position": [[0, 0, 0, 0]]}]})");
        // "*" matches any current state, Walk included. The way back to Idle exists from Walk
        // alone and has no fade.
        Write("Animations/Test/Person.controller.json",
              R"({"defaultState": "Idle",
                  "states": [{"name": "Idle", "clip": "Animations/Test/Idle"},
                             {"name": "Walk", "clip": "Animations/Test/Walk", "speed": 2}],
                  "transitions": [{"from": "*", "to": "Walk", "trigger": "Walk", "duration": 0.5},
                                  {"from": "Walk", "to": "Idle", "trigger": "Idle", "duration": 0}]})");
        Write("Animations/Test/Broken.controller.json",
              R"({"states": [{"name": "Run", "clip": "Animations/Test/Run"}]})");
    }
    void Write(const std::string& path, const std::string& text) {
        const auto file = _content.Path() / "resources" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    EngineOptions Options() const {
        EngineOptions options;
        options.headless = true;
        options.seed = 1;
        options.contentDir = _content.Path();
        return options;
    }

    testsupport::TempDir _content;
};

// The order of the bases matters: AnimationContent is built first, so Options() can hand its
// folder to the engine, and it is destroyed last, after the engine has gone.
class AnimatorTest : protected AnimationContent, public testsupport::EngineTest {
protected:
    AnimatorTest() : testsupport::EngineTest(Options()) {
        GameObject& person = Scene().CreateObject("Person");
        // Tracks name bones by their path below the object that has the Animator, so "Body/Arm"
        // leaves out "Person".
        _body = &Scene().CreateObject("Body", &person.transform()).transform();
        _arm = &Scene().CreateObject("Arm", _body).transform();
        _animator = person.AddComponent<Animator>();
        _animator->controller = Resources::Load<AnimatorController>("Animations/Test/Person");
    }
    // Runs before either base is torn down, so the engine and the content folder still exist here.
    ~AnimatorTest() override { Resources::CacheFor({}); }

    float ArmAngle() const { return Quat::ToEuler(_arm->LocalRotation()).x; }

    Transform* _body = nullptr;
    Transform* _arm = nullptr;
    Animator* _animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndCrossFadesOnATrigger) {
    ASSERT_TRUE(_animator->controller);
    StepFrames(1);
    EXPECT_EQ(_animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3f);

    _animator->SetTrigger("Walk");
    StepFrames(15);  // 0.25 s into a 0.5 s fade
    EXPECT_EQ(_animator->CurrentStateName(), "Walk");
    EXPECT_TRUE(_animator->IsInTransition());
    // Taking the transition uses up the trigger at once, not at the end of the fade.
    EXPECT_FALSE(_animator->IsTriggerSet("Walk"));
    EXPECT_GT(ArmAngle(), 20.0f);
    EXPECT_LT(ArmAngle(), 45.0f);

    StepFrames(30);
    // 45 frames have passed, 0.75 s, which is beyond the 0.5 s fade. StateTime counts on past the
    // clip's length, so it reads 1.5 while the pose comes from 0.5, where the body is at its
    // highest, y = 2.
    EXPECT_FALSE(_animator->IsInTransition());
    EXPECT_NEAR(ArmAngle(), 60.0f, 1e-3f);
    // The walk plays at twice its clip's rate: 0.75 s in is 1.5 s of the clip, wrapped to 0.5.
    EXPECT_NEAR(_animator->StateTime(), 1.5f, 1e-3f);
    EXPECT_NEAR(_body->LocalPosition().y, 2.0f, 0.1f);
}

// A trigger with no matching transition stays set instead of being dropped. It fires as soon as a
// state that accepts it is reached, here one frame into the fade to Walk, so a running fade does
// not hold it back.
TEST_F(AnimatorTest, ATriggerWaitsForATransitionFromTheCurrentState) {
    _animator->SetTrigger("Idle");  // before the first frame, in Idle: no transition Idle → Idle
    StepFrames(2);
    EXPECT_EQ(_animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(_animator->IsTriggerSet("Idle"));
    _animator->SetTrigger("Walk");
    StepFrames(1);
    EXPECT_EQ(_animator->CurrentStateName(), "Walk");
    StepFrames(1);  // the waiting Idle is taken from Walk, with no fade
    EXPECT_EQ(_animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3f);
}

// "*" also matches Walk itself. The trigger must be used up, or it would fire later, but the
// state's time has to run on.
TEST_F(AnimatorTest, ATriggerToTheStateAlreadyPlayingIsSpentWithoutARestart) {
    _animator->SetTrigger("Walk");
    StepFrames(30);
    const float time = _animator->StateTime();
    _animator->SetTrigger("Walk");
    StepFrames(1);
    EXPECT_FALSE(_animator->IsTriggerSet("Walk"));
    EXPECT_GT(_animator->StateTime(), time);
}

// 40 frames outlast the fade, so Walk would be moving both bones if the animator still ran. The
// body is compared exactly, because nothing may write to it.
TEST_F(AnimatorTest, ADisabledAnimatorLeavesTheBonesWhereTheyAre) {
    _animator->SetTrigger("Walk");
    StepFrames(40);
    _animator->SetEnabled(false);
    _arm->SetLocalRotation(Quat::Euler(0.0f, 0.0f, 30.0f));  // physics takes the limb
    const Vector3 body = _body->LocalPosition();
    StepFrames(20);
    EXPECT_NEAR(Quat::ToEuler(_arm->LocalRotation()).z, 30.0f, 1e-3f);
    EXPECT_EQ(_body->LocalPosition(), body);
}

TEST_F(AnimatorTest, AControllerWhoseClipIsMissingFailsToLoadNamingIt) {
    std::string logged;
    // The sink refers to a local string, so the previous sink is put back before the test returns.
    // The check in between is an EXPECT because a failed ASSERT would return early and skip that.
    const Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { logged += line; });
    EXPECT_EQ(Resources::Load<AnimatorController>("Animations/Test/Broken"), nullptr);
    Log::SetSink(previous);
    EXPECT_NE(logged.find("resources/Animations/Test/Broken.controller.json"), std::string::npos)
        << logged;
    EXPECT_NE(logged.find("Animations/Test/Run"), std::string::npos) << logged;
}

}  // namespace
