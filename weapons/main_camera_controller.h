#pragma once
// MainCameraController: moves the main camera between fixed local poses with
// short animations — the aiming pose behind the gun, the driving pose, and the
// pose it had when the level was loaded. The animations act on the main
// camera, whichever object carries the controller.

#include <functional>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/tween/sequence.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

class MainCameraController : public engine::Component {
public:
    // [SECTION] Lifecycle
    /// Records the main camera's local pose.
    void Awake() override;

    // [SECTION] Moves
    /// Animates the main camera's local position to `pos` and its local Euler
    /// angles to `rot` (degrees, the shortest way), both over `duration`
    /// seconds from now; `onEnd` (may be empty) runs when both are done.
    /// Later moves do not cancel earlier ones.
    void Move(engine::Vector3 pos, engine::Vector3 rot, std::function<void()> onEnd,
              float duration);
    /// The same as Move.
    void GoTo(engine::Vector3 pos, engine::Vector3 rot, std::function<void()> onEnd,
              float duration);
    /// Move to the local pose recorded at creation.
    void GoToInitial(std::function<void()> onEnd, float duration);

    engine::Vector3 GetInitialPosition() const { return _initialPosition; }
    engine::Vector3 GetInitialRotation() const { return _initialRotation; }

    // [SECTION] Shared with the drone mode, which moves the camera itself
    /// The main camera's transform (also before the camera's object has woken
    /// in `scene`), or null when there is no camera.
    static engine::Transform* MainCameraTransform(const engine::Scene& scene);
    /// One sequence: the local move and the local rotation (shortest way) of
    /// `camera` inserted together at its start, `onEnd` on completion.
    static engine::Sequence MoveLocal(engine::Transform& camera, engine::Vector3 pos,
                                      engine::Vector3 rot, std::function<void()> onEnd,
                                      float duration);

private:
    engine::Vector3 _initialPosition{0.0f};
    engine::Vector3 _initialRotation{0.0f};  // local Euler degrees
};
