#pragma once
// The frame loop as the platform runs it. On the desktop it is a plain loop;
// in a web page the browser calls one frame per animation frame (or, for a
// run that draws nothing, as soon as it has handled its events), and the
// program's main() has returned to the browser long before the game ends.

#include <functional>

namespace engine {

/// How a page paces the frames.
enum class FramePace {
    Display,  // one per animation frame: the display's rate, none while hidden
    Unpaced,  // back to back, as the desktop's headless runs go: nothing is shown
};

/// Calls `frame` once per frame until it returns false, then `finish` once.
/// On the desktop this returns after `finish`. In a web page it never returns
/// (the browser's event loop takes over): both functions must own everything
/// they use, since nothing on the caller's stack lives on.
void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish,
                  FramePace pace = FramePace::Display);

}  // namespace engine
