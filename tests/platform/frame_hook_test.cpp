// Frame hooks: per-frame work outside any scene runs once a frame for the
// life of its engine and may add and remove hooks while it runs.

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

class FrameHookTest : public testsupport::EngineTest {};

TEST_F(FrameHookTest, HooksRunEachFrameUntilRemoved) {
    int first = 0, second = 0;
    const Engine::FrameHookId a = Engine().AddFrameHook([&] { ++first; });
    Engine().AddFrameHook([&] { ++second; });
    EXPECT_NE(a, 0u);
    StepFrames(3);
    Engine().RemoveFrameHook(a);
    StepFrames(2);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(Engine().AddFrameHook({}), 0u);  // an empty hook is refused
}

TEST_F(FrameHookTest, AHookMayAddAndRemoveHooksWhileRunning) {
    std::vector<int> order;
    Engine::FrameHookId self = 0;
    self = Engine().AddFrameHook([&] {
        order.push_back(1);
        Engine().RemoveFrameHook(self);
        Engine().AddFrameHook([&] { order.push_back(2); });  // from the next frame on
    });
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    StepFrames(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

}  // namespace
