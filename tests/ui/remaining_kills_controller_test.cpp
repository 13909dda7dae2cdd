/*
 * Removes targets from a player one at a time and checks the "left/total" text and the pulse that
 * goes with it. The player notifies the counter, so the tests never set the text themselves.
 * Pulses are counted by watching the scale frame by frame, and the setup first waits for the pulse
 * caused by the initial list to end.
 */
#include "ui/remaining_kills_controller.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/player_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/transform.h"
#include "platform/ui/text.h"
#include "tests/ui/screens_test.h"

namespace {

using namespace engine;

class RemainingKillsTest : public uitest::ScreensTest {
protected:
    void SetUp() override {
        SetLevel(5);
        Build({"Prefabs/UI/InGame"}, [this](engine::Scene& scene) {
            _player = scene.CreateObject("Player").AddComponent<PlayerController>();
            // Five targets fix the total in "5/5". The pointers are kept so that the tests can
            // remove particular ones.
            for (int i = 0; i < 5; ++i) {
                _targets.push_back(scene.CreateObject("Target").AddComponent<TargetToKill>());
            }
        });
        StepSeconds(0.6);  // the pulse of the first list is over
    }
    RemainingKillsController& Counter() {
        return *Scene().FindObjectOfType<RemainingKillsController>(true);
    }
    /// How many times the pulsing element shrinks below 0.9 and comes back, over `seconds`.
    int Pulses(double seconds) {
        // The label itself is not scaled; its parent is, so that is the transform to watch.
        const Transform& pulsing = *Counter().remainingText->transform().Parent();
        int pulses = 0;
        bool down = false;
        // Advances by one frame of 1/60 s per turn, so `seconds` is simulated time and a call uses
        // it up.
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            StepFrames(1);
            const bool small = pulsing.LocalScale().x < 0.9f;
            // Counts only the step from large to small, so a pulse that stays small for several
            // frames counts once. `down` starts false, so a pulse already under way and small in
            // the first frame is counted too.
            if (small && !down) ++pulses;
            down = small;
        }
        return pulses;
    }

    PlayerController* _player = nullptr;
    std::vector<TargetToKill*> _targets;
};

TEST_F(RemainingKillsTest, TwoQuickKillsPulseOnce) {
    EXPECT_EQ(Counter().remainingText->text, "5/5");
    _player->RemoveTargetToKill(_targets[0]);
    EXPECT_EQ(Counter().remainingText->text, "4/5");
    StepSeconds(0.2);
    // This kill falls 0.2 s into the first pulse. The text must change at once, but no second
    // pulse may follow.
    _player->RemoveTargetToKill(_targets[1]);
    EXPECT_EQ(Counter().remainingText->text, "3/5");
    EXPECT_EQ(Pulses(1.0), 1);
    EXPECT_FALSE(Counter().IsAnimated());
    EXPECT_FLOAT_EQ(Counter().remainingText->transform().Parent()->LocalScale().x, 1.0f);

    // Once it is over, the next kill pulses again; a refresh without animation never does.
    _player->RemoveTargetToKill(_targets[2]);
    EXPECT_EQ(Pulses(0.6), 1);
    // The text is refreshed without a kill and with the animation turned off, so the scale must
    // stay put.
    Counter().RefreshRemainingText(*_player, false);
    EXPECT_EQ(Pulses(0.6), 0);
}

}  // namespace
