#pragma once
// Keeps a frame drawn on the screen around the target object it sits on while
// the game is IN_GAME, until the target dies (then the frame is hidden for
// good). In other states the frame stays as it is.

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace Assets::Scripts::Controllers::UI {
class InGameController;
}  // namespace Assets::Scripts::Controllers::UI

class DestructibleController;
class PlayerController;

class TargetCadreController : public engine::Component {
public:
    /// Loads "Prefabs/UI/TargetCadre"; takes the main camera, the player
    /// controller, the in-game display and the destructible on this object.
    void Awake() override;
    /// Creates the frame under the in-game display's own object.
    void Start() override;
    /// Follows the target in IN_GAME; hides the frame once the target is dead.
    void Update() override;

    void AddCadre();
    /// The frame at the screen point of this object.
    void RefreshPosition();
    void Show();
    void Hide();

    engine::GameObject* GetCadre() const { return _currentCadre.Get(); }

private:
    engine::PrefabPtr _cadrePrefab;
    engine::Ref<engine::GameObject> _currentCadre;    // owned
    engine::Ref<PlayerController> _playerController;  // found at creation; not used further
    engine::Ref<Assets::Scripts::Controllers::UI::InGameController> _inGameController;
    engine::Ref<DestructibleController> _destructibleController;  // may be empty
    engine::Ref<engine::Camera> _mainCamera;
};
