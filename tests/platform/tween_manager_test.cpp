/*
 * Checks how tweens end: killed with or without completion, by target, all together, with their
 * target's destruction, or from inside a callback. Tween and Sequence are handles to entries in
 * the engine's tween manager, so a handle may outlive its tween and must then do nothing. The
 * tests start tweens, step part of the way, end them, and often step on to show that no late write
 * or second callback follows.
 */
#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Being a component, it gives a float tween a target whose destruction can end the tween.
class Truck : public Component {
public:
    float speed = 0.0f;
};

class TweenManagerTest : public testsupport::EngineTest {
protected:
    Truck& MakeTruck() { return *Scene().CreateObject("truck").AddComponent<Truck>(); }
};

TEST_F(TweenManagerTest, KillWithoutCompletionLeavesTheValueAndRunsNothing) {
    Truck& truck = MakeTruck();
    int completions = 0;
    Tween slow = Tween::To(truck, &Truck::speed, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    StepSeconds(0.5);
    slow.Kill();
    // Half of a linear second gives 5. The value is kept so that the later comparisons can be
    // exact: a dead tween must not write again.
    const float left = truck.speed;
    EXPECT_NEAR(left, 5.0f, 1e-3f);
    EXPECT_FALSE(slow.IsActive());
    StepSeconds(1.0);
    EXPECT_EQ(truck.speed, left);
    EXPECT_EQ(completions, 0);
    slow.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(truck.speed, left);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenManagerTest, KillWithCompletionJumpsToTheEnd) {
    Truck& truck = MakeTruck();
    Transform& circle = Scene().CreateObject("circle").transform();
    int completions = 0;
    // Each incremental loop starts where the last one ended, 0 to 10 to 20 to 30, so completing
    // during the first loop must still land on 30.
    Tween finite = Tween::To(truck, &Truck::speed, 10.0f, 1.0f).SetLoops(3, LoopType::Incremental)
                       .OnComplete([&] { ++completions; });
    // Has no last loop to jump to; it is killed in its first, forward pass, which ends at 2.
    Tween endless = Tween::Scale(circle, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Tween waiting = Tween::DelayedCall(5.0f, [&] { ++completions; });
    StepSeconds(0.5);
    finite.Kill(true);
    EXPECT_EQ(truck.speed, 30.0f);  // the end of the last loop
    endless.Kill(true);
    EXPECT_EQ(circle.LocalScale().x, 2.0f);  // the end of the loop it was in
    waiting.Kill(true);
    // One from the finite tween and one from the delayed call, which runs early when completed.
    EXPECT_EQ(completions, 2);
    StepFrames(5);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Engine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, SequenceKilledWithCompletionPutsEveryItemAtItsEnd) {
    Truck& truck = MakeTruck();
    Transform& camera = Scene().CreateObject("camera").transform();
    int callbacks = 0;
    Sequence move = Sequence::Create()
                        .Insert(0.0f, Tween::LocalMove(camera, {1, 2, 3}, 0.75f))
                        .Insert(0.0f, Tween::LocalRotate(camera, {0, 90, 0}, 0.75f))
                        .Append(Tween::To(truck, &Truck::speed, 4.0f, 1.0f))
                        .AppendCallback([&] { ++callbacks; })
                        .OnComplete([&] { ++callbacks; });
    // Only 0.05 s have passed, so the moves have barely begun and the jump has to carry the items
    // and the callback to their ends.
    StepFrames(3);
    move.Kill(true);
    EXPECT_EQ(camera.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(camera.LocalEulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(truck.speed, 4.0f);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(TweenManagerTest, TweenOnADestroyedTargetEndsSilently) {
    GameObject& rocket = Scene().CreateObject("rocket");
    Truck& truck = *rocket.AddComponent<Truck>();
    GameObject& keeper = Scene().CreateObject("keeper");
    int completions = 0;
    auto count = [&] { ++completions; };
    Tween::Move(rocket.transform(), {0, 10, 0}, 1.0f).OnComplete(count);
    Tween::To(truck, &Truck::speed, 1.0f, 1.0f).OnComplete(count);
    // The third argument ties the call to the component, which is gone before the 0.5 s are up.
    Tween::DelayedCall(0.5f, count, &truck);
    // Tied to the rocket only through the tween inside it; losing that target ends the whole
    // sequence, later callback included.
    Sequence::Create()
        .Append(Tween::Scale(rocket.transform(), 3.0f, 1.0f))
        .AppendCallback(count)
        .OnComplete(count);
    Tween::LocalMoveX(keeper.transform(), 1.0f, 1.0f).SetLink(keeper);
    StepSeconds(0.25);
    Destroy(&rocket);
    // Longer than any of the tweens, so one that survived by mistake would have completed and been
    // counted.
    StepSeconds(2.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Engine().Tweens().ActiveCount(), 0u);
    EXPECT_EQ(keeper.transform().LocalPosition().x, 1.0f);
}

TEST_F(TweenManagerTest, KillByTargetAndKillAll) {
    Transform& a = Scene().CreateObject("a").transform();
    Transform& b = Scene().CreateObject("b").transform();
    Truck& truck = MakeTruck();
    Tween::LocalMoveX(a, 1.0f, 1.0f);
    Tween::Scale(a, 2.0f, 1.0f);
    Tween onB = Tween::LocalMoveX(b, 1.0f, 1.0f);
    Tween::To(truck, &Truck::speed, 1.0f, 1.0f).SetLink(a);
    StepFrames(1);
    // Two tweens act on a itself; the third drives the truck but counts through its link.
    EXPECT_EQ(Tween::Kill(a), 3);
    EXPECT_EQ(Tween::Kill(nullptr), 0);  // untargeted tweens are not "everything"
    EXPECT_TRUE(onB.IsActive());
    Tween::DelayedCall(1.0f, [] {});
    EXPECT_EQ(Engine().Tweens().ActiveCount(), 2u);
    Tween::KillAll();
    EXPECT_EQ(Engine().Tweens().ActiveCount(), 0u);
    EXPECT_FALSE(onB.IsActive());
}

TEST_F(TweenManagerTest, CallbacksMayKillCreateAndKillEverything) {
    Truck& truck = MakeTruck();
    Tween other = Tween::To(truck, &Truck::speed, 100.0f, 10.0f);
    int later = 0;
    // Declared before the call so that the lambda can capture the handle by reference and find it
    // filled when it runs.
    Tween self;
    self = Tween::DelayedCall(0.1f, [&] {
        self.Kill(true);  // already ending: nothing more happens
        other.Kill();
        Tween::DelayedCall(0.1f, [&] { ++later; });
    });
    StepSeconds(0.1);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(Engine().Tweens().ActiveCount(), 1u);
    StepSeconds(0.2);
    EXPECT_EQ(later, 1);

    int completions = 0;
    Sequence sequence = Sequence::Create();
    // Completes the sequence from its own first callback, so the interval and the tween are passed
    // over in a single frame. OnComplete then kills everything with completion and must not be
    // entered a second time.
    sequence.AppendCallback([&] { sequence.Kill(true); })
        .AppendInterval(1.0f)
        .Append(Tween::To(truck, &Truck::speed, -1.0f, 0.5f))
        .OnComplete([&] { ++completions; Tween::KillAll(true); });
    StepFrames(1);
    EXPECT_EQ(truck.speed, -1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Engine().Tweens().ActiveCount(), 0u);
}

// The caller's directory must outlive the engine that uses its path; the tests below declare it
// first, so it is destroyed last.
EngineOptions HeadlessOptions(const testsupport::TempDir& temp) {
    EngineOptions options;
    options.contentDir = testsupport::ContentDir();
    options.dataDir = temp.Path();
    return options;
}

// Uses no fixture because it needs one engine to end before the next begins.
TEST(TweenHandleTest, AHandleFromAnEarlierEngineFindsNothing) {
    Tween kept;
    float first = 0.0f;
    {
        testsupport::TempDir temp;
        Engine engine(HeadlessOptions(temp));
        kept = Tween::To(nullptr, [&] { return first; }, [&](float v) { first = v; }, 1.0f, 10.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());  // no engine
    testsupport::TempDir temp;
    Engine engine(HeadlessOptions(temp));
    float second = 0.0f;
    Tween fresh = Tween::To(nullptr, [&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f);
    // With the slot reused, the slot alone cannot tell the two apart; the old handle must still
    // see its tween as gone and its Kill must spare the new one.
    EXPECT_EQ(fresh.Id().slot, kept.Id().slot);  // the same slot, another tween
    EXPECT_FALSE(kept.IsActive());
    kept.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
