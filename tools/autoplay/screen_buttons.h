#pragma once
// Where the autoplay's finger presses a button: the middle of the button's
// rectangle on the screen, once the button is shown, interactable, inside the
// screen, the element on top there leads to it (nothing covers it), and it has
// stopped moving (screens slide their buttons in).

#include <optional>

#include "platform/math.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace autoplay {

class PointerGestures;

/// The point a press on `button` would reach it by, or nothing.
std::optional<engine::Vector2> ButtonTapPoint(engine::Scene& scene, const engine::Button& button,
                                              const engine::Vector2& screenSize);
/// Taps `button` when a press would reach it; whether it did.
bool TapButton(engine::Scene& scene, const engine::Button* button, const engine::Vector2& screenSize,
               PointerGestures& finger);
/// True when a press at `point` lands on no interface element (a drag may start there).
bool IsClearOfInterface(engine::Scene& scene, const engine::Vector2& point, const engine::Vector2& screenSize);

/// Drags so that the pointer axes ("Mouse X", "Mouse Y") add up to `axes`
/// over the stroke: one stroke, which may fall short on a small screen (the
/// rest takes another). False when no place to start is clear.
bool DragAxes(engine::Scene& scene, const engine::Vector2& screenSize, const engine::Vector2& axes,
              PointerGestures& finger);
/// One stroke of a drag that moves the pointer by `wanted` pixels: a start
/// clear of the interface and an offset that keeps the finger on the screen
/// (shorter than `wanted` when the screen is too small: the rest takes
/// another stroke). False when no start point is clear.
bool PlanDragStroke(engine::Scene& scene, const engine::Vector2& screenSize, const engine::Vector2& wanted,
                    engine::Vector2& start, engine::Vector2& offset);

/// Follows one button from frame to frame and gives its tap point once it
/// has stayed at the same place for a few frames.
class SettledButton {
public:
    static constexpr int kSettledFrames = 4;

    /// Call once per frame; the tap point when settled, else nothing.
    std::optional<engine::Vector2> Update(engine::Scene& scene, const engine::Button* button,
                                          const engine::Vector2& screenSize);

private:
    std::optional<engine::Vector2> _last;
    int _stillFrames = 0;
};

}  // namespace autoplay
