/*
 * Turns a group of hostages into falling bodies and reports the loss to the player's controller.
 * Awake gathers the ragdolls, the sphere and the player, and Die uses them once.
 */
#include "enemies/hostage_controller.h"

#include "core/player_controller.h"
#include "enemies/blast_push.h"
#include "enemies/crowd_controller.h"
#include "enemies/ragdoll.h"
#include "platform/audio/haptics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/reflection.h"
#include "platform/scene.h"

RIDGEFIRE_COMPONENT(HostageController);

void HostageController::Awake() {
    for (Ragdoll* ragdoll : GetComponentsInChildren<Ragdoll>())
        _hostageRagdolls.emplace_back(ragdoll);
    _sphereCollider = GetComponent<engine::SphereCollider>();
    _playerController = gameObject().GetScene().FindObjectOfType<PlayerController>();
}

void HostageController::Die() {
    if (_isDie) return;
    // The ragdolls come first because their bodies are kinematic until activated, and kinematic
    // bodies ignore forces.
    ActiveRagdolls();
    if (engine::SphereCollider* sphere = _sphereCollider.Get()) {
        PushFromGroundBelow(transform().Position(), sphere->Radius(), CrowdController::DEATH_FORCE,
                            CrowdController::DEATH_UPWARD_MODIFIER);
        sphere->SetEnabled(false);  // as a crowd's: the fallen bodies can sleep
    }
    // Blasts choose their victims by tag, so later ones pass over this object.
    gameObject().SetTag("Untagged");
    engine::Haptics::Pulse(engine::HapticType::Failure);
    // Set before Lose, so a call back into Die from there returns at once.
    _isDie = true;
    if (PlayerController* player = _playerController.Get()) player->Lose();
}

void HostageController::ActiveRagdolls() {
    for (const auto& ragdoll : _hostageRagdolls) {
        if (Ragdoll* falling = ragdoll.Get()) falling->ActivateRagdoll();
    }
}
