#pragma once
// A level scene reduced to the player's gun, built in code: the game manager
// and the in-game display with its fire button, switch button and one mini
// card per shell kind, the reload, characteristics and fever gauge, flat
// terrain at height 0 (layer "Ground"), and the gun: yaw pivot → pitch pivot
// → 5 m barrel along +x with its shot point at the end, and the trajectory
// preview on the gun's object.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input/input_event.h"
#include "platform/math.h"
#include "tests/support/engine_test.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

class ArtilleryController;
class CanonController;
class CharateristicsController;
class FeverController;
class FireButtonController;
class ProjectionController;
class ReloadController;

namespace weaponstest {

struct GunRig {
    Assets::Scripts::Global::GameManager* gameManager = nullptr;
    ArtilleryController* gun = nullptr;
    ProjectionController* projection = nullptr;
    CanonController* canon = nullptr;
    engine::Transform* yawPivot = nullptr;
    engine::Transform* pitchPivot = nullptr;
    engine::Transform* shotPoint = nullptr;
    engine::Transform* dotsParent = nullptr;
    ReloadController* reload = nullptr;
    engine::Text* fireText = nullptr;
    engine::Image* reloadRing = nullptr;
    CharateristicsController* characteristics = nullptr;
    FireButtonController* fireButton = nullptr;
    engine::Button* fire = nullptr;
    engine::Button* switchButton = nullptr;
    engine::GameObject* emptyText = nullptr;
    engine::Image* buttonIcon = nullptr;
    engine::GameObject* tapToSwitchHint = nullptr;
    FeverController* fever = nullptr;
    engine::Image* gauge = nullptr;
    engine::Image* circle = nullptr;
};

/// The gun's tuning in these tests: power 30 at 30°, 40 at 5°.
inline constexpr float kPowerMin = 20.0f;
inline constexpr float kPowerMax = 10.0f;
inline constexpr float kSpeedRotation = 1.0f;
inline constexpr int kGroundLayer = 8;

class GunTest : public testsupport::EngineTest {
protected:
    /// A fresh install (stored level 1), state MAIN_MENU, level data forgotten.
    explicit GunTest(engine::EngineOptions options = DefaultOptions({}));
    ~GunTest() override;

    /// Builds the scene (after the test stored what it needs) and runs its first frame.
    GunRig& Build();
    GunRig& Rig() { return _rig; }
    /// Length of the first frame, which Build runs (an engine with a real clock takes it as is).
    double firstFrameSeconds = 1.0 / 60.0;

    /// One frame with pointer events fed through the engine's input, as a host does.
    void PointerFrame(const std::vector<engine::InputEvent>& events);
    /// A drag of (dx, dy) pixels on the 1080 × 1920 screen: down, one move, up, over three frames.
    void Drag(float dx, float dy);

    /// Every object of the live scene whose name is `name`.
    std::vector<engine::GameObject*> ObjectsNamed(const std::string& name);

private:
    GunRig _rig;
};

}  // namespace weaponstest
