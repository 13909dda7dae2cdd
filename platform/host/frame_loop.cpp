#include "platform/host/frame_loop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

struct PageLoop {
    std::function<bool()> frame;
    std::function<void()> finish;
};

void RunPageFrame(void* data) {
    auto* loop = static_cast<PageLoop*>(data);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    loop->finish();
    delete loop;
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
    auto* loop = new PageLoop{std::move(frame), std::move(finish)};
    // 0: at the browser's animation-frame rate; true: main() does not go on.
    emscripten_set_main_loop_arg(RunPageFrame, loop, 0, true);
}

#else

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
    while (frame()) {
    }
    finish();
}

#endif

}  // namespace engine
