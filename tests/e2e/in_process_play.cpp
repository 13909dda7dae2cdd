/*
 * Steps the engine in the calling process, with the autoplay acting before and after each frame,
 * until it finishes or the game time is used up.
 */
#include "tests/e2e/in_process_play.h"

#include "core/data_state.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

namespace e2e {

void PlayInProcess(engine::Engine& engine, autoplay::Autoplay& player, double seconds,
                   const std::function<void()>& afterFrame, ScreenSize screen) {
    // A fresh start, as the game's own process begins.
    Assets::Scripts::Global::DataState::GameState = Assets::Scripts::Models::Enums::GameState::MAIN_MENU;
    engine::SceneManager::LoadScene("Loading");
    const double end = engine::Time::timeAsDouble() + seconds;
    while (!player.Finished() && engine::Time::timeAsDouble() < end) {
        engine::InputState& input = engine.Input();
        input.BeginFrame();
        input.SetScreenSize(screen.width, screen.height);
        // The autoplay acts once the input frame has begun and its screen size is set, but before
        // the engine steps, so this frame sees its input.
        player.BeforeFrame(engine);
        engine.Frame(engine::Time::kHeadlessFrameTime);
        player.AfterFrame(engine);
        if (afterFrame) afterFrame();
    }
}

}  // namespace e2e
