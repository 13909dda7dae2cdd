#pragma once
// What a test outside the process reads of the running game (the web page's
// browser tests): the state, the stored progress, the gun's aim and reload,
// the shells in flight, and where the main buttons are on the screen.

#include <string>

#include "platform/math.h"

namespace engine {
class Scene;
}

namespace autoplay {

/// One JSON object: {"scene","state","time" (game seconds),"level","money","shells",
/// "gun":{"yaw","pitch","reloaded"} or null, "play":[x,y] or null, "fire":[x,y] or null,
/// "screen":[w,h]}. Points are in screen pixels from the top-left corner, where a tap reaches the button.
std::string GameProbeJson(engine::Scene& scene, const engine::Vector2& screenSize);

}  // namespace autoplay
