/*
 * Checks how a sequence lays out its items in time and plays them. The tests build a sequence from
 * linear tweens, intervals, callbacks or another sequence, then step to chosen moments and compare
 * the values with the fraction of each item that has passed. Layout comes first: items must be
 * placed before the sequence runs, and from then on it drives them, through its loops too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Three separate fields, so overlapping items can be told apart.
class Slider : public Component {
public:
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
};

class TweenSequenceTest : public testsupport::EngineTest {
protected:
    Slider& MakeSlider() { return *Scene().CreateObject("slider").AddComponent<Slider>(); }
    // Linear by choice, so an expected value is simply the elapsed share of the duration.
    static Tween Linear(Slider& slider, float Slider::*field, float to, float duration) {
        return Tween::To(slider, field, to, duration).SetEase(Ease::Linear);
    }
    /// Frame numbers are those of 1/60 s frames from the start.
    static uint64_t FrameAt(double seconds) { return uint64_t(seconds * 60.0 + 0.5); }
};

TEST_F(TweenSequenceTest, AppendInsertIntervalAndCallbacksFallAtTheirTimes) {
    Slider& s = MakeSlider();
    std::vector<std::string> events;
    // The label is captured by value because the parameter is gone once mark returns; the event
    // list is shared by reference and must outlive the callbacks.
    auto mark = [&events](std::string what) {
        return [&events, what] { events.push_back(what + "@" + std::to_string(Time::frameCount())); };
    };
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(s, &Slider::a, 1.0f, 0.5f).OnComplete(mark("a")))  // 0 – 0.5
        .Append(Linear(s, &Slider::b, 1.0f, 0.5f))                          // 0.5 – 1
        .Insert(0.25f, Linear(s, &Slider::c, 1.0f, 0.5f))                   // 0.25 – 0.75
        .AppendInterval(0.5f)                                               // 1 – 1.5
        .AppendCallback(mark("callback"))                                   // 1.5
        .OnComplete(mark("done"));
    // The interval counts toward the length although nothing moves in it; callbacks add none.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);

    StepSeconds(0.25);
    EXPECT_NEAR(s.a, 0.5f, 1e-3f);
    EXPECT_EQ(s.b, 0.0f);
    EXPECT_NEAR(s.c, 0.0f, 1e-3f);
    StepSeconds(0.25);
    EXPECT_EQ(s.a, 1.0f);
    EXPECT_NEAR(s.c, 0.5f, 1e-3f);
    StepSeconds(0.25);
    EXPECT_NEAR(s.b, 0.5f, 1e-3f);
    EXPECT_NEAR(s.c, 1.0f, 1e-3f);
    StepSeconds(0.25);
    EXPECT_EQ(s.b, 1.0f);
    // The last tween ended at 1 s, but the interval and its callback keep the sequence alive until
    // 1.5 s.
    EXPECT_TRUE(sequence.IsActive());
    StepSeconds(1.0);
    // Both final events fall on frame 90, and the placed callback must run before the sequence's
    // own completion.
    EXPECT_EQ(events, (std::vector<std::string>{"a@" + std::to_string(FrameAt(0.5)),
                                                "callback@" + std::to_string(FrameAt(1.5)),
                                                "done@" + std::to_string(FrameAt(1.5))}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Engine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, JoinStartsWithTheItemBeforeAndTweensReadTheirStartWhenReached) {
    // The header of the win screen: grows from 0.15 s, settles back from 0.5 s.
    Slider& s = MakeSlider();
    s.a = 3.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(s, &Slider::b, 1.0f, 0.5f))
        .Join(Linear(s, &Slider::c, 1.0f, 0.5f))
        .Insert(0.15f, Linear(s, &Slider::a, 5.0f, 0.25f))
        .Append(Linear(s, &Slider::a, 3.0f, 0.15f));
    // 0.5 + 0.15: the joined tween runs beside the first, and the inserted one ends at 0.4 s,
    // inside it.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.65f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(s.b, s.c);
    StepSeconds(0.3);  // 0.55 s: the second move of a started from 5, a third of the way back
    // Had the second move read its start when it was created, it would go from 3 to 3 and show
    // nothing here.
    EXPECT_NEAR(s.a, 5.0f - 2.0f / 3.0f, 1e-2f);
    StepSeconds(0.1);
    EXPECT_EQ(s.a, 3.0f);
}

TEST_F(TweenSequenceTest, EndlessRestartStartsEveryPassFromTheFirstStartValues) {
    // The fever circle: colour and scale together, then again from the start.
    Slider& s = MakeSlider();
    s.a = 1.0f;
    int passes = 0;
    Sequence::Create()
        .Insert(0.0f, Linear(s, &Slider::a, 1.5f, 1.5f))
        .Insert(0.0f, Linear(s, &Slider::b, 1.0f, 1.5f))
        .InsertCallback(0.0f, [&] { ++passes; })
        .SetLoops(-1, LoopType::Restart)
        .SetEase(Ease::Linear);
    StepSeconds(0.75);
    EXPECT_NEAR(s.a, 1.25f, 1e-3f);
    EXPECT_EQ(passes, 1);
    StepSeconds(1.5);
    // At 2.25 s the second pass is half done. Reading the start anew would run from 1.5 to 1.5, so
    // 1.25 shows that the first start value is kept.
    EXPECT_NEAR(s.a, 1.25f, 1e-3f);
    EXPECT_NEAR(s.b, 0.5f, 1e-3f);
    EXPECT_EQ(passes, 2);
    // Ten more passes on top of the two already begun.
    StepSeconds(1.5 * 10);
    EXPECT_EQ(passes, 12);
}

TEST_F(TweenSequenceTest, YoyoSequenceGoesBackThroughItsItemsAndRunsCallbacksGoingForward) {
    Slider& s = MakeSlider();
    int reachedEnd = 0;
    Sequence::Create()
        .Append(Linear(s, &Slider::a, 1.0f, 0.5f))
        .Append(Linear(s, &Slider::b, 1.0f, 0.5f))
        .AppendCallback([&] { ++reachedEnd; })
        .SetLoops(4, LoopType::Yoyo);
    // A pass lasts 1 s, so this is 0.25 s into the second one, which plays the items in reverse
    // order.
    StepSeconds(1.25);  // a quarter of the way back: b half down, a untouched
    EXPECT_EQ(s.a, 1.0f);
    EXPECT_NEAR(s.b, 0.5f, 1e-3f);
    StepSeconds(0.5);
    EXPECT_EQ(s.b, 0.0f);
    EXPECT_NEAR(s.a, 0.5f, 1e-3f);
    // Turning round at the end passes the callback's time again, yet going backward must not run
    // it.
    EXPECT_EQ(reachedEnd, 1);
    StepSeconds(2.25);
    // The third pass goes forward and reaches the callback at 3 s; the fourth goes back.
    EXPECT_EQ(reachedEnd, 2);
    EXPECT_EQ(s.a, 0.0f);  // four yoyo loops end where they began
    EXPECT_EQ(s.b, 0.0f);
}

TEST_F(TweenSequenceTest, LeadingIntervalThenAMoveLoopingLinear) {
    // The shine sweep: wait 1.5 s, sweep for 0.65 s, again.
    Transform& sweep = Scene().CreateObject("sweep").transform();
    Sequence::Create()
        .AppendInterval(1.5f)
        .Append(Tween::MoveX(sweep, 10.0f, 0.65f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Restart)
        .SetEase(Ease::Linear);
    // A pass lasts 2.15 s. The stops below are at 1.5, 2.1, 2.65 and 3.95 s, the last two being
    // 0.5 and 1.8 s into the second pass.
    StepSeconds(1.5);
    EXPECT_NEAR(sweep.Position().x, 0.0f, 1e-3f);
    StepSeconds(0.6);
    EXPECT_NEAR(sweep.Position().x, 10.0f * 0.6f / 0.65f, 1e-3f);
    StepSeconds(0.55);  // back at the start, waiting again
    // The interval moves nothing, so the restart itself has to put the position back.
    EXPECT_EQ(sweep.Position().x, 0.0f);
    StepSeconds(1.3);  // 0.3 s into the second sweep
    EXPECT_NEAR(sweep.Position().x, 10.0f * 0.3f / 0.65f, 1e-3f);
}

TEST_F(TweenSequenceTest, PlacedTweensBelongToTheSequence) {
    std::vector<std::string> warnings;
    // Collects warnings as copies, since a string_view does not own its text.
    const Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Slider& s = MakeSlider();
    Tween item = Linear(s, &Slider::a, 1.0f, 1.0f);
    Sequence sequence = Sequence::Create().Append(item);
    EXPECT_EQ(Engine().Tweens().ActiveCount(), 1u);  // the sequence only
    item.Kill();                                     // controlled through the sequence
    item.SetDelay(5.0f);
    StepSeconds(0.5);
    // Halfway, as if neither the kill nor the delay had been asked for.
    EXPECT_NEAR(s.a, 0.5f, 1e-3f);
    // A sequence that runs takes no more items.
    sequence.Append(Tween::DelayedCall(0.1f, [] {}));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    // Put back before the assertion, which leaves the test on failure; the sink refers to a local
    // vector and must not outlive it.
    Log::SetSink(previous);
    // One from SetDelay and one from the late Append; the ignored Kill gives none.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("delay and loops"), std::string::npos);
    EXPECT_NE(warnings[1].find("before it starts"), std::string::npos);
}

TEST_F(TweenSequenceTest, NestedSequencePlaysInsideItsParent) {
    Slider& s = MakeSlider();
    Sequence inner = Sequence::Create()
                         .Append(Linear(s, &Slider::a, 1.0f, 0.25f))
                         .Append(Linear(s, &Slider::b, 1.0f, 0.25f));
    bool done = false;
    Sequence::Create()
        .AppendInterval(0.5f)
        .Append(inner)
        .Append(Linear(s, &Slider::c, 1.0f, 0.5f))
        .OnComplete([&] { done = true; });
    // The inner sequence starts at 0.5 s, so it is at 0.4 s: a has ended and b is at 0.15 / 0.25 =
    // 0.6.
    StepSeconds(0.9);
    EXPECT_EQ(s.a, 1.0f);
    EXPECT_NEAR(s.b, 0.6f, 1e-3f);
    EXPECT_EQ(s.c, 0.0f);
    // Reaches 1.5 s, the sum of the interval, the inner sequence and the last tween.
    StepSeconds(0.6);
    EXPECT_EQ(s.c, 1.0f);
    EXPECT_TRUE(done);
}

}  // namespace
