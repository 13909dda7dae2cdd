/*
 * Keeps a target's remaining health and turns it into the width and position of a fill sprite.
 * InitializeData and SetHealth change the health and, unless it has run out, go through Refresh,
 * which decides both visibility and geometry. InitializeData must come before the first hit,
 * because the current health starts at 0 and not at maxHealth.
 */
#include "enemies/health_bar_enemy_controller.h"

#include <algorithm>

#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/ui/sprite_renderer.h"

RIDGEFIRE_COMPONENT(HealthBarEnemyController, RF_FIELD(healthBarContent), RF_FIELD(maxHealth));

namespace {

/// The bar is turned with its up pointing down: seen from the camera, its
/// local +x is then the camera's right, so the fill empties toward the left.
constexpr engine::Vector3 kBarUp{0.0f, -1.0f, 0.0f};

}  // namespace

void HealthBarEnemyController::Awake() {
    if (engine::SpriteRenderer* fill = healthBarContent.Get()) {
        // A fill without a parent serves as the whole bar itself.
        engine::Transform* parent = fill->transform().Parent();
        _healhBarContainer = parent ? &parent->gameObject() : &fill->gameObject();
    }
}

void HealthBarEnemyController::LateUpdate() {
    engine::GameObject* container = _healhBarContainer.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!container || !camera || !container->ActiveInHierarchy()) return;
    container->transform().LookAt(camera->transform().Position(), kBarUp);
}

void HealthBarEnemyController::InitializeData(float maxH) {
    maxHealth = maxH;
    _currentHealth = maxH;
    Refresh();
}

void HealthBarEnemyController::SetHealth(float health, const std::function<void()>& onEnd) {
    _currentHealth -= health;
    if (_currentHealth <= 0.0f) {
        _currentHealth = 0.0f;
        // Refresh is skipped here: its fill of 0 would show the bar again.
        HideHealthBar();
        if (onEnd) onEnd();
        return;
    }
    Refresh();
}

void HealthBarEnemyController::Refresh() {
    // A maxHealth of 0 or less gives an empty bar instead of a division by zero.
    const float fill = maxHealth > 0.0f ? _currentHealth / maxHealth : 0.0f;
    if (fill >= 1.0f) {
        HideHealthBar();
    } else {
        ShowHealthBar();
    }
    if (engine::SpriteRenderer* sprite = healthBarContent.Get()) {
        // Moves the centre as the width shrinks, so that the left end stays put. At fill 0.25 the
        // width is 4.8 and x is -7.2, so a centred sprite spans -9.6 to -4.8.
        sprite->transform().SetLocalPosition({(1.0f - fill) * FILL_WIDTH * -0.5f, 0.0f, 0.0f});
        sprite->size.x = fill * FILL_WIDTH;
    }
}

void HealthBarEnemyController::ShowHealthBar() {
    if (engine::GameObject* container = _healhBarContainer.Get()) container->SetActive(true);
}

void HealthBarEnemyController::HideHealthBar() {
    if (engine::GameObject* container = _healhBarContainer.Get()) container->SetActive(false);
}
