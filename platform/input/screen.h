#pragma once
// Screen: the size of the screen in pixels, as the host reports it to the
// input state (the 1080 × 1920 reference until it does).

namespace engine {

class Screen {
public:
    static int width();
    static int height();
};

}  // namespace engine
