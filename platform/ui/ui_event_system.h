#pragma once
// The interface's side of the pointer: presses and releases of the primary
// pointer go to the topmost element under them that catches the pointer
// (raycastTarget graphics, drawn last = on top; inactive objects, disabled
// graphics and CanvasGroups with blocksRaycasts off are skipped), and from it
// to the nearest Button on it or above it. A button clicks when the pointer
// comes up over it after going down over it.
//
// Reading input never consumes it: game code still sees every press. Game
// code that must ignore presses on the interface (aiming drags) asks
// IsPointerOverUi().

#include <vector>

#include "platform/input/input_event.h"
#include "platform/math.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Scene;

class UiEventSystem {
public:
    /// Dispatches this frame's pointer events of the engine's input, once per
    /// frame and scene: the scene's root canvases call it from their Update and
    /// the first of them does the work.
    static void ProcessFrame(Canvas& caller);
    /// Dispatches primary-pointer events in order, for a screen of `screenSize` pixels.
    static void Dispatch(Scene& scene, const std::vector<InputEvent>& events,
                         const Vector2& screenSize);

    /// The topmost element catching the pointer at `screenPoint`, or null.
    static Graphic* Raycast(Scene& scene, const Vector2& screenPoint, const Vector2& screenSize);
    /// Whether the engine's pointer is over an element that catches it.
    static bool IsPointerOverUi(Scene& scene);
    /// Whether this frame's last press of the primary pointer went down on a
    /// button (interactable or not): game code that aims with drags leaves it alone.
    static bool PressStartedOnButton(Scene& scene);
    /// The button held down now, or null.
    static Button* PressedButton();
};

}  // namespace engine
