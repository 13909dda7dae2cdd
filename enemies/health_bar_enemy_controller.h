#pragma once
// HealthBarEnemyController: the bar over a target, a world-space sprite whose
// fill shrinks toward its left end as health goes. It is shown only while the
// target is damaged and alive, and turned toward the main camera every frame.

#include <functional>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class HealthBarEnemyController : public engine::Component {
public:
    /// The fill; its parent object is the whole bar, shown and hidden as one.
    engine::Ref<engine::SpriteRenderer> healthBarContent;
    /// Health at a full bar.
    float maxHealth = 100.0f;

    void Awake() override;
    void LateUpdate() override;

    // [SECTION] Health
    /// Full bar of `maxH`.
    void InitializeData(float maxH);
    /// Takes `health` (an amount of damage) off; at 0 hides the bar and calls `onEnd`.
    void SetHealth(float health, const std::function<void()>& onEnd);
    void Refresh();
    void ShowHealthBar();
    void HideHealthBar();
    float GetCurrentHealth() const { return _currentHealth; }

    /// World width of the full fill sprite.
    static constexpr float FILL_WIDTH = 19.2f;

private:
    engine::Ref<engine::GameObject> _healhBarContainer;
    float _currentHealth = 0.0f;
};
