#pragma once
// Sight: what a player sees of a target. The middle of the box it shows must
// project into the part of the screen the in-game display leaves clear
// (PlayView), in front of the main camera, and the line from the camera to
// its middle or to its top must be clear of the terrain and the buildings (as
// the level checks of the aiming view want it). The autoplay in its "by
// sight" mode aims only at targets it sees.

namespace engine {
class Camera;
}  // namespace engine

class TargetToKill;

namespace autoplay {

class Sight {
public:
    static bool Sees(const engine::Camera& camera, const TargetToKill& target);

    /// A line that meets something this close before the point it goes to still reaches it, metres.
    static constexpr float kNearPoint = 1.5f;
    /// The top is looked at this far below the box's top, so a line does not graze it, metres.
    static constexpr float kBelowTop = 0.3f;
};

}  // namespace autoplay
