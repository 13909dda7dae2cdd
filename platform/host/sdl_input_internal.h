#pragma once
// SDL events → the engine's input state (used by the GL hosts only).
//
// The mouse and the first finger on the screen both drive the primary
// pointer. SDL turns touches into mouse events too (and, where asked, the
// mouse into touches); those copies are dropped, so a touch is never seen
// twice. Window coordinates (top-left origin, window points) become screen
// pixels from the bottom-left corner.

// Tests include this without SDL's include folder on their path.
#if __has_include(<SDL.h>)
#include <SDL.h>
#else
#include <SDL2/SDL.h>
#endif

#include <cstdint>
#include <optional>

#include "platform/input/key_code.h"
#include "platform/math.h"

namespace engine {

class InputState;

class SdlInputTranslator {
public:
    /// Sizes of the window in points and of its drawable in pixels.
    void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    /// Feeds one event; false when it is not an input event.
    bool Translate(const SDL_Event& event, InputState& input);

private:
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromTouch(float x, float y) const;

    int _windowWidth = 1;
    int _windowHeight = 1;
    int _drawableWidth = 1;
    int _drawableHeight = 1;
    std::optional<SDL_FingerID> _primaryFinger;  // the finger that drives the pointer
};

/// The engine's key for an SDL key, or KeyCode::None.
KeyCode KeyCodeFromSdl(SDL_Keycode key);

}  // namespace engine
