/*
 * Checks when a routine resumes and what ends it. A small component's coroutines append the frame
 * count, and in one case the time, to vectors; the tests start them, step the engine by frames or
 * seconds, then read the vectors and the scheduler's count. StartRoutine runs a routine up to its
 * first wait at once, so only what follows that wait needs a step.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// The coroutines reach the vectors through the component, so none may resume once it is destroyed.
class Waiter : public Component {
public:
    std::vector<double> resumedAt;
    std::vector<uint64_t> resumedFrame;

    Routine WaitThenRecord(double seconds) {
        co_await Wait(seconds);
        resumedAt.push_back(Time::timeAsDouble());
        resumedFrame.push_back(Time::frameCount());
    }

    // Records before it waits: three rounds started on frame 1 give 1, 2, 3, and a last resume on
    // frame 4 only leaves the loop.
    Routine EveryFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            resumedFrame.push_back(Time::frameCount());
            co_await NextFrame();
        }
    }

    Routine StopsItself() {
        co_await NextFrame();
        resumedFrame.push_back(Time::frameCount());
        // Returns into the routine it has just stopped, so the coroutine must stay alive until the
        // next wait suspends it for good.
        StopAllRoutines();
        co_await NextFrame();
        resumedFrame.push_back(999);  // never reached
    }
};

class RoutineTest : public testsupport::EngineTest {
protected:
    Waiter& MakeWaiter() { return *Scene().CreateObject("waiter").AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, WaitResumesOnTheFirstFrameAtOrAfterItsTime) {
    Waiter& waiter = MakeWaiter();
    waiter.StartRoutine(waiter.WaitThenRecord(2.0));
    StepSeconds(3.0);
    ASSERT_EQ(waiter.resumedAt.size(), 1u);
    // 2 s at 1/60 s per frame is exactly frame 120.
    EXPECT_EQ(waiter.resumedFrame[0], 120u);
    EXPECT_NEAR(waiter.resumedAt[0], 2.0, 1e-9);

    waiter.resumedAt.clear();
    waiter.StartRoutine(waiter.WaitThenRecord(0.05));  // between frames: 3 frames = 0.05 s
    StepFrames(2);
    EXPECT_TRUE(waiter.resumedAt.empty());
    StepFrames(1);
    EXPECT_EQ(waiter.resumedAt.size(), 1u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    Waiter& waiter = MakeWaiter();
    StepFrames(1);
    waiter.StartRoutine(waiter.EveryFrame(3));
    EXPECT_EQ(waiter.resumedFrame, (std::vector<uint64_t>{1}));  // ran at once up to the first wait
    StepFrames(4);
    EXPECT_EQ(waiter.resumedFrame, (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_EQ(Engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    Waiter& waiter = MakeWaiter();
    waiter.StartRoutine(waiter.WaitThenRecord(1.0));
    EXPECT_EQ(Engine().Routines().Count(), 1u);
    // The count is read after a step here, while the deactivation below must drop it at once.
    Destroy(&waiter.gameObject());
    StepFrames(1);
    EXPECT_EQ(Engine().Routines().Count(), 0u);
    StepSeconds(2.0);  // nothing resumes a destroyed component

    Waiter& other = MakeWaiter();
    other.StartRoutine(other.WaitThenRecord(1.0));
    other.gameObject().SetActive(false);
    EXPECT_EQ(Engine().Routines().Count(), 0u) << "deactivation ends routines";
    other.gameObject().SetActive(true);
    StepSeconds(2.0);
    EXPECT_TRUE(other.resumedAt.empty());
    EXPECT_EQ(other.StartRoutine(other.WaitThenRecord(0.1)) != 0, true);
    other.gameObject().SetActive(false);
    EXPECT_EQ(other.StartRoutine(other.WaitThenRecord(0.1)), 0u) << "no routines on inactive objects";
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideARoutine) {
    Waiter& waiter = MakeWaiter();
    waiter.StartRoutine(waiter.StopsItself());
    // Would be due on frame 30, within the 60 stepped; the stop on frame 1 ends it too, so it adds
    // no entry.
    waiter.StartRoutine(waiter.WaitThenRecord(0.5));
    StepSeconds(1.0);
    EXPECT_EQ(waiter.resumedFrame, (std::vector<uint64_t>{1}));
    EXPECT_EQ(Engine().Routines().Count(), 0u);
}

}  // namespace
