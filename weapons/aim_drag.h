#pragma once
// AimDrag: when the player's drag turns a gun (the truck's or the drone's).
// A drag starts with a press and aims from the frame after it: the movement of
// the press's own frame came before the finger was down (a mouse moved
// quickly, then clicked) or is the landing itself, so it never turns the gun.
// A press that starts on a button (fire, switch, settings) is no drag at all
// until it is released. The drag ends when the pointer is up.

namespace engine {
class Scene;
}

class AimDrag {
public:
    /// Once per frame of play: true when this frame's pointer movement aims.
    bool Update(engine::Scene& scene);
    bool IsDragging() const { return _isDrag; }

private:
    bool _isDrag = false;
};
