#pragma once
// Input: what game code reads of the pointer, the axes and the keys this
// frame (the engine's InputState). Button 0 is the primary pointer: the left
// mouse button or the first finger. Without an engine everything reads idle.
//
//   if (Input::GetMouseButtonDown(0)) _isDrag = true;
//   yaw += speedRotation * Input::GetAxis("Mouse X");

#include <string_view>

#include "platform/input/key_code.h"
#include "platform/math.h"

namespace engine {

class Input {
public:
    /// Went down this frame.
    static bool GetMouseButtonDown(int button);
    /// Went up this frame.
    static bool GetMouseButtonUp(int button);
    /// Is held.
    static bool GetMouseButton(int button);
    /// Pixels from the bottom-left corner.
    static Vector2 mousePosition();
    /// "Mouse X", "Mouse Y": pointer movement this frame in pixels × 0.1, scaled
    /// to a screen 1920 pixels high.
    static float GetAxis(std::string_view axisName);

    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
};

}  // namespace engine
