#pragma once
// Plays the game in the test's own process: the loading scene, then the
// stored level, with the autoplay's finger on a 540 × 960 screen (as the
// headless game does) or another size.

#include <functional>

#include "tools/autoplay/autoplay.h"

namespace engine {
class Engine;
}

namespace e2e {

struct ScreenSize {
    int width = 540;
    int height = 960;
};

/// Steps frames until the autoplay is finished or `seconds` of game time have
/// passed; `afterFrame` (may be empty) looks at the engine after each frame.
void PlayInProcess(engine::Engine& engine, autoplay::Autoplay& player, double seconds,
                   const std::function<void()>& afterFrame = {}, ScreenSize screen = {});

}  // namespace e2e
