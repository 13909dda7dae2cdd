// What the web page's scripts may call in the running game (web builds only;
// on the desktop this file is empty). The browser tests read the game through
// these, as the desktop's tests read it in-process.

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "platform/input/screen.h"
#include "platform/scene_manager.h"
#include "tools/autoplay/game_probe.h"

extern "C" {

/// The game as autoplay::GameProbeJson describes it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ridgefire_probe() {
    static std::string json;
    const engine::Vector2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    json = autoplay::GameProbeJson(engine::SceneManager::GetActiveScene(), screen);
    return json.c_str();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
