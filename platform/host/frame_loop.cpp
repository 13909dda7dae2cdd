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
    FramePace pace;
    bool paced = false;
};

void RunPageFrame(void* data) {
    auto* loop = static_cast<PageLoop*>(data);
    if (!loop->paced) {
        // The loop's timing can only be set once it runs. An idle wait of a
        // whole animation frame between two short frames would also leave
        // the processor's caches cold, which the desktop's headless runs
        // never see.
        if (loop->pace == FramePace::Unpaced)
            emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
        loop->paced = true;
    }
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    loop->finish();
    delete loop;
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish, FramePace pace) {
    auto* loop = new PageLoop{std::move(frame), std::move(finish), pace};
    // 0: at the browser's animation-frame rate; true: main() does not go on.
    emscripten_set_main_loop_arg(RunPageFrame, loop, 0, true);
}

#else

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish, FramePace) {
    while (frame()) {
    }
    finish();
}

#endif

}  // namespace engine
