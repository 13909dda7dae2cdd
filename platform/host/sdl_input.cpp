/*
 * Translates SDL mouse, touch and key events into calls on the input state. SetWindowSize supplies
 * the sizes that FromWindow and FromTouch use to convert positions, so it has to be called again
 * whenever the window or its drawable changes size. Translate carries one piece of state between
 * events, the finger that currently drives the pointer.
 */
#include "platform/host/sdl_input_internal.h"

#include <algorithm>

#include "platform/input/input_state.h"

namespace engine {

void SdlInputTranslator::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth,
                                       int drawableHeight) {
    // At least 1, because FromWindow divides by the window size and a size of 0 would break it.
    _windowWidth = std::max(windowWidth, 1);
    _windowHeight = std::max(windowHeight, 1);
    _drawableWidth = std::max(drawableWidth, 1);
    _drawableHeight = std::max(drawableHeight, 1);
}

// Scales points to pixels and flips y. With a 540 × 960 window and a 1080 × 1920 drawable, the
// point (100, 60) becomes (200, 1800).
Vector2 SdlInputTranslator::FromWindow(int x, int y) const {
    const float sx = float(_drawableWidth) / float(_windowWidth);
    const float sy = float(_drawableHeight) / float(_windowHeight);
    return Vector2(float(x) * sx, float(_windowHeight - y) * sy);
}

// SDL gives touches as fractions of the window from its top-left corner, so the window size plays
// no part: (0.5, 0.25) on a 1080 × 1920 drawable becomes (540, 1440).
Vector2 SdlInputTranslator::FromTouch(float x, float y) const {
    return Vector2(x * float(_drawableWidth), (1.0f - y) * float(_drawableHeight));
}

// True means the event was of an input kind, even when it was dropped as a copy, a repeat, an
// extra finger or an unmapped key or button. Only other event types give false.
bool SdlInputTranslator::Translate(const SDL_Event& event, InputState& input) {
    auto buttonOf = [](uint8_t sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_LEFT:
                return 0;
            case SDL_BUTTON_RIGHT:
                return 1;
            case SDL_BUTTON_MIDDLE:
                return 2;
            default:
                // Further mouse buttons have no number here, and the caller drops them.
                return -1;
        }
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // a touch's copy
            const int button = buttonOf(event.button.button);
            if (button < 0) return true;
            const Vector2 at = FromWindow(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.PointerDown(at, button);
            } else {
                input.PointerUp(at, button);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            input.PointerMove(FromWindow(event.motion.x, event.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse's copy
            const Vector2 at = FromTouch(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) {
                if (_primaryFinger) return true;  // a second finger: not the pointer
                _primaryFinger = event.tfinger.fingerId;
                input.PointerDown(at, 0);
            } else if (_primaryFinger != event.tfinger.fingerId) {
                return true;
            } else if (event.type == SDL_FINGERMOTION) {
                input.PointerMove(at);
            } else {
                _primaryFinger.reset();
                input.PointerUp(at, 0);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes the system send repeated key-down events; only the first one counts
            // as a press.
            if (event.key.repeat) return true;
            const KeyCode key = KeyCodeFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) return true;
            if (event.type == SDL_KEYDOWN) {
                input.KeyDown(key);
            } else {
                input.KeyUp(key);
            }
            return true;
        }
        default:
            return false;
    }
}

KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    // Letters, digits and F1 to F12 are mapped by offset, so KeyCode must keep each of these
    // groups consecutive and in SDL's order. For example, SDLK_d is 3 past SDLK_a and gives the
    // key 3 past KeyCode::A.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back button
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
