/*
 * Turns a stream of pointer and key events into held bits that last across frames and pressed or
 * released bits that last for one. Each feeding call first appends the event to the frame's list
 * and then updates the state, so an event with an unknown button or key still reaches
 * FrameEvents(). A pressed or released bit is set only when the held bit changes. BeginFrame has
 * to run before a frame's events are fed, or the previous frame's edges and movement would still
 * be counted.
 */
#include "platform/input/input_state.h"

#include "platform/engine.h"

namespace engine {

const InputState& InputState::Current() {
    // Static because a reference to it is returned and has to outlive the call.
    static const InputState idle;
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Input() : idle;
}

// Held bits and the pointer position are kept: a later release or move is measured against them.
void InputState::BeginFrame() {
    _buttonsPressed.reset();
    _buttonsReleased.reset();
    _keysPressed.reset();
    _keysReleased.reset();
    _pointerDelta = Vector2(0.0f);
    _frameEvents.clear();
}

// [SECTION] Feeding

void InputState::SetScreenSize(int width, int height) {
    // Each dimension is checked on its own and a non-positive one keeps its old value, so Axis
    // never divides by zero.
    if (width > 0) _screenWidth = width;
    if (height > 0) _screenHeight = height;
}

void InputState::PointerDown(const Vector2& position, int button) {
    _frameEvents.push_back({InputEventType::PointerDown, position, button, KeyCode::None});
    _pointerPosition = position;
    if (!IsButton(button) || _buttonsHeld[size_t(button)]) return;
    _buttonsHeld.set(size_t(button));
    _buttonsPressed.set(size_t(button));
}

void InputState::PointerMove(const Vector2& position) {
    _frameEvents.push_back({InputEventType::PointerMove, position, 0, KeyCode::None});
    // The delta has to be taken before the position is overwritten. Steps add up: x going 10, 15,
    // 12 in one frame gives 5 - 3 = 2.
    _pointerDelta += position - _pointerPosition;
    _pointerPosition = position;
}

void InputState::PointerUp(const Vector2& position, int button) {
    _frameEvents.push_back({InputEventType::PointerUp, position, button, KeyCode::None});
    _pointerDelta += position - _pointerPosition;
    _pointerPosition = position;
    if (!IsButton(button) || !_buttonsHeld[size_t(button)]) return;
    _buttonsHeld.reset(size_t(button));
    _buttonsReleased.set(size_t(button));
}

void InputState::KeyDown(KeyCode key) {
    _frameEvents.push_back({InputEventType::KeyDown, Vector2(0.0f), 0, key});
    if (!IsKey(key) || _keysHeld[size_t(key)]) return;  // auto-repeat is not a new press
    _keysHeld.set(size_t(key));
    _keysPressed.set(size_t(key));
}

void InputState::KeyUp(KeyCode key) {
    _frameEvents.push_back({InputEventType::KeyUp, Vector2(0.0f), 0, key});
    if (!IsKey(key) || !_keysHeld[size_t(key)]) return;
    _keysHeld.reset(size_t(key));
    _keysReleased.set(size_t(key));
}

void InputState::Feed(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerDown: PointerDown(event.position, event.button); break;
        case InputEventType::PointerMove: PointerMove(event.position); break;
        case InputEventType::PointerUp: PointerUp(event.position, event.button); break;
        case InputEventType::KeyDown: KeyDown(event.key); break;
        case InputEventType::KeyUp: KeyUp(event.key); break;
    }
}

// [SECTION] Reading

bool InputState::ButtonHeld(int button) const { return IsButton(button) && _buttonsHeld[size_t(button)]; }
bool InputState::ButtonPressedThisFrame(int button) const {
    return IsButton(button) && _buttonsPressed[size_t(button)];
}
bool InputState::ButtonReleasedThisFrame(int button) const {
    return IsButton(button) && _buttonsReleased[size_t(button)];
}

float InputState::Axis(std::string_view name) const {
    // On a 960-pixel-high screen this is 0.1 * 1920 / 960 = 0.2, so a 50-pixel drag reads 10, as
    // 100 pixels do at height 1920.
    const float scale = kAxisUnitsPerPixel * float(kReferenceHeight) / float(_screenHeight);
    if (name == "Mouse X") return _pointerDelta.x * scale;
    if (name == "Mouse Y") return _pointerDelta.y * scale;
    return 0.0f;
}

bool InputState::KeyHeld(KeyCode key) const { return IsKey(key) && _keysHeld[size_t(key)]; }
bool InputState::KeyPressedThisFrame(KeyCode key) const { return IsKey(key) && _keysPressed[size_t(key)]; }
bool InputState::KeyReleasedThisFrame(KeyCode key) const {
    return IsKey(key) && _keysReleased[size_t(key)];
}

}  // namespace engine
