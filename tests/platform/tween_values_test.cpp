/*
 * Checks the values tweens write to fields, transforms and captured variables, and the frames on
 * which their callbacks run. A test starts a tween, moves engine time on with StepSeconds or
 * StepFrames, then compares the result with one worked out by hand. The expected frame numbers
 * rest on a fixed step of 60 frames a second, so 0.5 s is 30 frames. Apart from the first test,
 * the returned handle is dropped at once, and the tween runs on without it.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

class Gauge : public Component {
public:
    float value = 0.0f;
};

/// Starts a delayed call and a routine wait of the same length in one Update.
class Scheduler : public Component {
public:
    // Well after the first frame, so the two ways of counting give different results: 0.5 s from
    // the start of the run ends on frame 30, from this frame on frame 40.
    uint64_t startFrame = 10;
    uint64_t callFrame = 0;
    uint64_t waitFrame = 0;
    // Begins at −1, which a tween from 0 to 1 can't produce, so the 0 expected later also proves
    // that LateUpdate ran on the start frame.
    float tweenedAtStart = -1.0f;
    float value = 0.0f;

    void Update() override {
        // Lets the timers start on one frame only; a second set would overwrite the recorded
        // frames.
        if (Time::frameCount() != startFrame) return;
        Tween::DelayedCall(0.5f, [this] { callFrame = Time::frameCount(); }, this);
        Tween::To(*this, &Scheduler::value, 1.0f, 0.5f);
        StartRoutine(WaitThenRecord());
    }
    void LateUpdate() override {
        if (Time::frameCount() == startFrame) tweenedAtStart = value;
    }
    Routine WaitThenRecord() {
        co_await Wait(0.5);
        waitFrame = Time::frameCount();
    }
};

class TweenValuesTest : public testsupport::EngineTest {
protected:
    Transform& MakeTransform(const char* name = "animated") { return Scene().CreateObject(name).transform(); }
    Gauge& MakeGauge() { return *Scene().CreateObject("gauge").AddComponent<Gauge>(); }
};

TEST_F(TweenValuesTest, DefaultEaseIsOutQuadAndTheTweenEndsOnItsValueWithOneCompletion) {
    Gauge& gauge = MakeGauge();
    int completions = 0;
    Tween tween = Tween::To(gauge, &Gauge::value, 10.0f, 1.0f).OnComplete([&] { ++completions; });

    StepSeconds(0.5);
    EXPECT_NEAR(gauge.value, 7.5f, 1e-3f);  // out-quad at half time: 1 - 0.5²
    EXPECT_TRUE(tween.IsActive());
    // Three quarters through, out-quad gives 1 − 0.25² = 0.9375 of the way, so 9.375.
    StepSeconds(0.25);
    EXPECT_NEAR(gauge.value, 10.0f * (1.0f - 0.0625f), 1e-3f);
    StepSeconds(0.25);
    // Exact comparison: the last step has to write the end value itself, not a rounded result of
    // the ease.
    EXPECT_EQ(gauge.value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // Ten more frames show that the completion isn't repeated and that the finished tween has left
    // the manager.
    StepFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Engine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenValuesTest, BackAndForthWithoutEndNeverCompletes) {
    Transform& circle = MakeTransform();
    bool completed = false;
    Tween::Scale(circle, 2.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .OnComplete([&] { completed = true; });

    // Each loop lasts 0.5 s, and odd-numbered loops, counted from 0, run back. At 0.75 s loop 1 is
    // half done, so the scale is 2 − 0.5 = 1.5; at 10.25 s loop 20 is half done going forward, 1.5
    // again.
    const struct {
        double at;
        float scale;
    } expected[] = {{0.25, 1.5f}, {0.5, 2.0f}, {0.75, 1.5f}, {1.0, 1.0f}, {1.25, 1.5f}, {10.25, 1.5f}};
    double now = 0.0;
    for (const auto& e : expected) {
        // StepSeconds takes a duration, so the absolute times of the table are turned into
        // differences.
        StepSeconds(e.at - now);
        now = e.at;
        EXPECT_NEAR(circle.LocalScale().x, e.scale, 1e-3f) << "at " << e.at;
        // A single number as the end value has to scale the axes alike.
        EXPECT_EQ(circle.LocalScale().x, circle.LocalScale().z);
    }
    EXPECT_FALSE(completed);
    EXPECT_EQ(Engine().Tweens().ActiveCount(), 1u);
}

// In-quad is lopsided, so it tells a mirrored ease from one restarted on the way back: at 1.75 s
// the mirrored value is 0.25² = 0.0625, while a restarted ease would give 1 − 0.75² = 0.4375.
TEST_F(TweenValuesTest, YoyoPlaysTheEaseBackwardsOnTheWayBack) {
    Gauge& gauge = MakeGauge();
    Tween::To(gauge, &Gauge::value, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    StepSeconds(0.25);
    EXPECT_NEAR(gauge.value, 0.0625f, 1e-3f);
    StepSeconds(1.5);  // 0.75 s into the way back mirrors 0.25 s
    EXPECT_NEAR(gauge.value, 0.0625f, 1e-3f);
    StepSeconds(0.25);
    EXPECT_EQ(gauge.value, 0.0f);  // an even number of yoyo loops ends at the start
}

TEST_F(TweenValuesTest, LoopTypes) {
    struct Case {
        const char* name;
        LoopType type;
        float afterOneAndAHalfLoops;
        float atTheEnd;
    };
    // The three loops take 1.5 s, so 0.75 s is one and a half loops. Incremental starts its second
    // loop from 1 and is at 1.5 there; yoyo ends at 1 because its third loop runs forward.
    const Case cases[] = {
        {"restart", LoopType::Restart, 0.5f, 1.0f},
        {"yoyo", LoopType::Yoyo, 0.5f, 1.0f},
        {"incremental loops add up", LoopType::Incremental, 1.5f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new transform for each case, since the one before has been moved and would change the
        // start value.
        Transform& barrel = MakeTransform(c.name);
        Tween::LocalMoveX(barrel, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3, c.type);
        StepSeconds(0.75);
        EXPECT_NEAR(barrel.LocalPosition().x, c.afterOneAndAHalfLoops, 1e-3f);
        StepSeconds(0.75);
        EXPECT_NEAR(barrel.LocalPosition().x, c.atTheEnd, 1e-5f);
        EXPECT_EQ(barrel.LocalPosition().y, 0.0f);
    }
}

TEST_F(TweenValuesTest, RelativeEndValueIsAnOffsetFromWhereTheTweenStarts) {
    Transform& label = MakeTransform();
    label.SetLocalPosition({1, 2, 3});
    Tween::LocalMoveY(label, 1.5f, 0.5f).SetRelative();
    StepSeconds(0.5);
    // 2 + 1.5 = 3.5 on y, while x and z have to keep the values set before the tween.
    EXPECT_EQ(label.LocalPosition(), Vector3(1, 3.5f, 3));
}

TEST_F(TweenValuesTest, DelayedTweenReadsItsStartValueWhenTheDelayIsOver) {
    Transform& box = MakeTransform();
    Tween::Scale(box, 0.0f, 0.5f).SetDelay(1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    box.SetLocalScale(Vector3(4.0f));  // changed during the delay
    StepSeconds(0.5);
    // The delay has just ended and no tween time has passed, so the scale set during the delay
    // must still stand.
    EXPECT_NEAR(box.LocalScale().x, 4.0f, 1e-4f);
    StepSeconds(0.25);
    // Half of the way from 4 to 0. A start value read at creation, when the scale was 1, would
    // give 0.5 here.
    EXPECT_NEAR(box.LocalScale().x, 2.0f, 1e-3f);
    StepSeconds(0.25);
    EXPECT_EQ(box.LocalScale().x, 0.0f);
}

TEST_F(TweenValuesTest, DelayedCallRunsOnTheFirstFrameAtOrAfterItsTime) {
    std::vector<uint64_t> frames;
    Tween::DelayedCall(0.5f, [&] { frames.push_back(Time::frameCount()); });
    StepSeconds(1.0);
    EXPECT_EQ(frames, std::vector<uint64_t>{30});
}

TEST_F(TweenValuesTest, ATweenMadeDuringAFrameCountsItsTimeFromThatFrameAsARoutineDoes) {
    Scheduler& scheduler = *Scene().CreateObject("scheduler").AddComponent<Scheduler>();
    StepSeconds(1.0);
    EXPECT_EQ(scheduler.tweenedAtStart, 0.0f);  // started in its frame, not yet moved
    // Frame 10 plus 30 frames. Time counted from the previous frame would end on 39, and the call
    // and the routine have to agree.
    EXPECT_EQ(scheduler.waitFrame, 40u);
    EXPECT_EQ(scheduler.callFrame, 40u);
    EXPECT_EQ(scheduler.value, 1.0f);
}

TEST_F(TweenValuesTest, ChainedCompletionsTakeTheSumOfTheirDurations) {
    // The recoil of the gun: out by 0.25 over 0.25 s, then back over 0.25 s.
    Transform& barrel = MakeTransform();
    // Starts away from the origin, so that a return to zero instead of to the rest position would
    // fail.
    barrel.SetLocalPosition({2, 0, 0});
    const Vector3 rest = barrel.LocalPosition();
    uint64_t backAt = 0;
    // The rest position is captured by value, the barrel and the frame counter by reference; these
    // locals outlive the callbacks because the frames are stepped inside this test.
    Tween::LocalMoveX(barrel, rest.x + 0.25f, 0.25f).OnComplete([&barrel, rest, &backAt] {
        Tween::LocalMove(barrel, rest, 0.25f).OnComplete([&backAt] { backAt = Time::frameCount(); });
    });
    StepFrames(15);
    EXPECT_NEAR(barrel.LocalPosition().x, 2.25f, 1e-6f);
    StepFrames(15);
    // 15 frames out and 15 back. A second tween that lost a frame by starting inside the callback
    // would finish on 31.
    EXPECT_EQ(backAt, 30u);
    EXPECT_EQ(barrel.LocalPosition(), rest);
}

TEST_F(TweenValuesTest, LocalRotationTakesTheShortWayUnlessAskedToGoBeyond360) {
    Transform& shortWay = MakeTransform("fast");
    Transform& longWay = MakeTransform("beyond");
    Tween::LocalRotate(shortWay, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    Tween::LocalRotate(longWay, {0, 270, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    StepSeconds(0.5);
    EXPECT_NEAR(shortWay.LocalEulerAngles().y, 315.0f, 0.05f);  // −45: a quarter turn back
    EXPECT_NEAR(longWay.LocalEulerAngles().y, 135.0f, 0.05f);   // three quarters forward
    StepSeconds(0.5);
    EXPECT_NEAR(shortWay.LocalEulerAngles().y, 270.0f, 0.05f);
    EXPECT_NEAR(longWay.LocalEulerAngles().y, 270.0f, 0.05f);
}

// The end value is a world rotation: under a parent turned by 90° about y, a world angle of 0
// needs a local one of −90°, read back as 270°.
TEST_F(TweenValuesTest, WorldRotationOfAChildTurnsItsWorldPose) {
    Transform& parent = MakeTransform("parent");
    parent.SetLocalEulerAngles({0, 90, 0});
    Transform& child = Scene().CreateObject("child", &parent).transform();
    Tween::Rotate(child, {0, 0, 0}, 0.5f);
    StepSeconds(0.5);
    EXPECT_LT(Quat::Angle(child.Rotation(), Quat::identity), 0.01f);
    EXPECT_NEAR(child.LocalEulerAngles().y, 270.0f, 0.05f);
}

TEST_F(TweenValuesTest, EndlessIncrementalSpinTurnsAtASteadyRate) {
    // A rotor: a full turn about the local vertical axis every second.
    Transform& rotor = MakeTransform();
    Tween::LocalRotate(rotor, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360)
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear);
    StepSeconds(0.25);
    EXPECT_NEAR(rotor.LocalEulerAngles().y, 90.0f, 0.05f);
    StepSeconds(1.0);
    EXPECT_NEAR(rotor.LocalEulerAngles().y, 90.0f, 0.05f);
    // 101.5 s in all, so 101 full turns and a half. The tolerance is as tight as after the first
    // quarter, which leaves no room for error building up over the loops.
    StepSeconds(100.25);
    EXPECT_NEAR(rotor.LocalEulerAngles().y, 180.0f, 0.05f);
}

TEST_F(TweenValuesTest, ColourAndVectorTweensThroughGetterAndSetter) {
    Gauge& owner = MakeGauge();
    Color colour = Colors::white;
    Vector2 anchor{0, 0};
    // The getter returns a Color and the setter takes a Vector4, so the setter's assignment
    // converts each step back to a colour.
    Tween::To(owner, [&] { return colour; }, [&](Vector4 c) { colour = c; },
              Colors::FromBytes(250, 160, 20, 50), 1.5f)
        .SetEase(Ease::Linear);
    Tween::To(owner, [&] { return anchor; }, [&](Vector2 a) { anchor = a; }, Vector2(0.5f, 1.0f), 0.5f);
    StepSeconds(0.75);
    // Half of 1.5 s with a linear ease is the midpoint between white and the target: alpha goes
    // from 1 towards 50 / 255, so about 0.598.
    EXPECT_NEAR(colour.r, 1.0f + (250.0f / 255.0f - 1.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(colour.a, 1.0f + (50.0f / 255.0f - 1.0f) * 0.5f, 1e-3f);
    // This tween ended at 0.5 s, so its default ease plays no part and the end value is compared
    // exactly.
    EXPECT_EQ(anchor, Vector2(0.5f, 1.0f));
}

}  // namespace
