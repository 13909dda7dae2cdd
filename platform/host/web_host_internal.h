#pragma once
// The web page's host (web builds only): the window host of gl_host.cpp, or
// the headless one, inside the page's lifecycle. See web_host.cpp.

#include <memory>

#include "platform/host/host.h"

namespace engine {

/// What the page (web/index.html) asked of the game for this visit.
struct PageRequest {
    bool showFrameStats = false;  // ?stats=1: frame time on screen
    bool fixedFrameTime = false;  // ?autoplay=1: frames of 1/60 s, as the desktop's offscreen runs
};
PageRequest ReadPageRequest();

/// Wraps the page's host: pauses while the page is hidden, copies the store
/// to the browser's storage, and lowers the canvas's pixel ratio when frames
/// take too long.
std::unique_ptr<Host> CreatePageHost(std::unique_ptr<Host> window, const PageRequest& request);

}  // namespace engine
