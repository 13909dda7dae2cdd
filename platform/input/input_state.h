#pragma once
// The pointer, axes and keys of the current frame. The host (window, or a
// scripted source in headless runs) feeds events between BeginFrame() and the
// engine's Frame(); game code reads them through the Input facade, UI widgets
// through FrameEvents(). Reading never consumes anything: a press that a
// button handles is still seen by game code.
//
// Pointer positions are pixels from the bottom-left corner. A pointer going
// down jumps to its position (a finger lands anywhere); moves, and the last
// step of a release, count as movement.

#include <bitset>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/key_code.h"
#include "platform/math.h"

namespace engine {

class InputState {
public:
    static constexpr int kPointerButtons = 3;
    /// The screen size until the host sets one.
    static constexpr int kReferenceWidth = 1080;
    /// Screen height the axes are scaled to: a drag over the same part of the
    /// screen gives the same axis values on every screen.
    static constexpr int kReferenceHeight = 1920;
    /// Axis units per pixel of movement on a screen of the reference height.
    static constexpr float kAxisUnitsPerPixel = 0.1f;

    /// The engine's input state, or an idle one when there is no engine.
    static const InputState& Current();

    /// Clears the per-frame edges (pressed/released this frame, movement, events).
    void BeginFrame();

    // [SECTION] Feeding (hosts and scripted sources)
    /// Screen size in pixels (default: the 1080 × 1920 reference).
    void SetScreenSize(int width, int height);
    void PointerDown(const Vector2& position, int button = 0);
    void PointerMove(const Vector2& position);
    void PointerUp(const Vector2& position, int button = 0);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// Any of the above, by its description.
    void Feed(const InputEvent& event);

    // [SECTION] Pointer
    bool ButtonHeld(int button) const;
    bool ButtonPressedThisFrame(int button) const;
    bool ButtonReleasedThisFrame(int button) const;
    const Vector2& PointerPosition() const { return _pointerPosition; }
    /// Pixels moved this frame.
    const Vector2& PointerDelta() const { return _pointerDelta; }
    /// "Mouse X" / "Mouse Y": pixels moved this frame × 0.1 × 1920 / screen height;
    /// other names read 0.
    float Axis(std::string_view name) const;

    // [SECTION] Keys
    bool KeyHeld(KeyCode key) const;
    bool KeyPressedThisFrame(KeyCode key) const;
    bool KeyReleasedThisFrame(KeyCode key) const;

    // [SECTION] Screen and events
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    /// The events fed since BeginFrame, in order (a tap may go down and up in one frame).
    const std::vector<InputEvent>& FrameEvents() const { return _frameEvents; }

private:
    static bool IsButton(int button) { return button >= 0 && button < kPointerButtons; }
    static bool IsKey(KeyCode key) { return int(key) > 0 && int(key) < kKeyCodeCount; }

    int _screenWidth = kReferenceWidth;
    int _screenHeight = kReferenceHeight;
    Vector2 _pointerPosition{0.0f};
    Vector2 _pointerDelta{0.0f};
    std::bitset<kPointerButtons> _buttonsHeld;
    std::bitset<kPointerButtons> _buttonsPressed;
    std::bitset<kPointerButtons> _buttonsReleased;
    std::bitset<kKeyCodeCount> _keysHeld;
    std::bitset<kKeyCodeCount> _keysPressed;
    std::bitset<kKeyCodeCount> _keysReleased;
    std::vector<InputEvent> _frameEvents;
};

}  // namespace engine
